// Spreadsheet tables: what the writer writes reads back cell for cell, the
// separator comes from the header row, and each cell knows its line and
// column (line breaks inside quoted cells counted).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/csv_table.h"

namespace {

std::vector<std::vector<std::string>> Texts(const CsvTable& table) {
  std::vector<std::vector<std::string>> rows;
  for (const auto& row : table.rows) {
    rows.emplace_back();
    for (const CsvCell& cell : row) rows.back().push_back(cell.text);
  }
  return rows;
}

TEST(CsvTable, WhatTheWriterWritesReadsBack) {
  const std::vector<std::vector<std::string>> rows = {
      {"TypeName", "FullName", "Note"},
      {"Hammer B-1", "a, \"b\"; c", "two\r\nlines\nand\rmore"},
      {" blanks ", "", "\xFF\xFE not UTF-8"},
  };
  std::string out;
  for (const auto& row : rows) AppendCsvRow(out, row);
  EXPECT_EQ(out.substr(0, 24), "TypeName,FullName,Note\r\n");
  EXPECT_NE(out.find("\"a, \"\"b\"\"; c\""), std::string::npos);
  CsvTable table;
  int line = 0, column = 0;
  std::string why;
  ASSERT_TRUE(ReadCsv(out, &table, &line, &column, &why)) << why;
  EXPECT_EQ(table.separator, ',');
  EXPECT_EQ(Texts(table), rows);
  // The third row begins on line 6: the quoted cell above spans four lines.
  EXPECT_EQ(table.rows[2][0].line, 6);
  EXPECT_EQ(table.rows[2][2].column, 3);
}

TEST(CsvTable, SpreadsheetHabits) {
  CsvTable table;
  int line = 0, column = 0;
  std::string why;
  // A byte order mark, semicolons from the header, a missing last line end,
  // blank rows left out.
  ASSERT_TRUE(ReadCsv("\xEF\xBB\xBFTypeName;Mass\n\nx;\"1,5\"\n ; \r\ny;2", &table, &line, &column, &why));
  EXPECT_EQ(table.separator, ';');
  EXPECT_EQ(Texts(table), (std::vector<std::vector<std::string>>{{"TypeName", "Mass"}, {"x", "1,5"}, {"y", "2"}}));
  EXPECT_EQ(table.rows[2][0].line, 5);
  EXPECT_EQ(TrimCsvBlanks(" \t a b \t"), "a b");
  // A first cell that itself begins with a byte order mark keeps it.
  std::string out;
  AppendCsvRow(out, {"\xEF\xBB\xBFx", "y"});
  ASSERT_TRUE(ReadCsv(out, &table, &line, &column, &why));
  EXPECT_EQ(Texts(table), (std::vector<std::vector<std::string>>{{"\xEF\xBB\xBFx", "y"}}));
}

TEST(CsvTable, Faults) {
  struct Fault {
    const char* text;
    int line, column;
    const char* why;
  };
  const Fault faults[] = {
      {"a,b\nc,\"open\nstill open", 2, 2, "a quoted cell does not end"},
      {"a,b\n\"x\"y,z", 2, 1, "text after the closing quote of a cell"},
  };
  for (const Fault& f : faults) {
    CsvTable table;
    int line = 0, column = 0;
    std::string why;
    EXPECT_FALSE(ReadCsv(f.text, &table, &line, &column, &why)) << f.text;
    EXPECT_EQ(line, f.line) << f.text;
    EXPECT_EQ(column, f.column) << f.text;
    EXPECT_EQ(why, f.why);
  }
}

}  // namespace
