// The import of a spreadsheet table into the records of a document, planned
// whole before anything changes: every fault of every cell is found first,
// and only a table without faults yields the changes (records updated,
// added, deleted), which the batch mode applies to its list and the window
// applies as one undo step.
//
// Rows are matched to records by TypeName, letter case ignored as the
// duplicate-name check ignores it. A matched record takes the row's
// non-empty cells (record_csv.h: ApplyCsvRow); an unmatched row is a new
// record at the end, read from its cells as from a section of the text file
// (its type from the kind's type key, `Kind::kTypeKey`, where it has one).
// Records no row names are kept, or deleted with `deleteMissing`.
#pragma once
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "document/csv_table.h"
#include "document/record_csv.h"
#include "document/undo_stack.h"
#include "engine/files/record_file.h"
#include "engine/kernel/str_util.h"
#include "platform/case_fold.h"

struct CsvImportOptions {
  bool emptyClears = false;    // empty cells clear texts and token lists
  bool deleteMissing = false;  // records no row names are deleted
};

struct CsvImportPlan {
  std::vector<CsvImportError> errors;  // none: the changes below may be applied
  struct Update {
    int row;                 // of the record in the document
    RecordSnapshot record;   // its bytes after the import
  };
  std::vector<Update> updates;            // in document order
  std::vector<RecordSnapshot> additions;  // appended in this order
  std::vector<int> deletions;             // rows in the document, ascending
  std::vector<std::string> deletedNames;
  int values = 0;                         // values the updates change

  int Changes() const {
    return values + static_cast<int>(additions.size()) + static_cast<int>(deletions.size());
  }
  // "updated 12 records (31 values), added 2, deleted 0"; the deleted named.
  std::string Summary() const {
    std::string text = "updated " + std::to_string(updates.size()) + (updates.size() == 1 ? " record (" : " records (") +
                       std::to_string(values) + (values == 1 ? " value)" : " values)") + ", added " +
                       std::to_string(additions.size()) + ", deleted " + std::to_string(deletions.size());
    if (!deletedNames.empty()) {
      text += ":";
      for (size_t i = 0; i < deletedNames.size(); ++i) text += (i == 0 ? " " : ", ") + deletedNames[i];
    }
    return text;
  }
};

template <RecordKind Kind>
class CsvImportPlanner {
 public:
  using Record = typename Kind::Record;

