// The INI parser: line forms, comments, duplicates, #include order and
// quoting, include cycles, the lead-byte rule, and the lookup cursor.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>

#include "engine/files/option_ini_file.h"
#include "engine/files/option_ini_model.h"
#include "files_test_support.h"
#include "platform/plat_file.h"
#include "platform/testing/plat_faults.h"
#include "platform/plat_mbcs.h"

using namespace files_test;

namespace {

// The whole model in one line: [section] key=text ... ("key=<null>" for a
// key without text).
std::string Dump(const OptionIniFile& ini) {
  // Sections come in model order, separated by spaces, so a whole parse is checked with one string
  // comparison.
  std::string out;
  for (int s = 0; s < ini.SectionCount(); ++s) {
    if (!out.empty()) out += " ";
    out += "[" + std::string(ini.SectionName(s)) + "]";
    for (int k = 0; k < ini.KeyCount(s); ++k) {
      OptionIniKey* key = ini.KeyAt(s, k);
      out += " " + std::string(iniKeyName(key)) + "=" + (iniKeyText(key) ? iniKeyText(key) : "<null>");
    }
  }
  return out;
}

class IniParserTest : public FilesTest {
 protected:
  std::string Parse(const std::string& text) {
    WriteBytes(Path("t.ini"), text);
    // The name "t" is completed to ".\\t.INI", the form in which traces name the file.
    ini_.iniOpen("t", 0, 0);
    return Dump(ini_);
  }
  OptionIniFile ini_;
};

}  // namespace

TEST_F(IniParserTest, KeyLinesGiveTextIntegerAndFloat) {
  struct Case {
    const char* line;
    const char* text;  // null: no text
    int32_t integer;
    float flt;
  } cases[] = {
      {"a = 5 ", "5", 5, 5.0f},
      {"a=", nullptr, 0, 0.0f},
      {"a=   ", "", 0, 0.0f},
      {"a=1=2", "1=2", 1, 1.0f},
      {"a=3 ; note", "3 ; note", 3, 3.0f},
      {"a=  -12.75xyz", "-12.75xyz", -12, -12.75f},
      {"a=3000000000", "3000000000", 2147483647, 3e9f},
      {"a=-3000000000", "-3000000000", -2147483647 - 1, -3e9f},
      {"a=1e400", "1e400", 1, HUGE_VALF},
      {"  a  =\tword\t", "word", 0, 0.0f},
  };
  for (const Case& c : cases) {
    Parse(std::string("[S]\n") + c.line + "\n");
    OptionIniKey* key = ini_.iniFindKey(ini_.iniFindSection("S"), "a");
    ASSERT_NE(key, nullptr) << c.line;
    EXPECT_EQ(iniKeyKind(key), INI_KIND_TEXT);
    if (c.text) {
      ASSERT_NE(iniKeyText(key), nullptr) << c.line;
      EXPECT_STREQ(iniKeyText(key), c.text) << c.line;
    } else {
      EXPECT_EQ(iniKeyText(key), nullptr) << c.line;
    }
    EXPECT_EQ(iniKeyInteger(key), c.integer) << c.line;
    EXPECT_EQ(iniKeyFloat(key), c.flt) << c.line;
  }
}

