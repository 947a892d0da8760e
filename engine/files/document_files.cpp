#include "engine/files/document_files.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/files/file_manager.h"
#include "engine/files/pending_file.h"
#include "engine/files/save_journal.h"
#include "engine/files/save_lock.h"
#include "engine/kernel/fmg_name.h"
#include "engine/kernel/str_util.h"
#include "platform/plat_file.h"

namespace {

// True when the completed name is a file that opens and holds no bytes: a
// readable empty file, which the INI model reports like a missing one.
bool IsReadableEmptyFile(const char* name) {
  if (g_pFileManager != nullptr) {
    const int id = g_pFileManager->Open(name, 0);
    if (id < 0) return false;
    char byte;
    const long got = g_pFileManager->Read(id, &byte, 1);
    g_pFileManager->Close(id);
    return got == 0;
  }
  const int fd = platOpen(name, PLAT_OPEN_READ);
  if (fd < 0) return false;
  char byte;
  const long got = platRead(fd, &byte, 1);
  platClose(fd);
  return got == 0;
}

// One of prefix001 ... prefix<count>, exactly so written.
bool IsCountedSection(const char* name, size_t prefix, int count) {
  const char* digits = name + prefix;
  const size_t n = std::strlen(digits);
  if (n < 3 || n > 9) return false;
  for (size_t i = 0; i < n; ++i) {
    if (digits[i] < '0' || digits[i] > '9') return false;
  }
  const long number = std::strtol(digits, nullptr, 10);
  if (number < 1 || number > count) return false;
  char expected[16];
  std::snprintf(expected, sizeof expected, "%03ld", number);
  return std::strcmp(expected, digits) == 0;
}

// A name that begins with `prefix` and goes on, the prefix without regard to case.
bool HasPrefix(const char* name, const char* prefix) {
  const size_t length = std::strlen(prefix);
  if (std::strlen(name) <= length) return false;
  std::string head(name, length);
  return strEqual(head.c_str(), prefix, 0) != 0;
}

// `error`: errno as the failing call left it (0: no reason to give).
void Show(DocumentFileMessages* messages, const char* fileName, int error = 0) {
  if (messages != nullptr) messages->ShowMessage("ERROR!", DocumentWriteErrorText(fileName, error).c_str());
}

// The text data file a path names: the file of exactly that name when there
// is one, else the model's completed name.
const char* TextFileName(const char* path, const OptionIniFile& ini) {
  return platIsFileAsNamed(path) && std::strlen(path) < PLAT_MAX_PATH ? path : ini.FileName();
}

bool HasDatExtension(const char* name) {
  char ext[PLAT_MAX_PATH];
  fmgGetFileExtension(name, ext, sizeof ext);
  return strEqual(ext, "dat", 0) != 0;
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

// The binary file's final path for a text file name.
bool BinaryFinal(const char* textName, std::string* final) {
  char binaryPath[PLAT_MAX_PATH];
  return fmgSetFileExtension(textName, "dat", binaryPath, sizeof binaryPath) &&
         PendingFile::ResolveTarget(binaryPath, final);
}

// Under the save lock of `binaryFinal`: completes or undoes an interrupted
// save of the text file `textFinal` and clears what saves cut short left
// beside both files. False, with the message shown, when the lock could not
// be taken: another save holds it, or no lock file can be made beside the
// binary file (which then could not be made either).
bool PrepareSave(SaveLock& lock, const std::string& textFinal, const std::string& binaryFinal,
                 const std::string& saved, const char* binaryPath, DocumentFileMessages* messages) {
  switch (lock.Acquire(SaveLockPath(binaryFinal), SaveLockWaitMs())) {
    case SaveLock::kLocked: break;
    case SaveLock::kBusy:
      ShowText(messages, "Unable to save " + NoteName(saved) + ": another save of it is still in progress!");
      return false;
    case SaveLock::kFailed: Show(messages, binaryPath, errno); return false;
  }
  if (!textFinal.empty()) {
    RecoverSaveJournal(SaveJournalPath(textFinal));
    PendingFile::RemoveLeftovers(textFinal);
  }
  PendingFile::RemoveLeftovers(binaryFinal);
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

DocumentTextRead ReadDocumentText(OptionIniFile& ini, const char* path, const DocumentKindNames& kind,
                                  DocumentReadNotes* notes) {
  if (path == nullptr || path[0] == '\0') return DOCUMENT_READ_FAILED;
  ini.iniOpen(path, 0, 1);
  const char* file = TextFileName(path, ini);
  const std::string name = NoteFileName(file);
  auto refuse = [&](const std::string& why) {
    notes->refusal = name + " " + why;
    ini.iniClose();
    return DOCUMENT_READ_REFUSED;
  };
  if (file[0] != '\0' && HasDatExtension(file)) {
    return refuse("has the extension \"dat\" of a binary data file: a text data file needs another extension.");
  }
  RecoverInterruptedSave(file);
  const int read = ini.iniReadFile(file);
  const IniReadReport& report = ini.ReadReport();
  if (report.stop != INI_READ_COMPLETE) return refuse(ReadStopText(report.stop, IniReadBudget()));
  if (report.topFile.kind != TEXT_OK) return refuse(TextCheckWhat(report.topFile) + ".");
  for (const IniIncludeNote& note : report.includes) notes->includes.push_back(IncludeNoteText(note));
  if (!read) {
    const bool empty = IsReadableEmptyFile(file);
    ini.iniClose();
    return empty ? DOCUMENT_READ_EMPTY : DOCUMENT_READ_FAILED;
  }
  const int sections = ini.SectionCount();
  bool records = sections == 0;
  for (int i = 0; i < sections && !records; ++i) records = HasPrefix(ini.SectionName(i), kind.prefix);
  if (!records) {
    return refuse(std::string("holds no ") + kind.noun + " records (its first section is [" +
                  NoteName(ini.SectionName(0)) + "]).");
  }
  return DOCUMENT_READ_DONE;
}

void ForEachSectionNotCounted(OptionIniFile& ini, const char* prefix, int count,
                              const std::function<void(const char* name, bool foreign)>& skipped) {
  const int sections = ini.SectionCount();
  if (sections <= count) return;  // every section is one of the counted ones
  const size_t length = std::strlen(prefix);
  for (int i = 0; i < sections; ++i) {
    const char* name = ini.SectionName(i);
    if (name == nullptr) continue;
    if (!HasPrefix(name, prefix)) {
      skipped(name, true);
    } else if (!IsCountedSection(name, length, count)) {
      skipped(name, false);
    }
  }
}

BinaryChunks::BinaryChunks(PendingFile& out, size_t recordRoom) : out_(out), room_(recordRoom) {
  buffer_.reserve(kChunk);
}

void BinaryChunks::Int32LE(int32_t value) {
  const uint32_t v = static_cast<uint32_t>(value);
  const uint8_t bytes[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                            static_cast<uint8_t>(v >> 24)};
  Bytes(bytes, 4);
}

void BinaryChunks::EndRecord() {
  if (buffer_.size() >= kChunk - room_) {
    ok_ = out_.Write(buffer_.data(), buffer_.size()) != 0;
    buffer_.clear();
  }
}

int BinaryChunks::Finish() {
  if (ok_ && !buffer_.empty()) ok_ = out_.Write(buffer_.data(), buffer_.size()) != 0;
  return ok_ ? 1 : 0;
}

void RecoverInterruptedSave(const char* textName) {
  std::string textFinal, binaryFinal;
  if (!PendingFile::ResolveTarget(textName, &textFinal) || !BinaryFinal(textName, &binaryFinal)) return;
  const std::string journal = SaveJournalPath(textFinal);
  PlatFileStatus status;
  if (platStat(journal.c_str(), &status) != 0) return;
  SaveLock lock;
  if (lock.Acquire(SaveLockPath(binaryFinal), SaveLockWaitMs()) == SaveLock::kLocked) RecoverSaveJournal(journal);
}

int WriteDocumentBinaryFile(const char* binaryPath, const BinaryWriter& binary, DocumentFileMessages* messages,
                            const char* inputPath) {
  std::string binaryFinal, inputFinal;
  if (binaryPath == nullptr || binaryPath[0] == '\0' || !PendingFile::ResolveTarget(binaryPath, &binaryFinal)) {
    Show(messages, binaryPath);
    return 0;
  }
  if (inputPath != nullptr && PendingFile::ResolveTarget(inputPath, &inputFinal) && SameFile(binaryFinal, inputFinal)) {
    ShowText(messages, InputText(binaryPath, inputPath));
    return 0;
  }
  SaveLock lock;
  if (!PrepareSave(lock, std::string(), binaryFinal, binaryPath, binaryPath, messages)) return 0;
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
    textPath = TextFileName(path, ini);
  }
  if (textPath.empty()) {  // a name too long to complete is refused, never cut
    Show(messages, path);
    return 0;
  }
  if (HasDatExtension(textPath.c_str())) {
    ShowText(messages, "Unable to save " + textPath + ": the text data file would be its own binary data file!");
    return 0;
  }
  char binaryPath[PLAT_MAX_PATH];
  std::string textFinal, binaryFinal, inputFinal;
  if (!fmgSetFileExtension(path, "dat", binaryPath, sizeof binaryPath) ||
      !PendingFile::ResolveTarget(textPath.c_str(), &textFinal) ||
      !PendingFile::ResolveTarget(binaryPath, &binaryFinal)) {
    Show(messages, path);
    return 0;
  }
  // Symbolic links never make the two files one, nor either of them the file
  // a conversion reads.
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
  if (!PrepareSave(lock, textFinal, binaryFinal, textPath, binaryPath, messages)) return 0;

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
