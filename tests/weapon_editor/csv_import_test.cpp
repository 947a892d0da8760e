// The import of spreadsheet tables into weapon records: a table of cases,
// each a table into the same three-record document, with either the fault it
// must report (and then no change at all) or what the records hold after.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "document/record_csv_import.h"
#include "engine/files/record_fields.h"
#include "tests/weapon_editor/data_support.h"
#include "weapon_editor/data/weapon_kind.h"

namespace {

using datatest::EngineTest;

// The three records every case imports into: index 0 is type 0 with FullName, Mass and
// AttachmentType set, index 1 is type 1 and exported, and index 2 is type 2 with NumRockets 2, so
// for it only the first two rocket positions are read.
constexpr char kDocument[] =
    "[WeaponData001]\nTypeName=Hammer B-1\nFullName=Heavy bomb\nMass=100\nAttachmentType=NATO\nWeaponDataType=0\n"
    "[WeaponData002]\nTypeName=Kestrel AM-3\nWeaponDataType=1\nExported=TRUE\nExportStartYear=1990\n"
    "[WeaponData003]\nTypeName=Pod R-7\nWeaponDataType=2\nNumRockets=2\nRocket01Position=1,2,3\n";

// The text the writer writes for key `name` of record `row`.
std::string Value(WeaponList& list, int row, const char* name, int element = 0) {
  const WeaponData* r = list.At(row);
  // The key is looked up for the record's own WeaponDataType, so a key that type lacks yields "(no
  // key)" instead of a value. For a numbered key such as "Rocket%02dPosition", element 2 is the
  // text of Rocket03Position.
  const RecordKey* key = FindRecordKey(WeaponKind::Keys(), name, r->WeaponDataType);
  return key != nullptr ? KeyFileText(*key, element, r) : "(no key)";
}

// One row of the case table; when fault is set the case ends after the fault checks, so summary
// and expect are left null.
struct Case {
  const char* what;
  const char* csv;
  // The cases show the two flags: the first makes an empty cell clear a text or token list, the
  // second deletes records no row names.
  CsvImportOptions options;
  const char* fault;  // a part of the one expected fault line; null: none
  const char* summary;
  std::function<void(WeaponList&)> expect;
};

// gtest prints a parameter through this overload, so a failing case shows its name instead of the
// raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class CsvImportTest : public EngineTest, public ::testing::WithParamInterface<Case> {};

TEST_P(CsvImportTest, Case) {
  const Case& c = GetParam();
  const std::string path = (dir_.path() / std::filesystem::path("w.ini")).string();
  // Every case starts from a fresh copy of kDocument on disk, so no case sees another's changes.
  WriteBytes(path, kDocument);
  WeaponListOwner owner;
  // ReadRecordFile returns 1 when the file was read into the owner's list.
  ASSERT_EQ(ReadRecordFile(owner, path.c_str()), 1);

  CsvTable table;
  int line = 0, column = 0;
  std::string why;
  // The CSV text must always parse; every expected fault comes from the planner, not from ReadCsv.
  ASSERT_TRUE(ReadCsv(c.csv, &table, &line, &column, &why)) << why;
  std::vector<const WeaponData*> records;
  for (int i = 0; i < owner.list.Count(); ++i) records.push_back(owner.list.At(i));
  // Planning only reads the records through const pointers; nothing in the list changes until
  // ApplyCsvImportPlan.
  const CsvImportPlan plan = CsvImportPlanner<WeaponKind>::Plan(records, table, c.options);

  std::string faults;
  // Each error is rendered with the file name "in.csv", which is why the expected faults start
  // "in.csv:line:column:".
  for (const CsvImportError& e : plan.errors) faults += CsvImportErrorText("in.csv", e) + "\n";
  // A fault case needs the text as a substring of the rendered faults, exactly one error and a
  // plan with no changes at all: a table with a fault changes nothing.
  if (c.fault != nullptr) {
    EXPECT_NE(faults.find(c.fault), std::string::npos) << faults;
    EXPECT_EQ(plan.errors.size(), 1u) << faults;
    EXPECT_EQ(plan.Changes(), 0);
    EXPECT_TRUE(plan.updates.empty() && plan.additions.empty() && plan.deletions.empty());
    return;
  }
  ASSERT_EQ(faults, "");
  // The summary counts records and values actually changed, so a cell equal to the stored value
  // counts as nothing.
  EXPECT_EQ(plan.Summary(), c.summary);
  // The plan is applied only once its summary matched, and the checks then read the records back
  // through Value.
  ASSERT_TRUE(ApplyCsvImportPlan<WeaponKind>(owner.list, plan));
  c.expect(owner.list);
}

const Case kCases[] = {
    // ---- the shape of the table ----
    {"PartialColumns", "TypeName,Mass\nHammer B-1,250\n", {}, nullptr, "updated 1 record (1 value), added 0, deleted 0",
     [](WeaponList& l) {
       // Columns the table lacks keep their values; the number comes back written with six
       // decimals.
       EXPECT_EQ(Value(l, 0, "Mass"), "250.000000");
       EXPECT_EQ(Value(l, 0, "FullName"), "Heavy bomb");
     }},
    {"ReorderedColumnsAnyCaseBlanksAtTheEnds", "mass , TYPENAME\n 250 ,  hammer b-1\n\n , \n", {}, nullptr,
     "updated 1 record (2 values), added 0, deleted 0",
     [](WeaponList& l) {
       // Header names match regardless of case, cells are trimmed, and the empty line and the line
       // of blank cells are skipped; the summary counts 2 values because the row's TypeName
       // differs from the record's in letter case.
       EXPECT_EQ(Value(l, 0, "Mass"), "250.000000");
       EXPECT_EQ(Value(l, 0, "TypeName"), "hammer b-1");  // the letter case the row gives
     }},
    {"SemicolonsAndAByteOrderMark", "\xEF\xBB\xBFTypeName;Mass\r\nHammer B-1;7.5\r\n", {}, nullptr,
     "updated 1 record (1 value), added 0, deleted 0", [](WeaponList& l) { EXPECT_EQ(Value(l, 0, "Mass"), "7.500000"); }},
    {"QuotesWithCommas", "TypeName,FullName\nHammer B-1,\"Heavy, \"\"slick\"\"\"\n", {}, nullptr,
     "updated 1 record (1 value), added 0, deleted 0",
     [](WeaponList& l) { EXPECT_EQ(Value(l, 0, "FullName"), "Heavy, \"slick\""); }},
    // The table holds it, a line of the text file cannot.
    {"ALineBreakInACell", "TypeName,FullName\nHammer B-1,\"Heavy\nbomb\"\n", {}, "in.csv:2:2: FullName: a line break",
     nullptr, nullptr},
    {"AnApostropheKeepsAFormulaOut", "TypeName,FullName\nHammer B-1,'=1+1\n", {}, nullptr,
     "updated 1 record (1 value), added 0, deleted 0", [](WeaponList& l) { EXPECT_EQ(Value(l, 0, "FullName"), "=1+1"); }},
    {"EmptyCellsLeaveValuesAlone", "TypeName,FullName,AttachmentType,Mass\nHammer B-1,,,\n", {}, nullptr,
     "updated 0 records (0 values), added 0, deleted 0",
     [](WeaponList& l) {
       // Under the default options an empty cell is no change at all, so the summary counts 0
       // records.
       EXPECT_EQ(Value(l, 0, "FullName"), "Heavy bomb");
       EXPECT_EQ(Value(l, 0, "AttachmentType"), "NATO");
     }},
    {"EmptyClearsTextsAndTokenLists", "TypeName,FullName,AttachmentType,Mass\nHammer B-1,,,\n", {true, false}, nullptr,
     "updated 1 record (2 values), added 0, deleted 0",
     [](WeaponList& l) {
       // With the first option set, FullName and AttachmentType are cleared, which are the 2
       // values counted, while the empty Mass cell is left alone.
       EXPECT_EQ(Value(l, 0, "FullName"), "");
       EXPECT_EQ(Value(l, 0, "AttachmentType"), "");  // every group, written empty
       EXPECT_EQ(Value(l, 0, "Mass"), "100.000000");  // a number has no empty form
     }},
    {"UnknownColumn", "TypeName,Colour\nHammer B-1,red\n", {}, "in.csv:1:2: Colour: unknown column", nullptr, nullptr},
    {"ColumnTwice", "TypeName,Mass,MASS\nHammer B-1,1,2\n", {}, "in.csv:1:3: MASS: the column comes twice", nullptr,
     nullptr},
    {"NoTypeNameColumn", "FullName,Mass\nx,1\n", {}, "a TypeName column is required", nullptr, nullptr},
    {"ACellBeyondTheHeader", "TypeName,Mass\nHammer B-1,1,extra\n", {}, "in.csv:2:3: a cell under no column of the header", nullptr,
     nullptr},

    // ---- rows and records ----
    {"DuplicateNamesInTheTable", "TypeName,Mass\nHammer B-1,1\nHAMMER B-1,2\n", {},
     "in.csv:3:1: TypeName: \"HAMMER B-1\" is named again (first on line 2)", nullptr, nullptr},
    {"ANewRecordWithItsType", "TypeName,WeaponDataType,Mass,NumRockets,Rocket01Position\nLark L-5,2,10,1,\"4,5,6\"\n", {},
     nullptr, "updated 0 records (0 values), added 1, deleted 0",
     [](WeaponList& l) {
       // The new record goes after the three already there, at index 3, with the type its row
       // gives.
       ASSERT_EQ(l.Count(), 4);
       EXPECT_EQ(Value(l, 3, "TypeName"), "Lark L-5");
       EXPECT_EQ(l.At(3)->WeaponDataType, 2);
       EXPECT_EQ(Value(l, 3, "Rocket%02dPosition", 0), "4.000000,5.000000,6.000000");
       EXPECT_EQ(Value(l, 3, "AttachmentType"), "");  // as a section without the key reads
     }},
    {"ANewRecordWithoutAType", "TypeName,Mass\nLark L-5,10\n", {}, "in.csv:2:1: WeaponDataType: a new record needs its type",
     nullptr, nullptr},
    {"ANewRecordOfATypeNotKept", "TypeName,WeaponDataType\nLark L-5,4\n", {}, "WeaponDataType: \"4\" is no type the program keeps",
     nullptr, nullptr},
    {"ARowCannotChangeAType", "TypeName,WeaponDataType\nHammer B-1,1\n", {},
     "in.csv:2:2: WeaponDataType: \"1\" differs from the record's type 0", nullptr, nullptr},
    {"DeleteMissing", "TypeName\nPod R-7\n", {false, true}, nullptr,
     "updated 0 records (0 values), added 0, deleted 2: Hammer B-1, Kestrel AM-3",
     [](WeaponList& l) {
       // With the second option the two records no row names are removed and listed in the summary
       // in their document order.
       ASSERT_EQ(l.Count(), 1);
       EXPECT_EQ(Value(l, 0, "TypeName"), "Pod R-7");
     }},
    {"RecordsNoRowNamesAreKept", "TypeName,Mass\nPod R-7,3\n", {}, nullptr, "updated 1 record (1 value), added 0, deleted 0",
     [](WeaponList& l) { EXPECT_EQ(l.Count(), 3); }},

    // ---- what the reader would change is refused ----
    {"DecimalComma", "TypeName,Mass\nHammer B-1,\"12,5\"\n", {}, "in.csv:2:2: Mass: \"12,5\" \u2014 use a decimal point",
     nullptr, nullptr},
    {"NotANumber", "TypeName,Mass\nHammer B-1,12kg\n", {}, "Mass: \"12kg\" is not a number: it reads as 12 [not-a-number]",
     nullptr, nullptr},
    {"SixteenBitLimit", "TypeName,StartYear\nHammer B-1,40000\n", {}, "StartYear: 40000 does not fit 16 bits", nullptr,
     nullptr},
    {"CountLimit", "TypeName,NumRockets\nPod R-7,999\n", {}, "NumRockets: 999 is beyond 0 to", nullptr, nullptr},
    {"UnknownToken", "TypeName,AttachmentType\nHammer B-1,\"NATO,Bogus\"\n", {}, "\"Bogus\" is none of NATO, WP, USAF, USN",
     nullptr, nullptr},
    {"TextTooLong", "TypeName,ModelName\nHammer B-1,mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm\n",
     {}, "[text-cut]", nullptr, nullptr},
    {"AKeyTheTypeDoesNotHave", "TypeName,NumRockets\nHammer B-1,2\n", {}, "NumRockets: not a key of this record's type",
     nullptr, nullptr},
    {"AKeyTheReaderIgnoresForTheRecord", "TypeName,ExportStartYear\nHammer B-1,1980\n", {},
     "ExportStartYear: not read for this record", nullptr, nullptr},
    {"AnotherCellOfTheRowMakesItRead", "TypeName,ExportStartYear,Exported,NumRockets,Rocket03Position\n"
                                       "Hammer B-1,1980,TRUE,,\nPod R-7,,,3,\"7,8,9\"\n",
     {}, nullptr, "updated 2 records (4 values), added 0, deleted 0",
     [](WeaponList& l) {
       // Exported TRUE in the same row makes ExportStartYear read for record 0, and NumRockets 3
       // makes Rocket03Position read for record 2, so all four filled cells are accepted: 2
       // records, 4 values.
       EXPECT_EQ(Value(l, 0, "ExportStartYear"), "1980");
       EXPECT_EQ(Value(l, 2, "Rocket%02dPosition", 2), "7.000000,8.000000,9.000000");
     }},
    {"BeyondTheCount", "TypeName,Rocket03Position\nPod R-7,\"7,8,9\"\n", {}, "Rocket03Position: not read for this record",
     nullptr, nullptr},
};

// A record that holds more than the six decimals its cell shows (typed in a
// dialog) keeps every bit when the cell comes back as exported.
TEST_F(EngineTest, ACellAsExportedKeepsThePrecisionTheRecordHolds) {
  WeaponData* record = datatest::Make(WDT_BOMB, "Hammer B-1");
  // With six decimals 1/3 is written 0.333333 and 1e-7 as zero, so parsing those cells again would
  // change both floats.
  record->Mass = 1.0f / 3.0f;
  record->Length = 1e-7f;
  FinishWeaponData(record);
  // The exporter calls back once and receives each record with its type through body; here the
  // single record.
  const std::string csv = ExportRecordsCsv(WeaponKind::Keys(), -1, [&](const std::function<void(const void*, int)>& body) {
    body(record, WDT_BOMB);
  });
  // The cell holds only the six decimals, not the float's full value.
  EXPECT_NE(csv.find(",0.333333,"), std::string::npos) << csv;
  CsvTable table;
  int line = 0, column = 0;
  std::string why;
  ASSERT_TRUE(ReadCsv(csv, &table, &line, &column, &why, false));
  // With the first option on, no error and no change means each cell equal to the record's own
  // exported text is taken as unchanged, not parsed again.
  const CsvImportPlan plan = CsvImportPlanner<WeaponKind>::Plan({record}, table, CsvImportOptions{true, false});
  EXPECT_TRUE(plan.errors.empty());
  EXPECT_EQ(plan.Changes(), 0);  // a cell read again would give 0.333333 and 0: two values changed
  EXPECT_TRUE(plan.updates.empty());
  // The record came from datatest::Make and sits in no list, so the test destroys it.
  DestroyWeaponData(record);
}

// gtest test names must consist of letters, digits and underscores, which the CamelCase what
// strings keep.
INSTANTIATE_TEST_SUITE_P(Table, CsvImportTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
