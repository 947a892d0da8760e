/*
 * Backs the millisecond timer with process-wide atomics, so tests can swap the counter and
 * capabilities from any thread; platTimeGetTime reads the installed source or the steady clock.
 */
#include "platform/plat_timer.h"

#include <atomic>
#include <chrono>

namespace {
std::atomic<PlatTimeSource> g_source{nullptr};
std::atomic<bool> g_capsFail{false};
// These defaults must match what platResetTimeCaps restores.
std::atomic<uint32_t> g_capsMin{1};
std::atomic<uint32_t> g_capsMax{1000000};
}  // namespace

int platTimeGetDevCaps(PlatTimeCaps* caps) {
  // A null caps pointer fails the same way as a forced failure.
  if (!caps || g_capsFail.load()) return PLAT_TIMERR_NOCANDO;
  caps->periodMin = g_capsMin.load();
  caps->periodMax = g_capsMax.load();
  return PLAT_TIMERR_NOERROR;
}

int platTimeBeginPeriod(uint32_t) { return PLAT_TIMERR_NOERROR; }
int platTimeEndPeriod(uint32_t) { return PLAT_TIMERR_NOERROR; }

uint32_t platTimeGetTime() {
  if (PlatTimeSource source = g_source.load()) return source();
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now().time_since_epoch());
  // Keeping only the low 32 bits wraps the count: 4294967301 ms reads as 5.
  return static_cast<uint32_t>(static_cast<uint64_t>(ms.count()));
}

void platSetTimeSource(PlatTimeSource source) { g_source.store(source); }

void platSetTimeCapsForTest(bool fail, uint32_t periodMin, uint32_t periodMax) {
  g_capsFail.store(fail);
  g_capsMin.store(periodMin);
  g_capsMax.store(periodMax);
}

void platResetTimeCaps() { platSetTimeCapsForTest(false, 1, 1000000); }
