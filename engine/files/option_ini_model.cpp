// Names, indexes and key lists of the INI model: the case-folded name hash,
// the index of a section's keys, the key runs, and a key's number forms.
#include "engine/files/option_ini_model.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/files/option_ini_impl.h"
#include "engine/kernel/num_convert.h"

using namespace ini_detail;

// ---- names, index and keys ----

uint32_t iniHashName(const char* name) { return iniHashName(name, std::strlen(name)); }

uint32_t iniHashName(const char* name, size_t length) {
  // Eight bytes at a time, each with the bit that tells an ASCII capital
  // from its small letter set: names that differ only in the case of ASCII
  // letters (all that the comparison folds) hash alike.
  constexpr uint64_t kCaseBits = 0x2020202020202020ull;
  uint64_t h = 0x9E3779B97F4A7C15ull ^ length;
  size_t i = 0;
  for (; i + 8 <= length; i += 8) {
    uint64_t word;
    std::memcpy(&word, name + i, 8);
    h = (h ^ (word | kCaseBits)) * 0xFF51AFD7ED558CCDull;
    h ^= h >> 29;
  }
  if (i < length) {
    uint64_t word = 0;
    std::memcpy(&word, name + i, length - i);
    h = (h ^ (word | kCaseBits)) * 0xFF51AFD7ED558CCDull;
  }
  h ^= h >> 32;
  h *= 0xC4CEB9FE1A85EC53ull;
  return static_cast<uint32_t>(h >> 32);
}

bool iniNamesEqual(const char* a, const char* b) {
  if (!a || !b || !*a || !*b) return false;
  // Identical bytes are equal names under any comparison; most lookups are so.
  if (std::strcmp(a, b) == 0) return true;
  // Single-byte characters compare with ASCII letters folded. Only a byte of
  // 0x80 or more can start a double-byte character, whose bytes must not be
  // folded: from the first such byte the comparison of the active code page
  // decides.
  const unsigned char* pa = reinterpret_cast<const unsigned char*>(a);
  const unsigned char* pb = reinterpret_cast<const unsigned char*>(b);
  for (;; ++pa, ++pb) {
    unsigned char ca = FoldByte(*pa);
    if (ca != FoldByte(*pb)) return false;
    if (ca == 0) return true;
    if (ca >= 0x80) return platCompareNoCase(a, b) == 0;
  }
}

void IniNameIndex::Insert(uint32_t hash, int32_t index) {
  if ((used_ + 1) * 2 > slots_.size()) Grow();
  size_t mask = slots_.size() - 1;
  size_t i = hash & mask;
  while (slots_[i].index >= 0) i = (i + 1) & mask;
  slots_[i] = Slot{hash, index};
  ++used_;
}

void IniNameIndex::Grow() {
  std::vector<Slot> old;
  old.swap(slots_);
  slots_.assign(old.empty() ? 32 : old.size() * 2, Slot{0, -1});
  size_t mask = slots_.size() - 1;
  for (const Slot& s : old) {
    if (s.index < 0) continue;
    size_t i = s.hash & mask;
    while (slots_[i].index >= 0) i = (i + 1) & mask;
    slots_[i] = s;
  }
}

void IniKeySet::Reset() {
  if (++generation_ == 0) {
    slots_.assign(slots_.size(), Slot{0, 0, 0});
    generation_ = 1;
  }
  used_ = 0;
}

void IniKeySet::Bind(const IniKeyList* keys) {
  Reset();
  owner_ = keys;
  if (keys == nullptr) return;
  int32_t index = 0;
  keys->FindIf([&](const OptionIniKey* key) {
    if (key->name && *key->name) Insert(iniHashName(key->name), index);
    ++index;
    return false;
  });
}

