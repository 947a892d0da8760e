/*
 * Tests EngineLock, a re-entrant lock that records its owner's thread id (-1 when free) and a
 * nesting depth. The owner may lock again, each Lock needs its own Unlock, and another thread gets
 * in only when the depth is back to 0. The threaded tests call Init(1) first.
 */
#include "engine/kernel/engine_lock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

TEST(EngineLockTest, InitialValues) {
  EngineLock lock;
  EXPECT_EQ(lock.Depth(), 0);
  EXPECT_EQ(lock.Owner(), -1);
  lock.Lock();
  EXPECT_EQ(lock.Depth(), 1);
  EXPECT_EQ(lock.Owner(), platCurrentThreadId());
  lock.Unlock();
  EXPECT_EQ(lock.Depth(), 0);
  EXPECT_EQ(lock.Owner(), -1);
}

// Each 30 ms sleep gives the other thread time to try the lock; it must stay blocked until the
// third Unlock.
TEST(EngineLockTest, ThreeLocksNeedThreeUnlocksBeforeAnotherThreadGetsIn) {
  EngineLock lock;
  lock.Init(1);
  lock.Lock();
  lock.Lock();
  lock.Lock();
  EXPECT_EQ(lock.Depth(), 3);
  std::atomic<bool> entered{false};
  std::thread other([&] {
    lock.Lock();
    entered = true;
    lock.Unlock();
  });
  for (int i = 0; i < 2; ++i) {
    lock.Unlock();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_FALSE(entered.load()) << "got in after " << i + 1 << " unlocks";
  }
  lock.Unlock();
  other.join();
  EXPECT_TRUE(entered.load());
  EXPECT_EQ(lock.Depth(), 0);
  EXPECT_EQ(lock.Owner(), -1);
}

TEST(EngineLockTest, MutualExclusionUnderContention) {
  EngineLock lock;
  lock.Init(1);
  int counter = 0;  // not atomic: only the lock keeps it exact
  constexpr int kThreads = 4;
  constexpr int kRounds = 300;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < kRounds; ++i) {
        // Each guard locks on construction and unlocks on destruction, so the depth is 0 again at
        // the end of every round. The read, yield and write would lose updates unless the lock
        // kept threads apart.
        EngineLockGuard guard(lock);
        EngineLockGuard nested(lock);  // re-entry by the owner
        int seen = counter;
        std::this_thread::yield();
        counter = seen + 1;
      }
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(counter, kThreads * kRounds);
  EXPECT_EQ(lock.Depth(), 0);
}

}  // namespace
