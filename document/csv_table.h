// Comma-separated tables as spreadsheets write and read them: quoted cells
// with doubled quotes, separators and line breaks inside, CR LF or LF line
// ends, a UTF-8 byte order mark, and a semicolon instead of the comma when
// the header row says so. The reader keeps each cell's bytes as they stand
// (non-UTF-8 bytes included) with the line and column it starts at; the
// writer quotes only what needs it and ends each row with CR LF.
#pragma once
#include <string>
#include <string_view>
#include <vector>

struct CsvCell {
  std::string text;  // unquoted, doubled quotes undone; blanks kept
  int line = 0;      // 1-based line of the file where the cell begins
  int column = 0;    // 1-based position of the cell in its row
};

struct CsvTable {
  char separator = ',';
  // The rows in file order; rows whose cells are all empty or blank are left out.
  // Each row holds at least one cell.
  std::vector<std::vector<CsvCell>> rows;
};

// Reads `bytes` into `table`. False, with the line and column of the fault
// and a message, for a quoted cell that never ends or text after a closing
// quote. The separator is a semicolon when the first row (outside quotes)
// holds more semicolons than commas. Without `keepEmptyCells` a row holds
// only its cells that are not empty or blank (each knows its column): a
// large table takes far less memory.
bool ReadCsv(std::string_view bytes, CsvTable* table, int* errorLine, int* errorColumn, std::string* error,
             bool keepEmptyCells = true);

// Appends one row to `out`: cells separated by commas, a cell quoted when it
// holds a comma, a semicolon, a quote, a line break or blanks at its ends;
// the row ends with CR LF. A cell that begins with a byte order mark is
// quoted as well.
void AppendCsvRow(std::string& out, const std::vector<std::string>& cells);

// The cell with blanks (space, tab) at both ends removed.
std::string_view TrimCsvBlanks(std::string_view text);
