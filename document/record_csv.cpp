/*
 * Builds the spreadsheet columns of a record kind from its key table and moves values between
 * records and CSV rows through the text file's own writer and reader. The layout gives each key,
 * or each element of a counted key, one column by name, and looks names up in lower case.
 * RecordCsvValues writes a record into a reused scratch section and splits the lines back into
 * column texts, noting which ones the reader reads back; export turns those texts into cells.
 * Import resolves the header to columns and a table-order list of positions, indexes each row by
 * position, then either applies the cells to an existing record or sets them as a section for the
 * reader. Every fault is appended to one error vector, and callers spot a new fault by comparing
 * its size before and after a check.
 */
#include "document/record_csv.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/files/record_fields.h"
#include "engine/files/section_io.h"

namespace {

// Only A-Z are lowered, whatever the locale, and Find lowers names by the same rule, so a stored
// name and a looked-up name always agree.
std::string AsciiLower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

constexpr char kSection[] = "Row";

// The types whose keys make columns: the one asked for, else every type a
// key names (all types hold the keys of a kind without types: type 0).
std::vector<int> LayoutTypes(RecordKeys keys, int type) {
  if (type >= 0) return {type};
  // Keys for any type are left out of the mask: they get their columns before any type's. For
  // example, keys limited to types 1 and 3 give {1, 3}; if every key is for any type, the result
  // is {0}.
  uint32_t mask = 0;
  for (const RecordKey& key : keys) {
    if (key.types != kAnyRecordType) mask |= key.types;
  }
  std::vector<int> types;
  for (int t = 0; t < 32; ++t) {
    if ((mask & RecordTypeBit(t)) != 0) types.push_back(t);
  }
  if (types.empty()) types.push_back(0);
  return types;
}

bool StartsLikeFormula(std::string_view text) {
  // Empty text is never taken for a formula.
  return !text.empty() && std::strchr("=+-@'", text.front()) != nullptr;
}

// "12,5": a number written with a decimal comma.
bool DecimalComma(std::string_view v) {
  // Worked cases: "12,5" gives digits 3, commas 1, after 1 and is true; "12," has no digit after
  // the comma and is false; "1,2,3" has two commas and is false; "12.5" stops at the point and is
  // false.
  size_t i = 0;
  if (i < v.size() && (v[i] == '+' || v[i] == '-')) ++i;
  size_t digits = 0, commas = 0, after = 0;
  for (; i < v.size(); ++i) {
    if (v[i] >= '0' && v[i] <= '9') {
      ++digits;
      if (commas > 0) ++after;
    } else if (v[i] == ',') {
      ++commas;
    } else {
      return false;
    }
  }
  return commas == 1 && after > 0 && digits >= after;
}

bool Numeric(KeyForm form) {
  // The number forms, the only ones for which a decimal comma is reported.
  return form == KeyForm::kInt || form == KeyForm::kShort || form == KeyForm::kFloat || form == KeyForm::kHex;
}

struct CheckContext {
  std::vector<CsvImportError>* errors;
  const CsvCell* cell;
  const std::string* column;
};

// The check's findings that mean the reader would change the value; what
// only the dialog does not offer is taken as the reader takes it.
void AddCheckProblem(void* context, const char*, CheckCode code, const std::string& message) {
  // Called back by CheckKeyText with a CheckContext; other codes are dropped. The code's name is
  // appended in brackets so the message names the check.
  if (code != CHECK_NOT_A_NUMBER && code != CHECK_LIMITED && code != CHECK_TOKEN_IGNORED && code != CHECK_TEXT_CUT)
    return;
  auto* c = static_cast<CheckContext*>(context);
  c->errors->push_back({c->cell->line, c->cell->column, *c->column, message + " [" + CheckCodeName(code) + "]"});
}

void NotRead(const CsvCell& cell, const std::string& column, const char* why, std::vector<CsvImportError>* errors) {
  // Tagged with the key-ignored code, as the check would tag a key the reader skips.
  errors->push_back({cell.line, cell.column, column, std::string(why) + " [" + CheckCodeName(CHECK_KEY_IGNORED) + "]"});
}

constexpr const char* kNotOfType = "not a key of this record's type: the reader never reads it";
constexpr const char* kNotReadHere =
    "not read for this record (another field's value or a count rules it out): it would be lost";

}  // namespace

