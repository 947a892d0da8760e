#include "engine/files/save_lock.h"

#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <vector>

#include "platform/plat_file.h"

namespace {

std::atomic<int> g_waitMs{kSaveLockWaitMs};

// The lock files this thread holds, by identity.
struct HeldLock {
  uint64_t device, inode;
};
thread_local std::vector<HeldLock> t_held;

HeldLock* HeldHere(uint64_t device, uint64_t inode) {
  for (HeldLock& h : t_held)
    if (h.device == device && h.inode == inode) return &h;
  return nullptr;
}

// Opens the lock file read-write, or read-only when writing it is refused.
int OpenLockFile(const std::string& path) {
  const int fd = platOpen(path.c_str(), PLAT_OPEN_LOCK);
  if (fd >= 0 || (errno != EACCES && errno != EPERM && errno != EROFS)) return fd;
  const int error = errno;
  const int readOnly = platOpen(path.c_str(), PLAT_OPEN_READ_NO_LINK);
  if (readOnly < 0 && errno == ENOENT) errno = error;  // none there, and none can be made
  return readOnly;
}

}  // namespace

std::string SaveLockPath(const std::string& binaryFile) {
  const size_t slash = binaryFile.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : binaryFile.substr(0, slash == 0 ? 1 : slash);
  const std::string name = slash == std::string::npos ? binaryFile : binaryFile.substr(slash + 1);
  return (dir == "/" ? "/" : dir + "/") + "." + name + ".lock";
}

int SaveLockWaitMs() { return g_waitMs.load(); }
void SetSaveLockWaitMs(int ms) { g_waitMs.store(ms < 0 ? 0 : ms); }

SaveLock::Result SaveLock::Acquire(const std::string& path, int waitMs) {
  Release();
  refusal_.clear();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
  for (;;) {
    const int fd = OpenLockFile(path);
    if (fd < 0) {
      if (errno == ELOOP || errno == ENODEV || errno == EISDIR) {
        refusal_ = errno == ELOOP ? "a symbolic link" : "not a regular file";
        return kRefused;
      }
      return kFailed;
    }
    PlatFileStatus held;
    if (platFstat(fd, &held) != 0) {
      const int error = errno;
      platClose(fd);
      errno = error;
      return kFailed;
    }
    if (HeldHere(held.device, held.inode) != nullptr) {
      // This thread holds it already: share that hold (flock would wait for itself).
      platClose(fd);
      shared_ = true;
      device_ = held.device;
      inode_ = held.inode;
      return kLocked;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (platLockFile(fd, left.count() > 0 ? static_cast<int>(left.count()) : 0) != 0) {
      platClose(fd);
      return kBusy;
    }
    // The holder before removes the file as it lets go: a lock on a file that
    // is no longer at the path locks nothing; take the path's file again.
    struct stat now;
    if (::lstat(path.c_str(), &now) == 0 && held.device == static_cast<uint64_t>(now.st_dev) &&
        held.inode == static_cast<uint64_t>(now.st_ino)) {
      fd_ = fd;
      path_ = path;
      device_ = held.device;
      inode_ = held.inode;
      t_held.push_back(HeldLock{device_, inode_});
      return kLocked;
    }
    platClose(fd);
    if (std::chrono::steady_clock::now() >= deadline) return kBusy;
  }
}

void SaveLock::Release() {
  if (shared_) {  // the outer holder lets go
    shared_ = false;
    return;
  }
  if (fd_ < 0) return;
  for (size_t i = 0; i < t_held.size(); ++i) {
    if (t_held[i].device == device_ && t_held[i].inode == inode_) {
      t_held.erase(t_held.begin() + static_cast<long>(i));
      break;
    }
  }
  // Only the file this holder locked is removed, never what stands there now.
  struct stat now;
  if (::lstat(path_.c_str(), &now) == 0 && static_cast<uint64_t>(now.st_dev) == device_ &&
      static_cast<uint64_t>(now.st_ino) == inode_)
    platUnlinkExactly(path_.c_str());
  platClose(fd_);
  fd_ = -1;
  path_.clear();
}
