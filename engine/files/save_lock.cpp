#include "engine/files/save_lock.h"

#include <sys/stat.h>

#include <atomic>
#include <chrono>

#include "platform/plat_file.h"

namespace {
std::atomic<int> g_waitMs{kSaveLockWaitMs};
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
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
  for (;;) {
    const int fd = platOpen(path.c_str(), PLAT_OPEN_CREATE_WRITE);
    if (fd < 0) return kFailed;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (platLockFile(fd, left.count() > 0 ? static_cast<int>(left.count()) : 0) != 0) {
      platClose(fd);
      return kBusy;
    }
    // The holder before removes the file as it lets go: a lock on a file that
    // is no longer at the path locks nothing; take the path's file again.
    PlatFileStatus held;
    struct stat now;
    if (platFstat(fd, &held) == 0 && ::stat(path.c_str(), &now) == 0 &&
        held.device == static_cast<uint64_t>(now.st_dev) && held.inode == static_cast<uint64_t>(now.st_ino)) {
      fd_ = fd;
      path_ = path;
      return kLocked;
    }
    platClose(fd);
    if (std::chrono::steady_clock::now() >= deadline) return kBusy;
  }
}

void SaveLock::Release() {
  if (fd_ < 0) return;
  platUnlink(path_.c_str());
  platClose(fd_);
  fd_ = -1;
  path_.clear();
}
