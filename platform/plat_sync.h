// Interlocked operations, thread ids and sleeping: the stand-ins for the
// operating system's synchronisation primitives used by the engine.
#pragma once
#include <atomic>
#include <cstdint>

using PlatAtomic = std::atomic<int32_t>;

// Each returns what the operating system's interlocked call returned: the old
// value for exchange, the new value for increment and decrement.
int32_t platInterlockedExchange(PlatAtomic* target, int32_t value);
int32_t platInterlockedIncrement(PlatAtomic* target);
int32_t platInterlockedDecrement(PlatAtomic* target);

// A stable, non-zero number for the calling thread (never -1).
int32_t platCurrentThreadId();
void platSleep(uint32_t ms);
