#include "document/batch_convert.h"

#include <cstdio>
#include <functional>
#include <vector>

#include "document/batch_output.h"
#include "engine/files/document_save.h"
#include "engine/files/section_io.h"
#include "engine/kernel/fmg_name.h"
#include "platform/plat_file.h"

namespace {

const char* g_programName = "";

void PrintMessage(const char* caption, const char* text) {
  std::fprintf(stderr, "%s: %s %s\n", g_programName, caption, text);
}

}  // namespace

bool batchAbsolutePath(const std::string& startDir, const char* name, std::string* out) {
  if (fmgIsSeparator(name[0])) {
    *out = name;
  } else {
    *out = startDir;
    if (out->empty() || !fmgIsSeparator(out->back())) *out += '/';
    *out += name;
  }
  return out->size() < PLAT_MAX_PATH;
}

namespace {

// The text file's name as the writer completes it.
std::string TextName(const char* name) {
  std::string text = name;
  if (!fmgHasExtension(name)) text += ".INI";
  return text;
}

// The file a conversion reads for `input` (`path`: the same made absolute):
// a name without extension means NAME.INI when that file exists (in any
// letter case), else NAME itself. The path to read and the name to show,
// as the user wrote it with the file's own name.
void InputFile(const char* input, const std::string& path, std::string* readPath, std::string* shown) {
  *readPath = path;
  *shown = input;
  if (fmgHasExtension(input)) return;
  std::string resolved;
  PlatFileStatus status;
  const std::string completed = path + ".INI";
  if (!platResolveExisting(completed.c_str(), &resolved) || platStat(resolved.c_str(), &status) != 0 ||
      status.isDirectory) {
    return;
  }
  *readPath = resolved;
  char base[PLAT_MAX_PATH];
  fmgRemoveFilePath(resolved.c_str(), base, sizeof base);
  const size_t folder = std::string(input).find_last_of("/\\");
  *shown = (folder != std::string::npos ? std::string(input, folder + 1) : std::string()) + base;
}

std::string BinaryName(const char* name) {
  char out[PLAT_MAX_PATH];
  if (!fmgSetFileExtension(name, "dat", out, sizeof out)) return std::string();
  return out;
}

// `name` (relative to the start directory, or absolute) with its last part
// spelt as the file that stands there: the case-insensitive match that a
// save replaces when no file has exactly that name.
std::string AsWritten(const std::string& name, const std::string& startDir) {
  std::string path, resolved;
  if (!batchAbsolutePath(startDir, name.c_str(), &path) || !platResolveExisting(path.c_str(), &resolved))
    return name;
  char found[PLAT_MAX_PATH];
  if (!fmgRemoveFilePath(resolved.c_str(), found, sizeof found)) return name;
  const size_t cut = name.find_last_of("/\\");
  return (cut == std::string::npos ? std::string() : name.substr(0, cut + 1)) + found;
}

}  // namespace