TEST_F(IniParserTest, FileStructure) {
  struct Case {
    const char* what;
    std::string text;
    std::string model;
  } cases[] = {
      {"keys before the first header are ignored", "x=1\ny=2\n[A]\nk=v\n", "[A] k=v"},
      {"comments and lines without = inside a section", "[A]\n; c=1\nnoequals\n\nk=v\n", "[A] k=v"},
      {"only a first-byte ; is a comment", "[A]\n  ;c=1\n", "[A] ;c=1"},
      {"a # line ends the key run", "[A]\nk=1\n# note\nlost=2\n[B]\nm=3\n", "[A] k=1 [B] m=3"},
      {"an indented header is a key line", "[A]\n  [B]=1\n  [C]\nk=2\n", "[A] [B]=1 k=2"},
      {"header without a closing bracket", "[Open\nk=1\n", "[Open] k=1"},
      {"blanks inside the brackets belong to the name", "[ Sp ]\nk=1\n", "[ Sp ] k=1"},
      {"empty section names are kept, never merged", "[]\na=1\n[]\nb=2\n", "[] a=1 [] b=2"},
      {"keys with empty names are kept", "[A]\n=1\n=2\n", "[A] =1 =2"},
      {"trailing blanks after a header are removed", "[GunData001] \t\nk=1\n", "[GunData001] k=1"},
      {"CR LF, LF and CR mixed", "[A]\r\na=1\rb=2\nc=3\r\n\r\n[B]\rd=4", "[A] a=1 b=2 c=3 [B] d=4"},
      {"leading empty lines are skipped", "\r\n\n\r[A]\nk=1\n", "[A] k=1"},
      {"a byte-order mark is skipped", "\xEF\xBB\xBF[A]\nk=1\n", "[A] k=1"},
      {"a zero byte ends a line", std::string("[A]\nk=1\0tail\nm=2\n", 17), "[A] k=1 m=2"},
      {"a # line without a space is a comment", "#include\n[A]\nk=1\n", "[A] k=1"},
      {"no newline at the end", "[A]\nk=last", "[A] k=last"},
  };
  for (const Case& c : cases) EXPECT_EQ(Parse(c.text), c.model) << c.what;
}

TEST_F(IniParserTest, FirstOfTwoEqualSectionsOrKeysWins) {
  // Lines run 1 [Alpha], 3 K=2, 5 [ALPHA]. K and ALPHA match earlier names without case and are
  // dropped, along with k=9 and z=1. The key keeps the spelling it was first read with, "k".
  EXPECT_EQ(Parse("[Alpha]\nk=1\nK=2\nk2=x\n[ALPHA]\nk=9\nz=1\n[Beta]\n"), "[Alpha] k=1 k2=x [Beta]");
  EXPECT_TRUE(Traced("Deleting duplicate key K from .\\t.INI..."));
  EXPECT_TRUE(Traced("Deleting duplicate section ALPHA from .\\t.INI..."));
  EXPECT_STREQ(iniKeyName(ini_.iniFindKey(ini_.iniFindSection("alpha"), "K")), "k");
  // The read reports each one dropped, where it is and where the kept one is;
  // the keys of a dropped section go with it unreported.
  const IniReadReport& report = ini_.ReadReport();
  ASSERT_EQ(report.duplicates.size(), 2u);
  const IniDuplicateNote& key = report.duplicates[0];
  EXPECT_EQ(std::tie(key.section, key.key, key.file, key.line, key.keptFile, key.keptLine),
            std::make_tuple(std::string("Alpha"), std::string("K"), 0, 3, 0, 2));
  const IniDuplicateNote& section = report.duplicates[1];
  EXPECT_EQ(std::tie(section.section, section.key, section.line, section.keptLine),
            std::make_tuple(std::string("ALPHA"), std::string(), 5, 1));
  EXPECT_EQ(report.duplicatesNotNoted, 0);
}

TEST_F(IniParserTest, DuplicatesBeyondTheBudgetAreCountedNotNoted) {
  IniReadBudget budget;
  budget.duplicateNotes = 3;
  ini_.SetReadBudget(budget);
  Parse("[A]\nk=1\nk=2\nk=3\nk=4\n[a]\n[A]\nk=5\n");
  EXPECT_EQ(ini_.ReadReport().duplicates.size(), 3u);
  EXPECT_EQ(ini_.ReadReport().duplicatesNotNoted, 2);
  EXPECT_EQ(ini_.ReadReport().duplicates[2].line, 5);
  Parse("[A]\nk=1\n");  // a read starts a new report
  EXPECT_TRUE(ini_.ReadReport().duplicates.empty());
  EXPECT_EQ(ini_.ReadReport().duplicatesNotNoted, 0);
}

