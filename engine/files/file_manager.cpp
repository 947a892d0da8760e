/*
 * Implements the engine's file service. Every operation of the table, and Initialize and
 * Deinitialize, take lock_ before touching the handle list, the catalog list, the directories or
 * the directory stack. A read open tries the plain file system first, on a path built from the
 * data directory, and falls back to the open catalogs by bare name. A plain handle's id is its
 * platform descriptor; a catalog handle is made by its catalog. Handle lookups leave the list's
 * cursor on the record found, which Close then removes.
 */
#include "engine/files/file_manager.h"

#include <cerrno>
#include <cstring>
#include <new>
#include <string>

#include "engine/kernel/dbg_trace.h"
#include "engine/kernel/fmg_name.h"
#include "engine/kernel/str_util.h"

// Starts null; the code here reaches the manager through fmgGetFileManager and this, never through
// this global.
FileManager* g_pFileManager = nullptr;

namespace {

// The directory stack starts with room for 8 entries and doubles; a capacity not below
// kDirStackLimit is refused, so 8, 16, … 16384 are allowed and the push that would need 32768
// fails.
constexpr int kDirStackStart = 8;
constexpr int kDirStackLimit = 32767;

const char* CatalogName(const void* item) { return static_cast<const CatalogFile*>(item)->Name(); }

}  // namespace

// Never destroyed: engine parts may still reach it while other statics go.
FileManager* fmgGetFileManager() {
  static FileManager* fileManager = new FileManager();
  return fileManager;
}

// Both directories start as ".\\" so the manager is usable before Initialize runs.
FileManager::FileManager() {
  strCopy(defaultDirectory_, ".\\", sizeof defaultDirectory_);
  strCopy(dataDirectory_, ".\\", sizeof dataDirectory_);
}

FileManager::~FileManager() { Deinitialize(); }

// Sets up lock_ before the guard can take it, empties both lists and resets both directories to
// ".\\"; the result is always 1.
int FileManager::Initialize() {
  lock_.Init(10);
  EngineLockGuard guard(lock_);
  openFiles_.RemoveAll();
  catalogs_.RemoveAll();
  strCopy(defaultDirectory_, ".\\", sizeof defaultDirectory_);
  strCopy(dataDirectory_, ".\\", sizeof dataDirectory_);
  return 1;
}

void FileManager::Deinitialize() {
  EngineLockGuard guard(lock_);
  // Handles go first, while the catalogs they read from still exist: each is taken from the head
  // until the list is empty, closed through its catalog or as a plain descriptor, then freed.
  for (void* item = openFiles_.First(); item; item = openFiles_.First()) {
    auto* handle = static_cast<FileHandle*>(openFiles_.RemoveCurrent());
    if (handle->catalog) {
      handle->catalog->catCloseFile(handle);
    } else {
      platClose(handle->id);
    }
    CatalogFile::catFreeHandle(handle);
  }
  for (void* item = catalogs_.First(); item; item = catalogs_.First()) {
    auto* catalog = static_cast<CatalogFile*>(catalogs_.RemoveCurrent());
    catalog->catRelease();
    delete catalog;
  }
  // Frees the saved directories and zeroes the counts, so a later push starts again at 8 entries
  // and a second call, as from the destructor, finds nothing to do.
  for (int i = 0; i < dirCount_; ++i) strFree(&dirStack_[i]);
  delete[] dirStack_;
  dirStack_ = nullptr;
  dirCount_ = dirCapacity_ = 0;
}

// A bare name goes behind the data directory; a name with a separator is
// used unchanged. A path that does not fit is refused, never cut.
int FileManager::BuildPath(const char* name, char* path) {
  if (!fmgCheckFilePath(dataDirectory_, name, path, PLAT_MAX_PATH)) {
    dbgTrace("File name %s is too long!", name);
    return 0;
  }
  return 1;
}

