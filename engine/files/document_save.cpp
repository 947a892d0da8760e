#include "engine/files/document_save.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/files/pending_file.h"
#include "engine/files/save_journal.h"
#include "engine/files/save_lock.h"
#include "engine/files/save_recovery.h"
#include "engine/kernel/fmg_name.h"
#include "platform/plat_file.h"

namespace {

// `error`: errno as the failing call left it (0: no reason to give).
void Show(DocumentFileMessages* messages, const char* fileName, int error = 0) {
  if (messages != nullptr) messages->ShowMessage("ERROR!", DocumentWriteErrorText(fileName, error).c_str());
}

void ShowText(DocumentFileMessages* messages, const std::string& text) {
  if (messages != nullptr) messages->ShowMessage("ERROR!", text.c_str());
}

// A final path with its folder made absolute and free of links, so that two
// names of one file that does not exist yet compare equal.
std::string Canonical(const std::string& final) {
  const size_t slash = final.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : final.substr(0, slash == 0 ? 1 : slash);
  char real[PLAT_MAX_PATH];
  if (::realpath(dir.c_str(), real) == nullptr) return final;
  const std::string base = slash == std::string::npos ? final : final.substr(slash + 1);
  return std::string(real) + (std::string(real) == "/" ? "" : "/") + base;
}

// True when the two final paths reach one file.
bool SameFile(const std::string& a, const std::string& b) {
  PlatFileStatus sa, sb;
  if (platStat(a.c_str(), &sa) == 0 && platStat(b.c_str(), &sb) == 0) {
    return sa.device == sb.device && sa.inode == sb.inode;
  }
  return Canonical(a) == Canonical(b);
}

// "Unable to save <name>: it is a symbolic link to <target>, outside the
// document's folder!" when `named` leads out of its folder; "" otherwise.
std::string LinkOutText(const std::string& named, const std::string& final) {
  if (!PendingFile::LeavesFolder(named.c_str(), final)) return std::string();
  return "Unable to save " + NoteName(named) + ": it is a symbolic link to " + NoteName(final) +
         ", outside the document's folder!";
}

// Takes the save lock of the binary file `binaryFinal`, showing why when it
// cannot be had: another save holds it, a link or a FIFO stands at its name,
// or no lock file can be made beside the binary file (which then could not be
// made either). False when it is not held.
bool LockForSave(SaveLock& lock, const std::string& binaryFinal, const std::string& saved, const char* binaryPath,
                 DocumentFileMessages* messages) {
  const std::string lockPath = SaveLockPath(binaryFinal);
  char lockName[PLAT_MAX_PATH];
  if (!fmgRemoveFilePath(lockPath.c_str(), lockName, sizeof lockName)) lockName[0] = '\0';
  switch (lock.Acquire(lockPath, SaveLockWaitMs())) {
    case SaveLock::kLocked: return true;
    case SaveLock::kBusy:
      ShowText(messages, "Unable to save " + NoteName(saved) + ": another save of it is still in progress!");
      return false;
    case SaveLock::kRefused:
      ShowText(messages, "Unable to save " + NoteName(saved) + ": its lock file " + NoteName(lockName) +
                             " is " + lock.Refusal() + "; nothing was written!");
      return false;
    case SaveLock::kFailed: Show(messages, binaryPath, errno); return false;
  }
  return false;
}

// Under the save lock of `binaryFinal`: completes or undoes an interrupted
// save of the document (when `textName` is given) and clears what saves cut
// short left beside both files. False, with the message shown, when the lock
// could not be taken.
bool PrepareSave(SaveLock& lock, const char* textName, const DocumentFiles& files, const std::string& saved,
                 const char* binaryPath, DocumentFileMessages* messages) {
  if (!LockForSave(lock, files.binaryFinal, saved, binaryPath, messages)) return false;
  SaveJournalScope scope;
  if (textName != nullptr && DocumentJournalScope(textName, files, &scope)) {
    RecoverSaveJournal(scope);
    PendingFile::RemoveLeftovers(files.textFinal);
  }
  PendingFile::RemoveLeftovers(files.binaryFinal);
  return true;
}

std::string InputText(const std::string& name, const char* input) {
  return "Unable to save " + NoteName(name) + ": it would overwrite the input file " + NoteName(input) + "!";
}

int WriteBinaryTo(const char* binaryPath, const BinaryWriter& binary, PendingFile& out,
                  DocumentFileMessages* messages) {
  errno = 0;
  if (!out.Begin(binaryPath) || !binary(out) || !out.Finish()) {
    const int error = errno;
    out.Discard();
    Show(messages, binaryPath, error);
    return 0;
  }
  return 1;
}

}  // namespace

std::string DocumentWriteErrorText(const char* fileName, int error) {
  std::string text = std::string("Unable to create ") + (fileName != nullptr ? fileName : "") + " for writing!";
  if (error != 0) text += std::string("\n") + std::strerror(error);
  return text;
}

