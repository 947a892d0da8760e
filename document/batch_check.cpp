/*
 * Runs the batch check command. batchParseCheck turns the arguments after the command word into a
 * request. batchCheck starts the engine, takes the other document from the option or else from the
 * settings file, has the document kind check the input, then discards the kind and stops the
 * engine before printing anything. Each problem is printed as a text or JSON line, followed by a
 * count line. The exit code is 1 when the engine, a file or standard output fails, 3 when problems
 * were found, and 0 otherwise.
 */
#include "document/batch_check.h"

#include <cstdio>
#include <cstring>

#include "document/batch_convert.h"
#include "document/batch_output.h"
#include "engine/files/option_ini_file.h"
#include "engine/kernel/fmg_name.h"
#include "platform/plat_file.h"
#include "platform/utf8_text.h"

namespace {

// Plural(1, "error") gives "1 error"; Plural(0, "error") gives "0 errors".
std::string Plural(int n, const char* word) { return std::to_string(n) + " " + word + (n == 1 ? "" : "s"); }

// The other document named in the program's settings file in the start
// directory (the window's "Set Gun File..." keeps it there), relative to the
// start directory; "" when none is set.
std::string ReferencedFromSettings(const BatchDocumentKind& kind, const std::string& startDir) {
  const BatchDocumentKind::Referenced* ref = kind.ReferencedDocument();
  // With no referenced-document kind or no start directory, no settings file is read.
  if (ref == nullptr || startDir.empty()) return std::string();
  const std::string settings = startDir + "/" + kind.ProgramName() + ".ini";
  OptionIniFile ini;
  ini.iniOpen(settings.c_str(), 0, 0);
  char value[PLAT_MAX_PATH];
  // The key is read from the section named after the program, with "" as the default.
  ini.iniGetString(kind.ProgramName(), ref->settingsKey, "", value, sizeof value, INI_CASE_KEEP);
  return value;
}

// The check with the engine up: INPUT and the other document (`referenced`,
// "" for none) taken from the start directory. False when a file cannot be
// read (`failure` says why).
bool Check(BatchDocumentKind& kind, const std::string& startDir, const BatchCheckRequest& request,
           const std::string& referenced, CheckNameSet* names, DocumentCheckOptions* options, CheckReport* report,
           std::string* failure) {
  if (startDir.empty()) {
    *failure = "unable to get the current directory";
    return false;
  }
  std::string inputPath, referencedPath;
  if (!batchAbsolutePath(startDir, request.input.c_str(), &inputPath)) {
    *failure = "the path of " + request.input + " is too long";
    return false;
  }
  if (!referenced.empty() && !batchAbsolutePath(startDir, referenced.c_str(), &referencedPath)) {
    *failure = "the path of " + referenced + " is too long";
    return false;
  }
  // Named as the reader takes it: the file of exactly that name, else the
  // name with ".INI" added when it has no extension.
  options->fileName = request.input;
  PlatFileStatus found{};
  // Only the name shown in problems gets ".INI"; inputPath stays as given. For example, "weapons"
  // with no file of that name is reported as "weapons.INI".
  if (!fmgHasExtension(request.input.c_str()) && platStat(inputPath.c_str(), &found) != 0) options->fileName += ".INI";
  if (!referenced.empty()) {
    // options->external points at the caller's names, so that set must outlive kind.Check.
    if (!kind.ReferencedDocument()->readNames(referencedPath.c_str(), referenced, names, failure)) return false;
    options->external = names;
  }
  // Read as Open reads it: includes are looked for in the input's folder.
  return kind.Check(inputPath.c_str(), *options, report, failure);
}

}  // namespace

