#include "engine/kernel/memory_manager.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/kernel/cursor_list.h"
#include "engine/kernel/interface_manager.h"
#include "engine/kernel/engine_globals.h"
#include "engine/kernel/mem_alloc.h"
#include "platform/plat_memory.h"
#include "tests/engine/kernel/trace_capture.h"

namespace {

class MemoryManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { memInitialize(); }
  void TearDown() override {
    memDeinitialize();
    platSetPhysicalMemoryForTest(0);
  }
  MemoryManager* mm_ = memGetMemoryManager();
  PlatHeap* Heap() { return mm_->Heap(); }
};

TEST_F(MemoryManagerTest, InitialiseMakesItCurrent) {
  EXPECT_EQ(g_pMemoryManager, mm_);
  EXPECT_EQ(g_bMemoryManagerUp, 1);
  ASSERT_NE(Heap(), nullptr);
}

TEST_F(MemoryManagerTest, ZeroFilledOddSizesRoundedUpAndZeroSizeNull) {
  EXPECT_EQ(mm_->Alloc(0, 0, 0, 0), nullptr);
  EXPECT_EQ(platHeapBlockCount(Heap()), 0u);
  void* one = mm_->Alloc(1, 0, 0, 0);
  EXPECT_EQ(platHeapBytesInUse(Heap()), 2u);
  void* two = mm_->Alloc(2, 0, 0, 0);
  EXPECT_EQ(platHeapBytesInUse(Heap()), 4u);
  void* odd = mm_->Alloc(333, 0, 0, 0);
  EXPECT_EQ(platHeapBytesInUse(Heap()), 4u + 334u);
  auto* bytes = static_cast<unsigned char*>(odd);
  for (int i = 0; i < 334; ++i) ASSERT_EQ(bytes[i], 0) << i;
  // A freed block's memory comes back zero-filled in the next block.
  std::memset(odd, 0xFF, 334);
  mm_->Free(odd);
  auto* again = static_cast<unsigned char*>(mm_->Alloc(333, 0, 0, 0));
  for (int i = 0; i < 334; ++i) ASSERT_EQ(again[i], 0) << i;
  mm_->Free(nullptr);
  mm_->Free(one);
  mm_->Free(two);
  EXPECT_EQ(platHeapBlockCount(Heap()), 1u);
}

TEST_F(MemoryManagerTest, AllocationFunctionsUseTheCurrentManager) {
  void* a = engAlloc(10);
  void* b = memAllocate(11);
  EXPECT_EQ(platHeapBlockCount(Heap()), 2u);
  engFree(a);
  memRelease(b);
  EXPECT_EQ(platHeapBlockCount(Heap()), 0u);
  // Blocks still in the heap vanish with it (LeakSanitizer would tell).
  engAlloc(100);
}

TEST_F(MemoryManagerTest, ReservedSlotsDoNothing) {
  void* a = engAlloc(8);
  mm_->Reserved2(5);
  mm_->Reserved4();
  EXPECT_EQ(platHeapBlockCount(Heap()), 1u);
  engFree(a);
}

TEST(MemoryFallbackTest, WithoutAManagerTheCRuntimeServesAndFreeingDoesNothing) {
  ASSERT_EQ(g_pMemoryManager, nullptr);
  size_t before = memFallbackBlockCount();
  auto* p = static_cast<unsigned char*>(engAlloc(64));
  ASSERT_NE(p, nullptr);
  for (int i = 0; i < 64; ++i) ASSERT_EQ(p[i], 0);
  void* q = memAllocate(3);
  EXPECT_EQ(memFallbackBlockCount(), before + 2);
  engFree(p);
  memRelease(q);
  EXPECT_EQ(memFallbackBlockCount(), before + 2);  // recorded, freed at exit
  p[0] = 1;  // still valid memory
}

TEST(MemoryFallbackTest, AfterTeardownAllocationsFallBackAgain) {
  memInitialize();
  void* fromHeap = engAlloc(16);
  ASSERT_NE(fromHeap, nullptr);
  memDeinitialize();
  EXPECT_EQ(g_pMemoryManager, nullptr);
  EXPECT_EQ(g_bMemoryManagerUp, 0);
  engFree(fromHeap);  // its heap is gone: nothing happens
  size_t before = memFallbackBlockCount();
  EXPECT_NE(engAlloc(16), nullptr);
  EXPECT_EQ(memFallbackBlockCount(), before + 1);
}

TEST(MemoryFallbackTest, AFallbackBlockIsRefusedByTheManagersHeap) {
  void* fallback = engAlloc(32);
  memInitialize();
  engFree(fallback);  // not the heap's block: ignored, no damage
  EXPECT_EQ(platHeapBlockCount(memGetMemoryManager()->Heap()), 0u);
  memDeinitialize();
}

// A static list that still holds nodes from the fallback at exit is torn
// down before the fallback heap goes (AddressSanitizer would report a use
// after free otherwise), and the process ends cleanly.
void ExitWithStaticListHoldingFallbackNodes() {
  static CursorList list;
  static int item = 0;
  list.Append(&item);
  list.Append(&item);
  std::exit(0);
}

TEST(MemoryFallbackDeathTest, FallbackHeapOutlivesStaticListsAtExit) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(ExitWithStaticListHoldingFallbackNodes(), ::testing::ExitedWithCode(0), "");
}

struct CompactCase {
  uint64_t physical;
  size_t heapLimit;  // 0: none
  int expected;
};

TEST_F(MemoryManagerTest, CompactionHalvesFromPhysicalMemoryUntilABlockIsObtained) {
  const CompactCase cases[] = {
      {64ull << 20, 0, 32 << 20},          // 64 MiB machine: 32 MiB at the first try
      {16ull << 30, 0, 64 << 20},          // large machine: at most half of 128 MiB
      {64ull << 20, 10u << 20, 8 << 20},   // 32 and 16 MiB fail, 8 MiB is obtained
      {64ull << 20, 1, 1},                 // only a 1-byte block fits
      {1, 0, 0},                           // halves to 0 at once: the empty block
      {3000, 0, 1500},
  };
  for (const CompactCase& c : cases) {
    TraceCapture trace;
    platSetPhysicalMemoryForTest(c.physical);
    platHeapSetLimit(Heap(), c.heapLimit);
    mm_->memCompactMemory();
    platHeapSetLimit(Heap(), 0);
    char expected[64];
    std::snprintf(expected, sizeof expected, "memCompactMemory:: allocated %d\n", c.expected);
    EXPECT_EQ(trace.Lines(), std::vector<std::string>{expected}) << c.physical << "/" << c.heapLimit;
    EXPECT_EQ(platHeapBlockCount(Heap()), 0u);  // the block is given back
  }
}

TEST(MemoryLifecycleTest, RegisterAndUnregisterTrace) {
  TraceCapture trace;
  memInitialize();
  IInterfaceManager* ifm = ifmInitialize();
  EXPECT_EQ(memRegisterInterface(ifm), 1);
  EXPECT_EQ(memUnregisterInterface(ifm), 1);
  ifmDeinitialize();
  memDeinitialize();
  EXPECT_TRUE(trace.Has("Memory Manager interface registered..."));
  EXPECT_TRUE(trace.Has("Memory Manager interface unregistered..."));
}

}  // namespace
