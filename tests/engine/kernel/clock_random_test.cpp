/*
 * These tests run the kernel Clock against a replaceable time source and replaceable timer
 * capabilities, then check the RandomTable's seeded sequence and both objects' registration as the
 * CLK and RND services. Tests that install a time source read a shared atomic counter that moves
 * on by a set step on each read. The fixture's TearDown removes that source and resets the
 * capabilities, so later tests read the platform's own timer. The RandomTable tests only seed and
 * draw.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "engine/kernel/clock.h"
#include "engine/kernel/interface_manager.h"
#include "engine/kernel/memory_manager.h"
#include "engine/kernel/random_table.h"
#include "platform/plat_timer.h"
#include "tests/engine/kernel/trace_capture.h"

namespace {

// A counter that advances by `step` ms on every read.
std::atomic<uint32_t> g_now{0};
// Read on every call, so a test can change the rate after Initialize, or freeze the counter with a
// step of 0.
std::atomic<uint32_t> g_step{1};
// fetch_add returns the value before the add, so from 1000 with a step of 1 the reads give 1000,
// 1001, 1002 and so on.
uint32_t SteppingCounter() { return g_now.fetch_add(g_step.load()); }

class ClockTest : public ::testing::Test {
 protected:
  void TearDown() override {
    platSetTimeSource(nullptr);
    platResetTimeCaps();
  }
  Clock clock_;
  TraceCapture trace_;
};

// A false first argument makes the capability query succeed; the least period, 1, becomes both the
// clock's period and its minimum frame time.
TEST_F(ClockTest, InitialisationTakesTheMinimumPeriod) {
  platSetTimeCapsForTest(false, 1, 1000);
  clock_.Initialize();
  EXPECT_EQ(clock_.Period(), 1u);
  EXPECT_EQ(clock_.MinFrameTime(), 1u);
  EXPECT_TRUE(trace_.Has("Clock with period 1 initialized (1,1000)."));
  clock_.Stop();
  EXPECT_TRUE(trace_.Has("Clock with period 1 stopped..."));
}

// A least period of 18 is refused and 17 accepted, so the resolution limit lies between the two;
// Stop still traces with a period of 0.
TEST_F(ClockTest, InitialisationFailuresLeaveNoPeriod) {
  platSetTimeCapsForTest(true, 0, 0);
  clock_.Initialize();
  EXPECT_EQ(clock_.Period(), 0u);
  EXPECT_TRUE(trace_.Has("Unable to get TimeCaps!"));
  platSetTimeCapsForTest(false, 18, 100);
  clock_.Initialize();
  EXPECT_EQ(clock_.Period(), 0u);
  EXPECT_TRUE(trace_.Has("Not enough timer resolution (18,100)!"));
  clock_.Stop();
  EXPECT_TRUE(trace_.Has("Clock with period 0 stopped..."));
  platSetTimeCapsForTest(false, 17, 100);
  clock_.Initialize();
  EXPECT_EQ(clock_.Period(), 17u);
}

// Each read moves the counter on by 1 ms, so Update keeps reading until 25 ms have passed since
// the last update. The rate is the reciprocal of the delta in seconds: 25 ms is 0.025 s, which
// gives 40.
TEST_F(ClockTest, UpdatesAreAtLeastTheMinimumFrameTimeApart) {
  g_now = 1000;
  g_step = 1;
  platSetTimeSource(&SteppingCounter);
  clock_.Initialize();
  clock_.SetMinFrameTime(25);
  clock_.Update();
  uint32_t first = clock_.GetElapsedMs();
  clock_.Update();
  EXPECT_GE(clock_.GetDeltaMs(), 25u);
  EXPECT_EQ(clock_.GetElapsedMs() - first, clock_.GetDeltaMs());
  EXPECT_FLOAT_EQ(clock_.GetDeltaSeconds(), clock_.GetDeltaMs() * 0.001f);
  EXPECT_FLOAT_EQ(clock_.GetRate(), 1.0f / clock_.GetDeltaSeconds());
  EXPECT_FLOAT_EQ(clock_.GetElapsedSeconds(), clock_.GetElapsedMs() * 0.001f);
}

// Only a lower bound is checked, since the real timer may let more time pass than asked.
TEST_F(ClockTest, RealTimerHonoursTheMinimumFrameTime) {
  clock_.Initialize();
  clock_.SetMinFrameTime(5);
  clock_.Update();
  clock_.Update();
  EXPECT_GE(clock_.GetDeltaMs(), 5u);
  clock_.Stop();
}

// With no minimum, Update does not wait on the frozen counter; the delta is 0 and the rate reads
// -1 rather than a division by zero.
TEST_F(ClockTest, ZeroMinimumFrameTimeReturnsAtOnceWithRateMinusOne) {
  g_now = 500;
  g_step = 1;
  platSetTimeSource(&SteppingCounter);
  clock_.Initialize();
  clock_.SetMinFrameTime(0);
  g_step = 0;  // a counter that stands still
  clock_.Update();
  clock_.Update();
  EXPECT_EQ(clock_.GetDeltaMs(), 0u);
  EXPECT_FLOAT_EQ(clock_.GetRate(), -1.0f);
}

// Had start been 0xFFFFFFF5, the expected value would be 0x10 + 0x0A + 1 = 27 ms: the rest up to
// the wrap, plus the 16 ms after it.
TEST_F(ClockTest, ElapsedTimeRunsOnAcrossTheCounterWrap) {
  g_now = 0xFFFFFFF0u;
  g_step = 1;
  platSetTimeSource(&SteppingCounter);
  clock_.Initialize();
  clock_.Reset();  // start just below the wrap
  uint32_t before = clock_.GetElapsedMs();
  uint32_t start = (g_now - 1) - before;  // the last read was g_now - 1
  ASSERT_GT(start, 0xFFFFFFF0u);
  g_now = 0x00000010u;  // the counter wrapped
  clock_.Update();
  // The time that really passed: the difference modulo 2^32.
  EXPECT_EQ(clock_.GetElapsedMs(), 0x10u + (0xFFFFFFFFu - start) + 1u);
  EXPECT_EQ(clock_.GetDeltaMs(), clock_.GetElapsedMs() - before);
}

// The wait is measured from the update's own read, taken before `at`, so the counter need only
// pass `at` by 39.
TEST_F(ClockTest, WaitSinceUpdateWaitsForTheGivenTime) {
  g_now = 0;
  g_step = 1;
  platSetTimeSource(&SteppingCounter);
  clock_.Initialize();
  clock_.Update();
  uint32_t at = g_now;
  clock_.WaitSinceUpdate(40);
  EXPECT_GE(g_now - at, 39u);
}

// Each draw of any kind takes the next value and counts in DrawCount, so the second and third
// calls use the second and third values of the sequence.
TEST(RandomTableTest, SeedOneFollowsTheSampleGenerator) {
  RandomTable t;
  t.Seed(1);
  EXPECT_EQ(t.GetSeed(), 1);
  // The first value after srand(1) is 16838: 16838 / 32768 * 32767, truncated.
  EXPECT_EQ(t.RandomInt(), 16837);
  EXPECT_FLOAT_EQ(t.RandomFloat(2.0f), 2.0f * 5758.0f / 32768.0f);
  EXPECT_EQ(t.RandomIntScaled(32768), 10113);
  EXPECT_EQ(t.DrawCount(), 3u);
}

// The sequence comes from a table of kSize entries; reseeding with the same seed restarts it and
// zeroes DrawCount, and a different seed gives a different first value.
TEST(RandomTableTest, SequenceRepeatsEvery4096DrawsUntilReseeded) {
  RandomTable t;
  t.Seed(7);
  float first = t.RandomFloat(1.0f);
  for (int i = 1; i < RandomTable::kSize; ++i) t.RandomFloat(1.0f);
  EXPECT_EQ(t.RandomFloat(1.0f), first);  // the 4097th draw
  t.Seed(7);
  EXPECT_EQ(t.DrawCount(), 0u);
  EXPECT_EQ(t.RandomFloat(1.0f), first);
  t.Seed(8);
  EXPECT_NE(t.RandomFloat(1.0f), first);
}

// Over one full cycle each value from 0 to 9 appears at least once, and floats stay below the
// scale passed, never reaching 1.
TEST(RandomTableTest, ScaledIntegersStayBelowN) {
  RandomTable t;
  t.Seed(1);
  int seen[10] = {};
  for (int i = 0; i < RandomTable::kSize; ++i) {
    int v = t.RandomIntScaled(10);
    ASSERT_GE(v, 0);
    ASSERT_LE(v, 9);
    ++seen[v];
  }
  for (int s : seen) EXPECT_GT(s, 0);
  for (int i = 0; i < RandomTable::kSize; ++i) {
    float f = t.RandomFloat(1.0f);
    ASSERT_GE(f, 0.0f);
    ASSERT_LT(f, 1.0f);
  }
}

// The services come up on the heap and registry and go down in reverse order; clkDeinitialize
// stops the clock, which traces its period.
TEST(ClockRandomLifecycleTest, RegisterAsClkAndRnd) {
  TraceCapture trace;
  memInitialize();
  IInterfaceManager* ifm = ifmInitialize();
  EXPECT_EQ(rndInitialize(ifm), 1);
  EXPECT_EQ(rndGetRandomTable()->GetSeed(), 1);
  EXPECT_EQ(clkInitialize(ifm), 1);
  void* p = nullptr;
  EXPECT_EQ(ifm->GetInterface("CLK", &p), 1);
  EXPECT_EQ(p, clkGetClock());
  ifm->ReleaseInterface("CLK", &p);
  clkDeinitialize(ifm);
  rndDeinitialize(ifm);
  ifmDeinitialize();
  memDeinitialize();
  EXPECT_TRUE(trace.Has("Interface RND successfully unregistered."));
  EXPECT_TRUE(trace.Has("Interface CLK successfully unregistered."));
  EXPECT_TRUE(trace.Has("Clock with period 1 stopped..."));
}

}  // namespace
