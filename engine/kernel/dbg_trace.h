// dbgTrace: the engine trace hook. Every engine service reports what it does
// through it; by default it discards its arguments. Tests may install a
// capturing hook to assert on the exact messages.
#pragma once
#include <cstdarg>

void dbgTrace(const char* format, ...);
// The Debug System's own four messages pass a level in front.
void dbgTraceLevel(int level, const char* format, ...);

// A hook receives the format and its arguments; null restores discarding.
using DbgTraceHook = void (*)(const char* format, va_list args);
void dbgSetTraceHook(DbgTraceHook hook);
