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
// The fallback heap is destroyed by the destructor of a static object that is
// constructed before every other one of normal priority, so it goes after
// them: a static list still holding fallback nodes is torn down first.
struct FallbackHeap {
  std::mutex mutex;
  PlatHeap* heap = nullptr;
  bool ended = false;
  ~FallbackHeap() { Destroy(); }
  void Destroy() {
    std::lock_guard<std::mutex> lock(mutex);
    platHeapDestroy(heap);
    heap = nullptr;
    ended = true;
  }
};
__attribute__((init_priority(101))) FallbackHeap g_fallback;

void DestroyLateFallback() { g_fallback.Destroy(); }

void* FallbackAlloc(size_t size) {
  std::lock_guard<std::mutex> lock(g_fallback.mutex);
  if (!g_fallback.heap) {
    g_fallback.heap = platHeapCreate(0, 0, 0);
    if (!g_fallback.heap) return nullptr;
    // A block taken while the process is already ending is freed as well.
    if (g_fallback.ended) std::atexit(DestroyLateFallback);
  }
  return platHeapAlloc(g_fallback.heap, PLAT_HEAP_ZERO_MEMORY, size);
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
  std::lock_guard<std::mutex> lock(g_fallback.mutex);
  return platHeapBlockCount(g_fallback.heap);
}
