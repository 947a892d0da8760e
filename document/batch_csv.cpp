/*
 * Runs the spreadsheet commands without a window. batchParseCsv turns the arguments into a
 * BatchCsvRequest, and batchCsv runs Export or Import inside batchWithEngine, which brings the
 * engine up around the work and takes it down after. Export reads the document, warns of what its
 * read dropped, and writes the table to standard output or, through a PendingFile, to OUTPUT.csv.
 * Import reads the document, under its save lock when it rewrites it in place, and refuses a lossy
 * in-place rewrite without --force. It then parses the CSV, lets the kind plan the import, and
 * writes only when the plan has no faults. g_programName must be set by batchCsv before the engine
 * runs, since PrintMessage reads it.
 */
#include "document/batch_csv.h"

#include <cstdio>
#include <cstring>

#include "document/batch_convert.h"
#include "document/batch_output.h"
#include "engine/files/pending_file.h"
#include "engine/files/save_recovery.h"
#include "platform/plat_file.h"

namespace {

// Set by batchCsv before any work. PrintMessage, handed to WriteImported, puts it in front of each
// message the writer reports.
const char* g_programName = "";

void PrintMessage(const char* caption, const char* text) {
  std::fprintf(stderr, "%s: %s %s\n", g_programName, caption, text);
}

// The whole of a file the user names (a pipe too); false when it cannot be read.
bool ReadWholeFile(const char* path, std::string* bytes) {
  const int fd = platOpen(path, PLAT_OPEN_READ);
  if (fd < 0) return false;
  // 64 KiB chunks are appended until platRead returns 0 at the end, so a pipe, whose size is not
  // known beforehand, reads like a file.
  char buffer[1 << 16];
  long got = 0;
  bytes->clear();
  while ((got = platRead(fd, buffer, sizeof buffer)) > 0) bytes->append(buffer, static_cast<size_t>(got));
  platClose(fd);
  // A negative platRead result also ends the loop, and then the read counts as failed even though
  // part of the bytes were appended.
  return got == 0;
}

// What a rewrite of the document loses, from the notes of its read; empty
// when it loses nothing.
std::vector<std::string> Losses(const DocumentReadNotes& notes) {
  std::vector<std::string> lost;
  // Joins the items with ", " and adds how many the read counted but did not list. For example,
  // {A, B} with more = 3 gives "A, B and 3 more". notKept is passed 0 because it has no unlisted
  // count.
  auto list = [](const std::vector<std::string>& items, size_t more) {
    std::string text;
    for (const std::string& item : items) text += (text.empty() ? "" : ", ") + item;
    if (more > 0) text += " and " + std::to_string(more) + " more";
    return text;
  };
  if (!notes.notKept.empty()) lost.push_back("the sections it does not read: " + list(notes.notKept, 0));
  if (!notes.duplicates.empty())
    lost.push_back("what is written twice: " + list(notes.duplicates, notes.duplicatesNotListed));
  if (!notes.ignoredKeys.empty())
    lost.push_back("the keys it ignores: " + list(notes.ignoredKeys, notes.ignoredKeysNotListed));
  for (const std::string& include : notes.includes) lost.push_back(include);
  if (!notes.zeroByte.empty()) lost.push_back(notes.zeroByte);
  return lost;
}

// Returns 0 done, 1 failed, 2 for a --type that names no record type. The type is checked before
// any path or read, and -1 is what ExportCsv gets when no --type was given.
int Export(BatchDocumentKind& kind, const std::string& startDir, const BatchCsvRequest& request) {
  const char* program = kind.ProgramName();
  auto fail = [&](const std::string& why) {
    batchError(program, TerminalText(why));
    return 1;
  };
  int type = -1;
  if (!request.type.empty() && !kind.CsvTypeNamed(request.type, &type)) {
    batchError(program, "--type " + TerminalText(request.type) + ": no such record type");
    return 2;
  }
  std::string input, output;
  if (!batchAbsolutePath(startDir, request.document.c_str(), &input))
    return fail("the path of " + request.document + " is too long");
  if (!request.csv.empty() && !batchAbsolutePath(startDir, request.csv.c_str(), &output))
    return fail("the path of " + request.csv + " is too long");
  BatchReadResult result;
  if (!kind.Read(input.c_str(), &result)) {
    return fail(!result.notes.refusal.empty() ? result.notes.refusal
                                               : "unable to open or read " + NoteName(request.document));
  }
  // Each loss is only a warning here: the export goes on, and the table simply lacks what the read
  // dropped.
  for (const std::string& lost : Losses(result.notes)) batchError(program, "warning: not exported: " + TerminalText(lost));
  const std::string csv = kind.ExportCsv(type);
  if (request.csv.empty()) {
    // Written raw with fwrite so the table's bytes reach standard output as they are;
    // batchStandardOutputWritten then turns a failed output into status 1.
    std::fwrite(csv.data(), 1, csv.size(), stdout);
    return batchStandardOutputWritten(program) ? 0 : 1;
  }
  // Both names went through batchAbsolutePath with the same start directory, so the same typed
  // name compares equal here and the document is never overwritten by its table.
  if (output == input) return fail("the table would replace the document " + request.document);
  PendingFile file;
  // Begin, Write, Finish and Commit run in that order and stop at the first that fails; errno as
  // that step left it becomes the message.
  if (!file.Begin(output.c_str()) || !file.Write(csv.data(), csv.size()) || !file.Finish() || !file.Commit())
    return fail(DocumentWriteErrorText(request.csv.c_str(), errno));
  return 0;
}

int Import(BatchDocumentKind& kind, const std::string& startDir, const BatchCsvRequest& request) {
  const char* program = kind.ProgramName();
  auto fail = [&](const std::string& why) {
    batchError(program, TerminalText(why));
    return 1;
  };
  std::string document, csvPath, output;
  if (!batchAbsolutePath(startDir, request.document.c_str(), &document))
    return fail("the path of " + request.document + " is too long");
  if (!batchAbsolutePath(startDir, request.csv.c_str(), &csvPath))
    return fail("the path of " + request.csv + " is too long");
  const bool inPlace = request.output.empty();
  if (!inPlace && !batchAbsolutePath(startDir, request.output.c_str(), &output))
    return fail("the path of " + request.output + " is too long");

  // In place, the document's save lock is held from the read to the write.
  SaveLock lock;
  // Only kBusy refuses; any other result of LockDocument lets the import go on. The lock is taken
  // only in place, since writing OUTPUT leaves DOCUMENT as it was.
  if (inPlace && LockDocument(document.c_str(), lock) == SaveLock::kBusy)
    return fail("unable to import into " + NoteName(request.document) + ": another save of it is still in progress");
  BatchReadResult result;
  if (!kind.Read(document.c_str(), &result)) {
    return fail(!result.notes.refusal.empty() ? result.notes.refusal
                                               : "unable to open or read " + NoteName(request.document));
  }
  const std::vector<std::string> lost = Losses(result.notes);
  // The refusal comes before the CSV is even read, so a lossy document is rewritten in place only
  // with --force. Writing to OUTPUT only warns, further down, once the plan has succeeded.
  if (inPlace && !lost.empty() && !request.force) {
    std::string text = "not imported: rewriting " + NoteName(request.document) + " would lose";
    for (const std::string& item : lost) text += "\n  " + item;
    text += "\nWrite to another file, or give --force to rewrite it all the same.";
    return fail(text);
  }

  std::string bytes;
  // The table is parsed from memory; a fault in its syntax stops the import here as
  // IN.csv:LINE:COLUMN: message.
  if (!ReadWholeFile(csvPath.c_str(), &bytes)) return fail("unable to open or read " + request.csv);
  CsvTable table;
  int line = 0, column = 0;
  std::string why;
  if (!ReadCsv(bytes, &table, &line, &column, &why, /*keepEmptyCells=*/false))
    return fail(request.csv + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + why);
  CsvImportPlan plan;
  // A false return is reported as out of memory; faults in the table's content come back in
  // plan.errors instead.
  if (!kind.ImportCsv(table, request.options, &plan)) return fail("out of memory");
  // Any fault stops the import before anything is written. Each fault goes on a line of its own,
  // then a count; for example, two faults give "nothing imported: 2 faults in in.csv".
  if (!plan.errors.empty()) {
    for (const CsvImportError& e : plan.errors)
      std::fprintf(stderr, "%s\n", TerminalText(CsvImportErrorText(request.csv, e)).c_str());
    return fail("nothing imported: " + std::to_string(plan.errors.size()) +
                (plan.errors.size() == 1 ? " fault" : " faults") + " in " + request.csv);
  }
  // In place, these warnings can appear only under --force, since otherwise the import was refused
  // above.
  for (const std::string& item : lost) {
    batchError(program, (inPlace ? "warning: the rewrite loses " : "warning: " + request.output + " does not hold ") +
                            TerminalText(item));
  }
  // Nothing changed: a document in place keeps its bytes as they are.
  if (!(inPlace && plan.Changes() == 0)) {
    // An in-place import whose plan changes nothing skips the write, so the file keeps its bytes.
    // Otherwise the text goes to DOCUMENT in place, else to OUTPUT.
    const char* textPath = inPlace ? document.c_str() : output.c_str();
    // On failure the writer has already said why through PrintMessage, so only the status is
    // returned.
    if (!kind.WriteImported(textPath, inPlace ? nullptr : document.c_str(), PrintMessage)) return 1;
  }
  // The summary goes to standard error, also when nothing was written.
  batchError(program, TerminalText(plan.Summary()));
  return 0;
}

}  // namespace