// A name that another file gives: every name that is not absolute is taken
// in the data directory, with or without a folder part of its own.
int FileManager::BuildNamedPath(const char* name, char* path) {
  // An absolute name is used as given; anything else, even with its own folder part, is joined to
  // the data directory with '/' unless the directory already ends in a separator: "data" and
  // "parts/bombs.ini" give "data/parts/bombs.ini".
  if (fmgIsSeparator(name[0])) return BuildPath(name, path);
  std::string joined = dataDirectory_;
  if (!joined.empty() && !fmgIsSeparator(joined.back())) joined += '/';
  joined += name;
  // The joined path plus its terminating zero must fit the PLAT_MAX_PATH bytes the caller
  // provides.
  if (joined.size() >= PLAT_MAX_PATH) {
    dbgTrace("File name %s is too long!", name);
    return 0;
  }
  std::memcpy(path, joined.c_str(), joined.size() + 1);
  return 1;
}

// Opens a plain file for reading; a directory is not a file.
int FileManager::OpenPlainForRead(const char* path) {
  int fd = platOpen(path, PLAT_OPEN_READ);
  if (fd == -1) return -1;
  PlatFileStatus status;
  // Only a file known to be a directory is refused; if the status cannot be read the descriptor is
  // kept.
  if (platFstat(fd, &status) == 0 && status.isDirectory) {
    platClose(fd);
    return -1;
  }
  return fd;
}

// The first open catalog that holds the file; the directory part of the
// name plays no role.
CatalogFile* FileManager::FindInCatalogs(const char* name) {
  if (catalogs_.IsEmpty()) return nullptr;
  char bare[PLAT_MAX_PATH];
  char extension[PLAT_MAX_PATH];
  // Both parts are upper-cased before the catalogs are asked, and the first catalog in list order
  // that answers wins.
  fmgRemoveFilePath(name, bare, sizeof bare);
  fmgGetFileExtension(bare, extension, sizeof extension);
  strUpper(bare);
  strUpper(extension);
  for (int i = 0; i < catalogs_.Count(); ++i) {
    auto* catalog = static_cast<CatalogFile*>(catalogs_.ItemAt(i));
    if (catalog->catFindFile(bare, extension)) return catalog;
  }
  return nullptr;
}

// Finds a handle record by id, from the list's cursor with wrap-back; the
// cursor rests on the record found.
FileHandle* FileManager::FindHandle(int id) {
  int count = openFiles_.Count();
  if (count == 0) return nullptr;
  // Searching from the cursor makes a repeated lookup of the same id cheap; at most Count records
  // are tried, wrapping to the head once the end is passed.
  void* item = openFiles_.CursorIndex() < 0 ? openFiles_.First() : openFiles_.Current();
  for (int n = 0; n < count; ++n) {
    auto* handle = static_cast<FileHandle*>(item);
    if (handle->id == id) return handle;
    item = openFiles_.Next();
    if (!item) item = openFiles_.First();
  }
  // On a miss the cursor is cleared so that no caller removes an unrelated record with
  // RemoveCurrent.
  openFiles_.SetNone();
  return nullptr;
}

// Static so it can be passed to catOpenFile as a callback; self carries the manager.
bool FileManager::IdInUse(int32_t id, void* self) {
  auto* fm = static_cast<FileManager*>(self);
  for (int i = 0; i < fm->openFiles_.Count(); ++i) {
    if (static_cast<FileHandle*>(fm->openFiles_.ItemAt(i))->id == id) return true;
  }
  return false;
}

int FileManager::StoreHandle(FileHandle* handle) {
  // On failure the handle and its descriptor stay with the caller, who frees and closes them.
  if (!openFiles_.Append(handle)) {
    dbgTrace("Unable to add file handle list!");
    return 0;
  }
  return 1;
}

CatalogFile* FileManager::FindCatalog(const char* name) {
  // CloseCatalog removes the match with RemoveCurrent, so this lookup must leave the list's cursor
  // on it.
  return static_cast<CatalogFile*>(catalogs_.FindByName(name, CatalogName, false));
}

// Handles on a catalog's files cannot outlive it: they are closed with it,
// and a later operation on such an id fails like one on an id never opened.
void FileManager::CloseHandlesOf(CatalogFile* catalog) {
  int i = 0;
  // The index moves on only when nothing was removed, since a removal brings the next record into
  // slot i; the cursor is cleared at the end.
  while (i < openFiles_.Count()) {
    auto* handle = static_cast<FileHandle*>(openFiles_.GoTo(i));
    if (handle->catalog == catalog) {
      openFiles_.RemoveCurrent();
      CatalogFile::catFreeHandle(handle);
    } else {
      ++i;
    }
  }
  openFiles_.SetNone();
}

