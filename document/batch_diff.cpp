/*
 * Carries out --diff and --dump. Each starts the engine and reads documents through ReadSide,
 * which makes the name absolute and lets the kind fill a DiffSide. It then drops the sides'
 * models, discards the records and stops the engine before printing anything. --diff compares the
 * two sides with DiffDocuments and prints one line per change, as text or JSON. --dump prints
 * DumpDocumentText of its one side.
 */
#include "document/batch_diff.h"

#include <cstdio>
#include <cstring>

#include "document/batch_convert.h"
#include "document/batch_output.h"
#include "document/document_diff.h"
#include "engine/kernel/fmg_name.h"
#include "platform/plat_file.h"

namespace {

// Reads `input` (from the start directory) into `side`, named as the check
// names it: the name typed, ".INI" added when the reader completed it.
bool ReadSide(BatchDocumentKind& kind, const std::string& startDir, const std::string& input, DiffSide* side,
              std::string* failure) {
  std::string path;
  if (startDir.empty()) {
    *failure = "unable to get the current directory";
    return false;
  }
  if (!batchAbsolutePath(startDir, input.c_str(), &path)) {
    *failure = "the path of " + input + " is too long";
    return false;
  }
  std::string shown = input;
  PlatFileStatus found{};
  // The shown name gains ".INI" when the name has no extension and no file stands at it. For
  // example, "w" with no file w shows as "w.INI", while an existing w shows as "w".
  if (!fmgHasExtension(input.c_str()) && platStat(path.c_str(), &found) != 0) shown += ".INI";
  return kind.ReadForDiff(path.c_str(), shown, side, failure);
}

// What the read of a side did not take in, which the diff cannot show: on
// standard error, as the conversion warns of it.
void WarnUnread(const char* program, const DiffSide& side) {
  // Only unread includes and sections are warned of here, each on standard error.
  for (const std::string& line : side.read.includes) batchError(program, "warning: " + TerminalText(line));
  if (side.read.notKept.empty()) return;
  std::string names;
  for (const std::string& name : side.read.notKept) names += (names.empty() ? "" : ", ") + name;
  batchError(program, "warning: sections of " + TerminalText(NoteName(side.fileName) + " not read: " + names));
}

}  // namespace

// batchFormatOption returns 0 for a usage error and 1 when it took the argument. Any other value
// leaves the argument to the checks below.
bool batchParseDiff(int argc, char** argv, BatchDiffRequest* request) {
  bool format = false;
  int files = 0;
  for (int i = 2; i < argc; ++i) {
    const char* a = argv[i];
    const int taken = batchFormatOption(argc, argv, &i, &format, &request->json);
    if (taken == 0) return false;
    if (taken == 1) continue;
    // A second --text is a usage error.
    if (std::strcmp(a, "--text") == 0 && !request->form) {
      request->form = true;
    } else if (a[0] != '-' && a[0] != '\0' && files < 2) {
      (files++ == 0 ? request->before : request->after) = a;
    } else {
      return false;
    }
  }
  // The first name is OLD and the second NEW; a third name, or fewer than two, is a usage error.
  return files == 2;
}

// Exit 0 no changes, 1 changes, 2 trouble; trouble includes an engine that will not start, so it
// never reads as "differences found".
int batchDiff(BatchDocumentKind& kind, const BatchShell& shell, const BatchDiffRequest& request) {
  const char* program = kind.ProgramName();
  if (!shell.startEngine()) {
    shell.stopEngine();
    batchError(program, "unable to start the engine");
    return 2;
  }
  DiffSide before, after;
  std::string failure;
  const std::string startDir = shell.startDirectory();
  // && stops at the first failed read, so failure names only that side.
  const bool read = ReadSide(kind, startDir, request.before, &before, &failure) &&
                    ReadSide(kind, startDir, request.after, &after, &failure);
  std::vector<DiffChange> changes;
  if (read) {
    changes = DiffDocuments(before, after, request.form);
    // The warnings go to standard error before any change line reaches standard output.
    WarnUnread(program, before);
    WarnUnread(program, after);
  }
  // The keys are read from the models: drop them before the engine goes down.
  before.ini.reset();
  after.ini.reset();
  kind.Discard();
  shell.stopEngine();
  if (!read) {
    batchError(program, TerminalText(failure));
    return 2;
  }
  for (const DiffChange& c : changes) {
    const std::string line = request.json ? DiffChangeJson(c) : DiffChangeText(c);
    std::fprintf(stdout, "%s\n", line.c_str());
  }
  // A failed output gives 2 even when changes were found.
  if (!batchStandardOutputWritten(program)) return 2;
  return changes.empty() ? 0 : 1;
}

// Unlike --diff, any trouble here is exit 1.
int batchDump(BatchDocumentKind& kind, const BatchShell& shell, const char* input) {
  const char* program = kind.ProgramName();
  if (!shell.startEngine()) {
    shell.stopEngine();
    batchError(program, "unable to start the engine");
    return 1;
  }
  DiffSide side;
  std::string failure, text;
  const bool read = ReadSide(kind, shell.startDirectory(), input, &side, &failure);
  if (read) text = DumpDocumentText(side);
  side.ini.reset();
  kind.Discard();
  shell.stopEngine();
  if (!read) {
    batchError(program, TerminalText(failure));
    return 1;
  }
  std::fwrite(text.data(), 1, text.size(), stdout);
  return batchStandardOutputWritten(program) ? 0 : 1;
}
