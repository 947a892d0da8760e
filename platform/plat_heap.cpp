// The private heap: blocks come from malloc with a header that links them into
// the heap's list, so destruction can free them all and a block of another
// heap is recognised and refused.
#include "platform/plat_heap.h"

#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>

namespace {
// Marker written into the header of each live block and cleared when the block is freed;
// platHeapFree refuses any pointer whose header does not carry it.
constexpr uint64_t kBlockMagic = 0x5041485045414B42ull;

// Sits directly in front of each block in the same malloc'd memory, and the caller gets b + 1. Its
// size is a multiple of 16, so the block keeps the alignment malloc gave the header, up to 16.
struct alignas(16) BlockHeader {
  uint64_t magic;
  PlatHeap* heap;
  // The links form a doubly linked list starting at PlatHeap::head, so platHeapFree can unlink a
  // block in constant time without walking the list.
  BlockHeader* prev;
  BlockHeader* next;
  // The size the caller asked for, excluding the header; platHeapFree subtracts it from the heap's
  // byte total.
  size_t size;
};
static_assert(sizeof(BlockHeader) % 16 == 0, "blocks stay 16-byte aligned");
}  // namespace

struct PlatHeap {
  mutable std::mutex mutex;
  BlockHeader* head = nullptr;
  size_t blocks = 0;
  size_t bytes = 0;
  size_t limit = 0;  // 0: grows as needed
};

// Only maximumSize is used; the flags and the initial size are ignored.
PlatHeap* platHeapCreate(uint32_t, size_t, size_t maximumSize) {
  PlatHeap* heap = new (std::nothrow) PlatHeap;
  if (heap) heap->limit = maximumSize;
  return heap;
}

int platHeapDestroy(PlatHeap* heap) {
  if (!heap) return 0;
  BlockHeader* b = heap->head;
  while (b) {
    BlockHeader* next = b->next;
    b->magic = 0;
    std::free(b);
    b = next;
  }
  delete heap;
  return 1;
}

void* platHeapAlloc(PlatHeap* heap, uint32_t flags, size_t size) {
  if (!heap) return nullptr;
  if (size > SIZE_MAX - sizeof(BlockHeader)) return nullptr;
  std::lock_guard<std::mutex> lock(heap->mutex);
  // The test is written so it cannot overflow: with limit 100 and bytes 60, a request of 50 is
  // refused because 60 > 100 - 50. A request of 150 is refused by size > limit before the
  // subtraction could wrap.
  if (heap->limit != 0 && (size > heap->limit || heap->bytes > heap->limit - size)) return nullptr;
  void* raw = std::malloc(sizeof(BlockHeader) + size);
  if (!raw) return nullptr;
  BlockHeader* b = static_cast<BlockHeader*>(raw);
  b->magic = kBlockMagic;
  b->heap = heap;
  b->prev = nullptr;
  // Each new block is pushed at the head of the list.
  b->next = heap->head;
  b->size = size;
  if (heap->head) heap->head->prev = b;
  heap->head = b;
  ++heap->blocks;
  heap->bytes += size;
  void* block = b + 1;
  if (flags & PLAT_HEAP_ZERO_MEMORY) std::memset(block, 0, size);
  return block;
}

int platHeapFree(PlatHeap* heap, uint32_t, void* block) {
  if (!heap || !block) return 0;
  BlockHeader* b = static_cast<BlockHeader*>(block) - 1;
  std::lock_guard<std::mutex> lock(heap->mutex);
  // A header whose magic has been cleared, or that names another heap, leaves the block untouched
  // and returns 0.
  if (b->magic != kBlockMagic || b->heap != heap) return 0;
  if (b->prev) b->prev->next = b->next; else heap->head = b->next;
  if (b->next) b->next->prev = b->prev;
  --heap->blocks;
  heap->bytes -= b->size;
  b->magic = 0;
  std::free(b);
  return 1;
}

size_t platHeapCompact(PlatHeap* heap, uint32_t) {
  // malloc_trim trims the whole process's malloc arena, not just this heap's blocks.
  if (heap) ::malloc_trim(0);
  return 0;
}

size_t platHeapBlockCount(const PlatHeap* heap) {
  if (!heap) return 0;
  std::lock_guard<std::mutex> lock(heap->mutex);
  return heap->blocks;
}

size_t platHeapBytesInUse(const PlatHeap* heap) {
  if (!heap) return 0;
  std::lock_guard<std::mutex> lock(heap->mutex);
  return heap->bytes;
}

void platHeapSetLimit(PlatHeap* heap, size_t bytes) {
  if (!heap) return;
  std::lock_guard<std::mutex> lock(heap->mutex);
  heap->limit = bytes;
}