// argv[1] decides the command, and each option is taken only by its own command. Any other
// argument that is empty or starts with '-' is a usage error.
bool batchParseCsv(int argc, char** argv, BatchCsvRequest* request) {
  // At least one argument after the command is needed.
  if (argc < 3) return false;
  // Anything but "--import-csv" counts as the export; batchDispatch calls this only for the two
  // commands.
  request->import = std::strcmp(argv[1], "--import-csv") == 0;
  std::vector<std::string> names;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    // A second --type, or a --type without a non-empty value after it, falls to the last branch
    // and is a usage error.
    if (!request->import && arg == "--type" && i + 1 < argc && argv[i + 1][0] != '\0' && request->type.empty()) {
      request->type = argv[++i];
    } else if (request->import && arg == "--empty-clears") {
      request->options.emptyClears = true;
    } else if (request->import && arg == "--delete-missing") {
      request->options.deleteMissing = true;
    } else if (request->import && arg == "--force") {
      request->force = true;
    } else if (!arg.empty() && arg[0] != '-') {
      names.push_back(arg);
    } else {
      return false;
    }
  }
  if (request->import) {
    // The import takes 2 or 3 names (DOCUMENT IN.csv [OUTPUT]), the export 1 or 2 (INPUT
    // [OUTPUT.csv]).
    if (names.size() < 2 || names.size() > 3) return false;
    request->document = names[0];
    request->csv = names[1];
    if (names.size() == 3) request->output = names[2];
    return true;
  }
  if (names.empty() || names.size() > 2) return false;
  request->document = names[0];
  if (names.size() == 2) request->csv = names[1];
  return true;
}

int batchCsv(BatchDocumentKind& kind, const BatchShell& shell, const BatchCsvRequest& request) {
  const char* program = kind.ProgramName();
  g_programName = program;
  // Only an import's OUTPUT is handed over for the ".dat" refusal; an export's OUTPUT.csv and an
  // in-place DOCUMENT are not checked there.
  return batchWithEngine(kind, shell, request.import && !request.output.empty() ? request.output.c_str() : nullptr,
                         [&](const std::string& startDir) {
                           // "" means the start directory is unknown; both commands need it to
                           // make their names absolute.
                           if (startDir.empty()) {
                             batchError(program, "unable to get the current directory");
                             return 1;
                           }
                           return request.import ? Import(kind, startDir, request) : Export(kind, startDir, request);
                         });
}
