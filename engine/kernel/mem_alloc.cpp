// The allocation functions. Without a current Memory Manager they take
// zero-filled blocks from a process-wide fallback heap that records them and
// is destroyed at process exit; freeing does nothing then.
#include "engine/kernel/mem_alloc.h"

#include <cstdlib>
#include <mutex>

#include "engine/kernel/engine_globals.h"
#include "engine/kernel/memory_manager.h"
#include "platform/plat_heap.h"

namespace {
std::mutex g_fallbackMutex;
PlatHeap* g_fallback = nullptr;

void DestroyFallback() {
  std::lock_guard<std::mutex> lock(g_fallbackMutex);
  platHeapDestroy(g_fallback);
  g_fallback = nullptr;
}

void* FallbackAlloc(size_t size) {
  std::lock_guard<std::mutex> lock(g_fallbackMutex);
  if (!g_fallback) {
    g_fallback = platHeapCreate(0, 0, 0);
    if (!g_fallback) return nullptr;
    // Registered again if an allocation comes after the heap was destroyed
    // at exit, so that block is freed as well.
    std::atexit(DestroyFallback);
  }
  return platHeapAlloc(g_fallback, PLAT_HEAP_ZERO_MEMORY, size);
}

void* Allocate(size_t size) {
  if (MemoryManager* m = g_pMemoryManager) return m->Alloc(size, 0, 0, 0);
  return FallbackAlloc(size);
}

void Release(void* block) {
  if (MemoryManager* m = g_pMemoryManager) m->Free(block);
}
}  // namespace

void* memAllocate(size_t size) { return Allocate(size); }
void memRelease(void* block) { Release(block); }
void* engAlloc(size_t size) { return Allocate(size); }
void engFree(void* block) { Release(block); }

size_t memFallbackBlockCount() {
  std::lock_guard<std::mutex> lock(g_fallbackMutex);
  return platHeapBlockCount(g_fallback);
}
