// Where a test build makes the platform's file calls fail, or ends the
// process at a step of a save. The shipped programs install no hooks, so
// every such point is one test of a null pointer and nothing from outside
// (the environment, a file) can arm it. The tests' fault-injecting library
// (platform/testing/plat_faults.h) installs them.
#pragma once
#include <cstddef>

enum PlatFaultKind {
  PLAT_FAULT_NONE = 0,
  PLAT_FAULT_OPEN,
  PLAT_FAULT_READ,
  PLAT_FAULT_WRITE,
  PLAT_FAULT_CLOSE,
  PLAT_FAULT_RENAME,
};

struct PlatFaultHooks {
  // True when this call of `kind` is to fail; `*error` is the errno it gives.
  bool (*fail)(PlatFaultKind kind, int* error);
  // How many of the `count` bytes of a write still fit on the disk.
  size_t (*room)(size_t count);
  // A step of a save (platCrashPoint) has been reached.
  void (*crashPoint)();
};

// Installs the hooks (null: none); they must stay alive while installed.
void platSetFaultHooks(const PlatFaultHooks* hooks);
