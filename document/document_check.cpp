/*
 * Builds the CheckReport of one record document. DocumentChecker collects problems while each
 * record is begun and its values and references are checked. Skipped then adds what the read
 * dropped, and Finish resolves references within this document and sorts the list. Every problem
 * passes through Add, which keeps fileOrder_ parallel to the problems for that sort. Internal only
 * queues a reference, so a name may refer to a record begun later; Finish must therefore follow
 * the last BeginRecord. Names are compared after FoldedName, so letter case is ignored.
 */
#include "document/document_check.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <tuple>

#include "engine/files/section_io.h"
#include "engine/kernel/fmg_name.h"
#include "platform/plat_mbcs.h"

int CheckReport::Count(CheckSeverity severity) const {
  return static_cast<int>(std::count_if(problems.begin(), problems.end(),
                                        [&](const CheckProblem& p) { return p.severity == severity; }));
}

namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

std::string SourceFileShown(const OptionIniFile& ini, int file, const std::string& topName) {
  // File 0 is the top file of the read, shown as the user gave it.
  if (file == 0) return topName;
  // An include is named as its directive names it, taken in the folder of
  // the top file (where the reader looked for it).
  const char* name = ini.SourceFile(file);
  std::string shown = name != nullptr ? name : "";
  // Only a top name with a folder part moves includes: if DocumentFolder gives "data", include
  // "extra.ini" is shown as "data/extra.ini". A name starting with a separator stays as it is.
  const bool inFolder = topName.find_first_of("/\\") != std::string::npos;
  if (inFolder && !shown.empty() && !fmgIsSeparator(shown[0])) {
    std::string folder = DocumentFolder(topName.c_str());
    if (!folder.empty() && !fmgIsSeparator(folder.back())) folder += '/';
    shown = folder + shown;
  }
  return shown;
}

std::string DocumentChecker::FileOf(int file) {
  // Display names are built lazily up to `file` and cached in files_, so each is computed once.
  if (ini_.SourceFileCount() == 0) return std::string();
  while (static_cast<int>(files_.size()) <= file) {
    files_.push_back(SourceFileShown(ini_, static_cast<int>(files_.size()), options_.fileName));
  }
  return files_[static_cast<size_t>(file)];
}

std::string DocumentChecker::SectionOf(int record) const {
  char name[32];
  // Sections are numbered from 1: record 0 with "WeaponData%03d" is "WeaponData001".
  std::snprintf(name, sizeof name, sectionFormat_, record + 1);
  return name;
}

IniSource DocumentChecker::Where(const char* section, const char* key) {
  OptionIniSection* s = ini_.iniFindSection(section);
  if (s == nullptr) return IniSource();
  // With no key, or a key not in the section, the section's own source is used, so a missing key
  // still points at its section.
  if (key != nullptr && *key != '\0') {
    if (const OptionIniKey* k = ini_.iniFindKey(s, key); k != nullptr) return ini_.KeySource(s, k);
  }
  return ini_.SectionSource(s);
}

void DocumentChecker::Add(IniSource at, const std::string& section, int record, const std::string& key,
                          CheckCode code, std::string message) {
  CheckProblem p;
  // A problem with no line gets no file and file order -1, which the sort in Finish places after
  // every file.
  p.file = at.line > 0 ? FileOf(at.file) : std::string();
  p.line = at.line;
  p.section = section;
  p.record = record;
  p.key = key;
  p.code = code;
  p.severity = kCheckCodes[code].severity;
  p.message = std::move(message);
  out_->problems.push_back(std::move(p));
  fileOrder_.push_back(at.line > 0 ? at.file : -1);
}

