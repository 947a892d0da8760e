// Records as spreadsheet rows, from the key table (record_keys.h): the
// columns of a record kind, a record's row as the text file's writer writes
// each value, and one row's cells read back into a record as the reader
// reads each key, with the reader's limits and the check's codes for every
// value it would silently change. The import of a whole table into a
// document (record_csv_import.h) and the export (ExportRecordsCsv below)
// build on these; the batch mode and the windows share them.
//
// Columns: the keys every type holds first, in writer order, then each
// type's own keys in type order, each name once (a counted key gives one
// column per element, "Rocket01Position" ...). A record's cell is empty for
// a key its type does not hold or the reader ignores for it (the export
// years of a record not exported).
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "document/csv_table.h"
#include "engine/files/record_check.h"
#include "engine/files/option_ini_file.h"
#include "engine/files/record_keys.h"

// One key behind a column: a key of the table and, for a counted key, the
// element the column names.
struct CsvKeyRef {
  const RecordKey* key = nullptr;
  int element = 0;
};

struct CsvColumn {
  std::string name;              // as the writer writes the key
  std::vector<CsvKeyRef> keys;   // one per table entry of that name (types differ)
  size_t order = 0;              // of its first table entry: cells are read in table order
  // The key behind the column for a record of `type`; null when no key of
  // that type's records has this name.
  const CsvKeyRef* For(int type) const;
};

struct RecordCsvTexts;

class RecordCsvLayout {
 public:
  // The columns of every type (`type` < 0) or of one type's records only.
  RecordCsvLayout(RecordKeys keys, int type);
  RecordKeys Keys() const { return keys_; }
  const std::vector<CsvColumn>& Columns() const { return columns_; }
  // The column of that name, letter case ignored; -1 when none.
  int Find(std::string_view name) const;
  std::vector<std::string> Header() const;

 private:
  friend void RecordCsvValues(const RecordCsvLayout&, const void*, int, RecordCsvTexts*);
  void Add(const RecordKey& key, int element, size_t order, const char* name);
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
  };
  RecordKeys keys_;
  std::vector<CsvColumn> columns_;
  std::vector<int> keyColumn_;  // by index in the table: the column of a key that is not counted, -1 none
  std::unordered_map<std::string, int, NameHash, std::equal_to<>> byName_;  // ASCII lower case
  // The model each record is written into to learn the writer's texts,
  // emptied and used again for the next (making one per record is slow).
  mutable OptionIniFile scratch_;
  mutable bool scratchOpen_ = false;
  mutable std::string written_;
};

// What the writer writes for each column of a record (layout order), and
// whether the reader reads it back for that record.
struct RecordCsvTexts {
  std::vector<std::string> text;
  std::vector<uint8_t> state;  // kNotWritten, kWritten, kWrittenAndRead
  static constexpr uint8_t kNotWritten = 0, kWritten = 1, kWrittenAndRead = 2;
};
void RecordCsvValues(const RecordCsvLayout& layout, const void* record, int type, RecordCsvTexts* out);

// The record's cells: what the writer writes for every key the reader reads
// back, a text that a spreadsheet would run as a formula ("=", "+", "-",
// "@", or an apostrophe of its own) after an apostrophe.
std::vector<std::string> RecordCsvCells(const RecordCsvLayout& layout, const void* record, int type);

// Exports the records of `walk` (each with its type) as a table: the header
// row, then one row per record of type `type` (every record when < 0).
using CsvRecordWalk = std::function<void(const std::function<void(const void* record, int type)>& body)>;
std::string ExportRecordsCsv(RecordKeys keys, int type, const CsvRecordWalk& walk);

// ---- reading cells ---------------------------------------------------------------------

// One fault of an import, where the table holds it.
struct CsvImportError {
  int line = 0;
  int column = 0;
  std::string key;  // the column's name, "" for a fault of the whole row or table
  std::string message;
};
// "IN.csv:LINE:COLUMN: KEY: message".
std::string CsvImportErrorText(const std::string& csvName, const CsvImportError& error);

// A cell as the import takes it: blanks at its ends removed (unless `trim`
// is false), and for a text key the apostrophe a spreadsheet keeps from
// running it as a formula.
std::string_view CsvCellValue(const CsvKeyRef* ref, std::string_view cell, bool trim = true);

// The faults of a value for a key before it is read: a line break or a zero
// byte (no line of the text file holds them), a decimal comma, and
// whatever the reader would change in it (a number that does not parse
// whole, a value it limits, a token it ignores, a text it cuts). Each goes
// to `errors` at the cell's place.
void CheckCsvValue(const CsvKeyRef& ref, std::string_view value, const CsvCell& cell, const std::string& column,
                   std::vector<CsvImportError>* errors);

// Whether the reader reads the key of `ref` for this record (its type holds
// it, its condition holds, a counted element within the count).
bool CsvKeyRead(const CsvKeyRef& ref, const void* record, int type);

// The header row resolved against the layout: the layout column of each
// cell position (-1 for an unknown or repeated name, kBlank for an empty
// one) and the positions in table order.
struct CsvHeader {
  static constexpr int kBlank = -2;
  std::vector<int> columns;
  std::vector<int> order;
};
// The header of `table` (its first row); unknown and repeated columns go to
// `errors`.
CsvHeader ResolveCsvHeader(const RecordCsvLayout& layout, const std::vector<CsvCell>& header,
                           std::vector<CsvImportError>* errors);

// One row's cells by their position under the header; null where the row
// has none (a row read without its empty cells, or one shorter than the header).
using CsvRowCells = std::vector<const CsvCell*>;
// Indexes a row; a cell beyond the header that holds something is a fault.
void IndexCsvRow(const std::vector<CsvCell>& row, const CsvHeader& header, CsvRowCells* cells,
                 std::vector<CsvImportError>* errors);

// How one row changes a record.
struct CsvRowOptions {
  bool emptyClears = false;  // an empty cell clears a text, a token list or a token
  int typeColumn = -1;       // the layout column of the record's type (weapons), -1 none
};
// Applies a row's cells to an existing record of type `type`, in table order. A cell equal
// to what the writer writes for the record's value (`before`) leaves the
// value untouched. Returns the number of values changed; faults go to
// `errors` (the record may then be half changed: the caller drops it).
int ApplyCsvRow(const RecordCsvLayout& layout, const CsvRowCells& row, int line, const CsvHeader& header,
                const RecordCsvTexts& before, const CsvRowOptions& options, void* record, int type,
                std::vector<CsvImportError>* errors);

// A new record's row: its non-empty cells set as the keys of `section` in
// `ini` (the reader then reads them as from a file), each checked as above;
// a cell whose column no key of `type` has is a fault.
void CsvRowToSection(const RecordCsvLayout& layout, const CsvRowCells& row, const CsvHeader& header,
                     int type, OptionIniFile& ini, const char* section, std::vector<CsvImportError>* errors);
// After the read: a non-empty cell whose key the reader did not read for the
// record (a condition, a count) is a fault.
void CheckCsvRowRead(const RecordCsvLayout& layout, const CsvRowCells& row, const CsvHeader& header,
                     const void* record, int type, std::vector<CsvImportError>* errors);
