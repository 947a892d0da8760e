// The check of a whole record document: every problem of the values of its
// records (record_check.h), names that two records share, the names that
// records refer to (in the other document, or in this one), the sections a
// save drops and the includes that were not read. It runs on a text data
// file (the batch --check) or on the records of an open document (the
// window's Check command), and returns the problems as a list in file order.
//
//   CheckNameSet guns;                                  // the gun file's names, for gun pods
//   std::string why;
//   ReadRecordNames<GunKind>(gunPath, "guns.ini", &guns, &why);
//   CheckReport report;
//   CheckRecordFile<WeaponKind>(path, {"weapons.ini", &guns}, &report, &why);   // a saved file, with lines
//   CheckRecordList<WeaponKind>(list, {"weapons.ini", &guns}, &report);         // an open document's records
//   for (const CheckProblem& p : report.problems) ...    // p.record (or p.section) selects the record
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/files/record_check.h"
#include "engine/files/record_file.h"
#include "platform/case_fold.h"

// The record names of the other document, letter case ignored as the
// duplicate-name check of the windows ignores it (FoldedName).
class CheckNameSet {
 public:
  void Add(std::string_view name) {
    if (folded_.insert(FoldedName(name)).second) names_.emplace_back(name);
  }
  bool Contains(std::string_view name) const { return folded_.count(FoldedName(name)) != 0; }
  size_t Size() const { return folded_.size(); }
  // Each name as first spelt, in the order added (the completions of a field).
  const std::vector<std::string>& Names() const { return names_; }
  std::string file;  // as messages name it: "guns.ini"
  std::string noun;  // what a name names: "gun"

 private:
  std::unordered_set<std::u32string> folded_;
  std::vector<std::string> names_;
};

struct CheckReport {
  std::vector<CheckProblem> problems;  // by file, then line (problems of no line last)
  int records = 0;
  int Count(CheckSeverity severity) const;
};

struct DocumentCheckOptions {
  // How the problems name the top file ("weapons.ini", as the user typed
  // it); include names that are not absolute are shown in its directory.
  std::string fileName;
  // The other document's names; null: references to it are not checked.
  const CheckNameSet* external = nullptr;
};

// The name of file `file` of a read as messages name it: the top file as
// `topName`, an include as its directive names it, in the top file's folder.
std::string SourceFileShown(const OptionIniFile& ini, int file, const std::string& topName);

// The checker behind the templates below: one per check.
class DocumentChecker : public RecordReferences {
 public:
  // `sectionFormat`: the kind's ("WeaponData%03d"), record n in section n + 1.
  DocumentChecker(OptionIniFile& ini, const DocumentCheckOptions& options, const char* sectionFormat, const char* noun,
                  CheckReport* out)
      : ini_(ini), options_(options), sectionFormat_(sectionFormat), noun_(noun), out_(out) {}
  using TypeLabelFn = const char* (*)(int32_t type);

  // Room for the names of `records` records.
  void Expect(size_t records) { names_.reserve(records); }
  // A section that holds record number `index` (from 0) of type `type`, named `name`.
  void BeginRecord(const char* section, int index, int32_t type, const std::string& name, TypeLabelFn label);
  void Values(RecordKeys keys, const void* record, int32_t type);
  void External(const char* key, const char* name) override;
  void Internal(const char* key, const char* name, uint32_t types, const char* wanted) override;
  // What the read met beside the records: the sections that hold no record,
  // the includes not read, the duplicates it dropped, the keys it ignored and
  // a save that was cut short.
  void Skipped(const RecordReadReport& read);
  // Resolves the references to this document and orders the problems.
  void Finish();

 private:
  struct Named {
    int32_t type;
    int record;
  };
  struct Reference {
    IniSource at;
    std::string section;
    int record;
    std::string key, name, wanted;
    uint32_t types;
  };
  IniSource Where(const char* section, const char* key);
  void Add(IniSource at, const std::string& section, int record, const std::string& key, CheckCode code,
           std::string message);
  static void AddValue(void* self, const char* key, CheckCode code, const std::string& message);
  std::string FileOf(int file);
  std::string SectionOf(int record) const;
  // The record held by the section of that name (letter case ignored), or -1.
  int RecordOfSection(const std::string& section) const;

  OptionIniFile& ini_;
  const DocumentCheckOptions& options_;
  const char* sectionFormat_;
  const char* noun_;
  CheckReport* out_;
  std::vector<std::string> files_;  // display names by IniSource::file, as they are needed
  std::vector<int> fileOrder_;
  TypeLabelFn label_ = nullptr;
  std::string section_;
  int record_ = -1;
  int records_ = 0;  // records begun so far
  std::unordered_map<std::u32string, Named> names_;
  std::vector<Reference> references_;
};

