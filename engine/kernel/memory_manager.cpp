/*
 * Holds the engine's one MemoryManager and its private heap: memInitialize creates the heap and
 * makes the manager current through g_pMemoryManager, so the mem_alloc functions route to Alloc
 * and Free. memDeinitialize runs the memAtTeardown hooks first, then destroys the heap with every
 * block still in it.
 */
#include "engine/kernel/memory_manager.h"

#include "engine/kernel/dbg_trace.h"
#include "engine/kernel/engine_globals.h"
#include "engine/kernel/interface_manager.h"
#include "platform/plat_memory.h"

namespace {
constexpr uint64_t kCompactCeiling = 134217728;  // 128 MiB
}

void* MemoryManager::Alloc(size_t size, uint32_t, uint32_t, uint32_t) {
  // The SIZE_MAX check keeps the round-up below from wrapping to 0; odd sizes grow by one, so 7
  // bytes take 8.
  if (size == 0 || size == SIZE_MAX) return nullptr;
  if (size & 1) ++size;
  return platHeapAlloc(heap_, PLAT_HEAP_ZERO_MEMORY, size);
}

void MemoryManager::Free(void* block) {
  if (!block) return;
  platHeapFree(heap_, 0, block);
}

void MemoryManager::Reserved2(uint32_t) {}
void MemoryManager::Reserved4() {}

void MemoryManager::memCompactMemory() {
  EngineLockGuard guard(lock_);
  platHeapCompact(heap_, 0);
  uint64_t physical = platPhysicalMemory();
  uint32_t page = platPageSize();
  // The probe halves before each try, so with 4 GiB of physical memory the first request is 64
  // MiB, then 32 MiB, until one succeeds or the size reaches 0.
  uint64_t size = physical < kCompactCeiling ? physical : kCompactCeiling;
  unsigned char* block = nullptr;
  while (size != 0) {
    size /= 2;
    block = static_cast<unsigned char*>(platHeapAlloc(heap_, 0, static_cast<size_t>(size)));
    if (block) break;
  }
  dbgTrace("memCompactMemory:: allocated %d\n", static_cast<int>(size));
  if (block) {
    // Touch one byte in every page so that the system really commits them.
    volatile unsigned char* p = block;
    // The size > 0 test keeps size - 1 from wrapping when the size reached 0.
    for (uint64_t offset = 0; size > 0 && offset < size - 1; offset += page) p[offset] = static_cast<unsigned char>(p[offset] + 1);
    platHeapFree(heap_, 0, block);
  }
}

void MemoryManager::Initialize() {
  lock_.Init(10);
  EngineLockGuard guard(lock_);
  // An existing heap is kept, so a repeated Initialize does not lose its blocks.
  if (!heap_) heap_ = platHeapCreate(0, 0, 0);
  dbgTrace("Memory Manager initialized...");
}

void MemoryManager::Teardown() {
  EngineLockGuard guard(lock_);
  platHeapDestroy(heap_);
  heap_ = nullptr;
}

MemoryManager* memGetMemoryManager() {
  static MemoryManager manager;
  return &manager;
}

void memInitialize() {
  MemoryManager* m = memGetMemoryManager();
  m->Initialize();
  g_pMemoryManager = m;
  g_bMemoryManagerUp = 1;
}

namespace {
constexpr int kTeardownHooks = 8;
void (*g_teardownHooks[kTeardownHooks])() = {};
}  // namespace

void memAtTeardown(void (*fn)()) {
  // Hooks fill slots from the front; a ninth distinct function finds no free slot and is silently
  // dropped.
  for (auto& hook : g_teardownHooks) {
    if (hook == fn) return;
    if (hook == nullptr) {
      hook = fn;
      return;
    }
  }
}

void memDeinitialize() {
  for (auto* hook : g_teardownHooks) {
    if (hook != nullptr) hook();
  }
  memGetMemoryManager()->Teardown();
  g_pMemoryManager = nullptr;
  g_bMemoryManagerUp = 0;
}

int memRegisterInterface(IInterfaceManager* registry) {
  // Owner tag 0 keeps this service out of every owner's unreferenced check.
  int r = registry ? registry->RegisterInterface("MEM", memGetMemoryManager(), 0) : 0;
  dbgTrace("Memory Manager interface registered...");
  return r;
}

int memUnregisterInterface(IInterfaceManager* registry) {
  int r = registry ? registry->UnregisterInterface("MEM") : 0;
  dbgTrace("Memory Manager interface unregistered...");
  return r;
}
