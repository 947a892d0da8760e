#include "engine/files/section_io.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/files/file_manager.h"
#include "engine/files/save_lock.h"
#include "engine/files/save_recovery.h"
#include "engine/kernel/fmg_name.h"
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

}  // namespace

const char* DocumentTextFileName(const char* path, const OptionIniFile& ini) {
  return platIsFileAsNamed(path) && std::strlen(path) < PLAT_MAX_PATH ? path : ini.FileName();
}

std::string DocumentFolder(const char* path) {
  char folder[PLAT_MAX_PATH];
  if (path == nullptr || path[0] == '\0' || !fmgGetFilePath(path, folder, sizeof folder)) return std::string();
  return folder;
}

bool HasBinaryFileExtension(const char* name) {
  char ext[PLAT_MAX_PATH];
  fmgGetFileExtension(name, ext, sizeof ext);
  return strEqual(ext, "dat", 0) != 0;
}

namespace {

// True when the file at `name` exists and is not a regular file (a FIFO, a
// device, a socket, a folder); found without waiting for a FIFO's writer.
bool IsNotRegularFile(const char* name) {
  const int fd = platOpen(name, PLAT_OPEN_READ_REGULAR);
  if (fd >= 0) {
    platClose(fd);
    return false;
  }
  return errno == ENODEV;
}

}  // namespace

DocumentTextRead ReadDocumentText(OptionIniFile& ini, const char* path, const DocumentKindNames& kind,
                                  DocumentReadNotes* notes, const DocumentReadOptions& options) {
  if (path == nullptr || path[0] == '\0') return DOCUMENT_READ_FAILED;
  ini.iniOpen(path, 0, 1);
  const char* file = DocumentTextFileName(path, ini);
  const std::string name = NoteFileName(file);
  auto refuse = [&](const std::string& why) {
    notes->refusal = name + " " + why;
    ini.iniClose();
    return DOCUMENT_READ_REFUSED;
  };
  if (file[0] != '\0' && HasBinaryFileExtension(file)) {
    return refuse("has the extension \"dat\" of a binary data file: a text data file needs another extension.");
  }
  if (options.regularFileOnly && IsNotRegularFile(file)) {
    return refuse("is not a regular file (a FIFO, a device or a folder): it is not read.");
  }
  char binary[PLAT_MAX_PATH];
  if (!fmgSetFileExtension(file, "dat", binary, sizeof binary)) binary[0] = '\0';
  // Open and a conversion read under the save lock, after completing a save
  // that was cut short; other reads only report one.
  SaveLock lock;
  if (options.completeInterruptedSave) {
    if (LockDocument(file, lock) == SaveLock::kBusy) {
      return refuse("cannot be read now: another save of it is still in progress.");
    }
    notes->interruptedSave = RecoverInterruptedSave(file);
  } else {
    notes->interruptedSave = PlanInterruptedSave(file);
  }
  notes->interruptedSaveText =
      SaveRecoveryText(notes->interruptedSave, file, binary, options.completeInterruptedSave);
  // The includes, nested ones too, are looked for in the folder of the
  // document (and then in the open catalogs), wherever the program runs.
  int read;
  {
    DataDirectoryScope includes(g_pFileManager, DocumentFolder(file).c_str());
    read = ini.iniReadFile(file);
  }
  const IniReadReport& report = ini.ReadReport();
  if (report.stop != INI_READ_COMPLETE) return refuse(ReadStopText(report.stop, IniReadBudget()));
  if (report.topFile.kind == TEXT_UTF16) return refuse(TextCheckWhat(report.topFile) + ".");
  for (const IniIncludeNote& note : report.includes) notes->includes.push_back(IncludeNoteText(note));
  for (const IniDuplicateNote& note : report.duplicates) {
    const char* source = ini.SourceFile(note.file);
    notes->duplicates.push_back(DuplicateNoteText(note, source != nullptr ? source : file));
  }
  notes->duplicatesNotListed = static_cast<size_t>(report.duplicatesNotNoted);
  for (const IniStrayKeyNote& note : report.strayKeys) {
    const char* source = ini.SourceFile(note.file);
    notes->ignoredKeys.push_back(StrayKeyNoteText(note, source != nullptr ? source : file));
  }
  notes->ignoredKeysNotListed = static_cast<size_t>(report.strayKeysNotNoted);
  if (!read) {
    const bool empty = IsReadableEmptyFile(file);
    ini.iniClose();
    return empty ? DOCUMENT_READ_EMPTY : DOCUMENT_READ_FAILED;
  }
  // A file zero-filled after a crash still opens, so that it can be saved
  // clean; the records it yields decide whether it is text at all.
  if (report.topFile.kind == TEXT_BINARY) {
    notes->zeroByte = ZeroByteNoteText(name, report.topFile.offset);
    return DOCUMENT_READ_DONE;
  }
  const int sections = ini.SectionCount();
  // Text outside any section and no section at all: a list, a letter, a log,
  // not a document (empty and comment-only files are).
  if (sections == 0 && report.strayLines > 0) {
    return refuse(std::string("holds no ") + kind.noun + " records (it has no sections).");
  }
  bool records = sections == 0;
  for (int i = 0; i < sections && !records; ++i) records = HasPrefix(ini.SectionName(i), kind.prefix);
  if (!records) {
    return refuse(std::string("holds no ") + kind.noun + " records (its first section is [" +
                  NoteName(ini.SectionName(0)) + "]).");
  }
  return DOCUMENT_READ_DONE;
}

DocumentTextRead RefuseNotText(OptionIniFile& ini, const char* path, DocumentReadNotes* notes) {
  *notes = DocumentReadNotes();
  notes->refusal = NoteFileName(DocumentTextFileName(path, ini)) + " " + TextCheckWhat(ini.ReadReport().topFile) + ".";
  ini.iniClose();
  return DOCUMENT_READ_REFUSED;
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
