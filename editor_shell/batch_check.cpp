/*
 * Runs the --check batch mode: it parses the arguments, brings the engine up, has the document
 * kind check the input file, and prints each problem as a text line or a JSON object, followed by
 * a count. The referenced document comes from the option, or else from the program's settings
 * file, and its names are read before the check so the check can test against them. Paths are made
 * absolute from the current directory before the process changes to the input's directory, and
 * that directory is restored after the engine is taken down. The exit status is 0 with no
 * problems, 3 with problems and 1 on failure.
 */
#include "editor_shell/batch_check.h"

#include <cstring>

#include "editor_shell/app_engine.h"
#include "editor_shell/app_messages.h"
#include "engine/files/option_ini_file.h"
#include "engine/kernel/fmg_name.h"
#include "platform/plat_file.h"
#include "platform/plat_mbcs.h"

namespace {

// A JSON string: quotes, backslashes and control characters escaped; a byte
// that is not UTF-8 becomes the code point of its value (as Latin-1 would
// read it), so that every line parses.
std::string JsonString(const std::string& text) {
  std::string out = "\"";
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = p[i];
    const size_t n = c < 0x80 ? 1 : platUtf8SequenceLength(p + i, text.size() - i);
    if (n > 1) {
      out.append(text, i, n);
      i += n;
      continue;
    }
    char escaped[8];
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c >= 0x7F) {
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
    ++i;
  }
  return out + "\"";
}

// A text for a terminal: its control characters (ESC and the rest of C0, DEL,
// and the C1 controls as UTF-8 writes them) as "\x1b" escapes, so that no
// name in a file can move the cursor, retitle the window or hide a line.
std::string TerminalText(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  char escaped[8];
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // A C1 control is 0xC2 followed by 0x80 to 0x9F; both bytes are written escaped, e.g. 0xC2
    // 0x9B becomes \xc2\x9b, and i skips the second byte.
    const bool c1 = c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                    static_cast<unsigned char>(text[i + 1]) <= 0x9F;
    if (c < 0x20 || c == 0x7F) {
      std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
      out += escaped;
    } else if (c1) {
      std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(text[++i]));
      out += std::string("\\xc2") + escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// Plural(1, "error") gives "1 error", and Plural(0, "error") gives "0 errors".
std::string Plural(int n, const char* word) { return std::to_string(n) + " " + word + (n == 1 ? "" : "s"); }

// The other document named in the program's settings file (the window's
// "Set Gun File..." keeps it there), relative to the start directory; "" when
// none is set.
std::string ReferencedFromSettings(const BatchDocumentKind& kind) {
  const BatchDocumentKind::Referenced* ref = kind.ReferencedDocument();
  if (ref == nullptr) return std::string();
  // PROGRAM.ini is opened by a relative name, and at its one call the current directory is still
  // the start directory; a missing key gives the default "", so no reference.
  const std::string settings = std::string(kind.ProgramName()) + ".ini";
  OptionIniFile ini;
  ini.iniOpen(settings.c_str(), 0, 0);
  char value[PLAT_MAX_PATH];
  ini.iniGetString(kind.ProgramName(), ref->settingsKey, "", value, sizeof value, INI_CASE_KEEP);
  return value;
}

}  // namespace

std::string CheckProblemText(const CheckProblem& p) {
  std::string line;
  auto part = [&](const std::string& text) {
    if (!text.empty()) line += (line.empty() ? "" : " ") + text;
  };
  // Each part is added only when non-empty, with a space before it, e.g. "a.ini:12: [Gun] Rate:
  // message [severity, code]". A section without a key ends in "[Gun]:".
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
  // Arguments start at 2 because argv[1] is --check. Each option is accepted once: --format needs
  // json or text, the reference option needs a non-empty value, and the single input must not
  // start with '-'. A repeat, a missing value or anything else is a usage error.
  for (int i = 2; i < argc; ++i) {
    const char* a = argv[i];
    if (std::strcmp(a, "--format") == 0 && i + 1 < argc && !format) {
      format = true;
      const char* f = argv[++i];
      if (std::strcmp(f, "json") == 0) request->json = true;
      else if (std::strcmp(f, "text") != 0) return false;
    } else if (ref != nullptr && std::strcmp(a, ref->option) == 0 && i + 1 < argc && !referenced &&
               argv[i + 1][0] != '\0') {
      referenced = true;
      request->referenced = argv[++i];
    } else if (a[0] != '-' && a[0] != '\0' && request->input.empty()) {
      request->input = a;
    } else {
      return false;
    }
  }
  // Without an input the request is refused even when every option parsed.
  return !request->input.empty();
}

