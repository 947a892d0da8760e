/*
 * Bump allocation over a chain of malloc'd blocks. Allocate advances top_ through the current
 * block, and when the block is full AddBlock puts a larger one in front of the chain. Extend grows
 * the newest piece in place, and Release walks the chain from the newest block back, freeing each
 * one. Under AddressSanitizer the unused rest of each block stays poisoned until it is handed out.
 */
#include "engine/files/block_arena.h"

#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#define BLOCK_ARENA_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BLOCK_ARENA_ASAN 1
#endif
#endif

#if BLOCK_ARENA_ASAN
#include <sanitizer/asan_interface.h>
#define ARENA_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define ARENA_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define ARENA_POISON(p, n) ((void)(p), (void)(n))
#define ARENA_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace {

constexpr size_t kAlign = 8;
constexpr size_t kHeader = 16;  // the block header, rounded up so that pieces stay 16-byte aligned at first

// Rounds up to a multiple of 8, so 13 becomes 16 and 16 stays 16.
size_t RoundUp(size_t bytes) { return (bytes + kAlign - 1) & ~(kAlign - 1); }

}  // namespace

bool BlockArena::AddBlock(size_t atLeast) {
  // Block sizes double from 8 KiB while below 2 MiB. A larger request doubles further: asking for
  // 20 KiB with a next size of 8 KiB gives a 32 KiB block.
  size_t size = nextSize_;
  while (size < atLeast) size *= 2;
  if (size < atLeast || size > SIZE_MAX - kHeader) return false;
  void* raw = std::malloc(kHeader + size);
  if (raw == nullptr) return false;
  Block* block = static_cast<Block*>(raw);
  block->previous = current_;
  block->size = size;
  current_ = block;
  top_ = static_cast<char*>(raw) + kHeader;
  end_ = top_ + size;
  ARENA_POISON(top_, size);
  ++blocks_;
  bytesInBlocks_ += size;
  if (nextSize_ < kLargestBlock) nextSize_ *= 2;
  return true;
}

void* BlockArena::Allocate(size_t bytes) {
  // Requests above half of SIZE_MAX are refused, so rounding and doubling stay within size_t.
  if (bytes > SIZE_MAX / 2) return nullptr;
  bytes = RoundUp(bytes == 0 ? 1 : bytes);
  if (current_ == nullptr || static_cast<size_t>(end_ - top_) < bytes) {
    if (!AddBlock(bytes)) return nullptr;
  }
  char* piece = top_;
  top_ += bytes;
  ARENA_UNPOISON(piece, bytes);
  return piece;
}

bool BlockArena::Extend(void* piece, size_t oldBytes, size_t newBytes) {
  if (piece == nullptr || newBytes < oldBytes) return false;
  char* start = static_cast<char*>(piece);
  oldBytes = RoundUp(oldBytes == 0 ? 1 : oldBytes);
  newBytes = RoundUp(newBytes);
  // Only the piece ending at top_ can grow, and only up to end_. The rounded sizes matter here: a
  // 5-byte piece ends 8 bytes after its start.
  if (start + oldBytes != top_ || static_cast<size_t>(end_ - start) < newBytes) return false;
  ARENA_UNPOISON(top_, newBytes - oldBytes);
  top_ = start + newBytes;
  return true;
}

void BlockArena::Release() {
  while (current_ != nullptr) {
    Block* previous = current_->previous;
    // The block's payload is unpoisoned before free so the C runtime may reuse it without reports.
    ARENA_UNPOISON(reinterpret_cast<char*>(current_) + kHeader, current_->size);
    std::free(current_);
    current_ = previous;
  }
  top_ = end_ = nullptr;
  nextSize_ = kFirstBlock;
  blocks_ = 0;
  bytesInBlocks_ = 0;
}