void FileManager::ReleaseCatalog(CatalogFile* catalog) {
  catalog->catRelease();
  CloseHandlesOf(catalog);
  delete catalog;
}

// ---- the table of operations ----

int FileManager::ChangeDirectory(const char* dir) {
  EngineLockGuard guard(lock_);
  // An empty directory name changes nothing and returns 0.
  if (strIsEmpty(dir)) return 0;
  return fmgSetCurrentDirectory(dir) ? 1 : 0;
}

void FileManager::CloseAllCatalogs() {
  EngineLockGuard guard(lock_);
  // Removes the head until the list is empty; each catalog takes its open handles with it,
  // whatever its open count.
  for (void* item = catalogs_.First(); item; item = catalogs_.First()) {
    ReleaseCatalog(static_cast<CatalogFile*>(catalogs_.RemoveCurrent()));
  }
}

int FileManager::OpenCatalog(const char* name) {
  EngineLockGuard guard(lock_);
  // A null name is looked up as the empty name; one of PLAT_MAX_PATH characters or more is
  // refused.
  if (!name) name = "";
  if (std::strlen(name) >= PLAT_MAX_PATH) {
    dbgTrace("File name %s is too long!", name);
    return 0;
  }
  // Opening an open catalog only raises its count, so each OpenCatalog needs its own CloseCatalog:
  // opened twice, the first close reports it still in use and the second releases it.
  if (CatalogFile* open = FindCatalog(name)) {
    dbgTrace("Catalog file %s already opened...", name);
    open->SetOpenCount(open->OpenCount() + 1);
    return 1;
  }
  auto* catalog = new (std::nothrow) CatalogFile();
  if (!catalog) {
    dbgTrace("Unable to allocate memory for catalog file %s!", name);
    return 0;
  }
  if (!catalog->catRead(name)) {
    dbgTrace("Error opening catalog file %s!", name);
    catalog->catRelease();
    delete catalog;
    return 0;
  }
  if (!catalogs_.Append(catalog)) {
    dbgTrace("Unable to append catalog %s to the catalog list!", name);
    catalog->catRelease();
    delete catalog;
    return 0;
  }
  catalog->SetOpenCount(catalog->OpenCount() + 1);
  dbgTrace("Catalog file %s opened successfully.", name);
  return 1;
}

void FileManager::CloseCatalog(const char* name) {
  EngineLockGuard guard(lock_);
  CatalogFile* catalog = FindCatalog(name);
  if (!catalog) return;
  // At zero or below the catalog leaves the list and its open handles are freed with it; a name
  // not open does nothing.
  catalog->SetOpenCount(catalog->OpenCount() - 1);
  if (catalog->OpenCount() <= 0) {
    catalogs_.RemoveCurrent();
    ReleaseCatalog(catalog);
  } else {
    dbgTrace("Catalog file %s still in use...", name);
  }
}

int FileManager::Open(const char* name, int catalogDescriptor) {
  return OpenFile(name, catalogDescriptor, false, nullptr);
}

int FileManager::OpenRegular(const char* name, int* notRegular) {
  // refused starts at 0, so *notRegular is 0 for a success and for every failure other than a
  // non-regular file.
  int refused = 0;
  const int id = OpenFile(name, 0, true, &refused);
  if (notRegular) *notRegular = refused;
  return id;
}

