// Interlocked operations, thread ids and sleeping on std::atomic and
// std::this_thread.
#include "platform/plat_sync.h"

#include <chrono>
#include <thread>

int32_t platInterlockedExchange(PlatAtomic* target, int32_t value) {
  return target->exchange(value, std::memory_order_acq_rel);
}

int32_t platInterlockedIncrement(PlatAtomic* target) {
  // fetch_add returns the old value, so adding 1 yields the new value, as with the decrement
  // below.
  return target->fetch_add(1, std::memory_order_acq_rel) + 1;
}

int32_t platInterlockedDecrement(PlatAtomic* target) {
  return target->fetch_sub(1, std::memory_order_acq_rel) - 1;
}

namespace {
std::atomic<int32_t> g_nextThreadId{1};

int32_t NewThreadId() {
  for (;;) {
    int32_t id = g_nextThreadId.fetch_add(1, std::memory_order_relaxed);
    // When the counter wraps, it passes through -1 and 0, and those values are skipped so they can
    // serve as sentinels.
    if (id != 0 && id != -1) return id;  // 0 and -1 are never handed out
  }
}
}  // namespace

int32_t platCurrentThreadId() {
  // The thread_local is initialised on each thread's first call, so a thread's id stays the same
  // for its lifetime.
  thread_local const int32_t id = NewThreadId();
  return id;
}

void platSleep(uint32_t ms) {
  // A zero wait gives up the time slice instead of sleeping.
  if (ms == 0) {
    std::this_thread::yield();
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}
