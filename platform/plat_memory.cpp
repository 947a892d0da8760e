/*
 * Reports physical memory as pages times page size from sysconf, unless a test has set a nonzero
 * override, and reports the page size with 4096 as the fallback.
 */
#include "platform/plat_memory.h"

#include <unistd.h>

#include <atomic>

namespace {
std::atomic<uint64_t> g_physicalOverride{0};
}

uint64_t platPhysicalMemory() {
  uint64_t forced = g_physicalOverride.load(std::memory_order_relaxed);
  if (forced != 0) return forced;
  long pages = ::sysconf(_SC_PHYS_PAGES);
  long page = ::sysconf(_SC_PAGESIZE);
  // A failing sysconf gives 0 rather than a wrapped product.
  if (pages <= 0 || page <= 0) return 0;
  return static_cast<uint64_t>(pages) * static_cast<uint64_t>(page);
}

uint32_t platPageSize() {
  long page = ::sysconf(_SC_PAGESIZE);
  return page > 0 ? static_cast<uint32_t>(page) : 4096u;
}

void platSetPhysicalMemoryForTest(uint64_t bytes) {
  g_physicalOverride.store(bytes, std::memory_order_relaxed);
}