int FileManager::OpenFile(const char* name, int catalogDescriptor, bool regularOnly, int* notRegular) {
  EngineLockGuard guard(lock_);
  if (strIsEmpty(name)) return -1;
  char path[PLAT_MAX_PATH];
  // OpenRegular's names are joined to the data directory whatever folder part they carry; Open's
  // go through BuildPath.
  if (!(regularOnly ? BuildNamedPath(name, path) : BuildPath(name, path))) return -1;
  int fd;
  if (regularOnly) {
    fd = platOpen(path, PLAT_OPEN_READ_REGULAR);
    // ENODEV from the regular-only open means the file is not regular: it is refused here without
    // looking in the catalogs, while other failures fall through to them.
    if (fd == -1 && errno == ENODEV) {
      dbgTrace("File %s is not a regular file!", name);
      *notRegular = 1;
      return -1;
    }
  } else {
    fd = OpenPlainForRead(path);
  }
  if (fd != -1) {
    auto* handle = new (std::nothrow) FileHandle();
    if (!handle) {
      dbgTrace("Unable to allocate memory for file handle!");
      platClose(fd);
      return -1;
    }
    // A plain file's id is its descriptor, and entry -1 marks it as not archived.
    handle->id = fd;
    handle->entry = -1;
    if (!StoreHandle(handle)) {
      delete handle;
      platClose(fd);
      return -1;
    }
    return fd;
  }
  // Only a name the plain file system could not open is looked up in the catalogs.
  CatalogFile* catalog = FindInCatalogs(name);
  if (!catalog) {
    dbgTrace("File %s not found!", name);
    return -1;
  }
  // With catalogDescriptor set, the catalog's own descriptor is returned and no handle record is
  // made, so Close on that value finds nothing to close.
  if (catalogDescriptor) return catalog->Descriptor();
  FileHandle* handle = catalog->catOpenFile(IdInUse, this);
  if (!handle) {
    dbgTrace("Unable to allocate memory for file handle!");
    return -1;
  }
  if (!StoreHandle(handle)) {
    catalog->catCloseFile(handle);
    CatalogFile::catFreeHandle(handle);
    return -1;
  }
  return handle->id;
}

void FileManager::Close(int id) {
  EngineLockGuard guard(lock_);
  // FindHandle leaves the cursor on the record, which RemoveCurrent below takes out; an unknown id
  // does nothing.
  FileHandle* handle = FindHandle(id);
  if (!handle) return;
  if (handle->catalog) {
    handle->catalog->catCloseFile(handle);
  } else {
    platClose(handle->id);
  }
  openFiles_.RemoveCurrent();
  CatalogFile::catFreeHandle(handle);
}

long FileManager::Read(int id, void* buffer, size_t count) {
  EngineLockGuard guard(lock_);
  FileHandle* handle = FindHandle(id);
  // An unknown id reads 0 bytes, the same as the end of a file.
  if (!handle) return 0;
  if (handle->catalog) return handle->catalog->catReadFile(handle, buffer, count);
  return platRead(handle->id, buffer, count);
}

long FileManager::Seek(int id, long offset, int origin) {
  EngineLockGuard guard(lock_);
  FileHandle* handle = FindHandle(id);
  if (!handle) return -1;
  if (handle->catalog) return handle->catalog->catSeekFile(handle, offset, origin);
  return static_cast<long>(platSeek(handle->id, offset, origin));
}

int FileManager::Create(const char* name) {
  EngineLockGuard guard(lock_);
  if (strIsEmpty(name)) return -1;
  char path[PLAT_MAX_PATH];
  // Creates only plain files, on a path built from the data directory; the new handle is listed
  // like one opened for reading.
  if (!BuildPath(name, path)) return -1;
  int fd = platOpen(path, PLAT_OPEN_CREATE_WRITE);
  if (fd == -1) {
    dbgTrace("Unable to create file %s!", name);
    return -1;
  }
  auto* handle = new (std::nothrow) FileHandle();
  if (!handle) {
    dbgTrace("Unable to allocate memory for file handle!");
    platClose(fd);
    return -1;
  }
  handle->id = fd;
  handle->entry = -1;
  if (!StoreHandle(handle)) {
    delete handle;
    platClose(fd);
    return -1;
  }
  return fd;
}

long FileManager::Write(int id, const void* buffer, size_t count) {
  EngineLockGuard guard(lock_);
  FileHandle* handle = FindHandle(id);
  // Catalog files are read-only here: writing to one, or to an unknown id, returns -1.
  if (!handle || handle->catalog) return -1;
  return platWrite(handle->id, buffer, count);
}

int FileManager::Exists(const char* name, int plainOnly) {
  EngineLockGuard guard(lock_);
  if (strIsEmpty(name)) return 0;
  char path[PLAT_MAX_PATH];
  if (!BuildPath(name, path)) return 0;
  // A directory does not count; plainOnly stops before the catalogs are searched.
  int fd = OpenPlainForRead(path);
  if (fd != -1) {
    platClose(fd);
    return 1;
  }
  if (plainOnly) return 0;
  return FindInCatalogs(name) ? 1 : 0;
}

