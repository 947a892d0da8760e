// OptionIniFile: model, parser, lookups, typed getters and setters, writer.
#include "engine/files/option_ini_file.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <memory>
#include <string>
#include <vector>

#include "engine/files/file_manager.h"
#include "engine/files/option_ini_model.h"
#include "engine/files/pending_file.h"
#include "engine/files/string_pool.h"
#include "engine/files/text_check.h"
#include "engine/kernel/dbg_trace.h"
#include "engine/kernel/fmg_name.h"
#include "engine/kernel/num_convert.h"
#include "engine/kernel/str_util.h"
#include "platform/plat_file.h"
#include "platform/plat_mbcs.h"

namespace {

constexpr size_t kPoolRequest = 262144;  // a pool block holds at least 262,145 bytes
constexpr size_t kWorkBuffer = 260;      // the getters' and setters' text buffers
constexpr int kLinearKeys = 16;   // a section of no more keys is searched without hashes
constexpr int kIndexedKeys = 64;  // a section of more keys keeps an index of its own

inline unsigned char FoldByte(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }

inline bool IsBlank(char c) { return platIsBlank(static_cast<unsigned char>(c)); }

// Removes blanks at the end in place; returns the new length. Blanks are
// below every trail byte of a double-byte code page, so a byte-wise scan
// never splits a character.
size_t TrimRight(char* text, size_t length) {
  while (length > 0 && IsBlank(text[length - 1])) text[--length] = '\0';
  return length;
}

// Blanks removed at both ends of a text of `length` bytes; returns the first
// kept byte.
char* TrimBoth(char* text, size_t length) {
  char* end = text + length;
  while (text < end && IsBlank(*text)) ++text;
  TrimRight(text, static_cast<size_t>(end - text));
  return text;
}

char* TrimBoth(char* text) { return TrimBoth(text, std::strlen(text)); }

// The last character of a text, stepping over double-byte characters whole.
const char* LastChar(const char* text) {
  const char* last = nullptr;
  for (const char* p = text; *p; p = platCharNext(p)) last = p;
  return last;
}

const char* OrEmpty(const char* text) { return text ? text : ""; }

// Collects the layout in a buffer and hands it on in large pieces.
class LayoutWriter {
 public:
  using Sink = int (*)(void* ctx, const char* data, size_t count);
  LayoutWriter(Sink sink, void* ctx) : sink_(sink), ctx_(ctx) {}

  void Put(const char* data, size_t count) {
    if (used_ + count > sizeof buffer_) {
      Flush();
      if (count > sizeof buffer_) {
        ok_ = sink_(ctx_, data, count) && ok_;
        return;
      }
    }
    std::memcpy(buffer_ + used_, data, count);
    used_ += count;
  }
  void Put(const char* text) { Put(text, std::strlen(text)); }
  void Flush() {
    if (used_ > 0) ok_ = sink_(ctx_, buffer_, used_) && ok_;
    used_ = 0;
  }
  bool Ok() const { return ok_; }

 private:
  Sink sink_;
  void* ctx_;
  char buffer_[1 << 16];
  size_t used_ = 0;
  bool ok_ = true;
};

enum class NameMessage { kText, kNumber };

}  // namespace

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
    case kNumbersOfText: return text ? numAtol(text) : 0;
    case kNumbersInteger: return number.integer;
    case kNumbersFloat: return numTruncToInt32(number.flt);  // saturating; NaN gives 0
    default: return 0;
  }
}

float OptionIniKey::Float() const {
  switch (numbers) {
    case kNumbersOfText: return text ? iniToFloat(numStrtod(text)) : 0.0f;
    case kNumbersInteger: return static_cast<float>(number.integer);
    case kNumbersFloat: return number.flt;
    default: return 0.0f;
  }
}

IniValueKind iniKeyKind(const OptionIniKey* key) { return static_cast<IniValueKind>(key->kind); }
const char* iniKeyText(const OptionIniKey* key) { return key->text; }
int32_t iniKeyInteger(OptionIniKey* key) { return key->Integer(); }
float iniKeyFloat(OptionIniKey* key) { return key->Float(); }
const char* iniKeyName(const OptionIniKey* key) { return key->name; }
const char* iniSectionName(const OptionIniSection* section) { return section->name; }

// ---- the model ----

struct OptionIniFile::Impl {
  // A name's hash, once it was needed.
  struct NameHash {
    uint32_t value = 0;
    bool known = false;
    uint32_t Of(const char* name) {
      if (!known) value = iniHashName(name), known = true;
      return value;
    }
  };

