// OptionIniFile: the model's life, its lookups and the writer. Reading is in
// ini_parser.cpp, the typed getters and setters in ini_values.cpp.
#include "engine/files/option_ini_file.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/files/option_ini_impl.h"
#include "engine/files/pending_file.h"
#include "engine/kernel/dbg_trace.h"
#include "engine/kernel/fmg_name.h"
#include "engine/kernel/num_convert.h"
#include "engine/kernel/str_util.h"

using namespace ini_detail;

namespace ini_detail {

// The written layout, collected in a buffer and handed on in large pieces.
class IniLayoutWriter {
 public:
  using Sink = int (*)(void* ctx, const char* data, size_t count);
  IniLayoutWriter(Sink sink, void* ctx) : sink_(sink), ctx_(ctx) {}

  // Appends a piece in order. If the piece does not fit behind what is held, the held bytes go out
  // first. A piece larger than the whole buffer then goes straight to the sink. Example: with
  // 65000 bytes held, a 1000-byte piece flushes the 65000 and is then copied in, while a
  // 70000-byte piece is flushed past the buffer.
  void Put(const char* data, size_t count) {
    if (used_ + count > sizeof buffer_) {
      Flush();
      if (count > sizeof buffer_) {
        // The sink is called before ok_ is tested, so writing goes on after a failed piece, and
        // ok_ stays false once any piece fails.
        ok_ = sink_(ctx_, data, count) && ok_;
        return;
      }
    }
    std::memcpy(buffer_ + used_, data, count);
    used_ += count;
  }
  void Put(const char* text) { Put(text, std::strlen(text)); }
  void Flush() {
    // An empty buffer never reaches the sink; used_ is reset even when the sink fails, so failed
    // bytes are not sent again.
    if (used_ > 0) ok_ = sink_(ctx_, buffer_, used_) && ok_;
    used_ = 0;
  }
  bool Ok() const { return ok_; }

 private:
  Sink sink_;
  void* ctx_;
  // Held inline, so each writer object is over 64 KiB wherever it is made.
  char buffer_[1 << 16];
  size_t used_ = 0;
  bool ok_ = true;
};

}  // namespace ini_detail

OptionIniFile::OptionIniFile() = default;

OptionIniFile::~OptionIniFile() { iniClose(); }

// Any open model is dropped first. The kept budget_ goes to the new Impl before the read, and
// addMissing is set only after the read.
void OptionIniFile::iniOpen(const char* fileName, int addMissing, int noLoad) {
  iniClose();
  impl_ = new Impl();
  impl_->budget = budget_;
  // On failure the model opens with no file name: nothing is read, and iniReload and iniWriteFile
  // without a name return 0.
  if (!fmgCheckFilename(nullptr, fileName, "INI", impl_->fileName, sizeof impl_->fileName)) {
    // Never a cut name: it would read (and later write) another file.
    if (fileName && *fileName) dbgTrace("File name %s is too long!", fileName);
    impl_->fileName[0] = '\0';
  }
  impl_->AddPool(kPoolRequest);
  if (!noLoad && impl_->fileName[0]) impl_->ReadFile(impl_->fileName);
  impl_->addMissing = addMissing;
}

// Deleting null is harmless, so closing twice and then destroying is fine.
void OptionIniFile::iniClose() {
  delete impl_;
  impl_ = nullptr;
}

// The model is cleared even when there is no file name, and then 0 is returned.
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

// Before open or after close, callers get a report of a complete read with nothing noted.
const IniReadReport& OptionIniFile::ReadReport() const {
  static const IniReadReport none;
  return impl_ ? impl_->report : none;
}

// budget_ outlives the model, so a later iniOpen passes it on; an open model takes it for its
// later reads.
void OptionIniFile::SetReadBudget(const IniReadBudget& budget) {
  budget_ = budget;
  if (impl_) impl_->budget = budget;
}

// ---- lookups ----

OptionIniKey* OptionIniFile::Impl::FindKey(OptionIniSection* section, const char* name, NameHash* hash,
                                          bool likelyNew) {
  IniKeyList& keys = section->keys;
  const int count = keys.Count();
  // An empty list, or a null or empty name, never matches, and the cursor is then left as it was.
  if (count == 0 || !name || !*name) return nullptr;
  // The cursor is set to the hit, and also on a miss, where -1 is passed.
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
    // Wraps around: with 3 keys and the cursor at 2, key 0 is tried next. With one key, next
    // equals cursor and is not tested twice.
    const int next = cursor + 1 < count ? cursor + 1 : 0;
    key = keys.At(next);
    if (next != cursor && iniNamesMayBeEqual(key->name, name) && iniNamesEqual(key->name, name)) return found(next);
  }
  // Then one probe where the section's names are hashed, else every key.
  auto match = [&](int32_t i) { return iniNamesEqual(keys.At(i)->name, name); };
  // A caller's hash is used by AddKey and StoreValue, which hand the same hash to AppendKey after
  // a miss.
  NameHash own;
  if (hash == nullptr) hash = &own;
  // Past kIndexedKeys keys, the section gets its own index, built from every key. Empty names are
  // skipped, but i still counts them, so stored positions match the list. keyIndexes owns the
  // index; the section only points to it.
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
  // Smaller sections above kLinearKeys take over the one shared keySet; sections at or below it
  // are scanned key by key.
  if (keySet.Owner() != &keys && count > kLinearKeys) keySet.Bind(&keys);
  if (keySet.Owner() == &keys) return found(keySet.Find(hash->Of(name), match));
  return found(
      keys.FindIf([&](const OptionIniKey* k) { return iniNamesMayBeEqual(k->name, name) && iniNamesEqual(k->name, name); }));
}

