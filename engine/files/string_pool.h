// StringPool: a fixed-capacity buffer of consecutive zero-terminated strings,
// appended to and walked string by string, cleared only as a whole. Strings
// handed out stay where they are until the pool is cleared or released.
#pragma once
#include <cstddef>

class StringPool {
 public:
  StringPool() = default;
  ~StringPool() { Release(); }
  StringPool(const StringPool&) = delete;
  StringPool& operator=(const StringPool&) = delete;

  // A zero-filled block of size + 1 bytes. 1 done, 0 when it cannot be had.
  int Allocate(size_t size);
  void Release();

  // Appends a copy of text (null counts as empty). Fails, changing nothing,
  // unless used + length + 1 < capacity; on success the cursor is on the copy.
  char* Append(const char* text);
  char* Append(const char* text, size_t length);

  char* Current() const { return cursor_; }
  // Moves the cursor past the current string's terminator.
  void Next();
  // The cursor is before the end.
  bool More() const { return cursor_ != nullptr && cursor_ < end_; }
  char* WritePosition() const { return end_; }
  size_t FreeSpace() const { return capacity_ - Used(); }
  size_t Used() const { return static_cast<size_t>(end_ - base_); }
  size_t Capacity() const { return capacity_; }
  char* Base() const { return base_; }
  // Advances the end by count bytes (bounded by the capacity).
  void Advance(size_t count);
  // Moves the end back to pos (within the used part), zero-filling what it
  // gives up; the cursor is kept within the pool.
  void Truncate(char* pos);
  // Places the cursor on the given string by walking from the base string by
  // string; fails for an empty string or one that is not a string start here.
  int Seek(const char* text);
  // Zero-fills the used part; end and cursor back to the base.
  void Clear();
  void SetCursor(char* pos) { cursor_ = pos; }

 private:
  char* base_ = nullptr;
  char* end_ = nullptr;
  char* cursor_ = nullptr;
  size_t capacity_ = 0;
};
