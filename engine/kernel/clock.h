// The Clock: a millisecond frame timer on the platform's millisecond counter.
#pragma once
#include <cstdint>

#include "engine/kernel/engine_lock.h"

class IInterfaceManager;

class Clock {
 public:
  Clock() = default;
  Clock(const Clock&) = delete;
  Clock& operator=(const Clock&) = delete;

  // Operations in the order of the Clock's table; each holds the lock.
  virtual void Reset();                        // 0
  virtual void SetMinFrameTime(uint32_t ms);   // 1
  virtual uint32_t GetElapsedMs();             // 2
  virtual float GetElapsedSeconds();           // 3
  virtual void Update();                       // 4: waits (busy) for the minimum frame time
  virtual uint32_t GetDeltaMs();               // 5
  virtual float GetDeltaSeconds();             // 6
  virtual float GetRate();                     // 7
  virtual void WaitSinceUpdate(uint32_t ms);   // 8

  // Asks for the timer's capabilities and sets the period (traced).
  void Initialize();
  // Gives the period back (traced).
  void Stop();

  uint32_t Period() const { return period_; }
  uint32_t MinFrameTime() const { return minFrameTime_; }

 private:
  uint32_t ElapsedSinceStart() const;
  void UpdateLocked();

  uint32_t period_ = 0;
  uint32_t startTime_ = 0;
  uint32_t lastTick_ = 0;
  uint32_t minFrameTime_ = 0;
  uint32_t elapsed_ = 0;
  uint32_t delta_ = 0;
  float elapsedSeconds_ = 0.0f;
  float deltaSeconds_ = 0.0f;
  float rate_ = 0.0f;
  EngineLock lock_;
};

int clkInitialize(IInterfaceManager* registry);    // initialise, register "CLK"
void clkDeinitialize(IInterfaceManager* registry); // stop, unregister "CLK"
Clock* clkGetClock();                              // the one static object