TEST_F(IniParserTest, DuplicateKeysAreFoundAnywhereInALongSection) {
  std::string text = "[Long]\n";
  for (int i = 0; i < 200; ++i) text += "Key" + std::to_string(i) + "=" + std::to_string(i) + "\n";
  // KEY7 and key199 repeat earlier keys, the two empty-named keys are both kept, and Key200 is
  // new, so the count is 200 + 2 + 1 = 203. Key7 under [Next] belongs to another section.
  text += "KEY7=dup\nkey199=dup\n=e1\n=e2\nKey200=new\n[Next]\nKey7=other\n";
  Parse(text);
  EXPECT_EQ(ini_.KeyCount(0), 203);
  EXPECT_EQ(TraceCount("Deleting duplicate key KEY7 from .\\t.INI..."), 1);
  EXPECT_EQ(TraceCount("Deleting duplicate key key199 from .\\t.INI..."), 1);
  EXPECT_EQ(ini_.iniGetInteger("Next", "key7", -1), 0) << "its text is other";
  for (int i : {0, 7, 199, 57, 200, 3}) {
    EXPECT_EQ(ini_.iniGetInteger("long", ("KEY" + std::to_string(i)).c_str(), -1), i == 200 ? 0 : i) << i;
  }
}

TEST_F(IniParserTest, UnreadableOrEmptyFileGivesAnEmptyModel) {
  // A missing file leaves an empty model but still records the completed name. An empty file reads
  // as a failure, and so does a reload.
  ini_.iniOpen("missing", 0, 0);
  EXPECT_EQ(ini_.SectionCount(), 0);
  EXPECT_STREQ(ini_.FileName(), ".\\missing.INI");
  WriteBytes(Path("empty.ini"), "");
  EXPECT_EQ(ini_.iniReadFile("empty.ini"), 0);
  EXPECT_EQ(ini_.iniReload(), 0);
}

TEST_F(IniParserTest, ReadErrorLeavesTheModelAsItWas) {
  Parse("[A]\nk=1\n");
  WriteBytes(Path("more.ini"), "[B]\nm=2\n");
  // The first platform read is made to fail: iniReadFile returns 0, adds nothing and closes the
  // file. A second call adds [B] to the existing model instead of replacing it.
  platFaultFailNth(PLAT_FAULT_READ, 1);
  EXPECT_EQ(ini_.iniReadFile("more.ini"), 0);
  EXPECT_EQ(Dump(ini_), "[A] k=1");
  EXPECT_EQ(fm_->OpenFileCount(), 0) << "the file is closed";
  EXPECT_EQ(ini_.iniReadFile("more.ini"), 1);
  EXPECT_EQ(Dump(ini_), "[A] k=1 [B] m=2");
}

TEST_F(IniParserTest, IncludesFollowTheFileAndAreReadDepthFirst) {
  WriteBytes(Path("b.ini"), "#include d.ini\n[B]\nb=1\n[A]\nfromB=1\n");
  WriteBytes(Path("c.ini"), "[C]\nc=1\n");
  WriteBytes(Path("d.ini"), "[D]\nd=1\n");
  // Each file's own sections come first and its includes follow, depth first: b's [B] before d's
  // [D], and both before c. lost=1 follows a "#" line and is lost, #INCLUDE works in any case, and
  // b's [A] duplicates the top file's [A].
  EXPECT_EQ(Parse("[A]\na=1\n#include b.ini\nlost=1\n#INCLUDE c.ini\n"), "[A] a=1 [B] b=1 [D] d=1 [C] c=1");
  EXPECT_TRUE(Traced("Deleting duplicate section A from b.ini..."));
}

