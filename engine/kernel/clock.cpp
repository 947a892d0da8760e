/*
 * A process-wide frame timer over the platform millisecond counter. Initialize raises the timer
 * resolution and takes a start time. Each Update busy-waits until at least the minimum frame time
 * has passed since the last tick, then stores the delta, the elapsed time and the rate, which the
 * getters read back under the lock. Stop gives the resolution back, and clkInitialize and
 * clkDeinitialize bring the single static Clock up and down under the name "CLK".
 */
#include "engine/kernel/clock.h"

#include "engine/kernel/dbg_trace.h"
#include "engine/kernel/interface_manager.h"
#include "platform/plat_timer.h"

namespace {
// The coarsest minimum timer period, in milliseconds, that the clock accepts.
constexpr uint32_t kMaxUsablePeriod = 17;
}

// Milliseconds since the start time. The counter wraps at 2^32; the unsigned
// difference is the elapsed time across a wrap as well.
uint32_t Clock::ElapsedSinceStart() const { return platTimeGetTime() - startTime_; }

void Clock::UpdateLocked() {
  uint32_t elapsed;
  uint32_t delta;
  // Spins without sleeping. With a minimum frame time of 16 and a last tick at 100, it returns at
  // the first reading of 116 or later, giving a delta of at least 16.
  do {
    elapsed = ElapsedSinceStart();
    delta = elapsed - lastTick_;
  } while (delta < minFrameTime_);
  delta_ = delta;
  lastTick_ = elapsed;
  elapsed_ = elapsed;
  elapsedSeconds_ = static_cast<float>(elapsed * 0.001);
  deltaSeconds_ = static_cast<float>(delta * 0.001);
  // A zero delta, possible when the minimum frame time is 0, gives -1 instead of a division by
  // zero; a 20 ms delta gives a rate of 50.
  rate_ = deltaSeconds_ > 0.0f ? 1.0f / deltaSeconds_ : -1.0f;
}

void Clock::Initialize() {
  lock_.Init(10);
  EngineLockGuard guard(lock_);
  period_ = startTime_ = lastTick_ = minFrameTime_ = elapsed_ = delta_ = 0;
  elapsedSeconds_ = deltaSeconds_ = rate_ = 0.0f;
  PlatTimeCaps caps;
  if (platTimeGetDevCaps(&caps) != PLAT_TIMERR_NOERROR) {
    dbgTrace("Unable to get TimeCaps!");
    return;
  }
  // On either failure, period_ and minFrameTime_ stay 0, so Update never waits.
  if (caps.periodMin > kMaxUsablePeriod) {
    dbgTrace("Not enough timer resolution (%d,%d)!", caps.periodMin, caps.periodMax);
    return;
  }
  period_ = caps.periodMin;
  platTimeBeginPeriod(period_);
  // The minimum frame time starts out equal to the timer period.
  minFrameTime_ = period_;
  startTime_ = platTimeGetTime();
  lastTick_ = 0;
  delta_ = 0;
  UpdateLocked();
  dbgTrace("Clock with period %d initialized (%d,%d).", period_, caps.periodMin, caps.periodMax);
}

void Clock::Stop() {
  EngineLockGuard guard(lock_);
  platTimeEndPeriod(period_);
  dbgTrace("Clock with period %d stopped...", period_);
}

void Clock::Reset() {
  EngineLockGuard guard(lock_);
  startTime_ = platTimeGetTime();
  lastTick_ = 0;
  delta_ = 0;
  UpdateLocked();
}

void Clock::SetMinFrameTime(uint32_t ms) {
  EngineLockGuard guard(lock_);
  minFrameTime_ = ms;
}

uint32_t Clock::GetElapsedMs() {
  EngineLockGuard guard(lock_);
  return elapsed_;
}

float Clock::GetElapsedSeconds() {
  EngineLockGuard guard(lock_);
  return elapsedSeconds_;
}

void Clock::Update() {
  EngineLockGuard guard(lock_);
  UpdateLocked();
}

uint32_t Clock::GetDeltaMs() {
  EngineLockGuard guard(lock_);
  return delta_;
}

float Clock::GetDeltaSeconds() {
  EngineLockGuard guard(lock_);
  return deltaSeconds_;
}

float Clock::GetRate() {
  EngineLockGuard guard(lock_);
  return rate_;
}

void Clock::WaitSinceUpdate(uint32_t ms) {
  EngineLockGuard guard(lock_);
  // Busy-waits while holding the lock, so every other Clock call blocks until it returns.
  while (ElapsedSinceStart() - lastTick_ < ms) {
  }
}

Clock* clkGetClock() {
  static Clock clock;
  return &clock;
}

int clkInitialize(IInterfaceManager* registry) {
  Clock* c = clkGetClock();
  c->Initialize();
  return registry ? registry->RegisterInterface("CLK", c, 0) : 0;
}

void clkDeinitialize(IInterfaceManager* registry) {
  clkGetClock()->Stop();
  if (registry) registry->UnregisterInterface("CLK");
}