  char fileName[PLAT_MAX_PATH] = {};
  IniNamedList<OptionIniSection> sections;
  // The text pool: blocks chained as they fill; a block never moves, so
  // every string handed out stays valid until the model is cleared.
  std::vector<std::unique_ptr<StringPool>> pools;
  int addMissing = 0;
  char trueText[5] = "TRUE";
  char falseText[6] = "FALSE";
  // Every section and key record; released whole with the model.
  BlockArena arena;
  // The key names of the section being filled or searched.
  IniKeySet keySet;
  // The indexes of the sections of many keys.
  std::vector<std::unique_ptr<IniNameIndex>> keyIndexes;
  // The key names the setters stored, each once: keys of one name share it.
  std::vector<char*> keyNames;  // open addressing by iniHashName, null empty
  size_t keyNameCount = 0;

  // The pool copy of a key name with blanks removed at both ends; null when
  // it cannot be stored. `hash` is the hash of `name` as given, where known.
  char* KeyNameCopy(const char* name, NameHash* hash);
  // Files being read in the current chain of includes.
  std::vector<FileIdentity> readChain;
  int readDepth = 0;
  // The read of a document in progress: its budget, what it spent, what it met.
  IniReadBudget budget;
  int includesFollowed = 0;
  uint64_t textRead = 0;
  IniReadReport report;

  StringPool* AddPool(size_t request) {
    auto pool = std::make_unique<StringPool>();
    if (!pool->Allocate(request < kPoolRequest ? kPoolRequest : request)) return nullptr;
    pools.push_back(std::move(pool));
    return pools.back().get();
  }
  StringPool* Pool() { return pools.empty() ? AddPool(kPoolRequest) : pools.back().get(); }

  char* AppendString(const char* text) {
    text = OrEmpty(text);
    return AppendString(text, std::strlen(text));
  }
  char* AppendString(const char* text, size_t length) {
    StringPool* pool = Pool();
    char* copy = pool ? pool->Append(text, length) : nullptr;
    if (!copy) {
      pool = AddPool(length + 1);
      copy = pool ? pool->Append(text, length) : nullptr;
    }
    return copy;
  }

  void ClearModel() {
    sections.Clear();
    keySet.Unbind();
    keyIndexes.clear();
    keyNames.clear();
    keyNameCount = 0;
    arena.Release();
    if (!pools.empty()) {
      pools.resize(1);
      pools[0]->Clear();
    }
  }

  // A new section on `name` (a string of the pool), not yet in the list;
  // null when no memory.
  OptionIniSection* NewSection(char* name) {
    void* place = arena.Allocate(sizeof(OptionIniSection));
    if (!place) return nullptr;
    auto* s = new (place) OptionIniSection();
    s->name = name;
    s->hash = iniHashName(name);
    return s;
  }

  static OptionIniKey NewKey(char* name) {
    OptionIniKey k;
    k.name = name;
    k.text = nullptr;
    k.number.integer = 0;
    k.kind = INI_KIND_TEXT;
    k.numbers = OptionIniKey::kNumbersOfText;
    return k;
  }

  // `likelyNew`: the name is expected not to be there (a key being added).
  OptionIniKey* FindKey(OptionIniSection* section, const char* name, NameHash* hash = nullptr, bool likelyNew = false);
  // Adds a copy of `key` at the end of the section unless the section holds
  // a key of that name. Null when no memory; `duplicate` tells which.
  OptionIniKey* AddKey(OptionIniSection* section, const OptionIniKey& key, bool* duplicate);
  // A copy of `key` at the end of the section, which holds no key of its
  // name; `hash` is the hash of that name where known. Null when no memory.
  OptionIniKey* AppendKey(OptionIniSection* section, const OptionIniKey& key, NameHash* hash);
  // iniAddKey: the section found or created at the end of the list first.
  int AddKeyToSection(const char* sectionName, const OptionIniKey& key);

  OptionIniKey* Lookup(const char* section, const char* key) {
    OptionIniSection* s = sections.Find(section);
    return s ? FindKey(s, key) : nullptr;
  }

  int ReadFile(const char* fileName);
  int ReadOne(const char* fileName, const char* includer);
  int OpenInclude(FileManager* fm, const char* name, const char* includer);
  void Stop(IniReadStop why, const char* name);
  void ParseKeyLine(OptionIniSection* section, char* line, size_t length, const char* fileName);
  int StoreValue(const char* section, const char* key, NameMessage message, void (*assign)(OptionIniKey*, void*),
                 void* value, bool trimText);
  void WriteLayout(LayoutWriter& out);
};

namespace {

// Sets a key to a text whose number forms are those of the text.
void SetTextValue(OptionIniKey* key, char* text) {
  key->kind = INI_KIND_TEXT;
  key->text = text;
  key->number.integer = 0;
  key->numbers = OptionIniKey::kNumbersOfText;
}

// Sets a key to a text whose number forms are both 0.
void SetTextWithoutNumbers(OptionIniKey* key, char* text) {
  key->kind = INI_KIND_TEXT;
  key->text = text;
  key->number.integer = 0;
  key->numbers = OptionIniKey::kNumbersZero;
}

}  // namespace

