// The machine's physical memory and page size. Tests may set the physical
// memory figure so that code sizing itself by it can be exercised.
#pragma once
#include <cstdint>

uint64_t platPhysicalMemory();  // total bytes of physical memory
uint32_t platPageSize();        // bytes of one page
// Overrides the physical memory figure; 0 restores the real one.
void platSetPhysicalMemoryForTest(uint64_t bytes);
