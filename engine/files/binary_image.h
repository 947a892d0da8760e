// The binary side of a record document: a record image's numbers put in
// little-endian order, and the file's bytes gathered in chunks for the
// pending file that receives them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class PendingFile;

// Reverses the byte order of every number of a record image of `size` bytes
// in place: how a big-endian host makes an image little-endian. Texts and
// reserved byte arrays stay (`textAt(offset)` gives the length of one that
// starts there, 0 where none does); the words in [shortsBegin, shortsEnd) are
// 16-bit, every other number 32-bit.
template <typename TextAt>
void SwapImageNumbers(uint8_t* image, size_t size, size_t shortsBegin, size_t shortsEnd, TextAt textAt) {
  size_t offset = 0;
  while (offset < size) {
    if (const size_t text = textAt(offset); text != 0) {
      offset += text;
    } else if (offset >= shortsBegin && offset < shortsEnd) {
      std::swap(image[offset], image[offset + 1]);
      offset += 2;
    } else {
      std::swap(image[offset], image[offset + 3]);
      std::swap(image[offset + 1], image[offset + 2]);
      offset += 4;
    }
  }
}

// The binary file's bytes, gathered in chunks of 64 KiB: after each record
// the chunk goes to the pending file once less than `recordRoom` bytes (the
// largest record) are left. After a failed write nothing more is written.
class BinaryChunks {
 public:
  BinaryChunks(PendingFile& out, size_t recordRoom);
  // Little-endian.
  void Int32LE(int32_t value);
  void Bytes(const uint8_t* data, size_t count) { buffer_.insert(buffer_.end(), data, data + count); }
  void EndRecord();
  // Writes what is left; 1 when every write succeeded.
  int Finish();
  bool Ok() const { return ok_; }

 private:
  static constexpr size_t kChunk = 1 << 16;
  PendingFile& out_;
  size_t room_;
  std::vector<uint8_t> buffer_;
  bool ok_ = true;
};
