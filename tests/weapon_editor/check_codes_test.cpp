// The check of a weapon document: one small fixture per problem code, with
// the exact line, code and message it reports; the examples report nothing;
// the records of an open document are checked as a save would write them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "document/batch_check.h"
#include "document/document_check.h"
#include "gun_editor/data/gun_kind.h"
#include "tests/weapon_editor/data_support.h"
#include "weapon_editor/data/weapon_kind.h"

namespace {

using namespace datatest;

// Writes guns.ini with two gun names into the test's temporary directory and reads those names
// into guns_. The weapon checks resolve their gun references against this set.
class CheckTest : public EngineTest {
 protected:
  // Includes resolve in the document's folder (not the current directory).
  void SetUp() override {
    EngineTest::SetUp();
    WriteBytes(dir_ / "guns.ini", "[GunData001]\nTypeName=Cannon C-20A\n[GunData002]\nTypeName=Cannon C-30\n");
    std::string why;
    // On failure, why carries the reason, and the assertion prints it.
    ASSERT_TRUE(ReadRecordNames<GunKind>((dir_ / "guns.ini").c_str(), "guns.ini", &guns_, &why)) << why;
  }
  // Every problem of w.ini as the text form prints it.
  std::vector<std::string> Check(const std::string& text, const CheckNameSet* guns) {
    // Each call rewrites w.ini, so every case replaces the previous text.
    WriteBytes(dir_ / "w.ini", text);
    CheckReport report;
    std::string why;
    // The options give the file name used in reports and the gun set. A null set skips the
    // gun-name checks, as a later test shows.
    EXPECT_TRUE(CheckRecordFile<WeaponKind>((dir_ / "w.ini").c_str(), {"w.ini", guns}, &report, &why)) << why;
    std::vector<std::string> lines;
    // Each problem is printed as "file:line: [section] key: message [severity, code-name]".
    for (const CheckProblem& p : report.problems) lines.push_back(CheckProblemText(p));
    return lines;
  }
  CheckNameSet guns_;
};

TEST_F(CheckTest, EachCodeReportsItsLineCodeAndMessage) {
  const std::string bomb = "[WeaponData001]\nTypeName=HammerB1\nWeaponDataType=0\n";
  const std::string missile = "[WeaponData001]\nTypeName=KAM\nWeaponDataType=1\n";
  // An empty part means no part.ini is written for that case.
  struct Case {
    CheckCode code;
    std::string text;
    std::string part;  // part.ini, when the text includes it
    std::string want;
  } cases[] = {
      {CHECK_REF_EXTERNAL, "[WeaponData001]\nTypeName=Pod\nWeaponDataType=3\nGunTypeName=Cannon C-20B\n", "",
       "w.ini:4: [WeaponData001] GunTypeName: no gun \"Cannon C-20B\" in guns.ini [error, ref-external]"},
      {CHECK_REF_MISSING, "[WeaponData001]\nTypeName=Pod\nWeaponDataType=2\n\nRocketTypeName=Dart\n", "",
       "w.ini:5: [WeaponData001] RocketTypeName: no weapon \"Dart\" in w.ini [error, ref-missing]"},
      {CHECK_REF_WRONG_TYPE,
       "[WeaponData001]\nTypeName=Pod\nWeaponDataType=2\nRocketTypeName=tank\n[WeaponData002]\nTypeName=Tank\n"
       "WeaponDataType=5\n",
       "", "w.ini:4: [WeaponData001] RocketTypeName: \"tank\" is a Fuel Tank ([WeaponData002]), not a bomb or missile "
           "[error, ref-wrong-type]"},
      {CHECK_DUPLICATE_NAME, bomb + "[WeaponData002]\nWeaponDataType=0\nTypeName=HAMMERB1\n", "",
       "w.ini:6: [WeaponData002] TypeName: \"HAMMERB1\" is also the name of [WeaponData001] [warning, duplicate-name]"},
      {CHECK_NOT_OFFERED, bomb + "Availability=42\n", "",
       "w.ini:4: [WeaponData001] Availability: 42 is none of the dialog's values 0 to 3: an edit makes it -1 "
       "[error, not-offered]"},
      {CHECK_NOT_OFFERED, bomb + "GuidanceType=2\n", "",
       "w.ini:4: [WeaponData001] GuidanceType: 2 is none of the dialog's values 0, 4, 5, 6, 8: an edit makes it 0 "
       "[error, not-offered]"},
      {CHECK_BITS_DROPPED, missile + "CapabilityFlags=0x80000005\n", "",
       "w.ini:4: [WeaponData001] CapabilityFlags: bits 0x80000000 are not offered by the dialog: an edit drops them "
       "[error, bits-dropped]"},
      {CHECK_LIMITED, "[WeaponData001]\nTypeName=Rack\nWeaponDataType=6\nNumWeapons=9\n", "",
       "w.ini:4: [WeaponData001] NumWeapons: 9 is beyond 0 to 6: it reads as 6 [error, limited]"},
      {CHECK_REF_MISSING, "[WeaponData001]\nTypeName=Pod\nWeaponDataType=2\nRocketTypeName=\n", "",
       "w.ini:4: [WeaponData001] RocketTypeName: the name is empty [error, ref-missing]"},
      {CHECK_TOKEN_IGNORED, bomb + "AttachmentType= usaf , RAF\n", "",
       "w.ini:4: [WeaponData001] AttachmentType: \"RAF\" is none of NATO, WP, USAF, USN: it is ignored "
       "[error, token-ignored]"},
      {CHECK_TEXT_CUT, bomb + "NationName=" + std::string(70, 'n') + "\n", "",
       "w.ini:4: [WeaponData001] NationName: a text of 70 bytes is cut to 63 [error, text-cut]"},
      {CHECK_KEY_IGNORED, bomb + "Exported=FALSE\nExportStartYear=1990\nExportAvailability=0\n", "",
       "w.ini:5: [WeaponData001] ExportStartYear: never read for this record: a save drops it [error, key-ignored]"},
      {CHECK_NOT_A_NUMBER, bomb + "Mass=12,5\n", "",
       "w.ini:4: [WeaponData001] Mass: \"12,5\" is not a number: it reads as 12 [error, not-a-number]"},
      {CHECK_SECTION_GAP, bomb + "[WeaponData003]\nTypeName=Late\n", "",
       "w.ini:4: [WeaponData003]: a save drops this section (after a gap) [error, section-gap]"},
      {CHECK_SECTION_TYPE, bomb + "[WeaponData002]\nTypeName=Misc\nWeaponDataType=4\n", "",
       "w.ini:4: [WeaponData002]: a save drops this section (type 4) [error, section-type]"},
      {CHECK_SECTION_FOREIGN, bomb + "[GunData001]\nTypeName=Cannon C-20A\n", "",
       "w.ini:4: [GunData001]: a save drops this section (not a weapon record) [error, section-foreign]"},
      // Through an include: the included file's name and line.
      {CHECK_INCLUDE_MISSING, bomb + "#include part.ini\n", "; more\n\n#include gone.ini\n",
       "part.ini:3: #include gone.ini was not read: no such file [error, include-missing]"},
      {CHECK_DUPLICATE_DROPPED, bomb + "Mass=1\nmass=2\n", "",
       "w.ini:5: [WeaponData001] mass: written again (first on line 4): the read keeps the first, a save drops this "
       "one [error, duplicate-dropped]"},
      {CHECK_DUPLICATE_DROPPED, bomb + "#include part.ini\n", "\n[weapondata001]\nMass=3\n",
       "part.ini:2: [weapondata001]: written again (first at w.ini:1): the read drops this section and its keys, a "
       "save loses them [error, duplicate-dropped]"},
      {CHECK_NOT_A_NUMBER, bomb + "#include part.ini\n", "[WeaponData002]\nTypeName=B\n\r\nExported=maybe\n",
       "part.ini:4: [WeaponData002] Exported: \"maybe\" is neither TRUE, FALSE nor a number: it reads as FALSE "
       "[error, not-a-number]"},
      // A # line ends a section's keys, a comment as well as an #include.
      {CHECK_KEY_AFTER_DIRECTIVE, bomb + "# the heavy one\n\nMass=500\n", "",
       "w.ini:6: [WeaponData001] Mass: after the # line on line 4, the read ignores this key; a save drops it "
       "[error, key-after-directive]"},
      {CHECK_KEY_AFTER_DIRECTIVE, bomb + "#include part.ini\nMass=500\n", "[WeaponData002]\nTypeName=B\n",
       "w.ini:5: [WeaponData001] Mass: after the # line on line 4, the read ignores this key; a save drops it "
       "[error, key-after-directive]"},
      {CHECK_KEY_BEFORE_SECTION, "; made by hand\nAuthor=me\n" + bomb, "",
       "w.ini:2: Author: before the first section, the read ignores this key; a save drops it "
       "[warning, key-before-section]"},
  };
  // Each case must give exactly one problem line, equal to want. want must also contain the code's
  // printed name, which catches a mislabelled row in the table.
  for (const Case& c : cases) {
    SCOPED_TRACE(CheckCodeName(c.code));
    // part.ini stays on disk after its case, but only cases whose text has #include part.ini read
    // it.
    if (!c.part.empty()) WriteBytes(dir_ / "part.ini", c.part);
    EXPECT_EQ(Check(c.text, &guns_), std::vector<std::string>{c.want});
    EXPECT_NE(c.want.find(CheckCodeName(c.code)), std::string::npos);
  }
}

// Includes nest to any depth, and a file included again is not read again:
// only the include at the end of the chain, which is missing, is reported.
TEST_F(CheckTest, DeepAndRepeatedIncludesAreReadOnceEach) {
  // p1 adds record B and includes p2. Each of p2 to p65 includes the next file, so the chain ends
  // at p65 including p66, which is never written.
  WriteBytes(dir_ / "p1.ini", "[WeaponData002]\nTypeName=B\n#include p2.ini\n");
  for (int i = 2; i <= 65; ++i) {
    WriteBytes(dir_ / ("p" + std::to_string(i) + ".ini"), "; level\n#include p" + std::to_string(i + 1) + ".ini\n");
  }
  // p1.ini is included twice. A second read would repeat record B and the missing p66, so the
  // single expected line shows that it is read once.
  const std::vector<std::string> got =
      Check("[WeaponData001]\nTypeName=A\n#include p1.ini\n#include p1.ini\n", &guns_);
  ASSERT_EQ(got.size(), 1u);
  // rfind with position 0 equal to 0 means the line starts with this text.
  EXPECT_EQ(got[0].rfind("p65.ini:2: #include p66.ini was not read: no such file", 0), 0u) << got[0];
  EXPECT_NE(got[0].find("[error, include-missing]"), std::string::npos) << got[0];
}

TEST_F(CheckTest, ValuesTheReaderTakesAsTheyAreReportNothing) {
  // Each value here is one the reader takes as it is. Gun and rocket names match in any letter
  // case ("cannon c-30", "kam"), 3.0 is accepted as a count, "1e2,-0.5,+3" as a vector and "true"
  // as a flag, and empty positions and attachment lists are also accepted.
  const std::string text =
      "[WeaponData001]\nTypeName=Pod\nWeaponDataType=3\nGunTypeName=cannon c-30\nMaxRounds=3.0\nEjectShells=1\n"
      "EjectPosition=1,2\nMuzzlePosition=\nAttachmentType=\nStartYear=-32768\n"
      "[WeaponData002]\nTypeName=Rk\nWeaponDataType=2\nRocketTypeName=kam\nNumRockets=32\nShowRockets=1\n"
      "[WeaponData003]\nTypeName=KAM\nWeaponDataType=1\nCapabilityFlags=0x00000005\nExported=true\n"
      "BoosterPosition=1e2,-0.5,+3\n";
  EXPECT_EQ(Check(text, &guns_), std::vector<std::string>{});
  // Without the gun file, gun names are not checked at all.
  EXPECT_EQ(Check("[WeaponData001]\nTypeName=Pod\nWeaponDataType=3\nGunTypeName=Nope\n", nullptr),
            std::vector<std::string>{});
}

TEST_F(CheckTest, TheExamplesReportNothing) {
  // The example files come from the source tree named by EDITORS_SOURCE_DIR.
  const std::string examples = std::string(EDITORS_SOURCE_DIR) + "/examples/";
  CheckNameSet guns;
  std::string why;
  ASSERT_TRUE(ReadRecordNames<GunKind>((examples + "guns.ini").c_str(), "guns.ini", &guns, &why)) << why;
  // A non-empty gun set makes the weapon check below really resolve gun names against something.
  EXPECT_GT(guns.Size(), 0u);
  CheckReport report;
  ASSERT_TRUE(CheckRecordFile<WeaponKind>((examples + "weapons.ini").c_str(), {"weapons.ini", &guns}, &report, &why));
  EXPECT_GT(report.records, 0);
  // The streamed message is evaluated only on failure, so problems[0] is read only when problems
  // is not empty.
  EXPECT_TRUE(report.problems.empty()) << CheckProblemText(report.problems[0]);
  ASSERT_TRUE(CheckRecordFile<GunKind>((examples + "guns.ini").c_str(), {"guns.ini", nullptr}, &report, &why));
  EXPECT_TRUE(report.problems.empty()) << CheckProblemText(report.problems[0]);
}

TEST_F(CheckTest, GunValuesAreCheckedWithTheGunKeys) {
  // FireColor's third part, 2, lies beyond 0 to 1 and reads as 1. ROF "fast" reads as 0. The
  // second name differs from the first only in letter case, which gives a warning.
  WriteBytes(dir_ / "g.ini", "[GunData001]\nTypeName=Cannon C-20\nFireColor=1,0.5,2\nROF=fast\n[GunData002]\nTypeName=cannon c-20\n");
  CheckReport report;
  std::string why;
  ASSERT_TRUE(CheckRecordFile<GunKind>((dir_ / "g.ini").c_str(), {"g.ini", nullptr}, &report, &why));
  std::vector<std::string> got;
  for (const CheckProblem& p : report.problems) got.push_back(CheckProblemText(p));
  EXPECT_EQ(got, (std::vector<std::string>{
                     "g.ini:3: [GunData001] FireColor: part 3 2 is beyond 0 to 1: it reads as 1 [error, limited]",
                     "g.ini:4: [GunData001] ROF: \"fast\" is not a number: it reads as 0 [error, not-a-number]",
                     "g.ini:6: [GunData002] TypeName: \"cannon c-20\" is also the name of [GunData001] [warning, duplicate-name]",
                 }));
}

TEST_F(CheckTest, AFileThatCannotBeReadIsAFailureNotAnEmptyReport) {
  CheckReport report;
  std::string why;
  // The reason must name the file that could not be read.
  EXPECT_FALSE(CheckRecordFile<WeaponKind>((dir_ / "missing.ini").c_str(), {"missing.ini", nullptr}, &report, &why));
  EXPECT_NE(why.find("missing.ini"), std::string::npos);
  // The other program's file is refused, as Open refuses it.
  EXPECT_FALSE(CheckRecordFile<WeaponKind>((dir_ / "guns.ini").c_str(), {"guns.ini", nullptr}, &report, &why));
  EXPECT_NE(why.find("holds no weapon records"), std::string::npos) << why;
}

// The window's Check: the records in memory, each problem with its record's
// section and index, and no line (the text is not the file's yet).
TEST_F(CheckTest, TheRecordsOfAnOpenDocumentAreCheckedAsASaveWouldWriteThem) {
  // Three records: a gun pod with a valid gun, a rocket pod whose rocket is that gun pod, and a
  // bomb with Availability 7.
  WriteBytes(dir_ / "w.ini",
             "[WeaponData001]\nTypeName=Pod\nWeaponDataType=3\nGunTypeName=Cannon C-20A\n"
             "[WeaponData002]\nTypeName=Rk\nWeaponDataType=2\nRocketTypeName=Pod\n"
             "[WeaponData003]\nTypeName=B\nWeaponDataType=0\nAvailability=7\n");
  WeaponListOwner owner;
  ASSERT_EQ(ReadRecordFile(owner, (dir_ / "w.ini").c_str()), 1);
  WeaponData* pod = owner.list.First();
  // Changes the name in memory to one not in guns.ini. The ref-external problem can then only come
  // from the records, since the file's "Cannon C-20A" is valid.
  std::snprintf(pod->GunPod.GunTypeName, sizeof pod->GunPod.GunTypeName, "%s", "Cannon C-21");
  CheckReport report;
  CheckRecordList<WeaponKind>(owner.list, {"w.ini", &guns_}, &report);
  for (const CheckProblem& p : report.problems) SCOPED_TRACE(CheckProblemText(p));
  ASSERT_EQ(report.problems.size(), 3u) << CheckProblemText(report.problems[0]) << "\n" << CheckProblemText(report.problems[1]);
  struct Want {
    int record;
    const char* section;
    const char* key;
    CheckCode code;
  } wants[] = {{0, "WeaponData001", "GunTypeName", CHECK_REF_EXTERNAL},
               {1, "WeaponData002", "RocketTypeName", CHECK_REF_WRONG_TYPE},
               {2, "WeaponData003", "Availability", CHECK_NOT_OFFERED}};
  for (size_t i = 0; i < 3; ++i) {
    const CheckProblem& p = report.problems[i];
    EXPECT_EQ(p.record, wants[i].record);
    EXPECT_EQ(p.section, wants[i].section);
    EXPECT_EQ(p.key, wants[i].key);
    EXPECT_EQ(p.code, wants[i].code);
    EXPECT_EQ(p.line, 0);
  }
}

}  // namespace