OptionIniFile::OptionIniFile() = default;

OptionIniFile::~OptionIniFile() { iniClose(); }

void OptionIniFile::iniOpen(const char* fileName, int addMissing, int noLoad) {
  iniClose();
  impl_ = new Impl();
  impl_->budget = budget_;
  if (!fmgCheckFilename(nullptr, fileName, "INI", impl_->fileName, sizeof impl_->fileName)) {
    // Never a cut name: it would read (and later write) another file.
    if (fileName && *fileName) dbgTrace("File name %s is too long!", fileName);
    impl_->fileName[0] = '\0';
  }
  impl_->AddPool(kPoolRequest);
  if (!noLoad && impl_->fileName[0]) impl_->ReadFile(impl_->fileName);
  impl_->addMissing = addMissing;
}

void OptionIniFile::iniClose() {
  delete impl_;
  impl_ = nullptr;
}

int OptionIniFile::iniReload() {
  if (!impl_) return 0;
  impl_->ClearModel();
  if (!impl_->fileName[0]) return 0;
  return impl_->ReadFile(impl_->fileName);
}

void OptionIniFile::iniClear() {
  if (impl_) impl_->ClearModel();
}

int OptionIniFile::iniReadFile(const char* fileName) { return impl_ ? impl_->ReadFile(fileName) : 0; }

const IniReadReport& OptionIniFile::ReadReport() const {
  static const IniReadReport none;
  return impl_ ? impl_->report : none;
}

void OptionIniFile::SetReadBudget(const IniReadBudget& budget) {
  budget_ = budget;
  if (impl_) impl_->budget = budget;
}

// One read of a document: the top file and its includes share one budget and
// one report, and each folder is scanned at most once for names that only
// match without regard to case.
int OptionIniFile::Impl::ReadFile(const char* name) {
  PlatNameCacheScope names;
  report = IniReadReport();
  includesFollowed = 0;
  textRead = 0;
  const int done = ReadOne(name, nullptr);
  return report.stop == INI_READ_COMPLETE ? done : 0;
}

void OptionIniFile::Impl::Stop(IniReadStop why, const char* name) {
  if (report.stop != INI_READ_COMPLETE) return;
  report.stop = why;
  if (why == INI_READ_TOO_MANY_INCLUDES) {
    dbgTrace("Stopped reading at #include %s: more than %d includes!", name, budget.directives);
  } else {
    dbgTrace("Stopped reading %s: more than %llu bytes of text!", name,
             static_cast<unsigned long long>(budget.textBytes));
  }
}

// Opens an included file: a regular file only, and not deeper than the
// budget allows. What is not read is noted for the user.
int OptionIniFile::Impl::OpenInclude(FileManager* fm, const char* name, const char* includer) {
  IniIncludeNote note{name, includer, IniIncludeNote::kNotFound};
  if (readDepth >= budget.depth) {
    dbgTrace("Refusing #include %s: includes nested deeper than %d!", name, budget.depth);
    note.reason = IniIncludeNote::kTooDeep;
    report.includes.push_back(std::move(note));
    return -1;
  }
  int notRegular = 0;
  const int id = fm->OpenRegular(name, &notRegular);
  if (id == -1) {
    note.reason = notRegular ? IniIncludeNote::kNotRegular : IniIncludeNote::kNotFound;
    report.includes.push_back(std::move(note));
  }
  return id;
}

