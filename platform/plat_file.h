// Low-level file calls, the working directory and path translation.
//
// Every name passed here may use '\' or '/' as separator: '\' is turned into
// '/' before the operating system sees it. Opening an existing file for
// reading falls back to a case-insensitive match of each path component when
// the exact name does not exist. Creating a file uses the name as given,
// unless only a case-insensitive match exists: then that file is replaced.
//
// Tests make these calls fail through the hooks of plat_fault_hooks.h.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

constexpr size_t PLAT_MAX_PATH = 4096;  // bytes of a path buffer, terminator included

enum PlatOpenMode {
  PLAT_OPEN_READ = 0,          // read-only, binary
  PLAT_OPEN_CREATE_WRITE = 1,  // write-only, binary, created or truncated, mode 0666 & ~umask
  PLAT_OPEN_READ_WRITE = 2,    // read and write an existing file, binary
  // Read-only, binary, a regular file only (symbolic links followed): a FIFO,
  // a device, a socket or a folder is not opened (-1, errno ENODEV), and the
  // open never waits for a FIFO's writer.
  PLAT_OPEN_READ_REGULAR = 3,
  // The modes below take exactly the name given: no other letter case
  // stands in for it.
  // A lock file: read and write, created when missing and never truncated.
  // Neither a symbolic link (-1, ELOOP) nor a FIFO, device, socket or folder
  // (-1, ENODEV) is opened, and the open never waits.
  PLAT_OPEN_LOCK = 4,
  // Read-only, binary, never created, with the same refusals: a regular file
  // of that name, never what a link there leads to.
  PLAT_OPEN_READ_NO_LINK = 5,
  // Write-only, a new file: fails (EEXIST) when anything stands there, a
  // symbolic link included.
  PLAT_OPEN_CREATE_NEW = 6,
};

// Each returns what the C runtime's low-level call returns: a descriptor or
// -1; a byte count or -1; a position or -1; 0 or -1.
int platOpen(const char* name, PlatOpenMode mode);
long platRead(int fd, void* buffer, size_t count);
long platWrite(int fd, const void* buffer, size_t count);
long long platSeek(int fd, long long offset, int origin);  // origin 0 start, 1 current, 2 end
int platClose(int fd);
// Flushes the file's data to the disk (fsync); 0 or -1.
int platSync(int fd);
// Flushes a folder's entries (the renames done in it) to the disk; 0 or -1.
int platSyncDirectory(const char* dir);

// An exclusive advisory lock on an open file (flock): waits up to `waitMs`
// milliseconds for another holder to let go. 0 when locked, -1 otherwise.
// The lock goes with the descriptor's close.
int platLockFile(int fd, int waitMs);
void platUnlockFile(int fd);

struct PlatFileStatus {
  long long size = 0;
  uint32_t mode = 0;      // permission and type bits as st_mode
  uint64_t device = 0;
  uint64_t inode = 0;
  bool isDirectory = false;
};
int platFstat(int fd, PlatFileStatus* status);
int platStat(const char* name, PlatFileStatus* status);  // follows the read fallback
// True when a regular file (or a link to one) has exactly this name: no
// other letter case stands in for it.
bool platIsFileAsNamed(const char* name);
int platRename(const char* from, const char* to);
int platUnlink(const char* name);
// The same for exactly the names given (separators translated): no other
// letter case stands in for a name, and a symbolic link is renamed or
// removed itself.
int platRenameExactly(const char* from, const char* to);
int platUnlinkExactly(const char* name);
int platChmod(const char* name, uint32_t mode);

// The name the operating system sees for an existing file: separators
// translated, then the case-insensitive match when the exact name is missing.
// Returns false when the result would not fit in PLAT_MAX_PATH.
bool platResolveExisting(const char* name, std::string* resolved);
// Separators translated only.
std::string platTranslatePath(const char* name);

// While a scope is alive on this thread, the case-insensitive fallback reads
// each folder's names once and looks names up in that copy: a run of misses
// in a large folder costs one scan, not one per miss. For reads of files that
// do not change meanwhile (one read of a document and its includes).
class PlatNameCacheScope {
 public:
  PlatNameCacheScope();
  ~PlatNameCacheScope();
  PlatNameCacheScope(const PlatNameCacheScope&) = delete;
  PlatNameCacheScope& operator=(const PlatNameCacheScope&) = delete;
};
// Folders scanned for the case-insensitive fallback so far (tests).
long platNameCacheScans();

// Working directory; 0 on success and -1 on failure, as getcwd/chdir.
int platGetCwd(char* buffer, size_t size);
int platChdir(const char* dir);

// Crash points: code that must survive a crash at any step marks its steps
// with platCrashPoint(). It does nothing unless a test build hooks it
// (plat_fault_hooks.h), which may then end the process there as a kill would.
void platCrashPoint();
