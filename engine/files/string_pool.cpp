/*
 * Keeps zero-terminated strings end to end in one calloc block. Allocate sets the block up and
 * Append copies strings in at the end pointer. Next, Seek and SetCursor move a cursor over the
 * stored strings, while Truncate, Clear and Release give space back. Because freed space is
 * zero-filled, the byte at the end always reads as a terminator.
 */
#include "engine/files/string_pool.h"

#include <cstdlib>
#include <cstring>

int StringPool::Allocate(size_t size) {
  Release();
  // Without this test, the extra terminator byte would make size + 1 wrap to zero.
  if (size == static_cast<size_t>(-1)) return 0;
  base_ = static_cast<char*>(std::calloc(size + 1, 1));
  if (!base_) return 0;
  capacity_ = size + 1;
  end_ = cursor_ = base_;
  return 1;
}

void StringPool::Release() {
  std::free(base_);
  base_ = end_ = cursor_ = nullptr;
  capacity_ = 0;
}

char* StringPool::Append(const char* text) { return Append(text, text ? std::strlen(text) : 0); }

char* StringPool::Append(const char* text, size_t length) {
  if (!base_) return nullptr;
  // used + length + terminator must stay below the capacity
  if (length >= capacity_ || Used() + length + 1 >= capacity_) return nullptr;
  char* copy = end_;
  if (length > 0) std::memcpy(copy, text, length);
  copy[length] = '\0';
  end_ += length + 1;
  cursor_ = copy;
  return copy;
}

void StringPool::Next() {
  if (!More()) return;
  cursor_ += std::strlen(cursor_) + 1;
  if (cursor_ > end_) cursor_ = end_;
}

void StringPool::Advance(size_t count) {
  // Append and Advance keep Used() at or below capacity_, so room never underflows; a count of 0
  // leaves the end where it is.
  size_t room = capacity_ - Used();
  end_ += count < room ? count : room;
}

void StringPool::Truncate(char* pos) {
  if (!base_ || pos < base_ || pos > end_) return;
  std::memset(pos, 0, static_cast<size_t>(end_ - pos));
  end_ = pos;
  if (cursor_ > end_) cursor_ = end_;
}

int StringPool::Seek(const char* text) {
  if (!base_ || !text || !*text) return 0;
  // Strings are stepped over by their terminators, so only a pointer at a string start can match.
  // Passing beyond text means it points inside a string, and the walk stops early.
  for (char* p = base_; p < end_; p += std::strlen(p) + 1) {
    if (p == text) {
      cursor_ = p;
      return 1;
    }
    if (p > text) break;
  }
  return 0;
}

void StringPool::Clear() {
  if (!base_) return;
  std::memset(base_, 0, Used());
  end_ = cursor_ = base_;
}
