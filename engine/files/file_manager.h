// FileManager: the engine's file service. It hands out handle ids for files
// read from the plain file system or from inside open catalogs, and for plain
// files that are created and written; it keeps the data directory put in
// front of bare names, a stack of saved working directories and the list of
// open catalogs. One static instance; the engine reaches it through
// g_pFileManager.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/files/catalog_file.h"
#include "engine/kernel/cursor_list.h"
#include "engine/kernel/engine_lock.h"
#include "platform/plat_file.h"

// Which opened file a handle reads: the same file gives the same identity
// whatever name reached it.
struct FileIdentity {
  uint64_t device = 0;  // plain file: device; archived file: the catalog's device
  uint64_t inode = 0;   // plain file: inode; archived file: the catalog's inode
  int32_t entry = -1;   // archived file: index in its catalog; -1 for a plain file
  bool operator==(const FileIdentity& o) const {
    return device == o.device && inode == o.inode && entry == o.entry;
  }
};

class FileManager {
 public:
  FileManager();
  virtual ~FileManager();
  FileManager(const FileManager&) = delete;
  FileManager& operator=(const FileManager&) = delete;

  // Operations in the order of the service's table.
  virtual int ChangeDirectory(const char* dir);                    // 0
  virtual void CloseAllCatalogs();                                 // 1
  virtual int OpenCatalog(const char* name);                       // 2
  virtual void CloseCatalog(const char* name);                     // 3
  virtual int Open(const char* name, int catalogDescriptor);       // 4
  virtual void Close(int id);                                      // 5
  virtual long Read(int id, void* buffer, size_t count);           // 6
  virtual long Seek(int id, long offset, int origin);              // 7
  virtual int Create(const char* name);                            // 8
  virtual long Write(int id, const void* buffer, size_t count);    // 9
  virtual int Exists(const char* name, int plainOnly);             // 10
  virtual long GetSize(const char* name);                          // 11
  virtual void ResetDefaultDirectory();                            // 12
  virtual void SetDataDirectory(const char* dir);                  // 13
  virtual int PushDirectory();                                     // 14
  virtual void PopDirectory();                                     // 15
  // Added after the table: the identity of the file behind an open handle
  // (the INI reader reads each file once per read of a document). 1 done.
  virtual int GetFileIdentity(int id, FileIdentity* identity);     // 16
  // Open for files named by other files (the INI reader's includes): a plain
  // file is opened only when it is a regular file (symbolic links followed),
  // never waiting on a FIFO or reading a device; for anything else
  // `*notRegular` is set to 1 and the result is -1. A name that is not
  // absolute is taken in the data directory even with a folder part
  // ("parts/bombs.ini"), never beside the file that names it. Otherwise as Open.
  virtual int OpenRegular(const char* name, int* notRegular);      // 17

  int Initialize();
  void Deinitialize();

  const char* DefaultDirectory() const { return defaultDirectory_; }
  const char* DataDirectory() const { return dataDirectory_; }
  int OpenFileCount() const { return openFiles_.Count(); }
  int CatalogCount() const { return catalogs_.Count(); }
  CatalogFile* CatalogAt(int index) const { return static_cast<CatalogFile*>(catalogs_.ItemAt(index)); }
  int DirectoryStackCount() const { return dirCount_; }

 private:
  int BuildPath(const char* name, char* path);
  int BuildNamedPath(const char* name, char* path);
  int OpenPlainForRead(const char* path);
  int OpenFile(const char* name, int catalogDescriptor, bool regularOnly, int* notRegular);
  CatalogFile* FindInCatalogs(const char* name);
  FileHandle* FindHandle(int id);
  int StoreHandle(FileHandle* handle);
  CatalogFile* FindCatalog(const char* name);
  void ReleaseCatalog(CatalogFile* catalog);
  void CloseHandlesOf(CatalogFile* catalog);
  static bool IdInUse(int32_t id, void* self);

  char defaultDirectory_[PLAT_MAX_PATH] = {};
  char dataDirectory_[PLAT_MAX_PATH] = {};
  CursorList catalogs_;
  CursorList openFiles_;
  int32_t dirCount_ = 0;
  int32_t dirCapacity_ = 0;
  char** dirStack_ = nullptr;
  EngineLock lock_;
};

// The one File Manager of the program; usable at once, set up again by
// Initialize when its service is started.
FileManager* fmgGetFileManager();

// The engine global through which the INI reader and the data-file writers
// reach files: null before the engine is brought up and after it is taken down.
extern FileManager* g_pFileManager;

// The data directory of `fm` is `dir` for the life of the scope (a read of a
// document looks for its includes, nested ones too, in the document's
// folder), and the one before again after it. A null `fm` does nothing.
class DataDirectoryScope {
 public:
  DataDirectoryScope(FileManager* fm, const char* dir);
  ~DataDirectoryScope();
  DataDirectoryScope(const DataDirectoryScope&) = delete;
  DataDirectoryScope& operator=(const DataDirectoryScope&) = delete;

 private:
  FileManager* fm_;
  std::string before_;
};