void IniKeySet::Insert(uint32_t hash, int32_t index) {
  if ((used_ + 1) * 2 > slots_.size()) {
    std::vector<Slot> old;
    old.swap(slots_);
    slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{0, 0, 0});
    size_t mask = slots_.size() - 1;
    for (const Slot& s : old) {
      if (s.generation != generation_) continue;
      size_t i = s.hash & mask;
      while (slots_[i].generation == generation_) i = (i + 1) & mask;
      slots_[i] = s;
    }
  }
  size_t mask = slots_.size() - 1;
  size_t i = hash & mask;
  while (slots_[i].generation == generation_) i = (i + 1) & mask;
  slots_[i] = Slot{hash, index, generation_};
  ++used_;
}

OptionIniKey* IniKeyList::AtBeyondFirst(int index) const {
  index -= first_.count;
  for (const Run* run = first_.next; run != nullptr; run = run->next) {
    if (index < run->count) return run->keys + index;
    index -= run->count;
  }
  return nullptr;
}

OptionIniKey* IniKeyList::Append(BlockArena& arena, const OptionIniKey& key) {
  Run* run = &first_;
  while (run->next != nullptr) run = run->next;
  if (run->count == run->capacity) {
    const size_t bytes = static_cast<size_t>(run->capacity) * sizeof(OptionIniKey);
    if (run->keys != nullptr && arena.Extend(run->keys, bytes, bytes + sizeof(OptionIniKey))) {
      ++run->capacity;
    } else if (run->keys == nullptr) {
      run->keys = static_cast<OptionIniKey*>(arena.Allocate(sizeof(OptionIniKey)));
      if (run->keys == nullptr) return nullptr;
      run->capacity = 1;
    } else {
      const int32_t room = count_ / 2 > 4 ? count_ / 2 : 4;
      Run* next = static_cast<Run*>(arena.Allocate(sizeof(Run)));
      OptionIniKey* keys =
          next ? static_cast<OptionIniKey*>(arena.Allocate(static_cast<size_t>(room) * sizeof(OptionIniKey))) : nullptr;
      if (keys == nullptr) return nullptr;
      *next = Run{keys, 0, room, nullptr};
      run->next = next;
      run = next;
    }
  }
  OptionIniKey* slot = run->keys + run->count++;
  *slot = key;
  cursor_ = count_++;
  return slot;
}

float iniToFloat(double value) {
  // Rounded to nearest as the hardware does; beyond the largest float the
  // result is an infinity (the conversion itself would be undefined there).
  constexpr double kOverflow = 0x1.ffffffp127 + 0x1p103;  // halfway to 2^128
  if (value >= kOverflow) return HUGE_VALF;
  if (value <= -kOverflow) return -HUGE_VALF;
  if (value > FLT_MAX) return FLT_MAX;
  if (value < -FLT_MAX) return -FLT_MAX;
  return static_cast<float>(value);
}

int32_t OptionIniKey::Integer() const {
  switch (numbers) {
    case kNumbersOfText: return value.text ? numAtol(value.text) : 0;
    case kNumbersInteger: return value.integer;
    case kNumbersFloat: return numTruncToInt32(value.flt);  // saturating; NaN gives 0
    default: return 0;
  }
}

float OptionIniKey::Float() const {
  switch (numbers) {
    case kNumbersOfText: return value.text ? iniToFloat(numStrtod(value.text)) : 0.0f;
    case kNumbersInteger: return static_cast<float>(value.integer);
    case kNumbersFloat: return value.flt;
    default: return 0.0f;
  }
}

IniValueKind iniKeyKind(const OptionIniKey* key) { return static_cast<IniValueKind>(key->kind); }
const char* iniKeyText(const OptionIniKey* key) { return key->Text(); }
int32_t iniKeyInteger(OptionIniKey* key) { return key->Integer(); }
float iniKeyFloat(OptionIniKey* key) { return key->Float(); }
const char* iniKeyName(const OptionIniKey* key) { return key->name; }
const char* iniSectionName(const OptionIniSection* section) { return section->name; }
