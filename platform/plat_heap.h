// A private growable heap. It records every block it hands out, so that
// destroying the heap frees every block still in it. Access is serialised.
#pragma once
#include <cstddef>
#include <cstdint>

struct PlatHeap;

enum : uint32_t { PLAT_HEAP_ZERO_MEMORY = 0x00000008 };

// maximumSize 0: the heap grows as needed; otherwise the bytes it may hold.
PlatHeap* platHeapCreate(uint32_t flags, size_t initialSize, size_t maximumSize);
// Frees every block and the heap itself. 1 done, 0 for a null heap.
int platHeapDestroy(PlatHeap* heap);
// A block of at least `size` bytes (a size of 0 gives a block too), zero-filled
// with PLAT_HEAP_ZERO_MEMORY; null when the heap cannot grow.
void* platHeapAlloc(PlatHeap* heap, uint32_t flags, size_t size);
// 1 when the block was this heap's and is freed; 0 for null or a block of
// another heap (nothing happens then).
int platHeapFree(PlatHeap* heap, uint32_t flags, void* block);
// Gives unused memory back to the system; returns 0.
size_t platHeapCompact(PlatHeap* heap, uint32_t flags);

size_t platHeapBlockCount(const PlatHeap* heap);
size_t platHeapBytesInUse(const PlatHeap* heap);
// Caps the bytes the heap may hold (0: no cap), so that tests can make large
// allocations fail.
void platHeapSetLimit(PlatHeap* heap, size_t bytes);
