// BlockArena: storage for many small records that live and die together. It
// hands out pieces of large blocks in order, never one allocation each, and
// frees every block at once when it is released. Nothing is pooled between
// arenas: a released block goes back to the C runtime, so that AddressSanitizer
// reports any pointer kept past the release; under the sanitizer the unused
// part of each block is poisoned as well.
#pragma once
#include <cstddef>
#include <cstdint>

class BlockArena {
 public:
  BlockArena() = default;
  ~BlockArena() { Release(); }
  BlockArena(const BlockArena&) = delete;
  BlockArena& operator=(const BlockArena&) = delete;

  // `bytes` of uninitialised storage, 8-byte aligned; null when no memory.
  void* Allocate(size_t bytes);
  // Grows the piece at `piece` of `oldBytes` to `newBytes` where it lies:
  // only the newest piece of the current block can grow, and only while the
  // block has room. False (nothing changed) otherwise.
  bool Extend(void* piece, size_t oldBytes, size_t newBytes);
  // Frees every block; the arena can be used again.
  void Release();

  size_t BlockCount() const { return blocks_; }
  size_t BytesInBlocks() const { return bytesInBlocks_; }

 private:
  struct Block {
    Block* previous;
    size_t size;  // bytes after the header
  };
  static constexpr size_t kFirstBlock = 8 * 1024;
  static constexpr size_t kLargestBlock = 2 * 1024 * 1024;
  bool AddBlock(size_t atLeast);

  Block* current_ = nullptr;
  char* top_ = nullptr;  // next free byte of the current block
  char* end_ = nullptr;
  size_t nextSize_ = kFirstBlock;
  size_t blocks_ = 0;
  size_t bytesInBlocks_ = 0;
};
