/*
 * Keeps a calloc'd block of item pointers. Reserve clears the array and sets an exact capacity.
 * Append grows a growable array by doubling through Grow, which copies the filled entries into a
 * fresh zero-filled block. Clear frees only the block, never the items.
 */
#include "engine/files/ptr_array.h"

#include <cstdlib>
#include <cstring>

PtrArray::~PtrArray() { Clear(); }

void PtrArray::Clear() {
  std::free(items_);
  items_ = nullptr;
  count_ = 0;
  capacity_ = 0;
  cursor_ = -1;
  fixed_ = false;
}

int PtrArray::Reserve(int n) {
  Clear();
  if (n < 0 || n >= kLimit) return 0;
  if (n > 0) {
    items_ = static_cast<void**>(std::calloc(static_cast<size_t>(n), sizeof(void*)));
    if (!items_) return 0;
  }
  capacity_ = n;
  return 1;
}

int PtrArray::Grow(int capacity) {
  void** bigger = static_cast<void**>(std::calloc(static_cast<size_t>(capacity), sizeof(void*)));
  if (!bigger) return 0;
  if (count_ > 0) std::memcpy(bigger, items_, static_cast<size_t>(count_) * sizeof(void*));
  std::free(items_);
  items_ = bigger;
  capacity_ = capacity;
  return 1;
}

int PtrArray::Append(void* item) {
  if (count_ >= capacity_) {
    if (fixed_) return 0;
    // From 8 the capacity runs 16, 32 and so on up to 32768. The next doubling, 65536, reaches
    // kLimit, so a growable array refuses a 32769th item.
    int doubled = capacity_ == 0 ? 8 : capacity_ * 2;
    if (doubled >= kLimit || !Grow(doubled)) return 0;
  }
  items_[count_++] = item;
  return 1;
}