// Reads one file and, after it, the files it includes. The file is read
// whole into one pool block; its lines are cut in place and every name and
// value points into that block. `includer` is null for the top file.
int OptionIniFile::Impl::ReadOne(const char* name, const char* includer) {
  FileManager* fm = g_pFileManager;
  if (!fm || !name || !*name || report.stop != INI_READ_COMPLETE) return 0;
  const int id = includer ? OpenInclude(fm, name, includer) : fm->Open(name, 0);
  if (id == -1) return 0;

  // A file that is already being read in this chain of includes is refused,
  // whatever name reached it; a deep chain is refused as well.
  FileIdentity identity;
  bool known = fm->GetFileIdentity(id, &identity) != 0;
  if (known) {
    for (const FileIdentity& reading : readChain) {
      if (reading == identity) {
        dbgTrace("Refusing #include %s: the file is already being read!", name);
        fm->Close(id);
        return 0;
      }
    }
  }
  if (includer && ++includesFollowed > budget.directives) {
    Stop(INI_READ_TOO_MANY_INCLUDES, name);
    fm->Close(id);
    return 0;
  }

  // Room for the whole file, one byte more (so that the end of the file is
  // seen without growing) and its terminating zero, in one block; never more
  // text than the budget has left (a file without a size, such as a pipe, is
  // read up to one byte beyond it).
  const uint64_t left = budget.textBytes > textRead ? budget.textBytes - textRead : 0;
  long size = fm->Seek(id, 0, 2);
  if (fm->Seek(id, 0, 0) != 0) size = -1;
  if (size < 0) size = 0;
  if (static_cast<uint64_t>(size) > left) {
    Stop(INI_READ_TOO_MUCH_TEXT, name);
    fm->Close(id);
    return 0;
  }
  StringPool* pool = Pool();
  if (!pool || pool->FreeSpace() < static_cast<size_t>(size) + 2) pool = AddPool(static_cast<size_t>(size) + 1);
  if (!pool) {
    fm->Close(id);
    return 0;
  }
  char* start = pool->WritePosition();
  size_t got = 0;
  for (;;) {
    if (got > left) {
      std::memset(start, 0, got);
      pool->Truncate(start);
      Stop(INI_READ_TOO_MUCH_TEXT, name);
      fm->Close(id);
      return 0;
    }
    size_t room = pool->FreeSpace() - 1 - got;
    if (room > left + 1 - got) room = static_cast<size_t>(left + 1 - got);
    if (room == 0) {
      // The file is longer than it said: move the part read so far (nothing
      // points into it yet) to a block twice as large.
      uint64_t want = 2 * (static_cast<uint64_t>(got) + 1);
      if (want > left + 2) want = left + 2;
      StringPool* bigger = AddPool(static_cast<size_t>(want));
      if (!bigger) {
        pool->Truncate(start);
        fm->Close(id);
        return 0;
      }
      std::memcpy(bigger->WritePosition(), start, got);
      pool->Truncate(start);
      pool = bigger;
      start = pool->WritePosition();
      continue;
    }
    long n = fm->Read(id, start + got, room);
    if (n < 0) {
      // A read error leaves the model as it was.
      std::memset(start, 0, got);
      fm->Close(id);
      return 0;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  if (got == 0) {
    fm->Close(id);
    return 0;
  }
  textRead += got;
  if (!includer) report.topFile = CheckText(start, got);
  pool->Advance(got + 1);
  char* end = start + got;

  char* p = start;
  if (got >= 3 && std::memcmp(p, "\xEF\xBB\xBF", 3) == 0) p += 3;  // UTF-8 byte-order mark

  if (known) readChain.push_back(identity);
  ++readDepth;
  std::vector<char*> includes;
  OptionIniSection* current = nullptr;  // the section whose key run is being read
  while (p < end) {
    // A line runs to the first CR, LF or zero byte, which becomes its end
    // (neither can be the second byte of a double-byte character); the text
    // is cut into lines as it is read, in one pass.
    char* line = p;
    char* cut = p + std::strcspn(p, "\r\n");  // at the end of the text: its terminating zero
    *cut = '\0';
    p = cut + 1;
    size_t length = static_cast<size_t>(cut - line);
    if (length == 0) continue;
    if (current) {
      if (line[0] != '[' && line[0] != '#') {
        ParseKeyLine(current, line, length, name);
        continue;
      }
      current = nullptr;
    }
    length = TrimRight(line, length);
    if (line[0] == '[') {
      char* sectionName = line + 1;
      const char* last = LastChar(sectionName);
      if (last && *last == ']' && last[1] == '\0') *const_cast<char*>(last) = '\0';
      if (sections.Count() > 0 && *sectionName && sections.Find(sectionName)) {
        dbgTrace("Deleting duplicate section %s from %s...", sectionName, name);
        continue;
      }
      current = NewSection(sectionName);
      if (!current) {
        dbgTrace("Unable to append section %s to the list, file %s!", sectionName, name);
        continue;
      }
      sections.Append(current);
      keySet.Bind(&current->keys);
    } else if (line[0] == '#') {
      char* space = std::strchr(line, ' ');
      if (!space) continue;
      *space = '\0';
      bool include = platCompareNoCase(line + 1, "include") == 0;
      *space = ' ';
      if (!include) continue;
      char* argument = space + 1;
      char* file;
      if (argument[0] == '"') {
        file = argument + 1;
        char* quote = std::strchr(file, '"');
        if (quote) *quote = '\0';
      } else {
        file = argument;
        char* blank = std::strchr(file, ' ');
        if (blank) *blank = '\0';
      }
      includes.push_back(file);
    }
  }
  fm->Close(id);

  // Includes in the order of their directives, each with its own includes
  // read when it is done (depth first); their results do not matter.
  for (char* include : includes) {
    if (report.stop != INI_READ_COMPLETE) break;
    ReadOne(include, name);
  }
  if (known) readChain.pop_back();
  --readDepth;
  return 1;
}

void OptionIniFile::Impl::ParseKeyLine(OptionIniSection* section, char* line, size_t length, const char* fileName) {
  if (line[0] == ';') return;
  char* equals = static_cast<char*>(std::memchr(line, '=', length));
  if (!equals) return;
  *equals = '\0';
  OptionIniKey key = NewKey(TrimBoth(line, static_cast<size_t>(equals - line)));
  char* value = equals + 1;
  const size_t valueLength = length - static_cast<size_t>(value - line);
  if (valueLength > 0) key.text = TrimBoth(value, valueLength);
  bool duplicate = false;
  // A key that cannot be stored is dropped; reading goes on.
  AddKey(section, key, &duplicate);
  if (duplicate) dbgTrace("Deleting duplicate key %s from %s...", key.name, fileName);
}

char* OptionIniFile::Impl::KeyNameCopy(const char* name, NameHash* hash) {
  const char* begin = OrEmpty(name);
  while (IsBlank(*begin)) ++begin;
  const size_t whole = std::strlen(begin);
  size_t length = whole;
  while (length > 0 && IsBlank(begin[length - 1])) --length;
  const bool asGiven = begin == OrEmpty(name) && length == whole;
  if ((keyNameCount + 1) * 2 > keyNames.size()) {
    std::vector<char*> old(keyNames.empty() ? 64 : keyNames.size() * 2, nullptr);
    old.swap(keyNames);
    for (char* held : old) {
      if (!held) continue;
      size_t i = iniHashName(held) & (keyNames.size() - 1);
      while (keyNames[i]) i = (i + 1) & (keyNames.size() - 1);
      keyNames[i] = held;
    }
  }
  const size_t mask = keyNames.size() - 1;
  size_t i = (asGiven && hash->known ? hash->value : iniHashName(begin, length)) & mask;
  for (; keyNames[i]; i = (i + 1) & mask) {
    if (std::strncmp(keyNames[i], begin, length) == 0 && keyNames[i][length] == '\0') return keyNames[i];
  }
  char* copy = AppendString(begin, length);
  if (copy) {
    keyNames[i] = copy;
    ++keyNameCount;
  }
  return copy;
}

// ---- lookups ----

OptionIniKey* OptionIniFile::Impl::FindKey(OptionIniSection* section, const char* name, NameHash* hash,
                                          bool likelyNew) {
  IniKeyList& keys = section->keys;
  const int count = keys.Count();
  if (count == 0 || !name || !*name) return nullptr;
  auto found = [&](int hit) {
    keys.SetCursor(hit);
    return hit < 0 ? nullptr : keys.At(hit);
  };
  // The two keys at the cursor first (all a run of lookups in file order
  // needs), unless the name is most likely new to a section whose names are
  // hashed.
  const bool hashed = section->index != nullptr || keySet.Owner() == &keys;
  if (!(likelyNew && hashed)) {
    const int cursor = keys.Cursor() < 0 ? 0 : keys.Cursor();
    OptionIniKey* key = keys.At(cursor);
    if (iniNamesMayBeEqual(key->name, name) && iniNamesEqual(key->name, name)) return found(cursor);
    const int next = cursor + 1 < count ? cursor + 1 : 0;
    key = keys.At(next);
    if (next != cursor && iniNamesMayBeEqual(key->name, name) && iniNamesEqual(key->name, name)) return found(next);
  }
  // Then one probe where the section's names are hashed, else every key.
  auto match = [&](int32_t i) { return iniNamesEqual(keys.At(i)->name, name); };
  NameHash own;
  if (hash == nullptr) hash = &own;
  if (section->index == nullptr && count > kIndexedKeys) {
    auto index = std::make_unique<IniNameIndex>();
    keys.FindIf([&, i = 0](const OptionIniKey* k) mutable {
      if (*k->name) index->Insert(iniHashName(k->name), i);
      ++i;
      return false;
    });
    section->index = index.get();
    keyIndexes.push_back(std::move(index));
  }
  if (section->index != nullptr) return found(section->index->Find(hash->Of(name), match));
  if (keySet.Owner() != &keys && count > kLinearKeys) keySet.Bind(&keys);
  if (keySet.Owner() == &keys) return found(keySet.Find(hash->Of(name), match));
  return found(
      keys.FindIf([&](const OptionIniKey* k) { return iniNamesMayBeEqual(k->name, name) && iniNamesEqual(k->name, name); }));
}

OptionIniKey* OptionIniFile::Impl::AddKey(OptionIniSection* section, const OptionIniKey& key, bool* duplicate) {
  *duplicate = false;
  NameHash hash;
  if (section->keys.Count() > 0 && *key.name) {
    if (OptionIniKey* held = FindKey(section, key.name, &hash, true)) {
      *duplicate = true;
      return held;
    }
  }
  return AppendKey(section, key, &hash);
}

OptionIniKey* OptionIniFile::Impl::AppendKey(OptionIniSection* section, const OptionIniKey& key, NameHash* hash) {
  IniKeyList& keys = section->keys;
  OptionIniKey* made = keys.Append(arena, key);
  if (made && *key.name) {
    if (keySet.Owner() == &keys) keySet.Insert(hash->Of(key.name), keys.Count() - 1);
    if (section->index) section->index->Insert(hash->Of(key.name), keys.Count() - 1);
  }
  return made;
}

int OptionIniFile::Impl::AddKeyToSection(const char* sectionName, const OptionIniKey& key) {
  OptionIniSection* section = sections.Find(sectionName);
  if (!section) {
    char* copy = AppendString(sectionName);
    if (!copy) {
      dbgTrace("Unable to append string %s to the buffer!", OrEmpty(sectionName));
      return 0;
    }
    section = NewSection(copy);
    if (!section) {
      dbgTrace("Unable to append section %s to the list!", OrEmpty(sectionName));
      return 0;
    }
    sections.Append(section);
    keySet.Bind(&section->keys);
  }
  bool duplicate = false;
  return AddKey(section, key, &duplicate) ? 1 : 0;
}

OptionIniSection* OptionIniFile::iniFindSection(const char* name) {
  return impl_ ? impl_->sections.Find(name) : nullptr;
}

OptionIniKey* OptionIniFile::iniFindKey(OptionIniSection* section, const char* name) {
  return section && impl_ ? impl_->FindKey(section, name) : nullptr;
}

int OptionIniFile::iniAddKey(const char* sectionName, OptionIniKey* key) {
  if (!key || !impl_) return 0;
  return impl_->AddKeyToSection(sectionName, *key);
}

int OptionIniFile::iniCountSections(const char* format) {
  if (!impl_ || !format) return 0;
  int last = 0;
  char name[kWorkBuffer];
  for (int i = 1; i < INT32_MAX; ++i) {
    std::snprintf(name, sizeof name, format, i);
    if (!impl_->sections.Find(name)) break;
    last = i;
  }
  return last;
}

const char* OptionIniFile::FileName() const { return impl_ ? impl_->fileName : ""; }

int OptionIniFile::SectionCount() const { return impl_ ? impl_->sections.Count() : 0; }

const char* OptionIniFile::SectionName(int index) const {
  OptionIniSection* s = impl_ ? impl_->sections.At(index) : nullptr;
  return s ? s->name : nullptr;
}

int OptionIniFile::KeyCount(int sectionIndex) const {
  OptionIniSection* s = impl_ ? impl_->sections.At(sectionIndex) : nullptr;
  return s ? s->keys.Count() : 0;
}

OptionIniKey* OptionIniFile::KeyAt(int sectionIndex, int keyIndex) const {
  OptionIniSection* s = impl_ ? impl_->sections.At(sectionIndex) : nullptr;
  return s ? s->keys.At(keyIndex) : nullptr;
}

// ---- typed setters ----

// Stores a key's value: an existing key takes it in place, a new key is made
// on a pool copy of its name and added at the end of its section.
int OptionIniFile::Impl::StoreValue(const char* section, const char* key, NameMessage message,
                                    void (*assign)(OptionIniKey*, void*), void* value, bool trimText) {
  OptionIniSection* s = sections.Find(section);
  NameHash hash;
  if (s) {
    if (OptionIniKey* found = FindKey(s, key, &hash, true)) {
      assign(found, value);
      return 1;
    }
  }
  char* copy = KeyNameCopy(key, &hash);
  if (!copy) {
    if (message == NameMessage::kText) {
      dbgTrace("Unable to append string key name %s to the buffer!", OrEmpty(key));
    } else {
      dbgTrace("Unable to append string %s to the buffer!", OrEmpty(key));
    }
    return 0;
  }
  OptionIniKey made = NewKey(copy);
  assign(&made, value);
  if (trimText && made.text) made.text = TrimBoth(made.text);
  // The section was just searched for a key of this very name: it holds
  // none, so the key goes to its end at once (as adding it would, and with
  // the cursor where adding would leave it).
  if (s && std::strcmp(made.name, OrEmpty(key)) == 0) return AppendKey(s, made, &hash) ? 1 : 0;
  return AddKeyToSection(section, made);
}

int OptionIniFile::iniSetInteger(const char* section, const char* key, int32_t value) {
  if (!impl_) return 0;
  return impl_->StoreValue(
      section, key, NameMessage::kNumber,
      [](OptionIniKey* k, void* v) {
        k->kind = INI_KIND_INTEGER;
        k->text = nullptr;
        k->number.integer = *static_cast<int32_t*>(v);
        k->numbers = OptionIniKey::kNumbersInteger;
      },
      &value, false);
}

int OptionIniFile::iniSetFloat(const char* section, const char* key, float value) {
  if (!impl_) return 0;
  return impl_->StoreValue(
      section, key, NameMessage::kNumber,
      [](OptionIniKey* k, void* v) {
        k->kind = INI_KIND_FLOAT;
        k->text = nullptr;
        k->number.flt = *static_cast<float*>(v);
        k->numbers = OptionIniKey::kNumbersFloat;
      },
      &value, false);
}

int OptionIniFile::iniSetString(const char* section, const char* key, const char* text) {
  if (!impl_) return 0;
  char* copy = nullptr;
  if (text && *text) {
    copy = impl_->AppendString(text);
    if (!copy) {
      dbgTrace("Unable to append string %s to the buffer!", text);
      return 0;
    }
  }
  return impl_->StoreValue(
      section, key, NameMessage::kText,
      [](OptionIniKey* k, void* v) { SetTextValue(k, static_cast<char*>(v)); }, copy, true);
}

int OptionIniFile::iniSetBoolean(const char* section, const char* key, int value) {
  if (!impl_) return 0;
  return impl_->StoreValue(
      section, key, NameMessage::kText,
      [](OptionIniKey* k, void* v) { SetTextWithoutNumbers(k, static_cast<char*>(v)); },
      value ? impl_->trueText : impl_->falseText, false);
}

int OptionIniFile::iniSetHex(const char* section, const char* key, uint32_t value) {
  if (!impl_) return 0;
  char text[kWorkBuffer];
  std::snprintf(text, sizeof text, "0x%08lx", static_cast<unsigned long>(value));
  char* copy = impl_->AppendString(text);
  if (!copy) {
    dbgTrace("Unable to append string %s to the buffer!", text);
    return 0;
  }
  return impl_->StoreValue(
      section, key, NameMessage::kText,
      // The C library of the files' origin reads no hexadecimal in atol or
      // strtod: both number forms of this text are 0.
      [](OptionIniKey* k, void* v) { SetTextWithoutNumbers(k, static_cast<char*>(v)); }, copy, false);
}

int OptionIniFile::iniSetVector(const char* section, const char* key, IniVector v) {
  char text[kWorkBuffer];
  numFormatFixedTriple(v.x, v.y, v.z, text, sizeof text);
  return iniSetString(section, key, text);
}

int OptionIniFile::iniSetAngles(const char* section, const char* key, IniVector radians) {
  char text[kWorkBuffer];
  // In single precision, as the angles are held: pi radians write as 180.000000.
  const float toDegrees = static_cast<float>(kDegreesPerRadian);
  numFormatFixedTriple(radians.y * toDegrees, radians.x * toDegrees, radians.z * toDegrees, text, sizeof text);
  return iniSetString(section, key, text);
}

// ---- typed getters ----

int32_t OptionIniFile::iniGetInteger(const char* section, const char* key, int32_t def) {
  if (!impl_) return def;
  if (OptionIniKey* k = impl_->Lookup(section, key)) {
    k->kind = INI_KIND_INTEGER;
    return k->Integer();
  }
  if (impl_->addMissing) iniSetInteger(section, key, def);
  return def;
}

float OptionIniFile::iniGetFloat(const char* section, const char* key, float def) {
  if (!impl_) return def;
  if (OptionIniKey* k = impl_->Lookup(section, key)) {
    k->kind = INI_KIND_FLOAT;
    return k->Float();
  }
  if (impl_->addMissing) iniSetFloat(section, key, def);
  return def;
}

void OptionIniFile::iniGetString(const char* section, const char* key, const char* def, char* dst, size_t size,
                                 int caseOption) {
  if (!dst) return;
  if (impl_) {
    if (OptionIniKey* k = impl_->Lookup(section, key)) {
      k->kind = INI_KIND_TEXT;
      strCopy(dst, OrEmpty(k->text), size);
      if (caseOption == INI_CASE_UPPER) {
        strUpper(dst);
      } else if (caseOption == INI_CASE_LOWER) {
        strLower(dst);
      }
      return;
    }
    if (impl_->addMissing) iniSetString(section, key, def);
  }
  strCopy(dst, OrEmpty(def), size);
}

int OptionIniFile::iniGetBoolean(const char* section, const char* key, int def) {
  if (!impl_) return def;
  int result = def;
  if (OptionIniKey* k = impl_->Lookup(section, key)) {
    k->kind = INI_KIND_TEXT;
    char text[kWorkBuffer];
    strCopy(text, OrEmpty(k->text), sizeof text);
    if (platCompareNoCase(text, "TRUE") == 0) return 1;
    if (platCompareNoCase(text, "FALSE") == 0) return 0;
    k->kind = INI_KIND_INTEGER;
    result = k->Integer() != 0 ? 1 : 0;
  }
  if (impl_->addMissing) iniSetString(section, key, result ? "TRUE" : "FALSE");
  return result;
}

uint32_t OptionIniFile::iniGetHex(const char* section, const char* key, uint32_t def) {
  if (!impl_) return def;
  if (OptionIniKey* k = impl_->Lookup(section, key)) {
    k->kind = INI_KIND_TEXT;
    char text[kWorkBuffer];
    strCopy(text, OrEmpty(k->text), sizeof text);
    return numStrtoul(text, 0);
  }
  if (impl_->addMissing) iniSetHex(section, key, def);
  return def;
}

namespace {

// Cuts a text at its first comma; returns what follows it, or null.
char* CutAtComma(char* text) {
  char* comma = std::strchr(text, ',');
  if (!comma) return nullptr;
  *comma = '\0';
  return comma + 1;
}

}  // namespace

IniVector OptionIniFile::iniGetVector(const char* section, const char* key) {
  IniVector v = {0.0f, 0.0f, 0.0f};
  char text[kWorkBuffer];
  iniGetString(section, key, "", text, sizeof text, INI_CASE_KEEP);
  char* second = CutAtComma(text);
  if (!second) return v;
  char* third = CutAtComma(second);
  v.x = iniToFloat(numStrtod(text));
  v.y = iniToFloat(numStrtod(second));
  if (third) v.z = iniToFloat(numStrtod(third));
  return v;
}

IniVector OptionIniFile::iniGetAngles(const char* section, const char* key) {
  IniVector v = {0.0f, 0.0f, 0.0f};
  char text[kWorkBuffer];
  iniGetString(section, key, "", text, sizeof text, INI_CASE_KEEP);
  char* second = CutAtComma(text);
  char* third = second ? CutAtComma(second) : nullptr;
  if (!third) return v;
  // Degrees in the order y, x, z.
  const float toRadians = static_cast<float>(kRadiansPerDegree);
  v.y = iniToFloat(numStrtod(text)) * toRadians;
  v.x = iniToFloat(numStrtod(second)) * toRadians;
  v.z = iniToFloat(numStrtod(third)) * toRadians;
  return v;
}

int OptionIniFile::iniGetColor(const char* section, const char* key, float rgb[3]) {
  char text[kWorkBuffer];
  iniGetString(section, key, "", text, sizeof text, INI_CASE_KEEP);
  char* second = CutAtComma(text);
  char* third = second ? CutAtComma(second) : nullptr;
  if (!third || !rgb) return 0;
  const char* parts[3] = {text, second, third};
  for (int i = 0; i < 3; ++i) {
    double c = numStrtod(parts[i]);
    // Limited to 0 ... 1; a value that is no number at all gives 0.
    rgb[i] = !(c > 0.0) ? 0.0f : c >= 1.0 ? 1.0f : iniToFloat(c);
  }
  return 1;
}

// ---- writer ----

void OptionIniFile::Impl::WriteLayout(LayoutWriter& out) {
  Impl* impl = this;
  char number[kIniFloatTextSize];
  for (int s = 0; s < impl->sections.Count(); ++s) {
    OptionIniSection* section = impl->sections.At(s);
    out.Put("[", 1);
    out.Put(section->name);
    out.Put("]\r\n", 3);
    section->keys.FindIf([&](const OptionIniKey* key) {
      out.Put(key->name);
      out.Put("=", 1);
      if (key->kind == INI_KIND_INTEGER) {
        auto r = std::to_chars(number, number + sizeof number, key->Integer());
        out.Put(number, static_cast<size_t>(r.ptr - number));
      } else if (key->kind == INI_KIND_FLOAT) {
        out.Put(number, numFormatFixed(key->Float(), number, sizeof number));
      } else if (key->text) {
        out.Put(key->text);
      }
      out.Put("\r\n", 2);
      return false;
    });
    out.Put("\r\n", 2);
  }
  out.Flush();
}

int OptionIniFile::iniWriteTo(PendingFile& out) const {
  LayoutWriter writer(
      [](void* ctx, const char* data, size_t count) { return static_cast<PendingFile*>(ctx)->Write(data, count); },
      &out);
  if (impl_) impl_->WriteLayout(writer);
  return writer.Ok() && out.Ok() ? 1 : 0;
}

int OptionIniFile::iniWriteToBuffer(std::string* out) const {
  if (!out) return 0;
  out->clear();
  return iniAppendToBuffer(out);
}

int OptionIniFile::iniAppendToBuffer(std::string* out) const {
  if (!out) return 0;
  LayoutWriter writer(
      [](void* ctx, const char* data, size_t count) {
        static_cast<std::string*>(ctx)->append(data, count);
        return 1;
      },
      out);
  if (impl_) impl_->WriteLayout(writer);
  return 1;
}

int OptionIniFile::iniWriteFile(const char* fileName) {
  if (!impl_) return 0;
  if (fileName && *fileName) {
    char completed[PLAT_MAX_PATH];
    if (!fmgCheckFilename(nullptr, fileName, "INI", completed, sizeof completed)) {
      dbgTrace("File name %s is too long!", fileName);
      return 0;
    }
    strCopy(impl_->fileName, completed, sizeof impl_->fileName);
  }
  if (!impl_->fileName[0]) return 0;
  PendingFile file;
  if (!file.Begin(impl_->fileName)) return 0;
  if (!iniWriteTo(file)) {
    file.Discard();
    return 0;
  }
  if (!file.Finish()) return 0;
  return file.Commit();
}
