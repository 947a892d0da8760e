// The private representation of an OptionIniFile: sections and keys, and the
// list types that keep them in file order with a cursor.
//
// Storage: every section and key record of a model lies in the model's
// BlockArena and every name and text in its text pool (most of it the text
// of the file as read, cut into lines in place); closing the model releases
// both whole. A key is 20 bytes and never moves once made.
//
// Lookups follow the engine's cursor rule: the search starts at the cursor,
// runs to the end and wraps to the first item up to where it started; a hit
// leaves the cursor on the item, a miss sets it to none. Names within a list
// are unique (compared without case, an empty name never matches), so any
// search that finds the one equal name finds exactly the item the linear rule
// would: the two items at the cursor are compared first, which is all that a
// run of lookups in file order ever needs, then a hash of the case-folded
// names.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/files/block_arena.h"
#include "engine/files/option_ini_file.h"

// Hash of a name with ASCII letters folded to lower case; names that compare
// equal without regard to case have equal hashes.
uint32_t iniHashName(const char* name);
uint32_t iniHashName(const char* name, size_t length);
// False when the first bytes already tell two non-null names apart (they
// differ in more than the bit of an ASCII letter's case); a quick test before
// iniNamesEqual.
inline bool iniNamesMayBeEqual(const char* a, const char* b) { return ((a[0] ^ b[0]) & ~0x20) == 0; }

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

// A list of named items (pointers) with a cursor and, beyond a few items, a
// hash index: the model's sections.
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
    if (iniNamesMayBeEqual(items_[cursor_]->name, name) && iniNamesEqual(items_[cursor_]->name, name))
      return items_[cursor_];
    int next = cursor_ + 1 < count ? cursor_ + 1 : 0;
    if (next != cursor_ && iniNamesMayBeEqual(items_[next]->name, name) && iniNamesEqual(items_[next]->name, name)) {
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

// A key holds either a text or a number, never both, so the two share one
// field; and keys lie packed at 4-byte alignment (20 bytes each, the
// pointers read unaligned), since a document holds hundreds of thousands.
struct __attribute__((packed, aligned(4))) OptionIniKey {
  char* name;
  // The value, as `numbers` says: a key read or set as text holds its text
  // (null for an empty value) and takes its number forms from it (atol and
  // strtod) when asked; a key set as a number holds that number and derives
  // the other form from it.
  union {
    char* text;
    int32_t integer;
    float flt;
  } value;
  uint8_t kind;     // IniValueKind: the form the writer uses
  uint8_t numbers;  // one of the values below
  // Where the key was read, as the number of lines from its section's
  // header (a key read from a file is in its section's file, below the
  // header): 0 for a key the setters made; kFarLine when the distance does
  // not fit, the line then kept by the model.
  uint16_t linesAfterSection;

  static constexpr uint8_t kNumbersOfText = 0;  // atol and strtod of the text; 0 without text
  static constexpr uint8_t kNumbersInteger = 1;  // the integer; its float conversion
  static constexpr uint8_t kNumbersFloat = 2;   // the float; the integer truncated toward zero
  static constexpr uint8_t kNumbersZero = 3;    // the text (if any); both numbers 0
  static constexpr uint16_t kFarLine = 0xFFFF;

  bool HoldsNumber() const { return numbers == kNumbersInteger || numbers == kNumbersFloat; }
  // The text; null for an empty value and for a key that holds a number.
  char* Text() const { return HoldsNumber() ? nullptr : value.text; }
  int32_t Integer() const;
  float Float() const;
};
static_assert(sizeof(OptionIniKey) <= 20, "a key is at most 20 bytes");

// The keys of one section in order. Keys never move once made: they lie in
// runs of consecutive keys in the model's arena, and a run grows in place
// while nothing else was placed after it; otherwise another run begins,
// with room for half as many keys again as the section holds. A section read
// from a file is one run.
class IniKeyList {
 public:
  IniKeyList() = default;
  IniKeyList(const IniKeyList&) = delete;
  IniKeyList& operator=(const IniKeyList&) = delete;

  int Count() const { return count_; }
  OptionIniKey* At(int index) const {
    if (index < 0 || index >= count_) return nullptr;
    if (index < first_.count) return first_.keys + index;
    return AtBeyondFirst(index);
  }
  int Cursor() const { return cursor_; }
  void SetCursor(int index) { cursor_ = index >= 0 && index < count_ ? index : -1; }
  // A copy of `key` at the end; the cursor moves to it. Null when no memory.
  OptionIniKey* Append(BlockArena& arena, const OptionIniKey& key);
  // Calls f(index, key) for every key in order until it returns true; the
  // index of that key, or -1.
  template <typename F>
  int FindIf(F f) const {
    int index = 0;
    for (const Run* run = &first_; run != nullptr; run = run->next) {
      for (int i = 0; i < run->count; ++i, ++index) {
        if (f(run->keys + i)) return index;
      }
    }
    return -1;
  }

 private:
  struct Run {
    OptionIniKey* keys;
    int32_t count;
    int32_t capacity;
    Run* next;
  };
  OptionIniKey* AtBeyondFirst(int index) const;
  Run first_ = {nullptr, 0, 0, nullptr};
  int32_t count_ = 0;
  int32_t cursor_ = -1;
};

struct OptionIniSection {
  char* name;
  uint32_t hash;
  // Where its header was read, as for a key.
  uint32_t line = 0;
  uint16_t file = 0;
  IniKeyList keys;
  // The hashes of the key names of a section of many keys, once a lookup
  // needed them; kept up to date as keys are added. Owned by the model.
  IniNameIndex* index = nullptr;
};

// The names of the keys of one section, for the duplicate check of a section
// that is being filled (by the reader, by the setters) and for lookups that
// the two keys at the cursor do not answer. It belongs to one section at a
// time and is emptied in constant time when it moves to another.
class IniKeySet {
 public:
  const IniKeyList* Owner() const { return owner_; }
  // Takes over `keys` with the names they hold.
  void Bind(const IniKeyList* keys);
  void Unbind() { owner_ = nullptr; }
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
  void Reset();
  const IniKeyList* owner_ = nullptr;
  std::vector<Slot> slots_;
  size_t used_ = 0;
  uint32_t generation_ = 1;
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
