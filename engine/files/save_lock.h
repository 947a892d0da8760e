// The advisory lock that a save of a document holds for its whole course
// (writing the new files, replacing the old ones, clearing what an earlier
// save left), so that two saves of one document, in this process or
// another, never interleave; a conversion in place holds it from its read
// to its write, and Open for its read. The lock is a file ".<name>.lock"
// beside the binary data file, locked with flock and removed when the save
// is done.
//
// The lock file lies in the document's folder, so whatever stands at its
// name is a stranger's: it is opened without following a link, without
// truncating and without waiting (a FIFO), and anything but a regular file
// is refused. A lock file the user may not write (another user's, left in a
// shared folder) is opened read-only: flock works on either.
//
// One thread may take the lock of a document it already holds (a conversion
// that holds it while its read and its save take it again): the inner
// holders share the outer one's lock, which lets go when the outer one does.
#pragma once
#include <cstdint>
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

  enum Result {
    kLocked,
    kBusy,     // another holder kept it for the whole wait
    kFailed,   // the lock file cannot be made (a folder that takes no new file); errno says why
    kRefused,  // a symbolic link, a FIFO, a device or a folder stands at the lock file's name
  };
  // Takes the lock at `path`, waiting up to `waitMs` for another holder.
  Result Acquire(const std::string& path, int waitMs);
  // Removes the lock file and lets go (an inner holder leaves that to the outer one).
  void Release();
  bool Held() const { return fd_ >= 0 || shared_; }
  // Why the last Acquire was refused: "a symbolic link", "not a regular file".
  const std::string& Refusal() const { return refusal_; }

 private:
  int fd_ = -1;
  bool shared_ = false;  // held through an outer holder of this thread
  uint64_t device_ = 0, inode_ = 0;
  std::string path_;
  std::string refusal_;
};
