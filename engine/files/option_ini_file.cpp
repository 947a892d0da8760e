// OptionIniFile: model, parser, lookups, typed getters and setters, writer.
#include "engine/files/option_ini_file.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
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
constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr double kDegreesPerRadian = 57.29577951308232;

inline unsigned char FoldByte(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }

inline bool IsBlank(char c) { return platIsBlank(static_cast<unsigned char>(c)); }

// Removes blanks at the end in place; returns the new length. Blanks are
// below every trail byte of a double-byte code page, so a byte-wise scan
// never splits a character.
size_t TrimRight(char* text, size_t length) {
  while (length > 0 && IsBlank(text[length - 1])) text[--length] = '\0';
  return length;
}

// Blanks removed at both ends; returns the first kept byte.
char* TrimBoth(char* text) {
  while (*text && IsBlank(*text)) ++text;
  TrimRight(text, std::strlen(text));
  return text;
}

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

uint32_t iniHashName(const char* name) {
  uint32_t h = 2166136261u;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(name); *p; ++p) {
    h ^= FoldByte(*p);
    h *= 16777619u;
  }
  return h;
}

bool iniNamesEqual(const char* a, const char* b) {
  if (!a || !b || !*a || !*b) return false;
  // Single-byte characters compare with ASCII letters folded. Only a byte of
  // 0x80 or more can start a double-byte character: from the first such
  // byte the comparison of the active code page decides.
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

void IniReadKeySet::Insert(uint32_t hash, int32_t index) {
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

int32_t OptionIniKey::Integer() {
  if (pending & kIntegerPending) {
    integer = text ? numAtol(text) : 0;
    pending &= static_cast<uint8_t>(~kIntegerPending);
  }
  return integer;
}

float OptionIniKey::Float() {
  if (pending & kFloatPending) {
    flt = text ? iniToFloat(numStrtod(text)) : 0.0f;
    pending &= static_cast<uint8_t>(~kFloatPending);
  }
  return flt;
}

IniValueKind iniKeyKind(const OptionIniKey* key) { return static_cast<IniValueKind>(key->kind); }
const char* iniKeyText(const OptionIniKey* key) { return key->text; }
int32_t iniKeyInteger(OptionIniKey* key) { return key->Integer(); }
float iniKeyFloat(OptionIniKey* key) { return key->Float(); }
const char* iniKeyName(const OptionIniKey* key) { return key->name; }
const char* iniSectionName(const OptionIniSection* section) { return section->name; }

// ---- the model ----

struct OptionIniFile::Impl {
  char fileName[PLAT_MAX_PATH] = {};
  IniNamedList<OptionIniSection> sections;
  // The text pool: blocks chained as they fill; a block never moves, so
  // every string handed out stays valid until the model is cleared.
  std::vector<std::unique_ptr<StringPool>> pools;
  int addMissing = 0;
  char trueText[5] = "TRUE";
  char falseText[6] = "FALSE";
  std::deque<OptionIniSection> sectionStore;
  std::deque<OptionIniKey> keyStore;
  IniReadKeySet readKeys;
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
    size_t length = std::strlen(text);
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
    sectionStore.clear();
    keyStore.clear();
    if (!pools.empty()) {
      pools.resize(1);
      pools[0]->Clear();
    }
  }

  OptionIniSection* NewSection(char* name) {
    OptionIniSection& s = sectionStore.emplace_back();
    s.name = name;
    s.hash = iniHashName(name);
    return &s;
  }

  OptionIniKey* NewKey(char* name) {
    OptionIniKey& k = keyStore.emplace_back();
    k.name = name;
    k.text = nullptr;
    k.integer = 0;
    k.flt = 0.0f;
    k.hash = iniHashName(name);
    k.kind = INI_KIND_TEXT;
    k.pending = 0;
    return &k;
  }

  OptionIniKey* Lookup(const char* section, const char* key) {
    OptionIniSection* s = sections.Find(section);
    return s ? s->keys.Find(key) : nullptr;
  }

  int ReadFile(const char* fileName);
  int ReadOne(const char* fileName, const char* includer);
  int OpenInclude(FileManager* fm, const char* name, const char* includer);
  void Stop(IniReadStop why, const char* name);
  void ParseKeyLine(OptionIniSection* section, char* line, const char* fileName);
  int StoreValue(OptionIniFile* ini, const char* section, const char* key, NameMessage message,
                 void (*assign)(OptionIniKey*, void*), void* value, bool trimText);
  void WriteLayout(LayoutWriter& out);
};

namespace {

// Sets a key to a text whose number forms are those of the text.
void SetTextValue(OptionIniKey* key, char* text) {
  key->kind = INI_KIND_TEXT;
  key->text = text;
  key->integer = 0;
  key->flt = 0.0f;
  key->pending = text ? OptionIniKey::kIntegerPending | OptionIniKey::kFloatPending : 0;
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

  // Room for the whole file and its terminating zero in one block; never
  // more text than the budget has left (a file without a size, such as a
  // pipe, is read up to one byte beyond it).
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
  if (!pool || pool->FreeSpace() < static_cast<size_t>(size) + 1) pool = AddPool(static_cast<size_t>(size));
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

  // Lines: every CR and LF becomes a zero byte (neither can be the second
  // byte of a double-byte character).
  for (char cut : {'\r', '\n'}) {
    for (char* q = start; (q = static_cast<char*>(std::memchr(q, cut, static_cast<size_t>(end - q)))) != nullptr;)
      *q++ = '\0';
  }
  char* p = start;
  if (got >= 3 && std::memcmp(p, "\xEF\xBB\xBF", 3) == 0) p += 3;  // UTF-8 byte-order mark

  if (known) readChain.push_back(identity);
  ++readDepth;
  std::vector<char*> includes;
  OptionIniSection* current = nullptr;  // the section whose key run is being read
  while (p < end) {
    char* line = p;
    size_t length = std::strlen(line);
    p += length + 1;
    if (length == 0) continue;
    if (current) {
      if (line[0] != '[' && line[0] != '#') {
        ParseKeyLine(current, line, name);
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
      sections.Append(current);
      readKeys.Reset();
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

void OptionIniFile::Impl::ParseKeyLine(OptionIniSection* section, char* line, const char* fileName) {
  if (line[0] == ';') return;
  char* equals = std::strchr(line, '=');
  if (!equals) return;
  *equals = '\0';
  OptionIniKey* key = NewKey(TrimBoth(line));
  char* value = equals + 1;
  if (*value) SetTextValue(key, TrimBoth(value));
  // The section was created by this read and gets its keys only here: the
  // read's own set finds a duplicate where a lookup would, and leaves the
  // cursor where the lookup would.
  IniNamedList<OptionIniKey>& keys = section->keys;
  if (keys.Count() > 0 && *key->name) {
    int32_t hit = readKeys.Find(key->hash, [&](int32_t i) { return iniNamesEqual(keys.At(i)->name, key->name); });
    if (hit >= 0) {
      dbgTrace("Deleting duplicate key %s from %s...", key->name, fileName);
      keys.SetCursor(hit);
      keyStore.pop_back();
      return;
    }
  }
  keys.Append(key);
  if (*key->name) readKeys.Insert(key->hash, keys.Count() - 1);
}

// ---- lookups ----

OptionIniSection* OptionIniFile::iniFindSection(const char* name) {
  return impl_ ? impl_->sections.Find(name) : nullptr;
}

OptionIniKey* OptionIniFile::iniFindKey(OptionIniSection* section, const char* name) {
  return section ? section->keys.Find(name) : nullptr;
}

int OptionIniFile::iniAddKey(const char* sectionName, OptionIniKey* key) {
  if (!key || !impl_) return 0;
  OptionIniSection* section = impl_->sections.Find(sectionName);
  if (!section) {
    char* copy = impl_->AppendString(sectionName);
    if (!copy) {
      dbgTrace("Unable to append string %s to the buffer!", OrEmpty(sectionName));
      return 0;
    }
    section = impl_->NewSection(copy);
    impl_->sections.Append(section);
  }
  if (section->keys.Count() > 0 && *key->name && section->keys.Find(key->name)) return 1;
  section->keys.Append(key);
  return 1;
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
int OptionIniFile::Impl::StoreValue(OptionIniFile* ini, const char* section, const char* key, NameMessage message,
                                    void (*assign)(OptionIniKey*, void*), void* value, bool trimText) {
  Impl* impl = this;
  if (OptionIniKey* found = impl->Lookup(section, key)) {
    assign(found, value);
    return 1;
  }
  char* copy = impl->AppendString(key);
  if (!copy) {
    if (message == NameMessage::kText) {
      dbgTrace("Unable to append string key name %s to the buffer!", OrEmpty(key));
    } else {
      dbgTrace("Unable to append string %s to the buffer!", OrEmpty(key));
    }
    return 0;
  }
  OptionIniKey* made = impl->NewKey(TrimBoth(copy));
  assign(made, value);
  if (trimText && made->text) made->text = TrimBoth(made->text);
  return ini->iniAddKey(section, made);
}

int OptionIniFile::iniSetInteger(const char* section, const char* key, int32_t value) {
  if (!impl_) return 0;
  return impl_->StoreValue(
      this, section, key, NameMessage::kNumber,
      [](OptionIniKey* k, void* v) {
        int32_t n = *static_cast<int32_t*>(v);
        k->kind = INI_KIND_INTEGER;
        k->text = nullptr;
        k->integer = n;
        k->flt = static_cast<float>(n);
        k->pending = 0;
      },
      &value, false);
}

int OptionIniFile::iniSetFloat(const char* section, const char* key, float value) {
  if (!impl_) return 0;
  return impl_->StoreValue(
      this, section, key, NameMessage::kNumber,
      [](OptionIniKey* k, void* v) {
        float f = *static_cast<float*>(v);
        k->kind = INI_KIND_FLOAT;
        k->text = nullptr;
        k->integer = numTruncToInt32(f);  // saturating; NaN gives 0
        k->flt = f;
        k->pending = 0;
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
      this, section, key, NameMessage::kText,
      [](OptionIniKey* k, void* v) { SetTextValue(k, static_cast<char*>(v)); }, copy, true);
}

int OptionIniFile::iniSetBoolean(const char* section, const char* key, int value) {
  if (!impl_) return 0;
  return impl_->StoreValue(
      this, section, key, NameMessage::kText,
      [](OptionIniKey* k, void* v) {
        k->kind = INI_KIND_TEXT;
        k->text = static_cast<char*>(v);
        k->integer = 0;
        k->flt = 0.0f;
        k->pending = 0;
      },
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
      this, section, key, NameMessage::kText,
      [](OptionIniKey* k, void* v) {
        // The C library of the files' origin reads no hexadecimal in atol or
        // strtod: both number forms of this text are 0.
        k->kind = INI_KIND_TEXT;
        k->text = static_cast<char*>(v);
        k->integer = 0;
        k->flt = 0.0f;
        k->pending = 0;
      },
      copy, false);
}

namespace {

void FormatTriple(char* text, size_t size, double a, double b, double c) {
  std::snprintf(text, size, "%f,%f,%f", a, b, c);
}

}  // namespace

int OptionIniFile::iniSetVector(const char* section, const char* key, IniVector v) {
  char text[kWorkBuffer];
  FormatTriple(text, sizeof text, v.x, v.y, v.z);
  return iniSetString(section, key, text);
}

int OptionIniFile::iniSetAngles(const char* section, const char* key, IniVector radians) {
  char text[kWorkBuffer];
  // In single precision, as the angles are held: pi radians write as 180.000000.
  const float toDegrees = static_cast<float>(kDegreesPerRadian);
  FormatTriple(text, sizeof text, radians.y * toDegrees, radians.x * toDegrees, radians.z * toDegrees);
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

size_t iniFloatText(double value, char* out, size_t size) {
  if (std::isfinite(value)) {
    auto r = std::to_chars(out, out + size, value, std::chars_format::fixed, 6);
    if (r.ec == std::errc()) return static_cast<size_t>(r.ptr - out);
  }
  const int n = std::snprintf(out, size, "%f", value);
  return n < 0 ? 0 : std::min(static_cast<size_t>(n), size - 1);
}

void OptionIniFile::Impl::WriteLayout(LayoutWriter& out) {
  Impl* impl = this;
  char number[kIniFloatTextSize];
  for (int s = 0; s < impl->sections.Count(); ++s) {
    OptionIniSection* section = impl->sections.At(s);
    out.Put("[", 1);
    out.Put(section->name);
    out.Put("]\r\n", 3);
    for (int i = 0; i < section->keys.Count(); ++i) {
      OptionIniKey* key = section->keys.At(i);
      out.Put(key->name);
      out.Put("=", 1);
      if (key->kind == INI_KIND_INTEGER) {
        auto r = std::to_chars(number, number + sizeof number, key->Integer());
        out.Put(number, static_cast<size_t>(r.ptr - number));
      } else if (key->kind == INI_KIND_FLOAT) {
        out.Put(number, iniFloatText(key->Float(), number, sizeof number));
      } else if (key->text) {
        out.Put(key->text);
      }
      out.Put("\r\n", 2);
    }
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
