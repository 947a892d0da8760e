#include "editor_shell/batch_convert.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "editor_shell/app_engine.h"
#include "editor_shell/app_messages.h"
#include "editor_shell/batch_check.h"
#include "engine/files/document_save.h"
#include "engine/kernel/fmg_name.h"
#include "engine/kernel/str_util.h"
#include "platform/plat_file.h"

namespace {

const char* g_programName = "";

void PrintMessage(const char* caption, const char* text) {
  std::fprintf(stderr, "%s: %s %s\n", g_programName, caption, text);
}

void Fail(const char* format, const char* name) {
  std::fprintf(stderr, "%s: ", g_programName);
  std::fprintf(stderr, format, name);
  std::fputc('\n', stderr);
}

// Standard output reached its destination (a full disk or a closed pipe is
// seen only when the buffer is flushed).
bool StandardOutputWritten() {
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return true;
  std::fprintf(stderr, "%s: unable to write to standard output\n", g_programName);
  return false;
}

bool HasDatExtension(const char* name) {
  char ext[PLAT_MAX_PATH];
  fmgGetFileExtension(name, ext, sizeof ext);
  return strEqual(ext, "dat", 0) != 0;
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

// The codes of the check, one line each, in columns.
std::string CheckCodeList() {
  size_t width = 0;
  for (const CheckCodeInfo& c : kCheckCodes) width = std::max(width, std::strlen(c.code));
  std::string list;
  for (const CheckCodeInfo& c : kCheckCodes) {
    std::string code = c.code;
    code.resize(width + 1, ' ');
    list += "    " + code + (c.severity == CHECK_ERROR ? "error    " : "warning  ") + c.what + "\n";
  }
  return list;
}

}  // namespace

std::string batchUsage(const char* programName, const char* referencedOption) {
  std::string p = programName;
  const std::string ref = referencedOption != nullptr ? referencedOption : "";
  const std::string refArg = ref.empty() ? std::string() : " [" + ref + " FILE]";
  return "Usage: " + p + " [FILE]\n" +
         "       " + p + " --convert INPUT [OUTPUT]\n" +
         "       " + p + " --check INPUT" + refArg + " [--format text|json]\n" +
         "       " + p + " --help\n"
         "\n"
         "Without arguments, or with one data FILE, the editor window opens.\n"
         "\n"
         "--convert INPUT          reads the text data file INPUT (INPUT.INI for a name\n"
         "                         without extension when that file exists, else INPUT\n"
         "                         itself) and writes its binary data file beside it,\n"
         "                         with the extension \"dat\"; INPUT itself is not changed.\n"
         "--convert INPUT OUTPUT   writes the normalised text data file OUTPUT and its\n"
         "                         binary data file (OUTPUT with the extension \"dat\").\n"
         "\n"
         "Exit status: 0 done, 1 a file could not be read or written, 2 usage error.\n"
         "\n"
         "--check INPUT            reads INPUT as Open does and writes one line per\n"
         "                         problem, FILE:LINE: [SECTION] KEY: message [severity,\n"
         "                         code], then a count. Nothing is written to any file.\n" +
         (ref.empty() ? std::string()
                      : "  " + ref + " FILE            the gun file whose names the gun pods must use\n"
                        "                         (without it, the setting GunFile of " + p + ".ini).\n") +
         "  --format json          one JSON object per problem and line (file, line,\n"
         "                         section, key, code, message, severity); the count\n"
         "                         goes to standard error.\n"
         "  Exit status: 0 no problems, 3 problems found, 1 a file could not be read,\n"
         "  2 usage error. Codes:\n" + CheckCodeList();
}

int batchDispatch(int argc, char** argv, BatchDocumentKind& kind) {
  const char* ref = kind.ReferencedDocument() != nullptr ? kind.ReferencedDocument()->option : nullptr;
  if (argc <= 1) return BATCH_START_WINDOW;
  const char* first = argv[1];
  if (std::strcmp(first, "--help") == 0 && argc == 2) {
    g_programName = kind.ProgramName();
    std::fputs(batchUsage(kind.ProgramName(), ref).c_str(), stdout);
    return StandardOutputWritten() ? 0 : 1;
  }
  if (std::strcmp(first, "--convert") == 0 && (argc == 3 || argc == 4) && argv[2][0] != '\0' &&
      (argc == 3 || argv[3][0] != '\0')) {
    return batchConvert(kind, argv[2], argc == 4 ? argv[3] : nullptr);
  }
  if (std::strcmp(first, "--check") == 0) {
    BatchCheckRequest request;
    if (batchParseCheck(argc, argv, kind, &request)) return batchCheck(kind, request);
    std::fputs(batchUsage(kind.ProgramName(), ref).c_str(), stderr);
    return 2;
  }
  if (argc == 2 && first[0] != '\0' && first[0] != '-') return BATCH_START_WINDOW;
  std::fputs(batchUsage(kind.ProgramName(), ref).c_str(), stderr);
  return 2;
}

int batchConvert(BatchDocumentKind& kind, const char* input, const char* output) {
  g_programName = kind.ProgramName();

  if (output != nullptr && HasDatExtension(output)) {
    Fail("%s has the extension \"dat\": the text file and the binary file would be one file", output);
    return 1;
  }

  char cwd[PLAT_MAX_PATH];
  if (platGetCwd(cwd, sizeof cwd) != 0) {
    Fail("unable to get the current directory%s", "");
    return 1;
  }
  const std::string startDir = cwd;
  std::string givenPath, inputPath, inputName, outputPath;
  if (!batchAbsolutePath(startDir, input, &givenPath)) {
    Fail("the path of %s is too long", input);
    return 1;
  }
  InputFile(input, givenPath, &inputPath, &inputName);
  if (output != nullptr && !batchAbsolutePath(startDir, output, &outputPath)) {
    Fail("the path of %s is too long", output);
    return 1;
  }
  const std::string binaryPath = BinaryName(output != nullptr ? outputPath.c_str() : givenPath.c_str());
  char inputDir[PLAT_MAX_PATH];
  if (binaryPath.empty() || !fmgGetFilePath(inputPath.c_str(), inputDir, sizeof inputDir)) {
    Fail("the path of %s is too long", output != nullptr ? output : input);
    return 1;
  }

  // Every message box of the programs goes to standard error instead.
  appSetMessageBoxStream(stderr);
  if (!appStartEngine()) {
    appStopEngine();
    Fail("unable to start the engine%s", "");
    return 1;
  }
  int status = 0;
  // As a confirmed Open does: includes then resolve as they do in the window.
  if (inputDir[0] != '\0' && platChdir(inputDir) != 0) {
    Fail("unable to change to the directory of %s", input);
    status = 1;
  }
  // A conversion in place holds the document's save lock from its read to
  // its write, so that a save of the document never comes between them (the
  // binary file always says what the text file says). Where no lock file can
  // be made, the write fails and says why.
  SaveLock lock;
  if (status == 0 && output == nullptr && LockDocument(inputPath.c_str(), lock) == SaveLock::kBusy) {
    Fail("unable to convert %s: another save of it is still in progress", NoteName(inputName).c_str());
    status = 1;
  }
  BatchReadResult result;
  if (status == 0 && !kind.Read(inputPath.c_str(), &result)) {
    if (!result.notes.refusal.empty()) {
      Fail("%s", result.notes.refusal.c_str());
    } else {
      Fail("unable to open or read %s", NoteName(inputName).c_str());
    }
    status = 1;
  }
  if (status == 0 && !result.notes.interruptedSaveText.empty()) {
    std::fprintf(stderr, "%s: warning: %s\n", g_programName, result.notes.interruptedSaveText.c_str());
  }
  if (status == 0 && !result.notes.zeroByte.empty()) {
    std::fprintf(stderr, "%s: warning: %s\n", g_programName, result.notes.zeroByte.c_str());
  }
  if (status == 0 && !result.notes.notKept.empty()) {
    std::string names;
    for (const std::string& n : result.notes.notKept) names += (names.empty() ? "" : ", ") + n;
    std::fprintf(stderr, "%s: warning: sections of %s not read: %s\n", g_programName,
                 NoteName(inputName).c_str(), names.c_str());
  }
  if (status == 0 && !result.notes.duplicates.empty()) {
    std::string names;
    for (const std::string& n : result.notes.duplicates) names += (names.empty() ? "" : ", ") + n;
    if (result.notes.duplicatesNotListed > 0) names += " and " + std::to_string(result.notes.duplicatesNotListed) + " more";
    std::fprintf(stderr, "%s: warning: written twice in %s, only the first read: %s\n", g_programName,
                 NoteName(inputName).c_str(), names.c_str());
  }
  if (status == 0 && !result.notes.ignoredKeys.empty()) {
    std::string names;
    for (const std::string& n : result.notes.ignoredKeys) names += (names.empty() ? "" : ", ") + n;
    if (result.notes.ignoredKeysNotListed > 0) names += " and " + std::to_string(result.notes.ignoredKeysNotListed) + " more";
    std::fprintf(stderr, "%s: warning: keys ignored in %s (after a # line, or before the first section): %s\n",
                 g_programName, NoteName(inputName).c_str(), names.c_str());
  }
  if (status == 0) {
    for (const std::string& line : result.notes.includes) {
      std::fprintf(stderr, "%s: warning: %s\n", g_programName, line.c_str());
    }
  }
  if (status == 0) {
    const int written = output != nullptr ? kind.WriteBoth(outputPath.c_str(), inputPath.c_str(), PrintMessage)
                                          : kind.WriteBinary(binaryPath.c_str(), inputPath.c_str(), PrintMessage);
    if (!written) status = 1;
  }
  lock.Release();
  kind.Discard();
  // The files written, named as the user named them but for the letter case
  // of each file's own name, which is the file's (an existing S.DAT replaced
  // for s.ini).
  const std::string wrote = status != 0 ? std::string()
                            : output != nullptr
                                ? AsWritten(TextName(output), startDir) + " and " + AsWritten(BinaryName(output), startDir)
                                : AsWritten(BinaryName(input), startDir);
  appStopEngine();
  platChdir(startDir.c_str());

  if (status == 0) {
    std::printf("%s: read %d record%s from %s, wrote %s\n", g_programName, result.records,
                result.records == 1 ? "" : "s", inputName.c_str(), wrote.c_str());
    if (!StandardOutputWritten()) status = 1;
  }
  return status;
}
