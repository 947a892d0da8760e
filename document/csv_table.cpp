#include "document/csv_table.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The separator of the first row: the semicolon when it holds more of them
// than commas outside quotes.
char DetectSeparator(std::string_view bytes) {
  size_t commas = 0, semicolons = 0;
  bool quoted = false;
  for (const char c : bytes) {
    if (c == '"') quoted = !quoted;
    else if (!quoted && (c == '\n' || c == '\r')) break;
    else if (!quoted && c == ',') ++commas;
    else if (!quoted && c == ';') ++semicolons;
  }
  return semicolons > commas ? ';' : ',';
}

bool RowIsBlank(const std::vector<CsvCell>& row) {
  for (const CsvCell& cell : row) {
    if (!TrimCsvBlanks(cell.text).empty()) return false;
  }
  return true;
}

}  // namespace

std::string_view TrimCsvBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool ReadCsv(std::string_view bytes, CsvTable* table, int* errorLine, int* errorColumn, std::string* error,
             bool keepEmptyCells) {
  table->rows.clear();
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  const char sep = DetectSeparator(bytes);
  table->separator = sep;

  auto fail = [&](int line, int column, const char* why) {
    *errorLine = line;
    *errorColumn = column;
    *error = why;
    return false;
  };
  std::vector<CsvCell> row;
  CsvCell cell;
  int line = 1;
  int cellsInRow = 0;
  size_t i = 0;
  const size_t n = bytes.size();
  auto startCell = [&] {
    cell = CsvCell();
    cell.line = line;
    cell.column = ++cellsInRow;
  };
  auto keepCell = [&] {
    if (keepEmptyCells || !TrimCsvBlanks(cell.text).empty()) row.push_back(std::move(cell));
  };
  auto endRow = [&] {
    keepCell();
    if (!row.empty() && !RowIsBlank(row)) table->rows.push_back(std::move(row));
    row.clear();
    cellsInRow = 0;
  };
  // A line end at bytes[i] (CR LF, LF or a lone CR): its length, 0 when none.
  auto lineEnd = [&](size_t at) -> size_t {
    if (bytes[at] == '\n') return 1;
    if (bytes[at] == '\r') return at + 1 < n && bytes[at + 1] == '\n' ? 2 : 1;
    return 0;
  };
  if (n == 0) return true;
  startCell();
  while (i < n) {
    // At the start of a cell: blanks before an opening quote belong to no text.
    size_t j = i;
    while (j < n && IsBlank(bytes[j])) ++j;
    if (j < n && bytes[j] == '"') {
      const int quoteLine = line;
      i = j + 1;
      for (;;) {
        if (i >= n) return fail(quoteLine, cell.column, "a quoted cell does not end");
        const char c = bytes[i];
        if (c == '"') {
          if (i + 1 < n && bytes[i + 1] == '"') {
            cell.text += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        if (c == '\n' || (c == '\r' && !(i + 1 < n && bytes[i + 1] == '\n'))) ++line;
        cell.text += c;
        ++i;
      }
      while (i < n && IsBlank(bytes[i])) ++i;
      if (i < n && bytes[i] != sep && lineEnd(i) == 0)
        return fail(line, cell.column, "text after the closing quote of a cell");
    } else {
      while (i < n && bytes[i] != sep && lineEnd(i) == 0) cell.text += bytes[i++];
    }
    if (i >= n) break;
    if (bytes[i] == sep) {
      ++i;
      keepCell();
      startCell();
      continue;
    }
    i += lineEnd(i);
    ++line;
    endRow();
    startCell();
  }
  // The last row, unless the file ended with its line end.
  if (!(n > 0 && lineEnd(n - 1) != 0 && cellsInRow == 1 && cell.text.empty())) endRow();
  return true;
}

void AppendCsvRow(std::string& out, const std::vector<std::string>& cells) {
  for (size_t c = 0; c < cells.size(); ++c) {
    if (c > 0) out += ',';
    const std::string& text = cells[c];
    // Quoted too: blanks at the ends, and a byte order mark at the start,
    // which the reader would take off the first cell of the table.
    const bool quote = text.find_first_of(",;\"\r\n") != std::string::npos ||
                       (!text.empty() && (IsBlank(text.front()) || IsBlank(text.back()))) ||
                       text.rfind("\xEF\xBB\xBF", 0) == 0;
    if (!quote) {
      out += text;
      continue;
    }
    out += '"';
    for (const char ch : text) {
      if (ch == '"') out += '"';
      out += ch;
    }
    out += '"';
  }
  out += "\r\n";
}
