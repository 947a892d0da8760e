// The engine trace hook: discards unless a hook has been installed.
#include "engine/kernel/dbg_trace.h"

#include <atomic>

namespace {
// Atomic, so installing or clearing the hook on one thread does not race with tracing on another.
std::atomic<DbgTraceHook> g_hook{nullptr};
}

void dbgSetTraceHook(DbgTraceHook hook) { g_hook.store(hook); }

void dbgTrace(const char* format, ...) {
  DbgTraceHook hook = g_hook.load();
  if (!hook || !format) return;
  va_list args;
  va_start(args, format);
  hook(format, args);
  va_end(args);
}

// The level is dropped: the hook receives only the format and its arguments, as with dbgTrace.
void dbgTraceLevel(int, const char* format, ...) {
  DbgTraceHook hook = g_hook.load();
  if (!hook || !format) return;
  va_list args;
  va_start(args, format);
  hook(format, args);
  va_end(args);
}
