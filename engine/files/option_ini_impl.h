// The private part of OptionIniFile shared by the files that implement it
// (option_ini_file.cpp: the model, lookups and the writer; ini_parser.cpp:
// reading; ini_values.cpp: the typed getters and setters;
// option_ini_model.cpp: names, indexes and key lists). Nothing outside
// engine/files includes it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/files/block_arena.h"
#include "engine/files/file_manager.h"
#include "engine/files/option_ini_file.h"
#include "engine/files/option_ini_model.h"
#include "engine/files/string_pool.h"
#include "engine/files/text_check.h"
#include "platform/plat_file.h"
#include "platform/plat_mbcs.h"

namespace ini_detail {

inline constexpr size_t kPoolRequest = 262144;  // a pool block holds at least 262,145 bytes
inline constexpr size_t kWorkBuffer = 260;      // the getters' and setters' text buffers
inline constexpr int kLinearKeys = 16;   // a section of no more keys is searched without hashes
inline constexpr int kIndexedKeys = 64;  // a section of more keys keeps an index of its own

inline unsigned char FoldByte(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }

inline bool IsBlank(char c) { return platIsBlank(static_cast<unsigned char>(c)); }

// Removes blanks at the end in place; returns the new length. Blanks are
// below every trail byte of a double-byte code page, so a byte-wise scan
// never splits a character.
inline size_t TrimRight(char* text, size_t length) {
  while (length > 0 && IsBlank(text[length - 1])) text[--length] = '\0';
  return length;
}

// Blanks removed at both ends of a text of `length` bytes; returns the first
// kept byte.
inline char* TrimBoth(char* text, size_t length) {
  char* end = text + length;
  while (text < end && IsBlank(*text)) ++text;
  TrimRight(text, static_cast<size_t>(end - text));
  return text;
}

inline char* TrimBoth(char* text) { return TrimBoth(text, std::strlen(text)); }

// The last character of a text, stepping over double-byte characters whole.
inline const char* LastChar(const char* text) {
  const char* last = nullptr;
  for (const char* p = text; *p; p = platCharNext(p)) last = p;
  return last;
}

inline const char* OrEmpty(const char* text) { return text ? text : ""; }

// Collects the written layout and hands it on in large pieces (option_ini_file.cpp).
class IniLayoutWriter;

enum class NameMessage { kText, kNumber };

// Sets a key to a text whose number forms are those of the text.
inline void SetTextValue(OptionIniKey* key, char* text) {
  key->kind = INI_KIND_TEXT;
  key->numbers = OptionIniKey::kNumbersOfText;
  key->value.text = text;
}

// Sets a key to a text whose number forms are both 0.
inline void SetTextWithoutNumbers(OptionIniKey* key, char* text) {
  key->kind = INI_KIND_TEXT;
  key->numbers = OptionIniKey::kNumbersZero;
  key->value.text = text;
}

}  // namespace ini_detail

struct OptionIniFile::Impl {
  using NameMessage = ini_detail::NameMessage;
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
  // The read of a document in progress: its budget, what it spent, what it met.
  IniReadBudget budget;
  int directivesMet = 0;
  // The files whose text the read took in, and the names that reached them:
  // neither is read again.
  struct IdentityHash {
    size_t operator()(const FileIdentity& f) const {
      return std::hash<uint64_t>()(f.inode * 0x9E3779B97F4A7C15ull ^ f.device) ^ static_cast<size_t>(f.entry);
    }
  };
  std::unordered_set<FileIdentity, IdentityHash> filesRead;
  std::unordered_set<std::string> namesRead;
  // A file read, waiting for its includes to be read: its name and index
  // among the files read, its #include names (in the pool) with their lines,
  // and the next of them to read.
  struct IncludingFile {
    const char* name = nullptr;
    int index = 0;
    std::vector<std::pair<char*, uint32_t>> includes;
    size_t next = 0;
  };
  // The names of the files read into the model, by IniSource::file.
  std::vector<std::string> sourceFiles;
  // The lines of the keys read too far below their section's header for the
  // key itself to hold (OptionIniKey::kFarLine).
  std::unordered_map<const OptionIniKey*, uint32_t> farKeyLines;
  uint64_t textRead = 0;
  IniReadReport report;

  StringPool* AddPool(size_t request) {
    auto pool = std::make_unique<StringPool>();
    if (!pool->Allocate(request < ini_detail::kPoolRequest ? ini_detail::kPoolRequest : request)) return nullptr;
    pools.push_back(std::move(pool));
    return pools.back().get();
  }
  StringPool* Pool() { return pools.empty() ? AddPool(ini_detail::kPoolRequest) : pools.back().get(); }

  char* AppendString(const char* text) {
    text = ini_detail::OrEmpty(text);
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
    sourceFiles.clear();
    farKeyLines.clear();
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
    k.value.text = nullptr;
    k.kind = INI_KIND_TEXT;
    k.numbers = OptionIniKey::kNumbersOfText;
    k.linesAfterSection = 0;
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
  // `directive`: where the #include of an included file is.
  int ReadOne(const char* fileName, const char* includer, IniSource directive, IncludingFile* out);
  int OpenInclude(FileManager* fm, const char* name, const char* includer, IniSource directive);
  void MarkRead(const char* name, bool known, const FileIdentity& identity);
  void Stop(IniReadStop why, const char* name);
  void ParseKeyLine(OptionIniSection* section, char* line, size_t length, const char* fileName, uint32_t lineNumber);
  // The line a key of `section` was read on; 0 for a key the setters made.
  uint32_t KeyLine(const OptionIniSection* section, const OptionIniKey* key) const;
  // Notes a section or key dropped as a duplicate in the read report.
  void NoteDuplicate(const char* section, const char* key, int file, uint32_t line, int keptFile, uint32_t keptLine);
  // A line outside every key run (`length` its bytes, right-trimmed): counted
  // when it is text, noted when it is a key line; `ended` is the section a #
  // line (at `endedAt`) ended, null before the first section.
  void NoteStrayLine(const char* line, size_t length, const OptionIniSection* ended, uint32_t endedAt, int file,
                     uint32_t lineNumber);
  int StoreValue(const char* section, const char* key, ini_detail::NameMessage message, void (*assign)(OptionIniKey*, void*),
                 void* value, bool trimText);
  void WriteLayout(ini_detail::IniLayoutWriter& out);
};
