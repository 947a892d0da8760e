#include "engine/files/document_files.h"

#include <cerrno>
#include <cstdlib>

#include "engine/files/file_manager.h"
#include "engine/files/pending_file.h"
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

DocumentTextRead ReadDocumentText(OptionIniFile& ini, const char* path) {
  if (path == nullptr || path[0] == '\0') return DOCUMENT_READ_FAILED;
  ini.iniOpen(path, 0, 1);
  const char* name = TextFileName(path, ini);
  if (!ini.iniReadFile(name)) {
    const bool empty = IsReadableEmptyFile(name);
    ini.iniClose();
    return empty ? DOCUMENT_READ_EMPTY : DOCUMENT_READ_FAILED;
  }
  return DOCUMENT_READ_DONE;
}

void ForEachSectionAfterGap(OptionIniFile& ini, const char* prefix, int count,
                            const std::function<void(const char* name)>& skipped) {
  const int sections = ini.SectionCount();
  if (sections <= count) return;  // every section is one of the counted ones
  const size_t length = std::strlen(prefix);
  for (int i = 0; i < sections; ++i) {
    const char* name = ini.SectionName(i);
    if (name == nullptr || std::strlen(name) <= length) continue;
    char head[16];
    std::memcpy(head, name, length);
    head[length] = '\0';
    if (!strEqual(head, prefix, 0) || IsCountedSection(name, length, count)) continue;
    skipped(name);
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

int WriteDocumentBinaryFile(const char* binaryPath, const BinaryWriter& binary, DocumentFileMessages* messages) {
  if (binaryPath == nullptr || binaryPath[0] == '\0') {
    Show(messages, binaryPath);
    return 0;
  }
  PendingFile out;
  if (!WriteBinaryTo(binaryPath, binary, out, messages)) return 0;
  errno = 0;
  if (!out.Commit()) {
    Show(messages, binaryPath, errno);
    return 0;
  }
  return 1;
}

int WriteDocumentFiles(const char* path, const BinaryWriter& binary, const KeyWriter& keys,
                       DocumentFileMessages* messages) {
  if (path == nullptr || path[0] == '\0') {
    Show(messages, path);
    return 0;
  }
  OptionIniFile ini;
  ini.iniOpen(path, 0, 1);
  const std::string textPath = TextFileName(path, ini);
  if (textPath.empty()) {  // a name too long to complete is refused, never cut
    Show(messages, path);
    return 0;
  }
  if (HasDatExtension(textPath.c_str())) {
    if (messages != nullptr) {
      messages->ShowMessage(
          "ERROR!",
          ("Unable to save " + textPath + ": the text data file would be its own binary data file!").c_str());
    }
    return 0;
  }
  char binaryPath[PLAT_MAX_PATH];
  if (!fmgSetFileExtension(path, "dat", binaryPath, sizeof binaryPath)) {
    Show(messages, path);
    return 0;
  }

  PendingFile binaryFile;
  if (!WriteBinaryTo(binaryPath, binary, binaryFile, messages)) return 0;

  const bool keysSet = keys(ini);
  PendingFile text;
  errno = 0;
  if (!keysSet || !text.Begin(textPath.c_str()) || !ini.iniWriteTo(text) || !text.Finish()) {
    const int error = keysSet ? errno : 0;
    text.Discard();
    binaryFile.Discard();
    Show(messages, textPath.c_str(), error);
    return 0;
  }
  ini.iniClose();

  PendingFile* both[2] = {&binaryFile, &text};
  errno = 0;
  if (!PendingFile::CommitAll(both, 2)) {
    // Every file is back as it was; the commit does not say which rename
    // failed, so the message names the file the user saved.
    Show(messages, textPath.c_str(), errno);
    return 0;
  }
  return 1;
}
