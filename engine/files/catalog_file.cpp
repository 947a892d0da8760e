/*
 * Reads a catalog archive's header and both name tables into memory, then serves reads of archived
 * files through handles. catRead checks the header counts against the file size, builds the file
 * entries, derives each length from the next entry's offset, and then loads the extensions.
 * catFindFile leaves the file table's cursor on a match, and catOpenFile opens a handle on that
 * entry. catReadFile and catSeekFile keep a position per handle on one shared descriptor, which is
 * moved again only when another handle used it last.
 */
#include "engine/files/catalog_file.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "engine/kernel/dbg_trace.h"
#include "engine/kernel/str_util.h"
#include "platform/plat_mbcs.h"

namespace {

// The serial number behind archived-file handle ids: one for the program.
uint32_t g_serial = 1;

constexpr int kEntryFieldBytes = 8;      // offset + name length
constexpr int kExtensionFieldBytes = 4;  // length

// Reads exactly count bytes unless the file ends or fails first; returns the
// bytes read (so a short read shows as fewer).
long ReadFully(int fd, void* buffer, size_t count) {
  size_t done = 0;
  while (done < count) {
    long n = platRead(fd, static_cast<char*>(buffer) + done, count - done);
    // End of file and a failed read both stop the loop; the caller sees only fewer bytes.
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  return static_cast<long>(done);
}

int32_t LittleEndian32(const unsigned char* b) {
  // Built from single bytes, so the host's byte order does not matter: 01 00 00 00 reads as 1.
  return static_cast<int32_t>(static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                              static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24);
}

bool ReadInt32(int fd, int32_t* value) {
  unsigned char b[4];
  // A short read returns false and leaves value untouched.
  if (ReadFully(fd, b, 4) != 4) return false;
  *value = LittleEndian32(b);
  return true;
}

// Searches a table of names from its cursor to the end, then from the first
// entry up to the one the search started at; a hit leaves the cursor on the
// entry, a miss sets it to none.
template <typename NameOf>
bool FindFromCursor(PtrArray& table, const char* name, NameOf nameOf) {
  int count = table.Count();
  if (count == 0 || !name || !*name) return false;
  // A negative cursor starts at entry 0. Otherwise the cursor's own entry is checked first, then
  // the order wraps: with 5 entries and cursor 3 it is 3, 4, 0, 1, 2.
  int start = table.Cursor() < 0 ? 0 : table.Cursor();
  for (int n = 0; n < count; ++n) {
    int i = (start + n) % count;
    const char* entry = nameOf(table.At(i));
    // Null or empty entries never match.
    if (entry && *entry && platCompareNoCase(entry, name) == 0) {
      table.SetCursor(i);
      return true;
    }
  }
  table.SetCursor(-1);
  return false;
}

}  // namespace

// The counter catOpenFile advances once for every id it tries.
uint32_t CatalogFile::NextSerial() { return g_serial; }
void CatalogFile::SetNextSerial(uint32_t serial) { g_serial = serial; }

int CatalogFile::Fail() {
  // Returns 0 so each error path in catRead can end with return Fail(). The tables read so far are
  // not freed here; catRelease frees them.
  if (descriptor_ != -1) platClose(descriptor_);
  descriptor_ = -1;
  return 0;
}

void CatalogFile::FreeTables() {
  // Extensions come from new[] and file entries from new, so each is freed the matching way before
  // the tables are emptied.
  for (int i = 0; i < extensions_.Count(); ++i) delete[] static_cast<char*>(extensions_.At(i));
  extensions_.Clear();
  for (int i = 0; i < files_.Count(); ++i) delete static_cast<CatalogFileHeader*>(files_.At(i));
  files_.Clear();
}

int CatalogFile::catRead(const char* name) {
  // Reading over an open catalog releases the old tables and descriptor first.
  if (descriptor_ != -1) catRelease();
  // A null name is treated as empty, so the trace below can print it.
  if (!name) name = "";
  descriptor_ = platOpen(name, PLAT_OPEN_READ);
  if (descriptor_ == -1) {
    dbgTrace("Unable to open catalog file %s!", name);
    return 0;
  }
  PlatFileStatus status;
  long long fileSize = 0;
  // When the status cannot be read, fileSize stays 0 and the room check below rejects the catalog
  // whatever its counts.
  if (platFstat(descriptor_, &status) == 0) {
    fileSize = status.size;
    device_ = status.device;
    inode_ = status.inode;
  }

  // The header is read as raw bytes and decoded field by field, so neither struct packing nor host
  // byte order matters.
  unsigned char raw[sizeof(CatalogHeader)];
  if (ReadFully(descriptor_, raw, sizeof raw) != static_cast<long>(sizeof raw)) {
    dbgTrace("Error reading CatalogHeader for %s!", name);
    return Fail();
  }
  std::memcpy(header_.magic, raw, sizeof header_.magic);
  header_.fileCount = LittleEndian32(raw + 16);
  header_.extensionCount = LittleEndian32(raw + 20);
  header_.dataSize = LittleEndian32(raw + 24);
  // The 16 magic bytes get a terminating zero before the comparison, so the comparison stays
  // inside the array.
  char magic[sizeof header_.magic + 1] = {};
  std::memcpy(magic, header_.magic, sizeof header_.magic);
  if (platCompareNoCase(magic, "CAT") != 0) {
    dbgTrace("%s is not a catalog file!", name);
    return Fail();
  }
  // A damaged header must not make the reader allocate or loop beyond what
  // the file can hold: every entry takes at least its fixed fields.
  long long tableRoom = fileSize - static_cast<long long>(sizeof raw);
  // Counts are widened before multiplying, so the products cannot overflow. A 1,000-byte file
  // leaves 972 bytes of room, so 100 files (800 bytes) plus 50 extensions (200 bytes) are refused.
  if (header_.fileCount < 0 || header_.extensionCount < 0 || header_.dataSize < 0 ||
      static_cast<long long>(header_.fileCount) * kEntryFieldBytes +
              static_cast<long long>(header_.extensionCount) * kExtensionFieldBytes >
          tableRoom) {
    dbgTrace("Error while reading catalog %s: invalid header!", name);
    return Fail();
  }

  // File table.
  if (files_.Reserve(header_.fileCount)) files_.SetFixedSize(true);
  // Each entry is an offset, a name length and the name bytes. The length is checked before any
  // bytes are read into the fixed field.
  for (int32_t i = 0; i < header_.fileCount; ++i) {
    int32_t offset = 0, length = 0;
    if (!ReadInt32(descriptor_, &offset) || !ReadInt32(descriptor_, &length)) {
      dbgTrace("Error while reading catalog %s: unable to read filename %d!", name, i);
      return Fail();
    }
    // Lengths 0 to 259 are accepted, leaving room in the 260-byte field for a terminating zero.
    if (length < 0 || length >= CATALOG_NAME_SIZE) {
      dbgTrace("Error while reading catalog %s: invalid filename length %d!", name, length);
      return Fail();
    }
    char stored[CATALOG_NAME_SIZE] = {};
    if (ReadFully(descriptor_, stored, static_cast<size_t>(length)) != length) {
      dbgTrace("Error while reading catalog %s: unable to read filename %d!", name, i);
      return Fail();
    }
    auto* entry = new (std::nothrow) CatalogFileHeader();
    if (!entry) {
      dbgTrace("Unable to allocate memory for catalog header!");
      return Fail();
    }
    entry->offset = offset;
    // The length is filled in by the second pass, once the next entry's offset is known.
    entry->length = 0;
    std::memcpy(entry->name, stored, static_cast<size_t>(length));  // ends at its first zero
    entry->name[CATALOG_NAME_SIZE - 1] = '\0';
    // Names are stored upper-cased, the form FindFromCursor later compares.
    strUpper(entry->name);
    // On a failed append the entry is freed here, because FreeTables walks only the table.
    if (!files_.Append(entry)) {
      dbgTrace("Unable to append new file header to the header list!");
      delete entry;
      return Fail();
    }
  }

  // Lengths: up to the next entry's offset; the last up to the end of the
  // data area. Offsets outside the file or lengths that come out negative
  // mark a damaged catalog; a length is limited to what the file holds.
  int count = files_.Count();
  for (int i = 0; i < count; ++i) {
    auto* entry = static_cast<CatalogFileHeader*>(files_.At(i));
    long long end;
    if (i + 1 < count) {
      // A next offset below this one gives a negative length below and fails the catalog.
      end = static_cast<const CatalogFileHeader*>(files_.At(i + 1))->offset;
    } else {
      // With a first offset of 2000, a data size of 500 and a last offset of 2300, the last length
      // is 200.
      end = static_cast<long long>(File(0)->offset) + header_.dataSize;
    }
    if (entry->offset < 0 || entry->offset > fileSize) {
      dbgTrace("Error while reading catalog %s: invalid offset %d of file %d!", name, entry->offset, i);
      return Fail();
    }
    long long length = end - entry->offset;
    if (length < 0) {
      dbgTrace("Error while reading catalog %s: invalid length of file %d!", name, i);
      return Fail();
    }
    // A length running past the end of the file is cut to what is there: offset 900 and end 1200
    // in a 1000-byte file give 100.
    if (length > fileSize - entry->offset) length = fileSize - entry->offset;
    entry->length = static_cast<int32_t>(length);
  }

  // Extension table.
  if (extensions_.Reserve(header_.extensionCount)) extensions_.SetFixedSize(true);
  // Extensions follow the file entries directly: a length with the same 0 to 259 limit, then that
  // many bytes.
  for (int32_t i = 0; i < header_.extensionCount; ++i) {
    int32_t length = 0;
    if (!ReadInt32(descriptor_, &length)) {
      dbgTrace("Error while reading catalog %s: unable to read extension %d!", name, i);
      return Fail();
    }
    if (length < 0 || length >= CATALOG_NAME_SIZE) {
      dbgTrace("Error while reading catalog %s: invalid extension length %d!", name, length);
      return Fail();
    }
    char stored[CATALOG_NAME_SIZE] = {};
    if (ReadFully(descriptor_, stored, static_cast<size_t>(length)) != length) {
      dbgTrace("Error while reading catalog %s: unable to read extension %d!", name, i);
      return Fail();
    }
    // Each extension gets a zeroed 256-byte buffer, so at most 255 bytes are kept with a zero
    // after them; a 258-byte extension keeps its first 255.
    char* text = new (std::nothrow) char[256]();
    if (!text) {
      dbgTrace("Unable to allocate memory for catalog extension!");
      return Fail();
    }
    std::memcpy(text, stored, length < 255 ? static_cast<size_t>(length) : 255);
    strUpper(text);
    // Freed here on failure, for the same reason as a file entry.
    if (!extensions_.Append(text)) {
      dbgTrace("Unable to append new extension to the extension list!");
      delete[] text;
      return Fail();
    }
  }

  // The name is stored only after a full read, so a failed read leaves the previous name in place.
  strCopy(name_, name, sizeof name_);
  return 1;
}

void CatalogFile::catRelease() {
  // Releasing with archived files still open only traces a warning. Their handles still point
  // here, but without a descriptor their reads and seeks return -1.
  if (openFileCount_ > 0) {
    dbgTrace("Catalog file %s is still in use! (OpenFileCount = %d)", name_, openFileCount_);
  }
  // No handle now owns the descriptor's position, so the next read on any handle seeks first.
  lastHandle_ = -1;
  FreeTables();
  if (descriptor_ != -1) platClose(descriptor_);
  descriptor_ = -1;
  openFileCount_ = 0;
}

// The extension must be one the catalog lists. The file is then searched by bare name alone, and a
// hit leaves the file table's cursor on it for catGetFileLength and catOpenFile.
int CatalogFile::catFindFile(const char* bareName, const char* extension) {
  // Nothing is found before a successful catRead, in a catalog without extensions, or for an empty
  // extension.
  if (descriptor_ == -1 || extensions_.Count() == 0 || !extension || !*extension) return 0;
  if (!FindFromCursor(extensions_, extension, [](void* p) { return static_cast<const char*>(p); })) return 0;
  return FindFromCursor(files_, bareName,
                        [](void* p) { return static_cast<const char*>(static_cast<CatalogFileHeader*>(p)->name); })
             ? 1
             : 0;
}

int32_t CatalogFile::catGetFileLength() const {
  // The entry under the file table's cursor, that is, the last search's hit; 0 when there is none.
  const CatalogFileHeader* entry = static_cast<const CatalogFileHeader*>(files_.Current());
  return entry ? entry->length : 0;
}

FileHandle* CatalogFile::catOpenFile(bool (*isIdInUse)(int32_t, void*), void* ctx) {
  const CatalogFileHeader* entry = static_cast<const CatalogFileHeader*>(files_.Current());
  if (!entry || descriptor_ == -1) return nullptr;
  // The id is the serial number shifted left by 16 bits; ids that are 0, -1
  // or held by an open handle are skipped.
  int32_t id = 0;
  bool found = false;
  // The serial is tried at most 65537 times. Serial 1 gives id 0x10000, and a serial whose low 16
  // bits are 0 gives id 0, which is skipped.
  for (int tries = 0; tries <= 0x10000 && !found; ++tries) {
    id = static_cast<int32_t>((g_serial & 0xFFFFu) << 16);
    ++g_serial;
    // With a null isIdInUse only 0 and -1 are skipped.
    found = id != 0 && id != -1 && !(isIdInUse && isIdInUse(id, ctx));
  }
  // The serial has still advanced by every try made.
  if (!found) return nullptr;
  auto* handle = new (std::nothrow) FileHandle();
  if (!handle) return nullptr;
  handle->catalog = this;
  handle->id = id;
  // The position counts in catalog-file offsets, not from the archived file's start.
  handle->start = handle->position = entry->offset;
  handle->length = entry->length;
  handle->entry = files_.Cursor();
  // The descriptor is moved to the file's start and recorded as this handle's, so the first read
  // needs no seek.
  platSeek(descriptor_, entry->offset, 0);
  lastHandle_ = id;
  ++openFileCount_;
  return handle;
}

void CatalogFile::catCloseFile(FileHandle* handle) {
  // Only the open count drops; the handle record lives on until catFreeHandle.
  if (descriptor_ != -1 && handle && openFileCount_ > 0) --openFileCount_;
}

void CatalogFile::catFreeHandle(FileHandle* handle) { delete handle; }

long CatalogFile::catReadFile(FileHandle* handle, void* buffer, size_t count) {
  if (!handle || descriptor_ == -1) return -1;
  // Every handle shares one descriptor, so it is moved back to this handle's position only when
  // another handle read or sought last.
  if (lastHandle_ != handle->id) {
    if (platSeek(descriptor_, handle->position, 0) < 0) return -1;
    lastHandle_ = handle->id;
  }
  // Bytes left in the archived file. Start 1000, length 300 and position 1250 leave 50, so a read
  // of 100 returns 50.
  long long left = static_cast<long long>(handle->start) + handle->length - handle->position;
  // At or past the end a read returns 0, as at end of file.
  if (left <= 0 || handle->position < handle->start) return 0;
  if (static_cast<unsigned long long>(left) < count) count = static_cast<size_t>(left);
  long n = platRead(descriptor_, buffer, count);
  // Only bytes actually read advance the position; a failed read's result is returned as it came.
  if (n > 0) {
    handle->position += static_cast<int32_t>(n);
    lastHandle_ = handle->id;
  }
  return n;
}

long CatalogFile::catSeekFile(FileHandle* handle, long offset, int origin) {
  if (!handle || descriptor_ == -1) return -1;
  long long base;
  switch (origin) {
    // Origin 0 counts from the archived file's start, 1 from the current position, and 2 from its
    // end.
    case 0: base = handle->start; break;
    case 1: base = handle->position; break;
    case 2: base = static_cast<long long>(handle->start) + handle->length; break;
    default: return -1;
  }
  long long position = 0;
  // A position before the archived file's start or beyond what an offset
  // can hold is refused, like a seek before the start of a plain file.
  if (__builtin_add_overflow(base, static_cast<long long>(offset), &position) ||
      position < handle->start || position > INT32_MAX)
    return -1;
  // A position past the end is accepted; reads from there return 0.
  handle->position = static_cast<int32_t>(position);
  lastHandle_ = handle->id;
  platSeek(descriptor_, handle->position, 0);
  // Returns the position counted from the archived file's start. Start 1000, length 300, origin 2
  // and offset -100 give 1200 and return 200.
  return static_cast<long>(position - handle->start);
}
