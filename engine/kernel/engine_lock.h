// EngineLock: the re-entrant spin lock embedded in every stateful engine
// service. The lock word is changed by interlocked exchange; a waiting thread
// sleeps the wait time between checks.
#pragma once
#include <cstdint>
#include "platform/plat_sync.h"

class EngineLock {
 public:
  EngineLock() { Init(); }
  void Init(uint32_t waitMs = 10);  // initial values: word 0, depth 0, owner -1
  void Lock();
  void Unlock();
  int32_t Depth() const { return depth_; }
  int32_t Owner() const { return owner_; }

 private:
  PlatAtomic word_{0};
  uint32_t waitMs_ = 10;
  volatile int32_t depth_ = 0;
  volatile int32_t owner_ = -1;
};

// Holds a lock for a scope.
class EngineLockGuard {
 public:
  explicit EngineLockGuard(EngineLock& lock) : lock_(lock) { lock_.Lock(); }
  ~EngineLockGuard() { lock_.Unlock(); }
  EngineLockGuard(const EngineLockGuard&) = delete;
  EngineLockGuard& operator=(const EngineLockGuard&) = delete;

 private:
  EngineLock& lock_;
};