void DocumentChecker::BeginRecord(const char* section, int index, int32_t type, const std::string& name,
                                  TypeLabelFn label) {
  section_ = section;
  record_ = index;
  if (index >= records_) records_ = index + 1;
  label_ = label;
  // An unnamed record joins no duplicate check and cannot be found by a reference.
  if (name.empty()) return;
  // try_emplace keeps the first record of a name: if records 0 and 3 share a name, record 3 is
  // reported as also the name of record 0's section.
  auto [it, added] = names_.try_emplace(FoldedName(name), Named{type, index});
  if (!added) {
    Add(Where(section, "TypeName"), section_, record_, "TypeName", CHECK_DUPLICATE_NAME,
        Quoted(name) + " is also the name of [" + SectionOf(it->second.record) + "]");
  }
}

// Callback for CheckSectionValues, which reports through a function pointer and `self`; the
// problem belongs to the record set by the last BeginRecord.
void DocumentChecker::AddValue(void* self, const char* key, CheckCode code, const std::string& message) {
  auto* c = static_cast<DocumentChecker*>(self);
  c->Add(c->Where(c->section_.c_str(), key), c->section_, c->record_, key, code, message);
}

void DocumentChecker::Values(RecordKeys keys, const void* record, int32_t type) {
  CheckSectionValues(ini_, section_.c_str(), keys, record, type, &DocumentChecker::AddValue, this);
}

void DocumentChecker::External(const char* key, const char* name) {
  // Without a name set, references to the other document go unchecked.
  if (options_.external == nullptr || options_.external->Contains(name)) return;
  Add(Where(section_.c_str(), key), section_, record_, key, CHECK_REF_EXTERNAL,
      "no " + options_.external->noun + " " + Quoted(name) + " in " + options_.external->file);
}

void DocumentChecker::Internal(const char* key, const char* name, uint32_t types, const char* wanted) {
  references_.push_back({Where(section_.c_str(), key), section_, record_, key, name, wanted, types});
}

void DocumentChecker::Skipped(const RecordReadReport& notes) {
  if (notes.interruptedSave != SAVE_RECOVERY_NONE) {
    // Of the whole document: named by its file, before its lines.
    Add(IniSource(), "", -1, "", CHECK_SAVE_INTERRUPTED, notes.interruptedSaveText);
    // Given the top file and file order 0, so it sorts among the top file's problems rather than
    // after all of them.
    out_->problems.back().file = options_.fileName;
    fileOrder_.back() = 0;
  }
  const std::string kindNote = std::string("not a ") + noun_ + " record";
  for (const SkippedSection& s : notes.skipped) {
    CheckCode code = CHECK_SECTION_TYPE;
    // Reasons are matched by their exact text; any other reason counts as a wrong section type.
    if (s.why == "after a gap") code = CHECK_SECTION_GAP;
    else if (s.why == kindNote) code = CHECK_SECTION_FOREIGN;
    Add(Where(s.name.c_str(), nullptr), s.name, -1, "", code, "a save drops this section (" + s.why + ")");
  }
  for (const IniIncludeNote& note : ini_.ReadReport().includes) {
    const std::string why = note.reason == IniIncludeNote::kNotRegular ? "not a regular file" : "no such file";
    Add(IniSource{note.includerFile, note.line}, "", -1, "", CHECK_INCLUDE_MISSING,
        "#include " + note.name + " was not read: " + why);
  }
  const IniReadReport& read = ini_.ReadReport();
  for (const IniDuplicateNote& d : read.duplicates) {
    std::string first;
    if (d.keptLine > 0) {
      first = d.keptFile == d.file ? " (first on line " + std::to_string(d.keptLine) + ")"
                                   : " (first at " + FileOf(d.keptFile) + ":" + std::to_string(d.keptLine) + ")";
    }
    // An empty key means the whole section was written again.
    const std::string what = d.key.empty() ? ": the read drops this section and its keys, a save loses them"
                                           : ": the read keeps the first, a save drops this one";
    Add(IniSource{d.file, d.line}, d.section, RecordOfSection(d.section), d.key, CHECK_DUPLICATE_DROPPED,
        "written again" + first + what);
  }
  if (read.duplicatesNotNoted > 0) {
    Add(IniSource(), "", -1, "", CHECK_DUPLICATE_DROPPED,
        std::to_string(read.duplicatesNotNoted) + " more sections or keys written again were dropped; not listed");
  }
  for (const IniStrayKeyNote& k : read.strayKeys) {
    if (k.directiveLine > 0) {
      Add(IniSource{k.file, k.line}, k.section, RecordOfSection(k.section), k.key, CHECK_KEY_AFTER_DIRECTIVE,
          "after the # line on line " + std::to_string(k.directiveLine) +
              ", the read ignores this key; a save drops it");
    } else {
      Add(IniSource{k.file, k.line}, "", -1, k.key, CHECK_KEY_BEFORE_SECTION,
          "before the first section, the read ignores this key; a save drops it");
    }
  }
  if (read.strayKeysNotNoted > 0) {
    Add(IniSource(), "", -1, "", CHECK_KEY_AFTER_DIRECTIVE,
        std::to_string(read.strayKeysNotNoted) + " more keys after # lines or before the first section were ignored; "
                                                 "not listed");
  }
}

