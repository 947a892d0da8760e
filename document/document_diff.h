// The difference of two record documents by record: records are paired by
// name (letter case ignored as the duplicate-name check ignores it, equal
// names in order of appearance), not by section number or line. Values are
// compared as the reader reads them and shown as the writer writes them, so
// a file that only reformats shows no difference. A record outside the
// longest common subsequence of the two orders is reported as moved. Shared
// by the batch --diff and --dump and by the window's Compare With.
//
//   DiffSide before, after;
//   ReadDiffSide<WeaponKind>("old.ini", "old.ini", &before, &why);
//   ReadDiffSide<WeaponKind>("new.ini", "new.ini", &after, &why);
//   for (const DiffChange& c : DiffDocuments(before, after)) puts(DiffChangeText(c).c_str());
#pragma once
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "document/document_check.h"
#include "engine/files/record_fields.h"
#include "engine/files/record_file.h"
#include "engine/files/section_io.h"

// Where a record or key was read: the file as messages name it and its
// line; no file and line 0 when it was not read from a file.
struct DiffPlace {
  std::string file;
  int line = 0;
  std::string section;  // the record's section, "WeaponData012"
};

// One key of a record as the reader reads it.
struct DiffKey {
  std::string name;  // as the writer names it, "Mass", "RocketPos2"
  std::string text;  // as the writer writes it, "227.000000"
  // The value's bytes as read, so that numbers equal to six decimals but
  // not equal still differ; empty for keys compared by text alone.
  std::string bytes;
  // The exact value where the text hides it (a float beyond six decimals).
  std::string exact;
  DiffPlace at;
  IniSource source;  // where the key's line is; line 0 when the file leaves it out
};

struct DiffRecord {
  std::string name;       // TypeName
  std::string typeLabel;  // "Missile"; "" for a kind without types
  DiffPlace at;           // its section's line
  std::string bytes;      // the record as read
};

// One document as the diff sees it: its records in file order and, for each
// on demand, its keys.
class DiffSide {
 public:
  std::string fileName;  // as messages name it
  std::string path;      // the top file as read ("" for records not read from a file)
  std::vector<DiffRecord> records;
  // The keys of record `index`, in the order the reader reads them.
  std::function<std::vector<DiffKey>(size_t index)> keys;
  // The read (kept for the lines of the keys).
  std::unique_ptr<OptionIniFile> ini = std::make_unique<OptionIniFile>();
  RecordReadReport read;
  // Line `line` of file `file` of the read as it stands in that file (its
  // line end cut); false when the file cannot be read again or has no such line.
  bool RawLine(IniSource at, std::string* text) const;

 private:
  mutable std::unordered_map<int, std::vector<std::string>> lines_;  // by file, read when first needed
};

struct DiffChange {
  // kForm: a difference of form only (--text): a key's line written
  // otherwise, or the keys in another order (key "").
  enum Kind : uint8_t { kAdded, kRemoved, kChanged, kMoved, kForm };
  Kind kind = kChanged;
  std::string record;     // the record's name (the new one's for a change)
  std::string typeLabel;  // added and removed records
  std::string key;        // kChanged
  std::string oldText, newText;
  DiffPlace oldAt, newAt;
  int from = 0, to = 0;   // kMoved: positions from 1
};

// The changes from `before` to `after`: the removed records in the old
// order, then in the new order each added record, each moved one and each
// key changed. With `form`, also each difference of form within a record
// that both files hold (a key's line written otherwise, the key order).
std::vector<DiffChange> DiffDocuments(const DiffSide& before, const DiffSide& after, bool form = false);

// "+ new.ini:12: [WeaponData012] Kestrel AM-3 added (Missile)",
// "- old.ini:9: Hammer B-9 removed", "~ Hammer B-1: Mass 227.000000 -> 250.000000 (old.ini:14, new.ini:14)",
// "> Hammer B-1 moved from 1 to 3"; control characters escaped.
std::string DiffChangeText(const DiffChange& change);
// One JSON object: kind, record, key, old, new, lines.
std::string DiffChangeJson(const DiffChange& change);
// The canonical text of one document: per record in file order, one line
// per key as the reader reads it ("Hammer B-1.Mass = 250.000000"), records
// apart by an empty line.
std::string DumpDocumentText(const DiffSide& side);

