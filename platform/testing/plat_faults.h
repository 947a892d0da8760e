// The fault-injecting stand-in of the tests: makes the platform's file calls
// fail, the disk run full, or the process end at a step of a save, through
// the hooks of platform/plat_fault_hooks.h. Test programs link this library;
// the test variants of the two programs (programs/testing/) link it too, and
// then a program started with EDITORS_CRASH_AT=n in its environment ends at
// the n-th crash point. The shipped programs do not link it: no variable
// makes them fail or crash.
#pragma once
#include <cerrno>

#include "platform/plat_fault_hooks.h"

// The n-th call (1-based, counted from now) of that kind fails with -1 and
// errno `error`.
void platFaultFailNth(PlatFaultKind kind, int n, int error = EIO);
// Writes succeed for the first `bytes` bytes from now, then write what fits
// and fail with ENOSPC.
void platFaultDiskFullAfter(long long bytes);
void platFaultClear();

// Armed with platFaultCrashAt(n), the n-th crash point from now ends the
// process at once with PLAT_CRASH_STATUS, as a kill would: no destructor, no
// flush, no clean-up.
constexpr int PLAT_CRASH_STATUS = 137;
void platFaultCrashAt(int n);
