// The millisecond timer: a steady clock in milliseconds kept as a wrapping
// 32-bit counter. Its minimum period is 1 ms; period requests succeed and do
// nothing. Tests may install their own counter and capabilities.
#pragma once
#include <cstdint>

struct PlatTimeCaps {
  uint32_t periodMin;
  uint32_t periodMax;
};

enum { PLAT_TIMERR_NOERROR = 0, PLAT_TIMERR_NOCANDO = 97 };

int platTimeGetDevCaps(PlatTimeCaps* caps);  // PLAT_TIMERR_NOERROR or PLAT_TIMERR_NOCANDO
int platTimeBeginPeriod(uint32_t period);    // PLAT_TIMERR_NOERROR
int platTimeEndPeriod(uint32_t period);      // PLAT_TIMERR_NOERROR
uint32_t platTimeGetTime();                  // milliseconds, wrapping at 2^32

// ---- tests ----
using PlatTimeSource = uint32_t (*)();
// Replaces the counter; null restores the steady clock.
void platSetTimeSource(PlatTimeSource source);
// Replaces the capabilities: fail makes platTimeGetDevCaps fail.
void platSetTimeCapsForTest(bool fail, uint32_t periodMin, uint32_t periodMax);
void platResetTimeCaps();