TEST_F(IniParserTest, IncludeNamesWithQuotesAndBlanks) {
  WriteBytes(Path("my extra.ini"), "[Quoted]\nq=1\n");
  WriteBytes(Path("my"), "[Bare]\nb=1\n");
  WriteBytes(Path("Mixed.INI"), "[Mixed]\nm=1\n");
  EXPECT_EQ(Parse("[A]\n#include \"my extra.ini\" trailing\n#include my extra.ini\n#include mixed.ini\n"
                  "#include \"unterminated\n#include  twospaces.ini\n#includes x.ini\n"),
            "[A] [Quoted] q=1 [Bare] b=1 [Mixed] m=1");
  EXPECT_TRUE(Traced("File unterminated not found!"));
  // A second space belongs to the argument, which then names no file.
  EXPECT_FALSE(Traced("File twospaces.ini not found!"));
  EXPECT_FALSE(Traced("File  twospaces.ini not found!"));
}

TEST_F(IniParserTest, IncludesAreLookedForInTheDataDirectoryNotBesideTheFile) {
  ::mkdir(Path("sub").c_str(), 0755);
  ::mkdir(Path("data").c_str(), 0755);
  WriteBytes(Path("sub/main.ini"), "[Main]\n#include inc.ini\n");
  WriteBytes(Path("sub/inc.ini"), "[Beside]\n");
  WriteBytes(Path("data/inc.ini"), "[InData]\n");
  fm_->SetDataDirectory("data");
  ini_.iniOpen("sub\\main", 0, 0);
  // The include is looked up in the data directory, not in sub beside main.ini.
  EXPECT_EQ(Dump(ini_), "[Main] [InData]");
}

// An include with a folder part of its own is taken in the data directory
// too (the data directory stands for the document's folder), and the includes
// of an included file are looked for there as well: never beside the file
// that names them, never in the working directory.
TEST_F(IniParserTest, IncludesWithAFolderPartAreTakenInTheDataDirectory) {
  for (const char* d : {"data", "data/parts", "parts", "elsewhere"}) ::mkdir(Path(d).c_str(), 0755);
  WriteBytes(Path("elsewhere/main.ini"), "[Main]\n#include parts/a.ini\n#include parts\\c.ini\n");
  WriteBytes(Path("data/parts/a.ini"), "[A]\n#include b.ini\n");
  WriteBytes(Path("data/parts/c.ini"), "[C]\n");
  WriteBytes(Path("data/b.ini"), "[B]\n");
  WriteBytes(Path("data/parts/b.ini"), "[BesideTheIncluder]\n");
  WriteBytes(Path("parts/a.ini"), "[InTheWorkingDirectory]\n");
  fm_->SetDataDirectory(Path("data").c_str());
  ini_.iniOpen(Path("elsewhere/main.ini").c_str(), 0, 0);
  // parts/a.ini comes from data/parts and its b.ini from data, not from data/parts. All three are
  // found, so no notes are left.
  EXPECT_EQ(Dump(ini_), "[Main] [A] [B] [C]");
  EXPECT_TRUE(ini_.ReadReport().includes.empty());
  // Plain opens keep their rule: a name with a folder part is used as given.
  EXPECT_EQ(fm_->Exists("parts/a.ini", 1), 1);
  EXPECT_EQ(fm_->Exists("parts/c.ini", 1), 0);
}

TEST_F(IniParserTest, IncludesAreFoundInCatalogs) {
  WriteBytes(Path("c.cat"), BuildCatalog({{"settings.ini", "[Cat]\nk=1\n#include inner.ini\n"}, {"inner.ini", "[Inner]\n"}},
                                       {"INI"}));
  ASSERT_EQ(fm_->OpenCatalog("c.cat"), 1);
  // Both the top file and its include are served from the catalog.
  ini_.iniOpen("settings", 0, 0);
  EXPECT_EQ(Dump(ini_), "[Cat] k=1 [Inner]");
}

