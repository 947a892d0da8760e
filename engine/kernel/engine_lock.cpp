// The re-entrant spin lock. The lock word guards the depth and owner fields;
// a thread that finds another owner gives the word back and sleeps the wait
// time before it looks again.
#include "engine/kernel/engine_lock.h"

namespace {
constexpr uint32_t kWordPollMs = 2;

void AcquireWord(PlatAtomic* word) {
  while (platInterlockedExchange(word, 1) == 1) platSleep(kWordPollMs);
}
}  // namespace

void EngineLock::Init(uint32_t waitMs) {
  platInterlockedExchange(&word_, 0);
  waitMs_ = waitMs;
  depth_ = 0;
  owner_ = -1;
}

void EngineLock::Lock() {
  AcquireWord(&word_);
  const int32_t self = platCurrentThreadId();
  while (owner_ != -1 && owner_ != self && depth_ > 0) {
    platInterlockedExchange(&word_, 0);
    platSleep(waitMs_);
    AcquireWord(&word_);
  }
  depth_ = depth_ + 1;
  owner_ = self;
  platInterlockedExchange(&word_, 0);
}

void EngineLock::Unlock() {
  AcquireWord(&word_);
  depth_ = depth_ - 1;
  if (depth_ > 0) {
    platInterlockedExchange(&word_, 0);
    return;
  }
  depth_ = 0;
  owner_ = -1;
  platInterlockedExchange(&word_, 0);
}