// On a name already held, the held key is returned and nothing is added. Empty names are never
// looked up, so keys without a name are always appended.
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

// The new key's position, Count() - 1, goes into whichever hash tables cover this list, keeping
// them in step with it. Empty names are left out of the tables, as when an index is built.
OptionIniKey* OptionIniFile::Impl::AppendKey(OptionIniSection* section, const OptionIniKey& key, NameHash* hash) {
  IniKeyList& keys = section->keys;
  OptionIniKey* made = keys.Append(arena, key);
  if (made && *key.name) {
    if (keySet.Owner() == &keys) keySet.Insert(hash->Of(key.name), keys.Count() - 1);
    if (section->index) section->index->Insert(hash->Of(key.name), keys.Count() - 1);
  }
  return made;
}

// A new section gets a pool copy of its name and goes last. The shared keySet is bound to it, so
// its keys are hashed from the first. A key whose name the section already holds is dropped, yet 1
// is returned.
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

// The caller's key is copied, and the copy goes through the same duplicate rule as
// AddKeyToSection.
int OptionIniFile::iniAddKey(const char* sectionName, OptionIniKey* key) {
  if (!key || !impl_) return 0;
  // Where the key was read belongs to the section it was read in.
  OptionIniKey made = *key;
  made.linesAfterSection = 0;
  return impl_->AddKeyToSection(sectionName, made);
}

// format takes one int. Example "Player%d" with Player1 and Player2 held and Player3 missing gives
// 2; a Player4 is never seen.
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

// file is an IniSource::file index; one out of range gives null.
const char* OptionIniFile::SourceFile(int file) const {
  if (!impl_ || file < 0 || file >= static_cast<int>(impl_->sourceFiles.size())) return nullptr;
  return impl_->sourceFiles[static_cast<size_t>(file)].c_str();
}

int OptionIniFile::SourceFileCount() const { return impl_ ? static_cast<int>(impl_->sourceFiles.size()) : 0; }

IniSource OptionIniFile::SectionSource(const OptionIniSection* section) const {
  if (!section) return IniSource();
  return {section->file, static_cast<int>(section->line)};
}

uint32_t OptionIniFile::Impl::KeyLine(const OptionIniSection* section, const OptionIniKey* key) const {
  if (key->linesAfterSection == 0 || section->line == 0) return 0;
  if (key->linesAfterSection != OptionIniKey::kFarLine) return section->line + key->linesAfterSection;
  const auto far = farKeyLines.find(key);
  return far != farKeyLines.end() ? far->second : 0;
}

IniSource OptionIniFile::KeySource(const OptionIniSection* section, const OptionIniKey* key) const {
  if (!section || !key || !impl_) return IniSource();
  const uint32_t line = impl_->KeyLine(section, key);
  // An unknown line gives an empty IniSource rather than the section's position.
  return line == 0 ? IniSource() : IniSource{section->file, static_cast<int>(line)};
}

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

// ---- writer ----

void OptionIniFile::Impl::WriteLayout(IniLayoutWriter& out) {
  Impl* impl = this;
  char number[kIniFloatTextSize];
  for (int s = 0; s < impl->sections.Count(); ++s) {
    OptionIniSection* section = impl->sections.At(s);
    out.Put("[", 1);
    out.Put(section->name);
    out.Put("]\r\n", 3);
    // The callback returns false so FindIf visits every key.
    section->keys.FindIf([&](const OptionIniKey* key) {
      out.Put(key->name);
      out.Put("=", 1);
      if (key->kind == INI_KIND_INTEGER) {
        auto r = std::to_chars(number, number + sizeof number, key->Integer());
        out.Put(number, static_cast<size_t>(r.ptr - number));
      } else if (key->kind == INI_KIND_FLOAT) {
        out.Put(number, numFormatFixed(key->Float(), number, sizeof number));
      } else if (const char* text = key->Text()) {
        out.Put(text);
      }
      out.Put("\r\n", 2);
      return false;
    });
    out.Put("\r\n", 2);
  }
  out.Flush();
}

int OptionIniFile::iniWriteTo(PendingFile& out) const {
  IniLayoutWriter writer(
      [](void* ctx, const char* data, size_t count) { return static_cast<PendingFile*>(ctx)->Write(data, count); },
      &out);
  // With no model nothing is written, and the result is then the file's own state.
  if (impl_) impl_->WriteLayout(writer);
  return writer.Ok() && out.Ok() ? 1 : 0;
}

int OptionIniFile::iniWriteToBuffer(std::string* out) const {
  if (!out) return 0;
  out->clear();
  return iniAppendToBuffer(out);
}

// Returns 1 for any non-null out. The layout is added behind what out already holds, which
// iniWriteToBuffer empties first.
int OptionIniFile::iniAppendToBuffer(std::string* out) const {
  if (!out) return 0;
  IniLayoutWriter writer(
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
    // A name too long fails before anything changes; a good name replaces the model's name even if
    // the write fails later.
    if (!fmgCheckFilename(nullptr, fileName, "INI", completed, sizeof completed)) {
      dbgTrace("File name %s is too long!", fileName);
      return 0;
    }
    strCopy(impl_->fileName, completed, sizeof impl_->fileName);
  }
  if (!impl_->fileName[0]) return 0;
  PendingFile file;
  if (!file.Begin(impl_->fileName)) return 0;
  // A failed write discards the pending file instead of finishing it.
  if (!iniWriteTo(file)) {
    file.Discard();
    return 0;
  }
  if (!file.Finish()) return 0;
  return file.Commit();
}