  // `records`: the document's records in file order.
  static CsvImportPlan Plan(const std::vector<const Record*>& records, const CsvTable& table,
                            const CsvImportOptions& options) {
    CsvImportPlan plan;
    if (table.rows.empty()) {
      plan.errors.push_back({1, 1, "", "the table is empty: a header row with a TypeName column is required"});
      return plan;
    }
    const RecordCsvLayout layout(Kind::Keys(), -1);
    const CsvHeader header = ResolveCsvHeader(layout, table.rows[0], &plan.errors);
    const int nameColumn = layout.Find("TypeName");
    int namePosition = -1;
    int typePosition = -1;
    int typeColumn = -1;
    if constexpr (requires { Kind::kTypeKey; }) typeColumn = layout.Find(Kind::kTypeKey);
    for (size_t i = 0; i < header.columns.size(); ++i) {
      if (header.columns[i] == nameColumn && nameColumn >= 0) namePosition = static_cast<int>(i);
      if (header.columns[i] == typeColumn && typeColumn >= 0) typePosition = static_cast<int>(i);
    }
    if (namePosition < 0) {
      plan.errors.push_back({table.rows[0].front().line, 1, "", "a TypeName column is required"});
      return plan;
    }

    // The records by folded name (the duplicate-name check's folding).
    std::unordered_map<std::string, std::vector<int>> byName;
    byName.reserve(records.size());
    for (size_t r = 0; r < records.size(); ++r)
      byName[FoldedText(FixedText(records[r]->TypeName))].push_back(static_cast<int>(r));
    std::vector<int> namedBy(records.size(), 0);  // the line of the row naming each record
    std::unordered_map<std::string, int> rowNames;
    CsvRowOptions rowOptions{options.emptyClears, typeColumn};
    const CsvKeyRef* nameRef = layout.Columns()[static_cast<size_t>(nameColumn)].keys.data();

    CsvRowCells cells;
    Scratch scratch;
    for (size_t r = 1; r < table.rows.size(); ++r) {
      const std::vector<CsvCell>& row = table.rows[r];
      const int line = row.front().line;
      IndexCsvRow(row, header, &cells, &plan.errors);
      const CsvCell* nameCellGiven = cells[static_cast<size_t>(namePosition)];
      const std::string name(nameCellGiven != nullptr ? CsvCellValue(nameRef, nameCellGiven->text) : std::string_view());
      const int nameCell = namePosition + 1;
      if (name.empty()) {
        plan.errors.push_back({line, nameCell, "TypeName", "the row names no record"});
        continue;
      }
      const std::string folded = FoldedText(name);
      const auto [seen, fresh] = rowNames.emplace(folded, line);
      if (!fresh) {
        plan.errors.push_back({line, nameCell, "TypeName",
                               "\"" + name + "\" is named again (first on line " + std::to_string(seen->second) + ")"});
        continue;
      }
      const auto match = byName.find(folded);
      if (match == byName.end()) {
        AddRecord(layout, cells, header, typePosition, line, scratch, plan);
        continue;
      }
      if (match->second.size() > 1) {
        std::string which;
        for (const int m : match->second)
          which += (which.empty() ? "" : " and ") + std::string("\"") + FixedText(records[static_cast<size_t>(m)]->TypeName) +
                   "\" (record " + std::to_string(m + 1) + ")";
        plan.errors.push_back({line, nameCell, "TypeName", "\"" + name + "\" matches two records: " + which});
        continue;
      }
      const int index = match->second.front();
      namedBy[static_cast<size_t>(index)] = line;
      UpdateRecord(layout, cells, line, header, rowOptions, *records[static_cast<size_t>(index)], index, scratch, plan);
    }
    if (options.deleteMissing) {
      for (size_t r = 0; r < records.size(); ++r) {
        if (namedBy[r] != 0) continue;
        plan.deletions.push_back(static_cast<int>(r));
        plan.deletedNames.push_back(FixedText(records[r]->TypeName));
      }
    }
    if (!plan.errors.empty()) {
      plan.updates.clear();
      plan.additions.clear();
      plan.deletions.clear();
      plan.deletedNames.clear();
      plan.values = 0;
    }
    return plan;
  }

 private:
  // A record copied into a buffer the size of its kind's largest record,
  // and the writer's texts of the record before the row: used row after row.
  struct Scratch {
    Scratch() : bytes(sizeof(Record) > Kind::kLargestImage ? sizeof(Record) : Kind::kLargestImage) {}
    Record* Get() { return reinterpret_cast<Record*>(bytes.data()); }
    std::vector<uint8_t> bytes;  // aligned as operator new aligns
    RecordCsvTexts before;
  };

  static RecordSnapshot Snapshot(Record* record, int32_t type) {
    RecordSnapshot s;
    s.type = type;
    const auto* bytes = reinterpret_cast<const uint8_t*>(record);
    s.bytes.assign(bytes, bytes + Kind::Size(*record));
    return s;
  }

  static void UpdateRecord(const RecordCsvLayout& layout, const CsvRowCells& row, int line, const CsvHeader& header,
                           const CsvRowOptions& options, const Record& original, int index, Scratch& scratch,
                           CsvImportPlan& plan) {
    const int type = Kind::TypeOf(original);
    RecordCsvValues(layout, &original, type, &scratch.before);
    std::memcpy(scratch.bytes.data(), &original, Kind::Size(original));
    const size_t errors = plan.errors.size();
    const int changed =
        ApplyCsvRow(layout, row, line, header, scratch.before, options, scratch.Get(), type, &plan.errors);
    if (plan.errors.size() != errors || changed == 0) return;
    Kind::Finish(scratch.Get());
    plan.values += changed;
    plan.updates.push_back({index, Snapshot(scratch.Get(), type)});
  }

