/*
 * Checks the private heap's bookkeeping of block counts and bytes in use, zero-filled and
 * 16-byte-aligned blocks, refusal of a null block or one from another heap, the per-heap byte
 * limit, and that destroying a heap releases the blocks it still holds. It also checks the page
 * size and the test override of physical memory.
 */
#include "platform/plat_heap.h"
#include "platform/plat_memory.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(PlatHeapTest, ZeroFilledBlocksAndDestroyFreesEveryBlock) {
  PlatHeap* heap = platHeapCreate(0, 0, 0);
  ASSERT_NE(heap, nullptr);
  // Three blocks are live here, 100 + 7 + 0 = 107 bytes, and the zero-byte request still returns a
  // non-null block that counts as one.
  unsigned char* a = static_cast<unsigned char*>(platHeapAlloc(heap, PLAT_HEAP_ZERO_MEMORY, 100));
  ASSERT_NE(a, nullptr);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(a[i], 0) << i;
  std::memset(a, 0xAB, 100);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(a) % 16, 0u);
  void* b = platHeapAlloc(heap, 0, 7);
  void* empty = platHeapAlloc(heap, 0, 0);
  EXPECT_NE(empty, nullptr);
  EXPECT_EQ(platHeapBlockCount(heap), 3u);
  EXPECT_EQ(platHeapBytesInUse(heap), 107u);
  EXPECT_EQ(platHeapFree(heap, 0, b), 1);
  EXPECT_EQ(platHeapBlockCount(heap), 2u);
  // The rest goes with the heap (LeakSanitizer would report it otherwise).
  EXPECT_EQ(platHeapDestroy(heap), 1);
}

TEST(PlatHeapTest, BlockOfAnotherHeapOrNullIsRefused) {
  PlatHeap* one = platHeapCreate(0, 0, 0);
  PlatHeap* two = platHeapCreate(0, 0, 0);
  void* block = platHeapAlloc(one, 0, 32);
  EXPECT_EQ(platHeapFree(two, 0, block), 0);
  EXPECT_EQ(platHeapFree(one, 0, nullptr), 0);
  EXPECT_EQ(platHeapBlockCount(one), 1u);
  EXPECT_EQ(platHeapFree(one, 0, block), 1);
  platHeapDestroy(one);
  platHeapDestroy(two);
}

// With a 1000-byte limit and 600 bytes in use, exactly 400 remain, so 401 fails and 400 succeeds.
// A limit of 0 lifts the cap, so 4096 bytes then succeed.
TEST(PlatHeapTest, LimitMakesLargeAllocationsFail) {
  PlatHeap* heap = platHeapCreate(0, 0, 1000);
  EXPECT_EQ(platHeapAlloc(heap, 0, 1001), nullptr);
  void* a = platHeapAlloc(heap, 0, 600);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(platHeapAlloc(heap, 0, 401), nullptr);
  EXPECT_NE(platHeapAlloc(heap, 0, 400), nullptr);
  platHeapSetLimit(heap, 0);
  EXPECT_NE(platHeapAlloc(heap, 0, 4096), nullptr);
  EXPECT_EQ(platHeapCompact(heap, 0), 0u);
  platHeapDestroy(heap);
}

TEST(PlatMemoryTest, PhysicalMemoryCanBeSetForTests) {
  uint64_t real = platPhysicalMemory();
  EXPECT_GT(real, 0u);
  EXPECT_GT(platPageSize(), 0u);
  // A power of two has a single set bit, so n & (n - 1) is 0.
  EXPECT_EQ(platPageSize() & (platPageSize() - 1), 0u);
  platSetPhysicalMemoryForTest(64u << 20);
  EXPECT_EQ(platPhysicalMemory(), 64u << 20);
  // Passing 0 drops the override, and the real figure comes back.
  platSetPhysicalMemoryForTest(0);
  EXPECT_EQ(platPhysicalMemory(), real);
}

}  // namespace
