// The fault-injecting stand-in of the tests, installed into the platform's
// hooks as soon as the program starts (and again by each call below).
#include "platform/testing/plat_faults.h"

#include <unistd.h>

#include <cstdlib>
#include <mutex>

namespace {

struct FaultState {
  std::mutex mutex;
  PlatFaultKind kind = PLAT_FAULT_NONE;
  int remaining = 0;         // calls of `kind` left until the failing one
  int error = EIO;           // the errno of the failing call
  bool diskFullArmed = false;
  long long diskBudget = 0;  // bytes that may still be written
  int crashIn = 0;           // crash points left until the one that ends the process
};

FaultState& State() {
  static FaultState state;
  return state;
}

bool Fail(PlatFaultKind kind, int* error) {
  FaultState& f = State();
  std::lock_guard<std::mutex> lock(f.mutex);
  if (f.kind != kind || f.remaining <= 0 || --f.remaining > 0) return false;
  f.kind = PLAT_FAULT_NONE;
  *error = f.error;
  return true;
}

size_t Room(size_t count) {
  FaultState& f = State();
  std::lock_guard<std::mutex> lock(f.mutex);
  if (!f.diskFullArmed) return count;
  if (static_cast<long long>(count) > f.diskBudget) {
    const size_t fits = static_cast<size_t>(f.diskBudget);
    f.diskBudget = 0;
    return fits;
  }
  f.diskBudget -= static_cast<long long>(count);
  return count;
}

void CrashPoint() {
  FaultState& f = State();
  std::lock_guard<std::mutex> lock(f.mutex);
  if (f.crashIn <= 0 || --f.crashIn > 0) return;
  ::_exit(PLAT_CRASH_STATUS);
}

const PlatFaultHooks kHooks{&Fail, &Room, &CrashPoint};

void Install() { platSetFaultHooks(&kHooks); }

// A program that links this library is armed from its start by
// EDITORS_CRASH_AT=n (the tests that run the programs' test variants).
[[maybe_unused]] const bool g_installed = [] {
  if (const char* n = std::getenv("EDITORS_CRASH_AT")) State().crashIn = std::atoi(n);
  Install();
  return true;
}();

}  // namespace

void platFaultFailNth(PlatFaultKind kind, int n, int error) {
  Install();
  FaultState& f = State();
  std::lock_guard<std::mutex> lock(f.mutex);
  f.kind = n > 0 ? kind : PLAT_FAULT_NONE;
  f.remaining = n > 0 ? n : 0;
  f.error = error;
}

void platFaultDiskFullAfter(long long bytes) {
  Install();
  FaultState& f = State();
  std::lock_guard<std::mutex> lock(f.mutex);
  f.diskFullArmed = true;
  f.diskBudget = bytes < 0 ? 0 : bytes;
}

void platFaultClear() {
  FaultState& f = State();
  std::lock_guard<std::mutex> lock(f.mutex);
  f.kind = PLAT_FAULT_NONE;
  f.remaining = 0;
  f.error = EIO;
  f.diskFullArmed = false;
  f.diskBudget = 0;
  f.crashIn = 0;
}

void platFaultCrashAt(int n) {
  Install();
  FaultState& f = State();
  std::lock_guard<std::mutex> lock(f.mutex);
  f.crashIn = n > 0 ? n : 0;
}