TEST_F(IniParserTest, IncludeCycleEndsWhateverNameReachesTheFileAgain) {
  WriteBytes(Path("b.ini"), "[B]\n#include C.INI\n");
  WriteBytes(Path("c.ini"), "[C]\n#include .\\t.ini\n#include b.ini\n");
  // The top file t includes b, which includes c; c names the top file again and then b, and both
  // are skipped. The top file's own "#include t.ini" is skipped as well, each trace naming the
  // file as written.
  EXPECT_EQ(Parse("[A]\n#include b.ini\n#include t.ini\n"), "[A] [B] [C]");
  EXPECT_TRUE(Traced("Skipping #include .\\t.ini: the file is read already!"));
  EXPECT_TRUE(Traced("Skipping #include b.ini: the file is read already!"));
  EXPECT_TRUE(Traced("Skipping #include t.ini: the file is read already!"));
  EXPECT_EQ(fm_->OpenFileCount(), 0);

  ::symlink("t.ini", Path("alias.ini").c_str());
  // The symlink reaches t.ini under another name and is still recognized as read.
  EXPECT_EQ(Parse("[Self]\n#include alias.ini\n"), "[Self]");
  EXPECT_TRUE(Traced("Skipping #include alias.ini: the file is read already!"));
}

// Reading a file again would add no record, only its empty-named sections
// and a duplicate note for every other section: each file is read once.
TEST_F(IniParserTest, FileIncludedTwiceIsReadOnce) {
  WriteBytes(Path("b.ini"), "[B]\n#include d.ini\n");
  WriteBytes(Path("c.ini"), "[C]\n#include D.INI\n#include d.ini\n");
  WriteBytes(Path("d.ini"), "[]\n[D]\nd=1\n");
  // d.ini is named three times, as d.ini and D.INI, but is read once, so only four source files
  // exist: t, b, c and d.
  EXPECT_EQ(Parse("[A]\n#include b.ini\n#include c.ini\n"), "[A] [B] [] [D] d=1 [C]");
  EXPECT_FALSE(Traced("Deleting duplicate section D from d.ini..."));
  EXPECT_TRUE(ini_.ReadReport().duplicates.empty());
  EXPECT_EQ(ini_.SourceFileCount(), 4);
  EXPECT_EQ(TraceCount("Skipping #include d.ini: the file is read already!"), 1);
  EXPECT_EQ(TraceCount("Skipping #include D.INI: the file is read already!"), 1);
}

TEST_F(IniParserTest, LongIncludeChainsAreReadWhole) {
  for (int i = 1; i <= 100; ++i) {
    WriteBytes(Path("f" + std::to_string(i) + ".ini"),
               "[F" + std::to_string(i) + "]\n#include f" + std::to_string(i + 1) + ".ini\n");
  }
  Parse("[F0]\n#include f1.ini\n");
  // Sections F0 to F100 make 101. f101.ini is missing and is noted once, with f100.ini as its
  // includer.
  EXPECT_EQ(ini_.SectionCount(), 101);
  EXPECT_STREQ(ini_.SectionName(100), "F100");
  ASSERT_EQ(ini_.ReadReport().includes.size(), 1u);  // f101.ini
  EXPECT_EQ(ini_.ReadReport().includes[0].includer, "f100.ini");
}

TEST_F(IniParserTest, CountSectionsStopsAtTheFirstGap) {
  Parse("[WeaponData001]\n[WeaponData002]\n[WeaponData004]\n");
  // The pattern is filled with 1, 2, and so on until a section is missing: 001 and 002 exist, 003
  // does not, so the count is 2 even though 004 exists. Matching is without case.
  EXPECT_EQ(ini_.iniCountSections("WeaponData%03d"), 2);
  EXPECT_EQ(ini_.iniCountSections("GunData%03d"), 0);
  Parse("[weapondata001]\n");
  EXPECT_EQ(ini_.iniCountSections("WeaponData%03d"), 1);
}

