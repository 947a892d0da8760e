// A 64-bit hash of a file's bytes: a save computes it as it writes each new
// file, and its journal keeps it, so that recovering an interrupted save can
// tell the file it wrote from one changed since (by hand, or by a copy of the
// folder that missed the save). It tells files apart; it is no signature.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

class ContentHash {
 public:
  void Add(const void* data, size_t count);
  uint64_t Value() const;  // of every byte added so far
  uint64_t Size() const { return size_; }

 private:
  void Mix(uint64_t word);
  uint64_t state_ = 0x165667B19E3779F9ull;
  uint64_t size_ = 0;
  unsigned char tail_[8] = {};  // bytes not yet a whole word
  size_t tailLength_ = 0;
};

// The size and hash of the regular file `path` (a symbolic link is not
// followed); false when it cannot be read whole.
bool HashFile(const std::string& path, uint64_t* size, uint64_t* hash);
