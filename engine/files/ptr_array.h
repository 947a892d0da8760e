// PtrArray: the engine's growable array of pointers with a cursor index, a
// count, a capacity and a fixed-size flag. Reserving sets an exact capacity
// below 65,535; a full array that is not fixed-size doubles its capacity,
// never to 65,535 or more. The array never owns the items.
#pragma once

class PtrArray {
 public:
  static constexpr int kLimit = 65535;

  PtrArray() = default;
  ~PtrArray();
  PtrArray(const PtrArray&) = delete;
  PtrArray& operator=(const PtrArray&) = delete;

  // A zero-filled array of exactly n entries (0 <= n < 65,535); the count
  // becomes 0. 1 done, 0 refused (the array is then left empty).
  int Reserve(int n);
  void SetFixedSize(bool fixed) { fixed_ = fixed; }
  bool IsFixedSize() const { return fixed_; }
  // Appends at the end; doubles a full growable array (an empty one starts
  // with room for 8). 1 done, 0 when it cannot take the item.
  int Append(void* item);
  // Forgets every entry and frees the array (items untouched); not fixed-size.
  void Clear();

  int Count() const { return count_; }
  int Capacity() const { return capacity_; }
  void* At(int index) const { return index >= 0 && index < count_ ? items_[index] : nullptr; }
  int Cursor() const { return cursor_; }
  void SetCursor(int index) { cursor_ = index >= 0 && index < count_ ? index : -1; }
  void* Current() const { return At(cursor_); }

 private:
  int Grow(int capacity);
  int cursor_ = -1;
  int count_ = 0;
  int capacity_ = 0;
  bool fixed_ = false;
  void** items_ = nullptr;
};
