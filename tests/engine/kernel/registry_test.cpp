/*
 * Exercises the interface registry returned by ifmInitialize: named pointers registered with an
 * owner tag, got and released under a per-entry reference count, then unregistered, together with
 * the trace text each step emits. The fixture starts the memory manager and then the registry, and
 * stops them in reverse order. Tests check return codes, where 1 is success and 0 is failure, and
 * exact trace lines. They cover duplicate, empty and case-differing names, null out-pointers,
 * owner tags above 32 bits, allocation failure and concurrent use.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/kernel/interface_manager.h"
#include "engine/kernel/memory_manager.h"
#include "tests/engine/kernel/trace_capture.h"

namespace {

class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Registry entries come from the memory manager's heap, as the out-of-memory test shows by
    // limiting that heap, so it is started before ifmInitialize and stopped only after
    // ifmDeinitialize.
    memInitialize();
    ifm_ = ifmInitialize();
    // Drops the initialization lines so Has, Count and Lines see only what the test itself caused.
    trace_.Clear();
  }
  void TearDown() override {
    ifmDeinitialize();
    memDeinitialize();
  }
  // Built before SetUp runs, so its hook is installed for the whole test, TearDown included.
  TraceCapture trace_;
  IInterfaceManager* ifm_ = nullptr;
  // Only the addresses matter: they are the distinct service pointers that tests register and
  // compare against.
  int a_ = 1, b_ = 2, c_ = 3;
};

// Runs without the fixture so the start-up trace is captured too. A second ifmInitialize returns
// the same registry but traces its start line again, and memDeinitialize adds no line.
TEST(RegistryLifecycleTest, InitializeAndDeinitializeTrace) {
  TraceCapture trace;
  memInitialize();
  IInterfaceManager* ifm = ifmInitialize();
  ASSERT_NE(ifm, nullptr);
  EXPECT_EQ(ifmInitialize(), ifm);  // one static registry
  ifmDeinitialize();
  memDeinitialize();
  EXPECT_EQ(trace.Lines(), (std::vector<std::string>{
                               "Memory Manager initialized...", "Interface Manager initialized...",
                               "Interface Manager initialized...",
                               "Interface Manager deinitialized..."}));
}

TEST_F(RegistryTest, RegisterGetReleaseUnregister) {
  ASSERT_EQ(ifm_->RegisterInterface("DBG", &a_, 0), 1);
  EXPECT_TRUE(trace_.Has("Interface DBG successfully registered."));
  int* p = nullptr;
  // The typed wrapper fills an int* directly. A successful get raises the entry's count, and the
  // release below brings it back to zero and nulls the pointer.
  ASSERT_EQ(ifmGet(ifm_, "DBG", &p), 1);
  EXPECT_EQ(p, &a_);
  ASSERT_EQ(ifmRelease(ifm_, "DBG", &p), 1);
  EXPECT_EQ(p, nullptr);
  EXPECT_EQ(ifm_->UnregisterInterface("DBG"), 1);
  EXPECT_TRUE(trace_.Has("Interface DBG successfully unregistered."));
  // Because the count is zero again, unregistering emits no non-zero warning.
  EXPECT_FALSE(trace_.Has("Register count for Interface DBG is non-zero (0)!"));
}

TEST_F(RegistryTest, DuplicateNameIsRefusedAndFirstEntryKept) {
  ASSERT_EQ(ifm_->RegisterInterface("MEM", &a_, 0), 1);
  // The second registration under the same name fails and does not replace the first pointer.
  EXPECT_EQ(ifm_->RegisterInterface("MEM", &b_, 0), 0);
  EXPECT_TRUE(trace_.Has("Interface MEM already registered."));
  void* p = nullptr;
  ASSERT_EQ(ifm_->GetInterface("MEM", &p), 1);
  EXPECT_EQ(p, &a_);
  ifm_->ReleaseInterface("MEM", &p);
  ifm_->UnregisterInterface("MEM");
}

// Names are compared case-sensitively, so DBG and dbg are separate entries and Dbg matches
// neither.
TEST_F(RegistryTest, NamesAreCaseSensitive) {
  ASSERT_EQ(ifm_->RegisterInterface("DBG", &a_, 0), 1);
  ASSERT_EQ(ifm_->RegisterInterface("dbg", &b_, 0), 1);
  void* p = nullptr;
  ASSERT_EQ(ifm_->GetInterface("dbg", &p), 1);
  EXPECT_EQ(p, &b_);
  ifm_->ReleaseInterface("dbg", &p);
  EXPECT_EQ(ifm_->GetInterface("Dbg", &p), 0);
  EXPECT_TRUE(trace_.Has("Unable to get Interface Dbg!"));
  EXPECT_EQ(ifm_->UnregisterInterface("DBG"), 1);
  EXPECT_EQ(ifm_->UnregisterInterface("dbg"), 1);
}

// An empty name is accepted twice, with no duplicate check, yet get, release and unregister never
// find it. A null name fails to unregister as well.
TEST_F(RegistryTest, EmptyNameRegistersButIsNeverFound) {
  ASSERT_EQ(ifm_->RegisterInterface("", &a_, 0), 1);
  ASSERT_EQ(ifm_->RegisterInterface("", &b_, 0), 1);  // no duplicate check
  void* p = &c_;
  EXPECT_EQ(ifm_->GetInterface("", &p), 0);
  EXPECT_EQ(p, &c_);  // untouched on failure
  EXPECT_EQ(ifm_->ReleaseInterface("", &p), 0);
  EXPECT_EQ(ifm_->UnregisterInterface(""), 0);
  EXPECT_EQ(ifm_->UnregisterInterface(nullptr), 0);
  EXPECT_TRUE(trace_.Has("Unable to get Interface !"));
  EXPECT_TRUE(trace_.Has("Unable to release Interface !"));
  EXPECT_TRUE(trace_.Has("Unable to unregister Interface ."));
  // Deinitialisation frees both unnamed entries (LeakSanitizer would tell).
}

// A release whose pointer is null fails without any trace, even for an unknown name or a null
// out-pointer.
TEST_F(RegistryTest, ReleaseOfNullPointerSaysNothing) {
  ifm_->RegisterInterface("RND", &a_, 0);
  trace_.Clear();
  void* p = nullptr;
  EXPECT_EQ(ifm_->ReleaseInterface("RND", &p), 0);
  EXPECT_EQ(ifm_->ReleaseInterface("NONE", &p), 0);
  EXPECT_EQ(ifm_->ReleaseInterface("RND", nullptr), 0);
  EXPECT_TRUE(trace_.Lines().empty());
  // A get without a place for the pointer counts nothing.
  EXPECT_EQ(ifm_->GetInterface("RND", nullptr), 0);
  // Tag 0 always reads as unreferenced, so this line alone does not prove the count; the missing
  // warning at unregistration shows the count stayed zero.
  EXPECT_EQ(ifm_->IsOwnerUnreferenced(0), 1);
  ifm_->UnregisterInterface("RND");
  EXPECT_FALSE(trace_.Has("Register count for Interface RND is non-zero (1)!"));
}

// Unregistering ignores outstanding references: it warns with the count and still removes the
// entry. A later release then fails and leaves the pointer set.
TEST_F(RegistryTest, UnregisteringAReferencedEntryReportsAndRemovesIt) {
  ifm_->RegisterInterface("FMG", &a_, 0);
  void* p = nullptr;
  void* q = nullptr;
  ifm_->GetInterface("FMG", &p);
  ifm_->GetInterface("FMG", &q);
  EXPECT_EQ(ifm_->UnregisterInterface("FMG"), 1);
  EXPECT_TRUE(trace_.Has("Register count for Interface FMG is non-zero (2)!"));
  EXPECT_TRUE(trace_.Has("Interface FMG successfully unregistered."));
  EXPECT_EQ(ifm_->ReleaseInterface("FMG", &p), 0);
  EXPECT_TRUE(trace_.Has("Unable to release Interface FMG!"));
  EXPECT_EQ(p, &a_);  // not released: left as it was
}

// Deinitialization names each entry whose count is non-zero, skips entries at zero and empties the
// registry. ifm_ stays usable afterwards, and TearDown deinitializes it again.
TEST_F(RegistryTest, DeinitializeReportsEntriesStillReferenced) {
  ifm_->RegisterInterface("APP", &a_, 0);
  ifm_->RegisterInterface("CLK", &b_, 0);
  void* p = nullptr;
  ifm_->GetInterface("CLK", &p);
  ifm_->GetInterface("CLK", &p);
  ifm_->GetInterface("CLK", &p);
  ifmDeinitialize();
  EXPECT_TRUE(trace_.Has("...Interface CLK has reference count of 3."));
  EXPECT_EQ(trace_.Count("...Interface APP has reference count of 0."), 0);
  // The registry is empty now: the name can be registered again.
  EXPECT_EQ(ifm_->RegisterInterface("CLK", &c_, 0), 1);
}

// IsOwnerUnreferenced returns 0 only while some entry with that exact tag is got. Here cut equals
// the low 32 bits of big, so a truncated comparison would match X1 and report cut as referenced.
TEST_F(RegistryTest, OwnerTagsAreReferencedOnlyWhileSomeEntryIsGot) {
  const std::uintptr_t big = static_cast<std::uintptr_t>(0x7F1234560000ull);  // above 32 bits
  const std::uintptr_t cut = static_cast<std::uintptr_t>(0x34560000ull);
  ifm_->RegisterInterface("X1", &a_, big);
  ifm_->RegisterInterface("X2", &b_, cut);
  EXPECT_EQ(ifm_->IsOwnerUnreferenced(big), 1);
  void* p = nullptr;
  ifm_->GetInterface("X1", &p);
  EXPECT_EQ(ifm_->IsOwnerUnreferenced(big), 0);
  EXPECT_EQ(ifm_->IsOwnerUnreferenced(cut), 1);  // the tag is never cut to 32 bits
  EXPECT_EQ(ifm_->IsOwnerUnreferenced(0), 1);
  ifm_->ReleaseInterface("X1", &p);
  EXPECT_EQ(ifm_->IsOwnerUnreferenced(big), 1);
  ifm_->UnregisterInterface("X1");
  ifm_->UnregisterInterface("X2");
}

// Tag 0 is reported unreferenced even while an entry carrying it is held.
TEST_F(RegistryTest, ZeroTagIsNeverReferencedEvenWhenGot) {
  ifm_->RegisterInterface("DLL", &a_, 0);
  void* p = nullptr;
  ifm_->GetInterface("DLL", &p);
  EXPECT_EQ(ifm_->IsOwnerUnreferenced(0), 1);
  ifm_->ReleaseInterface("DLL", &p);
  ifm_->UnregisterInterface("DLL");
}

// Registration fails under the heap limit and traces the failure. Once the limit is reset to 0 the
// heap holds no blocks, so the failed attempt left nothing allocated.
TEST_F(RegistryTest, OutOfMemoryWhileRegisteringIsTracedAndLeavesNothing) {
  platHeapSetLimit(memGetMemoryManager()->Heap(), 1);
  EXPECT_EQ(ifm_->RegisterInterface("OPT", &a_, 0), 0);
  EXPECT_TRUE(trace_.Has("Unable to register Interface OPT!"));
  platHeapSetLimit(memGetMemoryManager()->Heap(), 0);
  EXPECT_EQ(platHeapBlockCount(memGetMemoryManager()->Heap()), 0u);
  void* p = nullptr;
  EXPECT_EQ(ifm_->GetInterface("OPT", &p), 0);
}

// Four threads each run 200 get/release pairs. Any lost count update would leave tag 0x1000
// referenced or make unregistering warn.
TEST_F(RegistryTest, ConcurrentGetsAndReleasesKeepCountsExact) {
  ifm_->RegisterInterface("RND", &a_, 0x1000);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([this] {
      for (int i = 0; i < 200; ++i) {
        void* p = nullptr;
        ifm_->GetInterface("RND", &p);
        ifm_->ReleaseInterface("RND", &p);
      }
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(ifm_->IsOwnerUnreferenced(0x1000), 1);
  trace_.Clear();
  ifm_->UnregisterInterface("RND");
  // Exactly one line is expected: the success message, with no non-zero count warning.
  EXPECT_EQ(trace_.Lines(), std::vector<std::string>{"Interface RND successfully unregistered."});
}

}  // namespace