  static void AddRecord(const RecordCsvLayout& layout, const CsvRowCells& row, const CsvHeader& header,
                        int typePosition, int line, Scratch& scratch, CsvImportPlan& plan) {
    OptionIniFile ini;
    ini.iniOpen("", 0, 1);
    char section[32];
    std::snprintf(section, sizeof section, Kind::kSectionFormat, 1);
    int32_t type = 0;
    if constexpr (requires { Kind::kTypeKey; }) {
      const CsvCell* given = typePosition >= 0 ? row[static_cast<size_t>(typePosition)] : nullptr;
      const std::string_view cell = given != nullptr ? TrimCsvBlanks(given->text) : std::string_view();
      if (cell.empty()) {
        plan.errors.push_back({line, typePosition >= 0 ? typePosition + 1 : 1, Kind::kTypeKey,
                               "a new record needs its type (no record of this name is in the document)"});
        return;
      }
      const CsvCell& typeCell = *given;
      const CsvKeyRef* ref = layout.Columns()[static_cast<size_t>(layout.Find(Kind::kTypeKey))].For(0);
      const size_t before = plan.errors.size();
      if (ref != nullptr) CheckCsvValue(*ref, cell, typeCell, Kind::kTypeKey, &plan.errors);
      if (plan.errors.size() != before) return;
      ini.iniSetString(section, Kind::kTypeKey, std::string(cell).c_str());
      std::string why;
      if (!Kind::Classify(ini, section, &type, &why)) {
        plan.errors.push_back({line, typePosition + 1, Kind::kTypeKey,
                               "\"" + std::string(cell) + "\" is no type the program keeps (" + why + ")"});
        return;
      }
    }
    const size_t errors = plan.errors.size();
    CsvRowToSection(layout, row, header, type, ini, section, &plan.errors);
    if (plan.errors.size() != errors) return;
    std::memset(scratch.bytes.data(), 0, scratch.bytes.size());
    Kind::SetType(*scratch.Get(), type);
    ReadRecordSection<Kind>(ini, section, scratch.Get());
    CheckCsvRowRead(layout, row, header, scratch.Get(), type, &plan.errors);
    if (plan.errors.size() != errors) return;
    plan.additions.push_back(Snapshot(scratch.Get(), type));
  }
};

// Applies a plan without faults to a record list (the batch mode): the
// updates in place, the deletions, then the additions at the end. False when
// a record could not be made (no memory); the list may then be half changed.
template <RecordKind Kind>
bool ApplyCsvImportPlan(RecordList<Kind>& list, const CsvImportPlan& plan) {
  using Record = typename Kind::Record;
  std::vector<Record*> records;
  ForEachRecord(list, [&](Record* r) { records.push_back(r); });
  for (const CsvImportPlan::Update& u : plan.updates) {
    Record* r = records[static_cast<size_t>(u.row)];
    std::memcpy(static_cast<void*>(r), u.record.bytes.data(), u.record.bytes.size());
  }
  for (auto d = plan.deletions.rbegin(); d != plan.deletions.rend(); ++d) {
    if (list.GoTo(*d) != nullptr) list.RemoveCurrent();
  }
  for (const RecordSnapshot& s : plan.additions) {
    Record* r = Kind::Create(s.type);
    if (r == nullptr || Kind::Size(*r) != s.bytes.size()) {
      if (r != nullptr) Kind::Destroy(r);
      return false;
    }
    std::memcpy(static_cast<void*>(r), s.bytes.data(), s.bytes.size());
    if (!list.Append(r)) {
      Kind::Destroy(r);
      return false;
    }
  }
  return true;
}