namespace document_diff_detail {

DiffPlace PlaceOf(const DiffSide& side, IniSource at, const char* section);
// The values of the "key=value" lines of one section as the writer wrote it.
std::unordered_map<std::string, std::string> WrittenKeyTexts(const std::string& written);
// The bytes a key's value takes in the record (a text: none, it is compared
// by text), and its exact form where six decimals may hide it.
void KeyValueBytes(const RecordKey& key, const char* name, const void* record, DiffKey* out);

template <typename Kind>
concept KindWithTypeLabel = requires(int32_t t) {
  { Kind::TypeLabel(t) } -> std::convertible_to<const char*>;
};

template <RecordKind Kind>
std::vector<DiffKey> RecordKeysOf(const DiffSide& side, size_t index) {
  const DiffRecord& entry = side.records[index];
  auto record = std::make_unique<typename Kind::Record>();
  std::memcpy(static_cast<void*>(record.get()), entry.bytes.data(),
              std::min(entry.bytes.size(), sizeof(typename Kind::Record)));
  // The writer's text of every key, written once for the record.
  OptionIniFile written;
  written.iniOpen(nullptr, 0, 1);
  {
    SectionWriter out(written, "Record", true);
    WriteRecordSection<Kind>(out, record.get());
  }
  std::string buffer;
  written.iniWriteToBuffer(&buffer);
  const std::unordered_map<std::string, std::string> texts = WrittenKeyTexts(buffer);
  OptionIniSection* section = side.ini->iniFindSection(entry.at.section.c_str());
  std::vector<DiffKey> keys;
  ForEachKeyRead(Kind::Keys(), record.get(), Kind::TypeOf(*record), [&](const RecordKey& key, const char* name) {
    DiffKey k;
    k.name = name;
    if (const auto it = texts.find(k.name); it != texts.end()) {
      k.text = it->second;
    } else {
      // A key read but not written for this record: as the writer would write it.
      int n = 1;
      if (key.IsCounted()) std::sscanf(name, key.name, &n);
      k.text = KeyFileText(key, key.IsCounted() ? n - 1 : 0, record.get());
    }
    KeyValueBytes(key, name, record.get(), &k);
    const OptionIniKey* found = section != nullptr ? side.ini->iniFindKey(section, name) : nullptr;
    if (found != nullptr) k.source = side.ini->KeySource(section, found);
    k.at = found != nullptr ? PlaceOf(side, k.source, entry.at.section.c_str()) : entry.at;
    keys.push_back(std::move(k));
  });
  return keys;
}

}  // namespace document_diff_detail

// Reads the text data file at `path` as the check reads it (nothing is
// written) into `side`, its files named after `fileName`. False when it
// cannot be read or is refused (`failure` says why).
template <RecordKind Kind>
bool ReadDiffSide(const char* path, const std::string& fileName, DiffSide* side, std::string* failure) {
  using Record = typename Kind::Record;
  side->fileName = fileName;
  side->path = path;
  side->records.clear();
  side->read = RecordReadReport();
  OptionIniFile& ini = *side->ini;
  const DocumentTextRead result = ScanRecordSections<Kind>(ini, path, &side->read, [&](const char* s, int32_t type) {
    auto record = std::make_unique<Record>();
    Kind::SetType(*record, type);
    ReadRecordSection<Kind>(ini, s, record.get());
    DiffRecord r;
    r.name = FixedText(record->TypeName);
    if constexpr (document_diff_detail::KindWithTypeLabel<Kind>) r.typeLabel = Kind::TypeLabel(type);
    r.at = document_diff_detail::PlaceOf(*side, ini.SectionSource(ini.iniFindSection(s)), s);
    const size_t size = std::min(Kind::Size(*record), sizeof(Record));
    r.bytes.assign(reinterpret_cast<const char*>(record.get()), size);
    side->records.push_back(std::move(r));
    return true;
  });
  if (result == DOCUMENT_READ_FAILED || result == DOCUMENT_READ_REFUSED) {
    *failure = !side->read.refusal.empty() ? side->read.refusal : "unable to open or read " + NoteName(fileName);
    return false;
  }
  side->keys = [side](size_t index) { return document_diff_detail::RecordKeysOf<Kind>(*side, index); };
  return true;
}

// The records of an open document as a save would write them (no lines).
template <RecordKind Kind>
void ListDiffSide(RecordList<Kind>& list, const std::string& fileName, DiffSide* side) {
  side->fileName = fileName;
  side->path.clear();
  side->records.clear();
  side->read = RecordReadReport();
  OptionIniFile& ini = *side->ini;
  ini.iniClose();
  ini.iniOpen(nullptr, 0, 1);
  char section[32];
  ForEachRecord(list, [&](typename Kind::Record* r) {
    std::snprintf(section, sizeof section, Kind::kSectionFormat, static_cast<int>(side->records.size()) + 1);
    DiffRecord entry;
    entry.name = FixedText(r->TypeName);
    if constexpr (document_diff_detail::KindWithTypeLabel<Kind>) entry.typeLabel = Kind::TypeLabel(Kind::TypeOf(*r));
    entry.at.section = section;
    // As the reader would read the record back from what a save writes.
    auto read = std::make_unique<typename Kind::Record>();
    {
      SectionWriter out(ini, section, true);
      WriteRecordSection<Kind>(out, r);
    }
    Kind::SetType(*read, Kind::TypeOf(*r));
    ReadRecordSection<Kind>(ini, section, read.get());
    entry.bytes.assign(reinterpret_cast<const char*>(read.get()),
                       std::min(Kind::Size(*read), sizeof(typename Kind::Record)));
    side->records.push_back(std::move(entry));
  });
  side->keys = [side](size_t index) { return document_diff_detail::RecordKeysOf<Kind>(*side, index); };
}