std::string CheckProblemText(const CheckProblem& p) {
  std::string line;
  auto part = [&](const std::string& text) {
    if (!text.empty()) line += (line.empty() ? "" : " ") + text;
  };
  if (!p.file.empty()) part(p.file + (p.line > 0 ? ":" + std::to_string(p.line) : std::string()) + ":");
  if (!p.section.empty()) part("[" + p.section + "]" + (p.key.empty() ? ":" : ""));
  if (!p.key.empty()) part(p.key + ":");
  part(p.message + " [" + CheckSeverityName(p.severity) + ", " + CheckCodeName(p.code) + "]");
  return TerminalText(line);
}

std::string CheckProblemJson(const CheckProblem& p) {
  return "{\"file\":" + JsonString(p.file) + ",\"line\":" + std::to_string(p.line) +
         ",\"section\":" + JsonString(p.section) + ",\"key\":" + JsonString(p.key) +
         ",\"code\":" + JsonString(CheckCodeName(p.code)) + ",\"message\":" + JsonString(p.message) +
         ",\"severity\":" + JsonString(CheckSeverityName(p.severity)) + "}";
}

bool batchParseCheck(int argc, char** argv, const BatchDocumentKind& kind, BatchCheckRequest* request) {
  const BatchDocumentKind::Referenced* ref = kind.ReferencedDocument();
  bool format = false, referenced = false;
  // The first two arguments are skipped. batchFormatOption returns 0 for a bad option, which
  // fails, and 1 when it took the argument; any other value leaves the argument to the tests
  // below.
  for (int i = 2; i < argc; ++i) {
    const char* a = argv[i];
    const int taken = batchFormatOption(argc, argv, &i, &format, &request->json);
    if (taken == 0) return false;
    if (taken == 1) continue;
    // The referenced option is taken at most once and needs a non-empty value. A second input, a
    // word starting with '-', or an empty argument makes the parse fail.
    if (ref != nullptr && std::strcmp(a, ref->option) == 0 && i + 1 < argc && !referenced &&
        argv[i + 1][0] != '\0') {
      referenced = true;
      request->referenced = argv[++i];
    } else if (a[0] != '-' && a[0] != '\0' && request->input.empty()) {
      request->input = a;
    } else {
      return false;
    }
  }
  return !request->input.empty();
}

int batchCheck(BatchDocumentKind& kind, const BatchShell& shell, const BatchCheckRequest& request) {
  const char* program = kind.ProgramName();
  if (!shell.startEngine()) {
    shell.stopEngine();
    batchError(program, "unable to start the engine");
    return 1;
  }
  CheckReport report;
  std::string referenced = request.referenced;
  // The settings file is consulted only when no option named the other document.
  if (referenced.empty()) referenced = ReferencedFromSettings(kind, shell.startDirectory());
  CheckNameSet names;
  DocumentCheckOptions options;
  std::string failure;
  const bool checked = Check(kind, shell.startDirectory(), request, referenced, &names, &options, &report, &failure);
  // Discard and stopEngine run on both paths, so a failed check still releases the engine before
  // its error is printed.
  kind.Discard();
  shell.stopEngine();
  if (!checked) {
    batchError(program, TerminalText(failure));
    return 1;
  }

  for (const CheckProblem& p : report.problems) {
    const std::string line = request.json ? CheckProblemJson(p) : CheckProblemText(p);
    std::fprintf(stdout, "%s\n", line.c_str());
  }
  const int errors = report.Count(CHECK_ERROR), warnings = report.Count(CHECK_WARNING);
  const std::string count =
      request.input + ": " +
      (report.problems.empty() ? std::string("no problems")
                               : Plural(static_cast<int>(report.problems.size()), "problem") + " (" +
                                     Plural(errors, "error") + ", " + Plural(warnings, "warning") + ")") +
      " in " + Plural(report.records, "record") + (options.external != nullptr ? ", checked against " + referenced : "");
  // In JSON mode the count goes to stderr, so stdout carries only the problem lines.
  std::fprintf(request.json ? stderr : stdout, "%s\n", TerminalText(count).c_str());
  // Problems already printed do not help here: an unwritten stdout still ends with 1.
  if (!batchStandardOutputWritten(program)) return 1;
  return report.problems.empty() ? 0 : 3;
}