TEST_F(IniParserTest, SectionsAndKeysAreFoundWithoutCaseExceptEmptyNames) {
  Parse("[]\n[Alpha]\nKey=1\n=e\n");
  EXPECT_NE(ini_.iniFindSection("ALPHA"), nullptr);
  EXPECT_NE(ini_.iniFindKey(ini_.iniFindSection("alpha"), "kEY"), nullptr);
  // The [] section exists, yet empty and null queries find nothing. A trailing blank in the query
  // is not trimmed, so "Alpha " misses.
  EXPECT_EQ(ini_.iniFindSection(""), nullptr);
  EXPECT_EQ(ini_.iniFindSection(nullptr), nullptr);
  EXPECT_EQ(ini_.iniFindKey(ini_.iniFindSection("alpha"), ""), nullptr);
  EXPECT_EQ(ini_.iniFindSection("Alpha "), nullptr);
}

TEST_F(IniParserTest, LeadBytesOfADoubleByteCodePageAreSteppedOverWhole) {
  // In code page 932, 0x81 0x5D is one character whose second byte is "]".
  const std::string text = "[A\x81]\nk=1\n[A\x81]]\nk=2\n";
  platSetCodePage(PLAT_CP_SHIFT_JIS);
  // Under code page 932, "\x81]" is one character, so the first header never closes and takes the
  // rest of its line, "A\x81]". The second header closes at its last "]" with the same name and is
  // dropped as a duplicate.
  EXPECT_EQ(Parse(text), "[A\x81]] k=1") << "only a whole ] closes a header";
  EXPECT_TRUE(Traced("Deleting duplicate section A\x81] from .\\t.INI..."));
  platSetCodePage(PLAT_CP_UTF8);
  Traces().clear();
  // Under UTF-8, the first "]" closes each header, so the two names differ and nothing is traced.
  EXPECT_EQ(Parse(text), "[A\x81] k=1 [A\x81]] k=2");
  EXPECT_TRUE(Traces().empty());
}

TEST_F(IniParserTest, DoubleByteNamesFoldOnlySingleByteLettersAlsoThroughTheIndex) {
  // In code page 932 "\x81a" and "\x81A" are two different characters; in
  // UTF-8 they are a stray byte and a letter that folds.
  std::string text;
  for (int i = 0; i < 20; ++i) text += "[S" + std::to_string(i) + "]\n";
  text += "[X\x81" "a]\n";
  platSetCodePage(PLAT_CP_SHIFT_JIS);
  Parse(text);
  EXPECT_EQ(ini_.iniFindSection("x\x81" "A"), nullptr);
  EXPECT_NE(ini_.iniFindSection("x\x81" "a"), nullptr);
  // The section was parsed under code page 932. The lookup follows the code page in force when it
  // is made.
  platSetCodePage(PLAT_CP_UTF8);
  EXPECT_NE(ini_.iniFindSection("x\x81" "A"), nullptr);
}

TEST_F(IniParserTest, FileOverAMegabyteReadsWhole) {
  std::string text;
  int count = 0;  // sections written
  // Sections of 20 keys each are added until the text reaches 3 MiB; the count is kept to check
  // SectionCount.
  for (; text.size() < 3 * 1024 * 1024; ++count) {
    text += "[Big" + std::to_string(count) + "]\r\n";
    for (int k = 0; k < 20; ++k)
      text += "Key" + std::to_string(k) + "=value number " + std::to_string(count * 100 + k) + "\r\n";
    text += "\r\n";
  }
  WriteBytes(Path("big.ini"), text);
  ini_.iniOpen("big", 0, 0);
  const int sections = ini_.SectionCount();
  EXPECT_EQ(sections, count);
  char value[64];
  ini_.iniGetString(("Big" + std::to_string(sections - 1)).c_str(), "Key19", "", value, sizeof value, 0);
  // Key19 of section n holds the number n * 100 + 19.
  EXPECT_EQ(std::string(value), "value number " + std::to_string((sections - 1) * 100 + 19));
  std::string written;
  // CRLF line ends and blank lines come back byte for byte. iniWriteFile(nullptr) writes to the
  // name the file was read from.
  ASSERT_EQ(ini_.iniWriteToBuffer(&written), 1);
  EXPECT_TRUE(written == text) << "written back identical";
  ASSERT_EQ(ini_.iniWriteFile(nullptr), 1);
  EXPECT_TRUE(ReadBytes(Path("big.ini")) == text);
}

