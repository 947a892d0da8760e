// CatalogFile: one open catalog archive. A catalog holds many small files
// back to back behind a table of their names and a table of the extensions
// it holds; the whole of both tables is kept in memory while it is open.
//
// Format (integers 32-bit little-endian, signed):
//   0  magic "CAT" and a zero byte (16 bytes, compared without case)
//   16 file count, 20 extension count, 24 data size
//   then per file: offset, name length (< 260), name bytes
//   then per extension: length (< 260), extension bytes (without the dot)
//   then the data area; each file runs up to the next file's offset, the last
//   one up to the first file's offset plus the data size.
#pragma once
#include <cstdint>
#include "engine/files/ptr_array.h"
#include "platform/plat_file.h"

class CatalogFile;

constexpr int CATALOG_NAME_SIZE = 260;  // bytes of an archived name or extension field

#pragma pack(push, 1)
struct CatalogHeader {
  char magic[16];
  int32_t fileCount;
  int32_t extensionCount;
  int32_t dataSize;
};
#pragma pack(pop)
static_assert(sizeof(CatalogHeader) == 28, "the catalog header is 28 bytes");

struct CatalogFileHeader {
  int32_t offset;
  int32_t length;
  char name[CATALOG_NAME_SIZE];  // upper case
};

// One handle handed out by the File Manager; catalog null for a plain file.
struct FileHandle {
  CatalogFile* catalog;
  int32_t id;
  int32_t start;     // catalog only: offset of the archived file
  int32_t position;  // catalog only: current offset in the catalog file
  int32_t length;    // catalog only: length of the archived file
  int32_t entry;     // catalog only: index of the file in the catalog's table
};

class CatalogFile {
 public:
  CatalogFile() = default;
  ~CatalogFile() { catRelease(); }
  CatalogFile(const CatalogFile&) = delete;
  CatalogFile& operator=(const CatalogFile&) = delete;

  int catRead(const char* name);
  void catRelease();
  int catFindFile(const char* bareName, const char* extension);
  int32_t catGetFileLength() const;
  // A new handle on the file found last (heap record, freed by the caller
  // with catFreeHandle), or null. `isIdInUse` tells which ids are taken.
  FileHandle* catOpenFile(bool (*isIdInUse)(int32_t id, void* ctx), void* ctx);
  void catCloseFile(FileHandle* handle);
  long catReadFile(FileHandle* handle, void* buffer, size_t count);
  long catSeekFile(FileHandle* handle, long offset, int origin);
  static void catFreeHandle(FileHandle* handle);

  const char* Name() const { return name_; }
  const CatalogHeader& Header() const { return header_; }
  int Descriptor() const { return descriptor_; }
  int32_t OpenCount() const { return openCount_; }
  void SetOpenCount(int32_t n) { openCount_ = n; }
  int32_t OpenFileCount() const { return openFileCount_; }
  int32_t LastHandle() const { return lastHandle_; }
  int FileCount() const { return files_.Count(); }
  const CatalogFileHeader* File(int index) const {
    return static_cast<const CatalogFileHeader*>(files_.At(index));
  }
  int ExtensionCount() const { return extensions_.Count(); }
  const char* Extension(int index) const { return static_cast<const char*>(extensions_.At(index)); }
  int FoundIndex() const { return files_.Cursor(); }
  // Device and inode of the catalog file while it is open.
  uint64_t Device() const { return device_; }
  uint64_t Inode() const { return inode_; }

  // The serial number behind archived-file handle ids (one for the program).
  static uint32_t NextSerial();
  static void SetNextSerial(uint32_t serial);

 private:
  int Fail();
  void FreeTables();

  char name_[PLAT_MAX_PATH] = {};
  CatalogHeader header_ = {};
  int descriptor_ = -1;
  int32_t openCount_ = 0;
  int32_t openFileCount_ = 0;
  int32_t lastHandle_ = -1;
  PtrArray files_;
  PtrArray extensions_;
  uint64_t device_ = 0;
  uint64_t inode_ = 0;
};