const CsvKeyRef* CsvColumn::For(int type) const {
  // A column holds one ref per key sharing its name, so the first key held by `type` decides.
  for (const CsvKeyRef& ref : keys) {
    if (ref.key->HeldBy(type)) return &ref;
  }
  return nullptr;
}

RecordCsvLayout::RecordCsvLayout(RecordKeys keys, int type) : keys_(keys) {
  const std::vector<int> types = LayoutTypes(keys, type);
  char name[64];
  // Sort order is the key's table index times 1000, plus the element number for a counted key. For
  // example, a counted key at index 4 with countMax 3 gives columns ordered 4001, 4002 and 4003,
  // and the counted key's name is the printf format for each element's name.
  auto addKey = [&](size_t index) {
    const RecordKey& key = keys[index];
    if (!key.IsCounted()) {
      Add(key, 0, index * 1000, key.name);
      return;
    }
    for (int n = 1; n <= key.countMax; ++n) {
      std::snprintf(name, sizeof name, key.name, n);
      Add(key, n - 1, index * 1000 + static_cast<size_t>(n), name);
    }
  };
  for (size_t i = 0; i < keys.size(); ++i) {
    // Keys for any type come first, in table order; each type's keys follow. Add merges equal
    // names, so a name shared by several types makes one column.
    if (keys[i].types == kAnyRecordType) addKey(i);
  }
  keyColumn_.assign(keys.size(), -1);
  for (const int t : types) {
    for (size_t i = 0; i < keys.size(); ++i) {
      if (keys[i].types != kAnyRecordType && keys[i].HeldBy(t)) addKey(i);
    }
  }
  // Only keys that are not counted get a direct column, because a counted key's column names
  // differ per element and are found by name.
  for (size_t i = 0; i < keys.size(); ++i) {
    if (!keys[i].IsCounted()) keyColumn_[i] = Find(keys[i].name);
  }
}

void RecordCsvLayout::Add(const RecordKey& key, int element, size_t order, const char* name) {
  const std::string lower = AsciiLower(name);
  // The first entry of a name fixes the column's spelling and order; later entries only add a ref.
  auto found = byName_.find(lower);
  if (found == byName_.end()) {
    found = byName_.emplace(lower, static_cast<int>(columns_.size())).first;
    CsvColumn column;
    column.name = name;
    column.order = order;
    columns_.push_back(std::move(column));
  }
  CsvColumn& column = columns_[static_cast<size_t>(found->second)];
  for (const CsvKeyRef& ref : column.keys) {
    // A key held by several laid-out types reaches Add once per type; its pointer keeps it from
    // being added twice.
    if (ref.key == &key) return;
  }
  column.keys.push_back({&key, element});
}