TEST_F(IniParserTest, ReloadReadsTheStoredNameAgain) {
  Parse("[A]\nk=1\n");
  ini_.iniSetInteger("A", "n", 5);
  WriteBytes(Path("t.ini"), "[Changed]\n");
  // Reload rereads t.ini, so the key n set in memory is lost along with the old sections.
  EXPECT_EQ(ini_.iniReload(), 1);
  EXPECT_EQ(Dump(ini_), "[Changed]");
}

// The lookup against the linear rule it must reproduce: from the cursor to
// the end, then from the first item up to where it started.
namespace {

// The two fields are what the list reads from each item: a name and its hash from iniHashName.
struct Item {
  char* name;
  uint32_t hash;
};

int LinearFind(const std::vector<std::string>& names, int* cursor, const std::string& name) {
  int count = static_cast<int>(names.size());
  // An empty list or an empty query returns -1 and leaves the cursor as it was. A negative cursor
  // starts the search at 0.
  if (count == 0 || name.empty()) return -1;
  if (*cursor < 0) *cursor = 0;
  for (int n = 0; n < count; ++n) {
    // The search wraps around: with names {A, B, C}, cursor 2 and query "a", it checks index 2 and
    // then index 0, and leaves the cursor at 0. Empty names never match, and a miss sets the
    // cursor to -1.
    int i = (*cursor + n) % count;
    if (!names[i].empty() && platCompareNoCase(names[i].c_str(), name.c_str()) == 0) return *cursor = i;
  }
  return *cursor = -1;
}

}  // namespace

TEST(IniNamedList, FindsWhatTheLinearRuleFindsAndLeavesTheSameCursor) {
  // A fixed seed makes every run issue the same queries. Every eleventh name, starting at index 3,
  // is empty.
  std::mt19937 random(7);
  for (int size : {0, 1, 2, 5, 8, 9, 30, 300}) {
    std::vector<std::string> names;
    for (int i = 0; i < size; ++i) names.push_back(i % 11 == 3 ? "" : "Name" + std::to_string(i));
    std::vector<Item> items(names.size());
    IniNamedList<Item> list;
    int cursor = -1;
    for (size_t i = 0; i < names.size(); ++i) {
      items[i] = Item{names[i].data(), iniHashName(names[i].c_str())};
      list.Append(&items[i]);
      // Each Append leaves the cursor on the item just appended, so after filling the list the
      // cursor is the last index.
      cursor = static_cast<int>(i);
    }
    ASSERT_EQ(list.Cursor(), cursor);
    for (int step = 0; step < 2000; ++step) {
      std::string query;
      switch (random() % 4) {
        case 0: query = "name" + std::to_string(random() % (size + 3)); break;  // hits and misses, other case
        case 1: query = "NAME" + std::to_string((cursor + 1 + size) % (size + 1)); break;  // the next one
        case 2: query = ""; break;
        default: query = "Name" + std::to_string(random() % (size + 1)); break;
      }
      int expected = LinearFind(names, &cursor, query);
      Item* found = list.Find(query.c_str());
      // The item found is turned back into an index by pointer difference within items.
      ASSERT_EQ(found ? static_cast<int>(found - items.data()) : -1, expected) << size << " " << query;
      ASSERT_EQ(list.Cursor(), cursor) << size << " " << query;
    }
  }
}