template <typename Kind>
concept KindWithReferences = requires(const typename Kind::Record& r, RecordReferences& refs, int32_t t) {
  Kind::CheckReferences(r, refs);
  { Kind::TypeLabel(t) } -> std::convertible_to<const char*>;
};

// Checks the records of a text model read by ScanRecordSections (the report
// its skipped sections).
template <RecordKind Kind>
void CheckRecordModel(OptionIniFile& ini, const RecordReadReport& read, const std::vector<std::string>& sections,
                      const std::vector<int32_t>& types, const DocumentCheckOptions& options, CheckReport* out) {
  DocumentChecker check(ini, options, Kind::kSectionFormat, Kind::kNames.noun, out);
  check.Expect(sections.size());
  typename DocumentChecker::TypeLabelFn label = nullptr;
  if constexpr (KindWithReferences<Kind>) label = &Kind::TypeLabel;
  for (size_t i = 0; i < sections.size(); ++i) {
    typename Kind::Record record{};
    Kind::SetType(record, types[i]);
    ReadRecordSection<Kind>(ini, sections[i].c_str(), &record);
    check.BeginRecord(sections[i].c_str(), static_cast<int>(i), types[i], FixedText(record.TypeName), label);
    check.Values(Kind::Keys(), &record, types[i]);
    if constexpr (KindWithReferences<Kind>) Kind::CheckReferences(record, check);
  }
  check.Skipped(read);
  check.Finish();
  out->records = static_cast<int>(sections.size());
}

// Checks the text data file at `path` as the reader reads it. False when the
// file cannot be read or is refused (`failure` says why); no problems then.
template <RecordKind Kind>
bool CheckRecordFile(const char* path, const DocumentCheckOptions& options, CheckReport* out,
                     std::string* failure) {
  *out = CheckReport();
  OptionIniFile ini;
  RecordReadReport read;
  std::vector<std::string> sections;
  std::vector<int32_t> types;
  const DocumentTextRead result = ScanRecordSections<Kind>(ini, path, &read, [&](const char* s, int32_t type) {
    sections.emplace_back(s);
    types.push_back(type);
    return true;
  });
  if (result == DOCUMENT_READ_FAILED || result == DOCUMENT_READ_REFUSED) {
    *failure = !read.refusal.empty() ? read.refusal : "unable to open or read " + NoteName(options.fileName);
    return false;
  }
  CheckRecordModel<Kind>(ini, read, sections, types, options, out);
  return true;
}

// Checks the records of an open document as a save would write them (the
// problems have no line: the text is not the file's until it is saved).
template <RecordKind Kind>
void CheckRecordList(RecordList<Kind>& list, const DocumentCheckOptions& options, CheckReport* out) {
  *out = CheckReport();
  OptionIniFile ini;
  ini.iniOpen(nullptr, 0, 1);
  std::vector<std::string> sections;
  std::vector<int32_t> types;
  char name[32];
  ForEachRecord(list, [&](typename Kind::Record* r) {
    std::snprintf(name, sizeof name, Kind::kSectionFormat, static_cast<int>(sections.size()) + 1);
    SectionWriter text(ini, name, true);
    WriteRecordSection<Kind>(text, r);
    sections.emplace_back(name);
    types.push_back(Kind::TypeOf(*r));
  });
  CheckRecordModel<Kind>(ini, RecordReadReport(), sections, types, options, out);
}

// The record names of the document at `path` (the other program's: a gun
// file for the gun pods). False when it cannot be read (`failure` says why).
template <RecordKind Kind>
bool ReadRecordNames(const char* path, const std::string& fileName, CheckNameSet* names, std::string* failure) {
  OptionIniFile ini;
  RecordReadReport read;
  names->file = fileName;
  names->noun = Kind::kNames.noun;
  // The other document is read as it stands (nothing is written), and only
  // as a regular file: a FIFO named there would never end the read.
  const DocumentTextRead result = ScanRecordSections<Kind>(
      ini, path, &read,
      [&](const char* s, int32_t) {
        char name[sizeof(std::declval<typename Kind::Record&>().TypeName)];
        ini.iniGetString(s, "TypeName", "", name, sizeof name, INI_CASE_KEEP);
        names->Add(name);
        return true;
      },
      DocumentReadOptions{false, true});
  if (result == DOCUMENT_READ_FAILED || result == DOCUMENT_READ_REFUSED) {
    *failure = !read.refusal.empty() ? read.refusal : "unable to open or read " + NoteName(fileName);
    return false;
  }
  return true;
}