int RecordCsvLayout::Find(std::string_view name) const {
  char lower[64];
  // Names of 64 bytes or more take the allocating path. Shorter ones are lowered into the stack
  // buffer and looked up as a string_view through the transparent hash.
  if (name.size() >= sizeof lower) {
    const auto found = byName_.find(AsciiLower(name));
    return found != byName_.end() ? found->second : -1;
  }
  for (size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    lower[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  const auto found = byName_.find(std::string_view(lower, name.size()));
  return found != byName_.end() ? found->second : -1;
}

std::vector<std::string> RecordCsvLayout::Header() const {
  std::vector<std::string> names;
  names.reserve(columns_.size());
  for (const CsvColumn& c : columns_) names.push_back(c.name);
  return names;
}

void RecordCsvValues(const RecordCsvLayout& layout, const void* record, int type, RecordCsvTexts* out) {
  const size_t count = layout.Columns().size();
  out->text.assign(count, std::string());
  out->state.assign(count, RecordCsvTexts::kNotWritten);
  // The section as the writer writes it, then each "KEY=value" line taken apart.
  OptionIniFile& ini = layout.scratch_;
  // The scratch model belongs to the layout and is opened on first use. Each call overwrites it
  // and written_, so the texts of one record last only until the next call.
  if (!layout.scratchOpen_) {
    ini.iniOpen(nullptr, 0, 1);
    layout.scratchOpen_ = true;
  }
  SectionWriter writer(ini, kSection);
  WriteRecordKeys(layout.Keys(), writer, record, type);
  std::string& written = layout.written_;
  written.clear();
  ini.iniAppendToBuffer(&written);
  // Emptied after its text is taken, so the next record starts from an empty section.
  ini.iniClear();
  // The first line break ends the section's header line. The loop takes each following line and
  // stops when no break remains or the break is the last two bytes; lines without '=' or naming no
  // column are skipped.
  size_t at = written.find("\r\n");
  while (at != std::string::npos && at + 2 < written.size()) {
    const size_t start = at + 2;
    const size_t end = written.find("\r\n", start);
    const std::string_view line(written.data() + start, (end == std::string::npos ? written.size() : end) - start);
    const size_t equals = line.find('=');
    if (equals != std::string_view::npos) {
      const int column = layout.Find(line.substr(0, equals));
      if (column >= 0) {
        out->text[static_cast<size_t>(column)] = std::string(line.substr(equals + 1));
        out->state[static_cast<size_t>(column)] = RecordCsvTexts::kWritten;
      }
    }
    at = end;
  }
  // Only a written column can be upgraded, so a key the reader reads but the writer left out stays
  // kNotWritten and gives an empty cell.
  ForEachKeyRead(layout.Keys(), record, type, [&](const RecordKey& key, const char* name) {
    const int column =
        key.IsCounted() ? layout.Find(name) : layout.keyColumn_[static_cast<size_t>(&key - layout.Keys().data())];
    if (column >= 0 && out->state[static_cast<size_t>(column)] == RecordCsvTexts::kWritten)
      out->state[static_cast<size_t>(column)] = RecordCsvTexts::kWrittenAndRead;
  });
}

std::vector<std::string> RecordCsvCells(const RecordCsvLayout& layout, const void* record, int type) {
  RecordCsvTexts values;
  RecordCsvValues(layout, record, type, &values);
  std::vector<std::string> cells(values.text.size());
  for (size_t c = 0; c < cells.size(); ++c) {
    // Written but not read back leaves the cell empty, so the table never shows a value an import
    // would lose.
    if (values.state[c] != RecordCsvTexts::kWrittenAndRead) continue;
    const CsvKeyRef* ref = layout.Columns()[c].For(type);
    // Only text keys get the apostrophe: a text "=SUM" becomes "'=SUM", while a float written "-3"
    // stays as it is.
    if (ref != nullptr && ref->key->form == KeyForm::kText && StartsLikeFormula(values.text[c]))
      cells[c] = "'" + values.text[c];
    else
      cells[c] = std::move(values.text[c]);
  }
  return cells;
}

std::string ExportRecordsCsv(RecordKeys keys, int type, const CsvRecordWalk& walk) {
  // One layout for the whole export, so its scratch model is reused for every record.
  const RecordCsvLayout layout(keys, type);
  std::string out;
  AppendCsvRow(out, layout.Header());
  walk([&](const void* record, int recordType) {
    if (type < 0 || recordType == type) AppendCsvRow(out, RecordCsvCells(layout, record, recordType));
  });
  return out;
}

std::string CsvImportErrorText(const std::string& csvName, const CsvImportError& error) {
  // For example "in.csv:12:3: Name: unknown column"; the key part is left out when empty.
  return csvName + ":" + std::to_string(error.line) + ":" + std::to_string(error.column) + ": " +
         (error.key.empty() ? std::string() : error.key + ": ") + error.message;
}

std::string_view CsvCellValue(const CsvKeyRef* ref, std::string_view cell, bool trim) {
  std::string_view value = trim ? TrimCsvBlanks(cell) : cell;
  // The apostrophe is removed after trimming, so "  '=x " becomes "=x" for a text key; other forms
  // keep it.
  if (ref != nullptr && ref->key->form == KeyForm::kText && !value.empty() && value.front() == '\'')
    value.remove_prefix(1);
  return value;
}

void CheckCsvValue(const CsvKeyRef& ref, std::string_view value, const CsvCell& cell, const std::string& column,
                   std::vector<CsvImportError>* errors) {
  // A line of the text file ends at a line break and a read stops at a zero byte.
  if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos) {
    errors->push_back({cell.line, cell.column, column,
                       "a line break or a zero byte: the text file cannot hold it in a value"});
    return;
  }
  // The first two checks return at once, so such a cell gets one fault and the reader's check
  // never sees it.
  if (Numeric(ref.key->form) && DecimalComma(value)) {
    errors->push_back({cell.line, cell.column, column, "\"" + std::string(value) + "\" \u2014 use a decimal point"});
    return;
  }
  // Copied so the check gets a zero-terminated string.
  const std::string text(value);
  CheckContext context{errors, &cell, &column};
  CheckKeyText(*ref.key, text.c_str(), column.c_str(), AddCheckProblem, &context);
}

bool CsvKeyRead(const CsvKeyRef& ref, const void* record, int type) {
  const RecordKey& key = *ref.key;
  if (!key.HeldBy(type) || !key.ReadInto(type) || !RecordKeyPresent(key, record, true)) return false;
  // A counted element is read only below the record's current count.
  return !key.IsCounted() || ref.element < RecordKeyCount(key, record);
}

CsvHeader ResolveCsvHeader(const RecordCsvLayout& layout, const std::vector<CsvCell>& header,
                           std::vector<CsvImportError>* errors) {
  CsvHeader resolved;
  // Holds the 1-based table column where a layout column was first named; 0 means not yet seen.
  std::vector<int> seenAt(layout.Columns().size(), 0);
  for (const CsvCell& cell : header) {
    const size_t position = static_cast<size_t>(cell.column - 1);
    // Gaps between header cells stay kBlank.
    if (resolved.columns.size() <= position) resolved.columns.resize(position + 1, CsvHeader::kBlank);
    const std::string_view name = TrimCsvBlanks(cell.text);
    if (name.empty()) continue;
    int column = layout.Find(name);
    if (column < 0) {
      errors->push_back({cell.line, cell.column, std::string(name), "unknown column"});
    } else if (seenAt[static_cast<size_t>(column)] != 0) {
      errors->push_back({cell.line, cell.column, std::string(name),
                         "the column comes twice (first in column " +
                             std::to_string(seenAt[static_cast<size_t>(column)]) + ")"});
      // A repeated name gets -1 like an unknown one, so neither enters `order`.
      column = -1;
    } else {
      seenAt[static_cast<size_t>(column)] = cell.column;
    }
    resolved.columns[position] = column;
    if (column >= 0) resolved.order.push_back(static_cast<int>(position));
  }
  // Stable sort by layout order, so a row is applied in key-table order whatever order the table's
  // columns come in; equal orders keep their table order.
  std::stable_sort(resolved.order.begin(), resolved.order.end(), [&](int a, int b) {
    return layout.Columns()[static_cast<size_t>(resolved.columns[static_cast<size_t>(a)])].order <
           layout.Columns()[static_cast<size_t>(resolved.columns[static_cast<size_t>(b)])].order;
  });
  return resolved;
}

void IndexCsvRow(const std::vector<CsvCell>& row, const CsvHeader& header, CsvRowCells* cells,
                 std::vector<CsvImportError>* errors) {
  cells->assign(header.columns.size(), nullptr);
  for (const CsvCell& cell : row) {
    const size_t position = static_cast<size_t>(cell.column - 1);
    // Cells under an unknown or repeated header column are indexed but never used, because their
    // positions are not in `order`.
    if (position < cells->size() && header.columns[position] != CsvHeader::kBlank) (*cells)[position] = &cell;
    else if (!TrimCsvBlanks(cell.text).empty())
      errors->push_back({cell.line, cell.column, "", "a cell under no column of the header"});
  }
}

int ApplyCsvRow(const RecordCsvLayout& layout, const CsvRowCells& row, int line, const CsvHeader& header,
                const RecordCsvTexts& before, const CsvRowOptions& options, void* record, int type,
                std::vector<CsvImportError>* errors) {
  int changed = 0;
  // Stands in for an absent cell when empty cells clear, with empty text at that position's
  // column.
  CsvCell missing;
  missing.line = line;
  for (const int position : header.order) {
    const CsvCell* given = row[static_cast<size_t>(position)];
    if (given == nullptr && !options.emptyClears) continue;
    missing.column = position + 1;
    const CsvCell& cell = given != nullptr ? *given : missing;
    const size_t column = static_cast<size_t>(header.columns[static_cast<size_t>(position)]);
    const CsvColumn& col = layout.Columns()[column];
    const CsvKeyRef* ref = col.For(type);
    const std::string_view value = CsvCellValue(ref, cell.text);
    const bool written = before.state[column] != RecordCsvTexts::kNotWritten;
    if (value.empty()) {
      // Left alone, unless empty cells clear what the writer writes empty.
      if (!options.emptyClears || ref == nullptr || !CsvKeyRead(*ref, record, type)) continue;
      const KeyForm form = ref->key->form;
      if (form != KeyForm::kText && form != KeyForm::kTokenSet && form != KeyForm::kToken) continue;
      if (written && before.text[column].empty()) continue;
    } else if (written && (value == before.text[column] || CsvCellValue(ref, cell.text, false) == before.text[column])) {
      continue;  // the writer's text of the value held: the value stays, to the last bit
    }
    if (ref == nullptr) {
      NotRead(cell, col.name, kNotOfType, errors);
      continue;
    }
    // Any cell reaching here differs from the written type or is an empty cell that clears, so the
    // type column always faults.
    if (static_cast<int>(column) == options.typeColumn) {
      errors->push_back({cell.line, cell.column, col.name,
                         "\"" + std::string(value) + "\" differs from the record's type " + before.text[column] +
                             ": a row cannot change a record's type"});
      continue;
    }
    if (!CsvKeyRead(*ref, record, type)) {
      NotRead(cell, col.name, kNotReadHere, errors);
      continue;
    }
    // The error count before the check shows whether this value faulted; a faulty value is never
    // read.
    const size_t problems = errors->size();
    CheckCsvValue(*ref, value, cell, col.name, errors);
    if (errors->size() != problems) continue;
    // The element's bytes are its key's offset plus element times size. They are compared after
    // the read, so "1.50" read into a float holding 1.5 counts no change.
    const size_t offset = ref->key->offset + static_cast<size_t>(ref->element) * ref->key->size;
    const uint8_t* field = static_cast<const uint8_t*>(record) + offset;
    const std::vector<uint8_t> old(field, field + ref->key->size);
    ReadKeyFileText(*ref->key, ref->element, std::string(value).c_str(), record);
    if (std::memcmp(old.data(), field, old.size()) != 0) ++changed;
  }
  return changed;
}

void CsvRowToSection(const RecordCsvLayout& layout, const CsvRowCells& row, const CsvHeader& header,
                     int type, OptionIniFile& ini, const char* section, std::vector<CsvImportError>* errors) {
  for (const int position : header.order) {
    if (row[static_cast<size_t>(position)] == nullptr) continue;
    const CsvCell& cell = *row[static_cast<size_t>(position)];
    const CsvColumn& col = layout.Columns()[static_cast<size_t>(header.columns[static_cast<size_t>(position)])];
    const CsvKeyRef* ref = col.For(type);
    const std::string_view value = CsvCellValue(ref, cell.text);
    // A new record takes only non-empty cells and has no earlier texts to compare.
    if (value.empty()) continue;
    if (ref == nullptr) {
      NotRead(cell, col.name, kNotOfType, errors);
      continue;
    }
    const size_t problems = errors->size();
    CheckCsvValue(*ref, value, cell, col.name, errors);
    // The column's name is the key as the writer writes it, so the reader finds it in the section.
    if (errors->size() == problems) ini.iniSetString(section, col.name.c_str(), std::string(value).c_str());
  }
}

void CheckCsvRowRead(const RecordCsvLayout& layout, const CsvRowCells& row, const CsvHeader& header,
                     const void* record, int type, std::vector<CsvImportError>* errors) {
  for (const int position : header.order) {
    if (row[static_cast<size_t>(position)] == nullptr) continue;
    const CsvCell& cell = *row[static_cast<size_t>(position)];
    const CsvColumn& col = layout.Columns()[static_cast<size_t>(header.columns[static_cast<size_t>(position)])];
    const CsvKeyRef* ref = col.For(type);
    // Cells whose column has no key of this type were already reported when the section was built,
    // so they are skipped.
    if (ref == nullptr || CsvCellValue(ref, cell.text).empty()) continue;
    if (!CsvKeyRead(*ref, record, type)) NotRead(cell, col.name, kNotReadHere, errors);
  }
}