namespace {

// The conversion with the engine up: 0 done, with what was read and written
// in `done` ("read 3 records from w.ini, wrote w.dat"); 1 failed, the reason
// on standard error.
int Convert(BatchDocumentKind& kind, const std::string& startDir, const char* input, const char* output,
            std::string* done) {
  const char* program = kind.ProgramName();
  auto fail = [&](const std::string& why) {
    batchError(program, why);
    return 1;
  };
  if (startDir.empty()) return fail("unable to get the current directory");
  std::string givenPath, inputPath, inputName, outputPath;
  if (!batchAbsolutePath(startDir, input, &givenPath)) return fail(std::string("the path of ") + input + " is too long");
  InputFile(input, givenPath, &inputPath, &inputName);
  if (output != nullptr && !batchAbsolutePath(startDir, output, &outputPath))
    return fail(std::string("the path of ") + output + " is too long");
  const std::string binaryPath = BinaryName(output != nullptr ? outputPath.c_str() : givenPath.c_str());
  if (binaryPath.empty()) return fail(std::string("the path of ") + (output != nullptr ? output : input) + " is too long");

  // A conversion in place holds the document's save lock from its read to
  // its write, so that a save of the document never comes between them (the
  // binary file always says what the text file says). Where no lock file can
  // be made, the write fails and says why.
  SaveLock lock;
  if (output == nullptr && LockDocument(inputPath.c_str(), lock) == SaveLock::kBusy)
    return fail("unable to convert " + NoteName(inputName) + ": another save of it is still in progress");
  // As a confirmed Open reads: includes are looked for in the input's folder.
  BatchReadResult result;
  if (!kind.Read(inputPath.c_str(), &result)) {
    return fail(!result.notes.refusal.empty() ? result.notes.refusal
                                               : "unable to open or read " + NoteName(inputName));
  }
  const DocumentReadNotes& notes = result.notes;
  auto warn = [&](const std::string& text) { batchError(program, "warning: " + text); };
  // The names of a list, ", "-separated, with the count of those not listed.
  auto names = [](const std::vector<std::string>& list, size_t more) {
    std::string text;
    for (const std::string& n : list) text += (text.empty() ? "" : ", ") + n;
    if (more > 0) text += " and " + std::to_string(more) + " more";
    return text;
  };
  if (!notes.interruptedSaveText.empty()) warn(notes.interruptedSaveText);
  if (!notes.zeroByte.empty()) warn(notes.zeroByte);
  if (!notes.notKept.empty()) warn("sections of " + NoteName(inputName) + " not read: " + names(notes.notKept, 0));
  if (!notes.duplicates.empty()) {
    warn("written twice in " + NoteName(inputName) + ", only the first read: " +
         names(notes.duplicates, notes.duplicatesNotListed));
  }
  if (!notes.ignoredKeys.empty()) {
    warn("keys ignored in " + NoteName(inputName) + " (after a # line, or before the first section): " +
         names(notes.ignoredKeys, notes.ignoredKeysNotListed));
  }
  for (const std::string& line : notes.includes) warn(line);

  const int written = output != nullptr ? kind.WriteBoth(outputPath.c_str(), inputPath.c_str(), PrintMessage)
                                        : kind.WriteBinary(binaryPath.c_str(), inputPath.c_str(), PrintMessage);
  if (!written) return 1;
  // The files written, named as the user named them but for the letter case
  // of each file's own name, which is the file's (an existing S.DAT replaced
  // for s.ini).
  const std::string wrote =
      output != nullptr ? AsWritten(TextName(output), startDir) + " and " + AsWritten(BinaryName(output), startDir)
                        : AsWritten(BinaryName(input), startDir);
  *done = "read " + std::to_string(result.records) + (result.records == 1 ? " record" : " records") + " from " +
          inputName + ", wrote " + wrote;
  return 0;
}

}  // namespace

int batchWithEngine(BatchDocumentKind& kind, const BatchShell& shell, const char* output,
                    const std::function<int(const std::string& startDir)>& body) {
  const char* program = kind.ProgramName();
  if (output != nullptr && HasBinaryFileExtension(output)) {
    batchError(program, std::string(output) +
                            " has the extension \"dat\": the text file and the binary file would be one file");
    return 1;
  }
  if (!shell.startEngine()) {
    shell.stopEngine();
    batchError(program, "unable to start the engine");
    return 1;
  }
  const char* startDir = shell.startDirectory();
  const int status = body(startDir != nullptr ? startDir : "");
  kind.Discard();
  shell.stopEngine();
  return status;
}

int batchConvert(BatchDocumentKind& kind, const BatchShell& shell, const char* input, const char* output) {
  const char* program = kind.ProgramName();
  g_programName = program;
  std::string done;
  int status = batchWithEngine(kind, shell, output, [&](const std::string& startDir) {
    return Convert(kind, startDir, input, output, &done);
  });
  if (status == 0) {
    std::printf("%s: %s\n", program, done.c_str());
    if (!batchStandardOutputWritten(program)) status = 1;
  }
  return status;
}