long FileManager::GetSize(const char* name) {
  EngineLockGuard guard(lock_);
  if (strIsEmpty(name)) return 0;
  char path[PLAT_MAX_PATH];
  if (!BuildPath(name, path)) return 0;
  int fd = OpenPlainForRead(path);
  if (fd != -1) {
    PlatFileStatus status;
    // 0 also stands for a missing file, a name too long or a size that could not be read.
    long size = platFstat(fd, &status) == 0 ? static_cast<long>(status.size) : 0;
    platClose(fd);
    return size;
  }
  CatalogFile* catalog = FindInCatalogs(name);
  return catalog ? catalog->catGetFileLength() : 0;
}

void FileManager::ResetDefaultDirectory() {
  EngineLockGuard guard(lock_);
  strCopy(defaultDirectory_, ".\\", sizeof defaultDirectory_);
}

void FileManager::SetDataDirectory(const char* dir) {
  EngineLockGuard guard(lock_);
  // An empty directory means ".\\"; a name that would not fit with its terminating zero is traced
  // and the old directory kept.
  if (strIsEmpty(dir)) {
    strCopy(dataDirectory_, ".\\", sizeof dataDirectory_);
  } else if (std::strlen(dir) >= sizeof dataDirectory_) {
    dbgTrace("File name %s is too long!", dir);
  } else {
    strCopy(dataDirectory_, dir, sizeof dataDirectory_);
  }
}

int FileManager::PushDirectory() {
  EngineLockGuard guard(lock_);
  char current[PLAT_MAX_PATH] = {};
  if (!fmgGetCurrentDirectory(current, sizeof current)) {
    // A cut directory would later change to another one.
    dbgTrace("Error PushDirectory - unable to read the current directory!");
    return 0;
  }
  // The copy is made before the stack grows, and freed again if growing fails.
  char* copy = strDuplicate(current);
  if (!copy) {
    dbgTrace("Error PushDirectory - unable to allocate memory for %s", current);
    return 0;
  }
  if (dirCount_ >= dirCapacity_) {
    int32_t capacity = dirCapacity_ == 0 ? kDirStackStart : dirCapacity_ * 2;
    char** bigger = capacity < kDirStackLimit ? new (std::nothrow) char*[capacity]() : nullptr;
    if (!bigger) {
      dbgTrace("Error PushDirectory - unable to push directory %s", current);
      strFree(&copy);
      return 0;
    }
    for (int i = 0; i < dirCount_; ++i) bigger[i] = dirStack_[i];
    delete[] dirStack_;
    dirStack_ = bigger;
    dirCapacity_ = capacity;
  }
  dirStack_[dirCount_++] = copy;
  return 1;
}

void FileManager::PopDirectory() {
  EngineLockGuard guard(lock_);
  // An empty stack does nothing; the entry is dropped and freed even if changing back to it fails.
  if (dirCount_ <= 0) return;
  char* dir = dirStack_[--dirCount_];
  dirStack_[dirCount_] = nullptr;
  fmgSetCurrentDirectory(dir);
  strFree(&dir);
}

int FileManager::GetFileIdentity(int id, FileIdentity* identity) {
  EngineLockGuard guard(lock_);
  FileHandle* handle = FindHandle(id);
  if (!handle || !identity) return 0;
  // An archived file takes the device and inode of its catalog plus its entry index, so two
  // entries of one catalog differ only by entry.
  if (handle->catalog) {
    identity->device = handle->catalog->Device();
    identity->inode = handle->catalog->Inode();
    identity->entry = handle->entry;
    return 1;
  }
  PlatFileStatus status;
  if (platFstat(handle->id, &status) != 0) return 0;
  identity->device = status.device;
  identity->inode = status.inode;
  identity->entry = -1;
  return 1;
}

DataDirectoryScope::DataDirectoryScope(FileManager* fm, const char* dir) : fm_(fm) {
  if (fm_ == nullptr) return;
  // The old directory is copied into a string before it is replaced, since DataDirectory points
  // into the buffer SetDataDirectory overwrites.
  before_ = fm_->DataDirectory();
  fm_->SetDataDirectory(dir);
}

DataDirectoryScope::~DataDirectoryScope() {
  if (fm_ != nullptr) fm_->SetDataDirectory(before_.c_str());
}
