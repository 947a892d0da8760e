// The advisory lock that a save of a document holds for its whole course
// (writing the new files, replacing the old ones, clearing what an earlier
// save left), so that two saves of one document, in this process or
// another, never interleave. The lock is a file ".<name>.lock" beside the
// binary data file, locked with flock and removed when the save is done.
#pragma once
#include <string>

// The lock file of a save whose binary data file is `binaryFile` (its final path).
std::string SaveLockPath(const std::string& binaryFile);

// How long a save waits for another save of the same document.
constexpr int kSaveLockWaitMs = 30000;
int SaveLockWaitMs();
void SetSaveLockWaitMs(int ms);  // tests

class SaveLock {
 public:
  SaveLock() = default;
  ~SaveLock() { Release(); }
  SaveLock(const SaveLock&) = delete;
  SaveLock& operator=(const SaveLock&) = delete;

  enum Result { kLocked, kBusy, kFailed };
  // Takes the lock at `path`, waiting up to `waitMs` for another holder:
  // kBusy when the other holder kept it, kFailed when the lock file cannot
  // be made (a folder that takes no new file).
  Result Acquire(const std::string& path, int waitMs);
  // Removes the lock file and lets go.
  void Release();
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
  std::string path_;
};
