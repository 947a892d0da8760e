// Interlocked calls, thread ids, the timer and the 15-bit generator.
#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

#include "platform/plat_rand.h"
#include "platform/plat_sync.h"
#include "platform/plat_timer.h"

namespace {

// Exchange returns the old value (5), while increment and decrement return the new one (10, then
// 9).
TEST(PlatSyncTest, InterlockedResultsAreTheOldOrNewValue) {
  PlatAtomic a{5};
  EXPECT_EQ(platInterlockedExchange(&a, 9), 5);
  EXPECT_EQ(platInterlockedIncrement(&a), 10);
  EXPECT_EQ(platInterlockedDecrement(&a), 9);
  EXPECT_EQ(a.load(), 9);
}

// Four worker threads plus the calling one must give five distinct ids, none of them 0 or -1.
TEST(PlatSyncTest, ThreadIdsAreStableDistinctAndNeverMinusOne) {
  int32_t mine = platCurrentThreadId();
  EXPECT_EQ(mine, platCurrentThreadId());
  std::vector<int32_t> ids(4);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < ids.size(); ++i)
    threads.emplace_back([&ids, i] { ids[i] = platCurrentThreadId(); });
  for (auto& t : threads) t.join();
  std::set<int32_t> all(ids.begin(), ids.end());
  all.insert(mine);
  EXPECT_EQ(all.size(), 5u);
  EXPECT_EQ(all.count(-1), 0u);
  EXPECT_EQ(all.count(0), 0u);
}

TEST(PlatRandTest, SampleGeneratorSequence) {
  // The C standard's sample generator after srand(1).
  platSrand(1);
  const int expected[] = {16838, 5758, 10113, 17515, 31051};
  for (int v : expected) EXPECT_EQ(platRand(), v);
  // Reseeding with 1 restarts the sequence at its first value.
  platSrand(1);
  EXPECT_EQ(platRand(), 16838);
  platSrand(12345);
  // Ten thousand draws from another seed all stay within 0 to PLAT_RAND_MAX.
  for (int i = 0; i < 10000; ++i) {
    int v = platRand();
    ASSERT_GE(v, 0);
    ASSERT_LE(v, PLAT_RAND_MAX);
  }
}

// Read by FakeNow, which platSetTimeSource installs in place of the real counter.
uint32_t g_fakeNow = 0;
uint32_t FakeNow() { return g_fakeNow; }

TEST(PlatTimerTest, CapsPeriodsAndInjectableCounter) {
  PlatTimeCaps caps{};
  ASSERT_EQ(platTimeGetDevCaps(&caps), PLAT_TIMERR_NOERROR);
  EXPECT_EQ(caps.periodMin, 1u);
  EXPECT_GE(caps.periodMax, caps.periodMin);
  EXPECT_EQ(platTimeBeginPeriod(1), PLAT_TIMERR_NOERROR);
  EXPECT_EQ(platTimeEndPeriod(1), PLAT_TIMERR_NOERROR);
  uint32_t t0 = platTimeGetTime();
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // Subtracting in uint32_t keeps the difference right even if the millisecond counter wraps
  // between the two reads. The bound is 4, one below the 5 ms slept.
  EXPECT_GE(static_cast<uint32_t>(platTimeGetTime() - t0), 4u);

  platSetTimeSource(&FakeNow);
  // The largest 32-bit value passes through unchanged, and nullptr then restores the real source.
  g_fakeNow = 0xFFFFFFFFu;
  EXPECT_EQ(platTimeGetTime(), 0xFFFFFFFFu);
  platSetTimeSource(nullptr);

  // The caps override makes platTimeGetDevCaps fail until platResetTimeCaps undoes it.
  platSetTimeCapsForTest(true, 0, 0);
  EXPECT_NE(platTimeGetDevCaps(&caps), PLAT_TIMERR_NOERROR);
  platResetTimeCaps();
  EXPECT_EQ(platTimeGetDevCaps(&caps), PLAT_TIMERR_NOERROR);
}

}  // namespace