int DocumentChecker::RecordOfSection(const std::string& section) const {
  const char* digits = section.c_str() + std::strcspn(section.c_str(), "0123456789");
  // More than nine digits could overflow atoi, so such names give -1.
  if (*digits == '\0' || std::strlen(digits) > 9) return -1;
  const int record = std::atoi(digits) - 1;
  // "WeaponData012" gives 12, so record 11. It is accepted only if formatting record 11 gives the
  // same name, case ignored. So "WeaponData12", or a record not yet begun, gives -1.
  if (record < 0 || record >= records_ || platCompareNoCase(SectionOf(record).c_str(), section.c_str()) != 0) return -1;
  return record;
}

void DocumentChecker::Finish() {
  const std::string document = NoteFileName(options_.fileName.c_str());
  // names_ is complete now. Each reference fails on an empty name, an unknown name, or a record
  // whose type bit is not among those allowed.
  for (const Reference& r : references_) {
    const auto it = r.name.empty() ? names_.end() : names_.find(FoldedName(r.name));
    if (r.name.empty()) {
      Add(r.at, r.section, r.record, r.key, CHECK_REF_MISSING, "the name is empty");
    } else if (it == names_.end()) {
      Add(r.at, r.section, r.record, r.key, CHECK_REF_MISSING,
          std::string("no ") + noun_ + " " + Quoted(r.name) + " in " + (document.empty() ? "this document" : document));
    } else if ((RecordTypeBit(it->second.type) & r.types) == 0) {
      // The label function is the one given to the last BeginRecord; without one the type number
      // is shown.
      const std::string label = label_ != nullptr ? label_(it->second.type) : std::to_string(it->second.type);
      Add(r.at, r.section, r.record, r.key, CHECK_REF_WRONG_TYPE,
          Quoted(r.name) + " is a " + label + " ([" + SectionOf(it->second.record) + "]), not " + r.wanted);
    }
  }
  references_.clear();
  // By file (in the order the read took them in), then line, then record;
  // what has no line comes after them, by record.
  std::vector<size_t> order(out_->problems.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  auto rank = [&](size_t i) {
    const int f = fileOrder_[i];
    // ~0u ranks file-less problems last. Record -1 cast to unsigned ranks after every record for
    // the same file and line. stable_sort keeps the order of addition for equal ranks.
    return std::tuple<unsigned, int, unsigned>(f < 0 ? ~0u : static_cast<unsigned>(f), out_->problems[i].line,
                                               static_cast<unsigned>(out_->problems[i].record));
  };
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return rank(a) < rank(b); });
  std::vector<CheckProblem> sorted;
  sorted.reserve(order.size());
  for (size_t i : order) sorted.push_back(std::move(out_->problems[i]));
  out_->problems = std::move(sorted);
  // Cleared with references_, as the problems have just been reordered and fileOrder_ no longer
  // matches them.
  fileOrder_.clear();
}