// Every key and section keeps the file and line it was read from, through
// any line ends and through #include; keys the setters make have line 0.
TEST_F(IniParserTest, KeysAndSectionsKeepTheirFileAndLine) {
  WriteBytes(Path("part.ini"), "; parts\n\n[B]\nb=2\n");
  // Lines of t.ini: 2 [A], 4 x=1, 5 ";c", 6 y=2, 7 the second [A], 10 [C], 11 w. A lone CR ends a
  // line just as LF and CRLF do.
  WriteBytes(Path("t.ini"), "#include part.ini\r\n[A]\r\n\r\nx=1\r;c\ry=2\n[A]\nz=3\n\n[C]\n  w = 4\n");
  ini_.iniOpen("t.ini", 0, 0);
  ASSERT_EQ(ini_.SourceFileCount(), 2);
  EXPECT_STREQ(ini_.SourceFile(0), ini_.FileName());  // the completed name
  EXPECT_STREQ(ini_.SourceFile(1), "part.ini");
  // An index past the last source file gives null.
  EXPECT_EQ(ini_.SourceFile(2), nullptr);
  struct Want {
    const char* section;
    const char* key;  // null: the section itself
    int file, line;
  } wants[] = {
      {"A", nullptr, 0, 2}, {"A", "x", 0, 4}, {"A", "y", 0, 6},  // the duplicate [A] and its z are dropped
      {"C", nullptr, 0, 10}, {"C", "w", 0, 11}, {"B", nullptr, 1, 3}, {"B", "b", 1, 4},
  };
  for (const Want& w : wants) {
    SCOPED_TRACE(std::string(w.section) + " " + (w.key ? w.key : ""));
    OptionIniSection* s = ini_.iniFindSection(w.section);
    ASSERT_NE(s, nullptr);
    const IniSource at = w.key ? ini_.KeySource(s, ini_.iniFindKey(s, w.key)) : ini_.SectionSource(s);
    EXPECT_EQ(at.file, w.file);
    EXPECT_EQ(at.line, w.line);
  }
  EXPECT_EQ(ini_.iniFindKey(ini_.iniFindSection("A"), "z"), nullptr);
  ASSERT_EQ(ini_.iniSetInteger("A", "new", 5), 1);
  OptionIniSection* a = ini_.iniFindSection("A");
  EXPECT_EQ(ini_.KeySource(a, ini_.iniFindKey(a, "new")).line, 0);
}

// A key far below its section's header (more lines between them than a key
// holds itself) still reports its own line, in the top file and in an
// include; a key added as a copy of a read one is not taken as read there.
TEST_F(IniParserTest, KeysFarBelowTheirSectionKeepTheirLine) {
  WriteBytes(Path("far.ini"), "[F]\n" + std::string(70000, '\n') + "f=1\n");
  // [A] on line 2; "fits" 65534 lines below it, the most a key holds; "x" one more.
  WriteBytes(Path("t.ini"), "#include far.ini\n[A]\n" + std::string(65533, '\n') + "fits=0\nx=1\n");
  ini_.iniOpen("t.ini", 0, 0);
  struct Want {
    const char* section;
    const char* key;
    int file, line;
  } wants[] = {{"A", "fits", 0, 65536}, {"A", "x", 0, 65537}, {"F", "f", 1, 70002}};
  for (const Want& w : wants) {
    SCOPED_TRACE(w.key);
    OptionIniSection* s = ini_.iniFindSection(w.section);
    ASSERT_NE(s, nullptr);
    const IniSource at = ini_.KeySource(s, ini_.iniFindKey(s, w.key));
    EXPECT_EQ(at.file, w.file);
    EXPECT_EQ(at.line, w.line);
  }
  OptionIniSection* a = ini_.iniFindSection("A");
  ASSERT_EQ(ini_.iniAddKey("F", ini_.iniFindKey(a, "x")), 1);
  OptionIniSection* f = ini_.iniFindSection("F");
  EXPECT_EQ(ini_.KeySource(f, ini_.iniFindKey(f, "x")).line, 0);
}
