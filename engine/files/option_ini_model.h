// The private representation of an OptionIniFile: sections and keys, and the
// list type that keeps them in file order with a cursor and a name index.
//
// Lookups follow the engine's cursor rule: the search starts at the cursor,
// runs to the end and wraps to the first item up to where it started; a hit
// leaves the cursor on the item, a miss sets it to none. Names within a list
// are unique (compared without case, an empty name never matches), so a hash
// index over the case-folded names finds exactly the item the linear rule
// would; the two items at the cursor are compared first, which is all that a
// run of lookups in file order ever needs.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/files/option_ini_file.h"

// Hash of a name with ASCII letters folded to lower case; names that compare
// equal without regard to case have equal hashes.
uint32_t iniHashName(const char* name);
bool iniNamesEqual(const char* a, const char* b);

// Open-addressing table from name hashes to item indices.
class IniNameIndex {
 public:
  bool Built() const { return !slots_.empty(); }
  void Clear() {
    slots_.clear();
    used_ = 0;
  }
  void Insert(uint32_t hash, int32_t index);
  template <typename Match>
  int32_t Find(uint32_t hash, Match match) const {
    if (slots_.empty()) return -1;
    size_t mask = slots_.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
      const Slot& s = slots_[i];
      if (s.index < 0) return -1;
      if (s.hash == hash && match(s.index)) return s.index;
    }
  }

 private:
  struct Slot {
    uint32_t hash;
    int32_t index;  // -1 empty
  };
  void Grow();
  std::vector<Slot> slots_;
  size_t used_ = 0;
};

template <typename T>
class IniNamedList {
 public:
  static constexpr int kIndexFrom = 8;  // lists up to this size are searched linearly

  int Count() const { return static_cast<int>(items_.size()); }
  T* At(int index) const { return index >= 0 && index < Count() ? items_[index] : nullptr; }
  int Cursor() const { return cursor_; }
  void SetCursor(int index) { cursor_ = index >= 0 && index < Count() ? index : -1; }
  T* Current() const { return At(cursor_); }
  bool Indexed() const { return index_.Built(); }
  void Clear() {
    items_.clear();
    index_.Clear();
    cursor_ = -1;
  }
  // Appends at the end; the cursor moves to the new item.
  void Append(T* item) {
    items_.push_back(item);
    cursor_ = Count() - 1;
    if (index_.Built() && item->name && *item->name) index_.Insert(item->hash, cursor_);
  }
  T* Find(const char* name) {
    int count = Count();
    if (count == 0 || !name || !*name) return nullptr;
    if (cursor_ < 0) cursor_ = 0;
    // The linear rule compares the cursor's item first, then the next one
    // (the first item after the last): all a run in file order needs.
    if (iniNamesEqual(items_[cursor_]->name, name)) return items_[cursor_];
    int next = cursor_ + 1 < count ? cursor_ + 1 : 0;
    if (next != cursor_ && iniNamesEqual(items_[next]->name, name)) {
      cursor_ = next;
      return items_[next];
    }
    int hit = -1;
    if (count > kIndexFrom) {
      if (!index_.Built()) {
        // Built on the first lookup that needs it, kept up to date after.
        for (int i = 0; i < count; ++i) {
          if (items_[i]->name && *items_[i]->name) index_.Insert(items_[i]->hash, i);
        }
      }
      hit = index_.Find(iniHashName(name), [&](int32_t i) { return iniNamesEqual(items_[i]->name, name); });
    } else {
      for (int n = 2; n < count && hit < 0; ++n) {
        int i = (cursor_ + n) % count;
        if (iniNamesEqual(items_[i]->name, name)) hit = i;
      }
    }
    cursor_ = hit;
    return hit < 0 ? nullptr : items_[hit];
  }

 private:
  std::vector<T*> items_;
  IniNameIndex index_;
  int cursor_ = -1;
};

// The names of the keys of the one section being read, for the duplicate
// check: emptied in constant time for each new section, so sections read
// from a file need no index of their own.
class IniReadKeySet {
 public:
  void Reset() {
    if (++generation_ == 0) {
      slots_.assign(slots_.size(), Slot{0, 0, 0});
      generation_ = 1;
    }
    used_ = 0;
  }
  // The index of the key with an equal name, or -1.
  template <typename Match>
  int32_t Find(uint32_t hash, Match match) const {
    if (slots_.empty()) return -1;
    size_t mask = slots_.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
      const Slot& s = slots_[i];
      if (s.generation != generation_) return -1;
      if (s.hash == hash && match(s.index)) return s.index;
    }
  }
  void Insert(uint32_t hash, int32_t index);

 private:
  struct Slot {
    uint32_t hash;
    int32_t index;
    uint32_t generation;  // a slot of another generation is empty
  };
  std::vector<Slot> slots_;
  size_t used_ = 0;
  uint32_t generation_ = 1;
};

struct OptionIniKey {
  char* name;
  char* text;  // null for an empty value
  int32_t integer;
  float flt;
  uint32_t hash;
  int16_t kind;  // IniValueKind
  // The number forms of a text are taken from it when first asked for: the
  // conversions skip leading blanks and stop at the first unusable character,
  // so taking them from the trimmed text gives what the raw text would.
  mutable uint8_t pending;

  static constexpr uint8_t kIntegerPending = 1;
  static constexpr uint8_t kFloatPending = 2;

  int32_t Integer();
  float Float();
};

struct OptionIniSection {
  char* name;
  uint32_t hash;
  IniNamedList<OptionIniKey> keys;
};

// Read-only views of a key for tests and tools.
IniValueKind iniKeyKind(const OptionIniKey* key);
const char* iniKeyText(const OptionIniKey* key);
int32_t iniKeyInteger(OptionIniKey* key);
float iniKeyFloat(OptionIniKey* key);
const char* iniKeyName(const OptionIniKey* key);
const char* iniSectionName(const OptionIniSection* section);
// A double as the 32-bit float it rounds to (infinity beyond the range).
float iniToFloat(double value);