int WriteDocumentBinaryFile(const char* binaryPath, const BinaryWriter& binary, DocumentFileMessages* messages,
                            const char* inputPath) {
  DocumentFiles files;
  std::string inputFinal;
  if (binaryPath == nullptr || binaryPath[0] == '\0' || !PendingFile::ResolveTarget(binaryPath, &files.binaryFinal)) {
    Show(messages, binaryPath);
    return 0;
  }
  files.binaryPath = binaryPath;
  if (const std::string out = LinkOutText(binaryPath, files.binaryFinal); !out.empty()) {
    ShowText(messages, out);
    return 0;
  }
  if (inputPath != nullptr && PendingFile::ResolveTarget(inputPath, &inputFinal) &&
      SameFile(files.binaryFinal, inputFinal)) {
    ShowText(messages, InputText(binaryPath, inputPath));
    return 0;
  }
  SaveLock lock;
  if (!PrepareSave(lock, nullptr, files, binaryPath, binaryPath, messages)) return 0;
  PendingFile out;
  if (!WriteBinaryTo(binaryPath, binary, out, messages)) return 0;
  errno = 0;
  if (!out.Commit()) {
    Show(messages, binaryPath, errno);
    return 0;
  }
  return 1;
}

int WriteDocumentFiles(const char* path, const DocumentWriter& write, DocumentFileMessages* messages,
                       const char* inputPath) {
  if (path == nullptr || path[0] == '\0') {
    Show(messages, path);
    return 0;
  }
  std::string textPath;
  {
    OptionIniFile ini;  // completes the name as the reader does
    ini.iniOpen(path, 0, 1);
    textPath = DocumentTextFileName(path, ini);
  }
  if (textPath.empty()) {  // a name too long to complete is refused, never cut
    Show(messages, path);
    return 0;
  }
  if (HasBinaryFileExtension(textPath.c_str())) {
    ShowText(messages, "Unable to save " + textPath + ": the text data file would be its own binary data file!");
    return 0;
  }
  char binaryPath[PLAT_MAX_PATH];
  DocumentFiles files;
  std::string inputFinal;
  if (!fmgSetFileExtension(path, "dat", binaryPath, sizeof binaryPath) ||
      !PendingFile::ResolveTarget(textPath.c_str(), &files.textFinal) ||
      !PendingFile::ResolveTarget(binaryPath, &files.binaryFinal)) {
    Show(messages, path);
    return 0;
  }
  files.binaryPath = binaryPath;
  const std::string& textFinal = files.textFinal;
  const std::string& binaryFinal = files.binaryFinal;
  // Symbolic links never lead a save out of the document's folder, never
  // make the two files one, nor either of them the file a conversion reads.
  for (const auto& [named, final] : {std::pair<std::string, std::string>{textPath, textFinal}, {binaryPath, binaryFinal}}) {
    if (const std::string out = LinkOutText(named, final); !out.empty()) {
      ShowText(messages, out);
      return 0;
    }
  }
  if (SameFile(textFinal, binaryFinal)) {
    ShowText(messages, "Unable to save " + NoteName(textPath) + ": it and its binary data file " +
                           NoteName(binaryPath) + " are one file!");
    return 0;
  }
  if (inputPath != nullptr && PendingFile::ResolveTarget(inputPath, &inputFinal)) {
    for (const char* name : {textPath.c_str(), static_cast<const char*>(binaryPath)}) {
      std::string final;
      if (PendingFile::ResolveTarget(name, &final) && SameFile(final, inputFinal)) {
        ShowText(messages, InputText(name, inputPath));
        return 0;
      }
    }
  }
  SaveLock lock;
  if (!PrepareSave(lock, textPath.c_str(), files, textPath, binaryPath, messages)) return 0;

  // The binary file is begun first, and all its bytes go out before the
  // text file's last ones.
  PendingFile binaryFile, text;
  errno = 0;
  if (!binaryFile.Begin(binaryPath)) {
    Show(messages, binaryPath, errno);
    return 0;
  }
  errno = 0;
  if (!text.Begin(textPath.c_str())) {
    const int error = errno;
    binaryFile.Discard();
    Show(messages, textPath.c_str(), error);
    return 0;
  }
  SectionStream stream(text);
  errno = 0;
  const bool keysSet = write(binaryFile, stream);
  if (!binaryFile.Finish()) {
    const int error = errno;
    text.Discard();
    Show(messages, binaryPath, error);
    return 0;
  }
  errno = 0;
  if (!stream.Finish() || !keysSet || !text.Finish()) {
    const int error = keysSet ? errno : 0;
    text.Discard();
    binaryFile.Discard();
    Show(messages, textPath.c_str(), error);
    return 0;
  }

  PendingFile* both[2] = {&binaryFile, &text};
  errno = 0;
  if (!PendingFile::CommitAll(both, 2, SaveJournalPath(textFinal))) {
    // Every file is back as it was; the commit does not say which rename
    // failed, so the message names the file the user saved.
    Show(messages, textPath.c_str(), errno);
    return 0;
  }
  return 1;
}
