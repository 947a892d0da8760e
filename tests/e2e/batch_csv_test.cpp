// The spreadsheet commands of both programs, run as separate processes:
// export then import gives back both files byte for byte (the examples and a
// generated 10,000-record document), the table's form, the summary, the
// faults (every one listed, nothing written), the in-place refusal and the
// usage errors.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/batch_support.h"

namespace {

using batchtest::BatchTest;
using batchtest::ReadBytes;
using batchtest::RunProgram;
using batchtest::WriteBytes;
namespace fs = std::filesystem;

// Picks the example document from the source tree by program name: "Stowmaster" gets weapons.ini,
// and any other name (e.g. "Bolttrace") gets guns.ini.
std::string Example(const char* program) {
  return std::string(EDITORS_SOURCE_DIR) + "/examples/" + (std::string(program) == "Stowmaster" ? "weapons.ini" : "guns.ini");
}

// Every command runs with dir_ as its working directory, so the relative names given to Run and
// File all resolve inside the test's own folder.
class BatchCsvTest : public BatchTest {
 protected:
  batchtest::ProcessResult Run(const std::vector<std::string>& args) { return RunProgram(program_, args, dir_); }
  std::string File(const std::string& name) { return ReadBytes(dir_ + "/" + name); }
  // A document written by the program itself from `text`.
  // (its binary file too, as a conversion of that text writes it).
  void Normalised(const std::string& text, const std::string& name) {
    WriteBytes(dir_ + "/raw.ini", text);
    const auto convert = Run({"--convert", "raw.ini", name});
    ASSERT_EQ(convert.status, 0) << convert.err;
    // Only the text document exists after the first conversion; ExpectRoundTrip also compares the
    // document's .dat, so this one-argument conversion must succeed first.
    const auto binary = Run({"--convert", name});
    ASSERT_EQ(binary.status, 0) << binary.err;
  }
  // Export, then import into the same document in place and into a copy:
  // both files stay byte for byte as they were.
  void ExpectRoundTrip(const std::string& doc) {
    // Both files are read before any command runs. They are later compared with EXPECT_TRUE(==),
    // so a failure prints no file contents, which may be large or binary.
    const std::string ini = File(doc + ".ini"), dat = File(doc + ".dat");
    const auto exported = Run({"--export-csv", doc + ".ini", "t.csv"});
    ASSERT_EQ(exported.status, 0) << exported.err;
    // Importing into copy.ini first leaves the document as it was for the in-place import below.
    // An export read straight back must change nothing, hence the all-zero summary.
    const auto copy = Run({"--import-csv", doc + ".ini", "t.csv", "copy.ini"});
    ASSERT_EQ(copy.status, 0) << copy.err;
    EXPECT_NE(copy.err.find("updated 0 records (0 values), added 0, deleted 0"), std::string::npos) << copy.err;
    EXPECT_TRUE(File("copy.ini") == ini);
    EXPECT_TRUE(File("copy.dat") == dat);
    // The in-place import rewrites the document itself; both files must still equal the bytes read
    // before the export.
    const auto inPlace = Run({"--import-csv", doc + ".ini", "t.csv"});
    ASSERT_EQ(inPlace.status, 0) << inPlace.err;
    EXPECT_TRUE(File(doc + ".ini") == ini);
    EXPECT_TRUE(File(doc + ".dat") == dat);
  }
};

TEST_P(BatchCsvTest, TheExampleComesBackByteForByte) {
  // The example is copied so that the conversion writes its .dat inside dir_; the one-argument
  // --convert produces the ex.dat the round trip compares.
  fs::copy_file(Example(GetParam().program), dir_ + "/ex.ini");
  ASSERT_EQ(Run({"--convert", "ex.ini"}).status, 0);
  ExpectRoundTrip("ex");
  // The table itself: CR LF rows, no byte order mark, the header first.
  const std::string csv = File("t.csv");
  // rfind(..., 0) only matches at position 0, so this fails if any byte, such as a byte order
  // mark, precedes the header.
  EXPECT_EQ(csv.rfind("TypeName,", 0), 0u);
  EXPECT_EQ(csv.substr(csv.size() - 2), "\r\n");
}

// Records of every type with values the six-decimal text rounds, texts a
// spreadsheet would take for formulas, tokens and counts.
TEST_P(BatchCsvTest, ATenThousandRecordDocumentComesBackByteForByte) {
  std::string text;
  const bool weapons = std::string(GetParam().program) == "Stowmaster";
  // Section numbers are printed with %03d, so from record 1000 on they widen to four digits
  // (WeaponData1000, GunData10000).
  for (int i = 1; i <= 10000; ++i) {
    char record[512];
    if (weapons) {
      // Mass = 1/3 + i has more digits than six decimals keep (i = 1 gives 1.33333333). FullName
      // begins with '=' like a formula. The type is i % 7 with 4 replaced by 5 (i = 11 gives 5, i
      // = 7 gives 0). Every third record has the rack type "nonsense", and Exported alternates
      // between TRUE and FALSE.
      std::snprintf(record, sizeof record,
                    "[WeaponData%03d]\nTypeName=Hammer B-%d\nFullName==Mk %d, \"heavy\"\nMass=%.9g\nWeaponDataType=%d\n"
                    "Exported=%s\nExportStartYear=%d\nNumRockets=3\nRocket02Position=1,2,%d\nNumWeapons=2\n"
                    "WeaponsRackType=%s\n",
                    i, i, i, 1.0 / 3.0 + i, (i % 7 == 4) ? 5 : i % 7, i % 2 ? "TRUE" : "FALSE", 1900 + i % 100, i,
                    i % 3 ? "TWIN_BOMB" : "nonsense");
    } else {
      // ROF = 600 + i/3 (i = 1 gives 600.333333), and MuzzleVel 1e-7 is smaller than six decimals
      // can show.
      std::snprintf(record, sizeof record, "[GunData%03d]\nTypeName=Cannon C-%d\nROF=%.9g\nMuzzleVel=1e-7\nFireColor=0.1,0.2,0.3333333\n", i, i,
                    600.0 + i / 3.0);
    }
    text += record;
  }
  // The round trip is compared against the program's own output for this text, not against the raw
  // text itself.
  Normalised(text, "big.ini");
  ExpectRoundTrip("big");
}

TEST_P(BatchCsvTest, AnImportChangesWhatTheCellsSayAndSummarises) {
  const bool weapons = std::string(GetParam().program) == "Stowmaster";
  const std::string type = weapons ? "WeaponDataType=5\n" : "";
  const std::string section = GetParam().section;
  Normalised("[" + section + "001]\nTypeName=Hammer B-1\nFullName=old\n" + type + "[" + section +
                 "002]\nTypeName=Kestrel AM-3\n" + type + "[" + section + "003]\nTypeName=Cannon C-20\n" + type,
             "doc.ini");
  // Partial, reordered columns, a semicolon separator and a byte order mark;
  // the name matched in another letter case; one new record.
  const std::string newType = weapons ? ";5" : "";
  // The header uses a lowercase "typename" and a semicolon separator after a byte order mark. The
  // first row renames "Hammer B-1" to "hammer b-1" and sets a FullName holding a separator and
  // doubled quotes. The second row adds Lark L-5, and ";;" is a row of empty cells.
  WriteBytes(dir_ + "/in.csv", std::string("\xEF\xBB\xBF") + "FullName;typename" + (weapons ? ";WeaponDataType" : "") +
                                  "\r\n\"new; \"\"quoted\"\"\";hammer b-1" + (weapons ? ";" : "") +
                                  "\r\nfresh;Lark L-5" + newType + "\r\n;;\r\n");
  // Writing to out.ini keeps doc.ini unchanged. --delete-missing removes every record that the
  // table does not name, here Kestrel AM-3 and Cannon C-20.
  const auto run = Run({"--import-csv", "doc.ini", "in.csv", "out.ini", "--delete-missing"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("updated 1 record (2 values), added 1, deleted 2: Kestrel AM-3, Cannon C-20"),
            std::string::npos)
      << run.err;
  const std::string out = File("out.ini");
  EXPECT_NE(out.find("TypeName=hammer b-1\r\nFullName=new; \"quoted\"\r\n"), std::string::npos) << out;
  // The added record appears as section 002 in the output, which is written with CR LF line ends.
  EXPECT_NE(out.find("[" + section + "002]\r\nTypeName=Lark L-5\r\nFullName=fresh\r\n"), std::string::npos) << out;
  EXPECT_EQ(out.find("Kestrel"), std::string::npos);
  EXPECT_EQ(File("doc.ini").find("hammer"), std::string::npos);  // the document itself untouched
}

TEST_P(BatchCsvTest, EveryFaultIsListedAndNothingIsWritten) {
  const bool weapons = std::string(GetParam().program) == "Stowmaster";
  const std::string section = GetParam().section;
  const std::string type = weapons ? "WeaponDataType=0\n" : "";
  // The first two names differ only in letter case, so the table's "hammer b-1" matches both of
  // them.
  Normalised("[" + section + "001]\nTypeName=Hammer B-1\n" + type + "[" + section + "002]\nTypeName=HAMMER b-1\n" +
                 type + "[" + section + "003]\nTypeName=Cannon C-20\n" + type,
             "doc.ini");
  const std::string ini = File("doc.ini"), dat = File("doc.dat");
  const std::string number = weapons ? "Mass" : "ROF";
  WriteBytes(dir_ + "/bad.csv", "TypeName," + number + ",Colour\nCannon C-20,\"12,5\",\nhammer b-1,3,\nCannon C-20,1x,\n");
  const auto run = Run({"--import-csv", "doc.ini", "bad.csv"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("bad.csv:1:3: Colour: unknown column"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("bad.csv:2:2: " + number + ": \"12,5\" \u2014 use a decimal point"), std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("bad.csv:3:1: TypeName: \"hammer b-1\" matches two records: \"Hammer B-1\" (record 1) and "
                         "\"HAMMER b-1\" (record 2)"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("bad.csv:4:1: TypeName: \"Cannon C-20\" is named again (first on line 2)"), std::string::npos)
      << run.err;
  // All four faults are reported in one run with status 1, and both files keep their original
  // bytes.
  EXPECT_TRUE(File("doc.ini") == ini);
  EXPECT_TRUE(File("doc.dat") == dat);
}

TEST_P(BatchCsvTest, InPlaceIntoADocumentReadWithNotesNeedsForce) {
  const std::string section = GetParam().section;
  const bool weapons = std::string(GetParam().program) == "Stowmaster";
  // Section 003 follows a gap after 001, so a rewrite of the document drops it. The in-place
  // import is therefore refused, and the refusal names that section.
  const std::string text = "[" + section + "001]\nTypeName=Hammer B-1\n" + (weapons ? "WeaponDataType=5\n" : "") +
                           "[" + section + "003]\nTypeName=Stray\n";
  WriteBytes(dir_ + "/doc.ini", text);
  WriteBytes(dir_ + "/in.csv", "TypeName,FullName\nHammer B-1,Renamed\n");
  const auto refused = Run({"--import-csv", "doc.ini", "in.csv"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("would lose"), std::string::npos) << refused.err;
  EXPECT_NE(refused.err.find(section + "003"), std::string::npos) << refused.err;
  EXPECT_EQ(File("doc.ini"), text);
  // --force lets the same import go ahead; the lost section is still reported, now as "the rewrite
  // loses".
  const auto forced = Run({"--import-csv", "doc.ini", "in.csv", "--force"});
  ASSERT_EQ(forced.status, 0) << forced.err;
  EXPECT_NE(forced.err.find("the rewrite loses"), std::string::npos) << forced.err;
  EXPECT_NE(File("doc.ini").find("FullName=Renamed"), std::string::npos);
}

TEST_P(BatchCsvTest, UsageErrors) {
  // Each case is a usage error with status 2: a missing argument, an unknown option, or --type
  // with no value after it.
  EXPECT_EQ(Run({"--export-csv"}).status, 2);
  EXPECT_EQ(Run({"--import-csv", "doc.ini"}).status, 2);
  EXPECT_EQ(Run({"--import-csv", "a.ini", "b.csv", "c.ini", "--bogus"}).status, 2);
  EXPECT_EQ(Run({"--export-csv", "a.ini", "--type"}).status, 2);
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, BatchCsvTest, ::testing::ValuesIn(batchtest::kKinds),
                         [](const auto& info) { return std::string(info.param.program); });

// Only the weapons have types: --type picks one type's records and keys.
TEST(BatchCsvTypes, ExportOfOneTypeHasOnlyItsRecordsAndKeys) {
  TempDir temp("csv-types");
  const std::string dir = temp.path();
  const std::string program = std::string(EDITORS_BINARY_DIR) + "/programs/Stowmaster";
  WriteBytes(dir + "/w.ini",
             "[WeaponData001]\nTypeName=Hammer B-1\nWeaponDataType=0\n[WeaponData002]\nTypeName=Kestrel AM-3\n"
             "WeaponDataType=1\nFullName=-far\n");
  // "missile" selects Kestrel AM-3 (WeaponDataType=1) and leaves out Hammer B-1 (type 0). The
  // exported table goes to standard output.
  const auto run = RunProgram(program, {"--export-csv", "w.ini", "--type", "missile"}, dir);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.find("Hammer"), std::string::npos);
  // A leading '-' could make a spreadsheet read "-far" as a formula, so the exported cell begins
  // with an apostrophe.
  EXPECT_NE(run.out.find("\r\nKestrel AM-3,'-far,"), std::string::npos) << run.out;  // formula guard
  EXPECT_NE(run.out.find(",GuidanceType,"), std::string::npos);
  EXPECT_EQ(run.out.find("NumRockets"), std::string::npos);  // a rocket pod's key
  // An unknown type name is a usage error, not a failed export.
  EXPECT_EQ(RunProgram(program, {"--export-csv", "w.ini", "--type", "zeppelin"}, dir).status, 2);
  // With no --type, the header covers the keys of every type, including the rocket pod's
  // NumRockets.
  const auto all = RunProgram(program, {"--export-csv", "w.ini"}, dir);
  EXPECT_NE(all.out.find("NumRockets"), std::string::npos);
  EXPECT_NE(all.out.find("Attachment01Angle"), std::string::npos);
}

}  // namespace
