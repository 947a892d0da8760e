// The engine allocation functions. With a current Memory Manager they take
// zero-filled blocks from its private heap; without one they fall back to the
// C runtime (blocks recorded and freed at process exit), and freeing does
// nothing.
#pragma once
#include <cstddef>

void* memAllocate(size_t size);
void memRelease(void* block);
void* engAlloc(size_t size);
void engFree(void* block);