int batchCheck(BatchDocumentKind& kind, const BatchCheckRequest& request) {
  const char* program = kind.ProgramName();
  auto fail = [&](const std::string& why) {
    std::fprintf(stderr, "%s: %s\n", program, why.c_str());
    return 1;
  };
  char cwd[PLAT_MAX_PATH];
  // The start directory is taken before any change of directory, so both absolute paths stay valid
  // after platChdir moves to the input's directory.
  if (platGetCwd(cwd, sizeof cwd) != 0) return fail("unable to get the current directory");
  const std::string startDir = cwd;
  std::string inputPath, referencedPath;
  if (!batchAbsolutePath(startDir, request.input.c_str(), &inputPath))
    return fail("the path of " + request.input + " is too long");
  char inputDir[PLAT_MAX_PATH];
  if (!fmgGetFilePath(inputPath.c_str(), inputDir, sizeof inputDir))
    return fail("the path of " + request.input + " is too long");

  appSetMessageBoxStream(stderr);
  // A failed bring-up still calls appStopEngine, which then takes down only the Memory Manager and
  // the Debug System.
  if (!appStartEngine()) {
    appStopEngine();
    return fail("unable to start the engine");
  }
  int status = 0;
  std::string failure;
  std::string referenced = request.referenced;
  if (referenced.empty()) referenced = ReferencedFromSettings(kind);
  // Once status is 1, the later steps are skipped, but the kind is still discarded and the engine
  // taken down before the message is printed.
  if (!referenced.empty() && !batchAbsolutePath(startDir, referenced.c_str(), &referencedPath)) {
    failure = "the path of " + referenced + " is too long";
    status = 1;
  }
  CheckNameSet names;
  DocumentCheckOptions options;
  // Named as the reader takes it: the file of exactly that name, else the
  // name with ".INI" added when it has no extension.
  options.fileName = request.input;
  PlatFileStatus found{};
  // When the input has no extension and nothing stands at its path, fileName gets ".INI" added
  // (guns becomes guns.INI), while inputPath is passed unchanged.
  if (!fmgHasExtension(request.input.c_str()) && platStat(inputPath.c_str(), &found) != 0) options.fileName += ".INI";
  if (status == 0 && !referenced.empty()) {
    // The names live on this stack until the check ends, and options.external points at them only
    // when reading succeeded.
    if (kind.ReferencedDocument()->readNames(referencedPath.c_str(), referenced, &names, &failure)) {
      options.external = &names;
    } else {
      status = 1;
    }
  }
  CheckReport report;
  // Includes resolve from the file's directory, as after the window's Open.
  if (status == 0 && inputDir[0] != '\0' && platChdir(inputDir) != 0) {
    failure = "unable to change to the directory of " + request.input;
    status = 1;
  }
  if (status == 0 && !kind.Check(inputPath.c_str(), options, &report, &failure)) status = 1;
  kind.Discard();
  appStopEngine();
  platChdir(startDir.c_str());
  // The failure text can hold file names, so it is escaped for the terminal as well.
  if (status != 0) return fail(TerminalText(failure));

  for (const CheckProblem& p : report.problems) {
    const std::string line = request.json ? CheckProblemJson(p) : CheckProblemText(p);
    std::fprintf(stdout, "%s\n", line.c_str());
  }
  // The count reads e.g. "a.ini: 3 problems (1 error, 2 warnings) in 40 records", with ", checked
  // against FILE" added when referenced names were used. With JSON it goes to standard error, so
  // standard output holds only objects.
  const int errors = report.Count(CHECK_ERROR), warnings = report.Count(CHECK_WARNING);
  const std::string count =
      request.input + ": " +
      (report.problems.empty() ? std::string("no problems")
                               : Plural(static_cast<int>(report.problems.size()), "problem") + " (" +
                                     Plural(errors, "error") + ", " + Plural(warnings, "warning") + ")") +
      " in " + Plural(report.records, "record") + (options.external != nullptr ? ", checked against " + referenced : "");
  std::fprintf(request.json ? stderr : stdout, "%s\n", TerminalText(count).c_str());
  // A full disk or a closed pipe shows only on flush, and it turns the result into 1.
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) return fail("unable to write to standard output");
  return report.problems.empty() ? 0 : 3;
}
