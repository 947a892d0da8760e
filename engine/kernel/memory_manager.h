// The Memory Manager: the engine's one private, growable heap. Every engine
// allocation is taken from it (zero-filled) through the allocation functions
// of mem_alloc.h and vanishes with it at shutdown.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/kernel/engine_lock.h"
#include "platform/plat_heap.h"

class IInterfaceManager;

class MemoryManager {
 public:
  MemoryManager() = default;
  MemoryManager(const MemoryManager&) = delete;
  MemoryManager& operator=(const MemoryManager&) = delete;

  // Operations in the order of the manager's table.
  virtual void* Alloc(size_t size, uint32_t, uint32_t, uint32_t);  // 0: zero-filled, null for 0
  virtual void Free(void* block);                                  // 1
  virtual void Reserved2(uint32_t);                                // 2: no effect
  virtual void memCompactMemory();                                 // 3
  virtual void Reserved4();                                        // 4: no effect

  void Initialize();  // creates the heap
  void Teardown();    // destroys the heap and every block in it
  PlatHeap* Heap() const { return heap_; }

 private:
  EngineLock lock_;
  PlatHeap* heap_ = nullptr;
};

// Lifecycle of the program's Memory Manager.
void memInitialize();    // initialise, make current, up flag 1
void memDeinitialize();  // tear down, no longer current, up flag 0
// Has `fn` called by every memDeinitialize just before the heap goes, while
// each block in it still exists: what holds heap blocks beyond the services'
// own shutdown gives them back there (record_list.h). Registering a function
// twice has no further effect.
void memAtTeardown(void (*fn)());
int memRegisterInterface(IInterfaceManager* registry);
int memUnregisterInterface(IInterfaceManager* registry);
MemoryManager* memGetMemoryManager();  // the one static object

// Number of blocks the allocation functions took from the C runtime while no
// Memory Manager was current (all freed at process exit).
size_t memFallbackBlockCount();
