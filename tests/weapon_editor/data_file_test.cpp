// The weapon data files: the reader's rules, the writer's exact layout and
// the binary file (saves that fail: data_save_safety_test.cpp).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/testing/plat_faults.h"
#include "tests/weapon_editor/data_support.h"
#include "weapon_editor/data/weapon_data.h"
#include "weapon_editor/data/weapon_kind.h"

namespace {

using datatest::CrLf;
using datatest::EngineTest;
using datatest::Exists;
using datatest::ReadBytes;
using datatest::WriteBytes;
using datatest::Make;
using Messages = datatest::CapturedMessages<DocumentFileMessages>;

// An owner that records the row operations the reader makes.
class RecordingOwner : public WeaponFileOwner {
 public:
  // Records hands the reader the list itself, so loaded records land in it directly; AddRecordRow
  // only logs, and the count checks in ReaderRules rely on that.
  WeaponList& Records() override { return list; }
  // Clearing both logs the call and empties the list, so a record added before a read shows
  // whether the read cleared it.
  void ClearRecords() override {
    calls.push_back("clear");
    list.Clear();
  }
  void AddRecordRow(int row, WeaponData* r) override {
    // Each row call logs its index and the record's name, which ReaderRules compares against the
    // list after the read.
    calls.push_back("row " + std::to_string(row) + " " + r->TypeName);
  }
  WeaponList list;
  std::vector<std::string> calls;
};

// Builds one section: Section(4, "TypeName=d\n") gives "[WeaponData004]\nTypeName=d\n\n"; %03d
// only sets a minimum width, so 1000 gets four digits.
std::string Section(int n, const std::string& body) {
  char name[32];
  std::snprintf(name, sizeof name, "[WeaponData%03d]\n", n);
  return name + body + "\n";
}

class WeaponFileTest : public EngineTest {
 protected:
  // Fixtures are read from the source tree, not copied to the test's directory.
  std::string Fixture(const char* name) {
    return std::string(EDITORS_SOURCE_DIR) + "/tests/weapon_editor/fixtures/" + name;
  }
};

// ---- reading ------------------------------------------------------------------------

struct ReadCase {
  const char* what;
  std::string text;
  int records;
  // May be null when the count and the call log are all a case needs to check.
  std::function<void(WeaponList&, const RecordReadReport&)> check;
};

TEST_F(WeaponFileTest, ReaderRules) {
  // Appended to most sections so they load as bombs and the case can focus on its own keys.
  const std::string bomb = "WeaponDataType=0\n";
  const ReadCase cases[] = {
      {"sections after a gap are not read",
       Section(1, "TypeName=a\n" + bomb) + Section(2, "TypeName=b\n" + bomb) + Section(4, "TypeName=d\n" + bomb), 2,
       [](WeaponList& l, const RecordReadReport& rep) {
         // Numbering 1, 2, 4: section 3 is missing, so section 4 counts as after a gap, is
         // reported skipped, and only two records load.
         EXPECT_STREQ(l.At(1)->TypeName, "b");
         ASSERT_EQ(rep.skipped.size(), 1u);
         EXPECT_EQ(rep.skipped[0].name, "WeaponData004");
         EXPECT_EQ(rep.skipped[0].why, "after a gap");
       }},
      {"type 4 and unknown types are skipped, the numbering goes on",
       Section(1, "TypeName=a\n" + bomb) + Section(2, "TypeName=m\nWeaponDataType=4\n") +
           Section(3, "TypeName=x\nWeaponDataType=9\n") + Section(4, "TypeName=y\nWeaponDataType=-1\n") +
           Section(5, "TypeName=e\nWeaponDataType=5\n"),
       2,
       [](WeaponList& l, const RecordReadReport& rep) {
         // Skipped types do not break the numbering: sections 2 to 4 are reported skipped and
         // section 5 still loads as the second record.
         EXPECT_STREQ(l.At(0)->TypeName, "a");
         EXPECT_STREQ(l.At(1)->TypeName, "e");
         EXPECT_EQ(l.At(1)->WeaponDataType, WDT_FUEL_TANK);
         ASSERT_EQ(rep.skipped.size(), 3u);
         EXPECT_EQ(rep.skipped[0].name, "WeaponData002");
         EXPECT_EQ(rep.skipped[0].why, "type 4");
         EXPECT_EQ(rep.skipped[1].why, "unknown type 9");
         EXPECT_EQ(rep.skipped[2].why, "unknown type -1");
       }},
      {"a missing WeaponDataType is a bomb", Section(1, "TypeName=plain\n"), 1,
       [](WeaponList& l, const RecordReadReport&) { EXPECT_EQ(l.At(0)->WeaponDataType, WDT_BOMB); }},
      {"attachment tokens with blanks and mixed case",
       Section(1, "attachmenttype= usaf , Usn\n" + bomb), 1,
       [](WeaponList& l, const RecordReadReport&) {
         // Tokens are trimmed and matched regardless of case; the group bits live in the high byte
         // of WeaponFlags, hence the mask.
         EXPECT_EQ(l.At(0)->WeaponFlags & 0xFF000000u, WF_USAF | WF_USN);
       }},
      {"unknown attachment tokens alone mean every group", Section(1, "AttachmentType=RAF\n" + bomb), 1,
       [](WeaponList& l, const RecordReadReport&) { EXPECT_EQ(l.At(0)->WeaponFlags & 0xFF000000u, 0xFF000000u); }},
      {"unknown tokens beside known ones are ignored", Section(1, "AttachmentType=RAF,nato,,WP \n" + bomb), 1,
       [](WeaponList& l, const RecordReadReport&) {
         // RAF is unknown and dropped, the empty token between the commas is ignored and the
         // trailing blank trimmed, leaving NATO and WP.
         EXPECT_EQ(l.At(0)->WeaponFlags & 0xFF000000u, WF_NATO | WF_WP);
       }},
      {"an empty or missing AttachmentType means every group",
       Section(1, "AttachmentType=\n" + bomb) + Section(2, bomb), 2,
       [](WeaponList& l, const RecordReadReport&) {
         // Both forms give the same full high byte as unknown tokens alone.
         EXPECT_EQ(l.At(0)->WeaponFlags & 0xFF000000u, 0xFF000000u);
         EXPECT_EQ(l.At(1)->WeaponFlags & 0xFF000000u, 0xFF000000u);
       }},
      {"export keys only when exported",
       Section(1, "Exported=FALSE\nExportStartYear=1990\nExportAvailability=2\n" + bomb) +
           Section(2, "Exported=true\nExportStartYear=1990\nExportAvailability=2\n" + bomb) +
           Section(3, "Exported=5\nExportStartYear=1991\n" + bomb),
       3,
       [](WeaponList& l, const RecordReadReport&) {
         // Exported=FALSE makes the reader skip both export keys, which stay 0, while any nonzero
         // number such as 5 counts as exported and reads them.
         EXPECT_EQ(l.At(0)->Exported, 0);
         EXPECT_EQ(l.At(0)->ExportStartYear, 0);
         EXPECT_EQ(l.At(0)->ExportAvailability, 0);
         EXPECT_EQ(l.At(1)->Exported, 1);
         EXPECT_EQ(l.At(1)->ExportStartYear, 1990);
         EXPECT_EQ(l.At(1)->ExportAvailability, 2);
         EXPECT_EQ(l.At(2)->Exported, 1);  // stored as 0 or 1
         EXPECT_EQ(l.At(2)->ExportStartYear, 1991);
       }},
      {"16-bit years keep their low 16 bits",
       Section(1, "StartYear=70000\nEndYear=-1\nBaseQuantity=65536\nAvailability=32768\n" + bomb), 1,
       [](WeaponList& l, const RecordReadReport&) {
         // Only the low 16 bits survive, as a signed value: 70000 − 65536 = 4464, 65536 becomes 0,
         // 32768 wraps to −32768 and −1 stays −1.
         EXPECT_EQ(l.At(0)->StartYear, 4464);
         EXPECT_EQ(l.At(0)->EndYear, -1);
         EXPECT_EQ(l.At(0)->BaseQuantity, 0);
         EXPECT_EQ(l.At(0)->Availability, -32768);
       }},
      {"NumRockets is clamped before the positions are read",
       Section(1, "WeaponDataType=2\nNumRockets=40\nRocket01Position=1,2,3\nRocket32Position=4,5,6\n"
                  "Rocket33Position=7,8,9\n") +
           Section(2, "WeaponDataType=2\nNumRockets=-3\nRocket01Position=1,2,3\n") +
           Section(3, "WeaponDataType=2\nNumRockets=1\nRocket01Position=1,2\nRocket02Position=5,5,5\n"),
       3,
       [](WeaponList& l, const RecordReadReport&) {
         // NumRockets 40 clamps to 32, so Rocket32Position fills slot 31 and Rocket33Position is
         // never read; −3 clamps to 0 and Rocket01Position is not read either.
         const WeaponRocketPodPart& a = l.At(0)->RocketPod;
         EXPECT_EQ(a.NumRockets, 32);
         EXPECT_EQ(a.RocketPositions[0][2], 3.0f);
         EXPECT_EQ(a.RocketPositions[31][0], 4.0f);
         EXPECT_EQ(l.At(1)->RocketPod.NumRockets, 0);
         EXPECT_EQ(l.At(1)->RocketPod.RocketPositions[0][0], 0.0f);
         const WeaponRocketPodPart& c = l.At(2)->RocketPod;
         EXPECT_EQ(c.RocketPositions[0][1], 2.0f);  // one comma: z = 0
         EXPECT_EQ(c.RocketPositions[0][2], 0.0f);
         EXPECT_EQ(c.RocketPositions[1][0], 0.0f);  // beyond NumRockets
       }},
      {"NumWeapons is clamped; angles are degrees yaw, pitch, roll",
       Section(1, "WeaponDataType=6\nNumWeapons=9\nAttachment01Angle=11.459156,5.729578,17.188735\n"
                  "Attachment06Position=1,1,1\nAttachment06Angle=90,0\n") +
           Section(2, "WeaponDataType=6\nNumWeapons=-1\nAttachment01Position=1,2,3\n"),
       2,
       [](WeaponList& l, const RecordReadReport&) {
         // NumWeapons 9 clamps to 6. The file gives degrees in yaw, pitch, roll order and the
         // record keeps radians as pitch, yaw, roll: 5.729578 is 0.1 in element 0, 11.459156 is
         // 0.2 in element 1, 17.188735 is 0.3.
         const WeaponRackPart& r = l.At(0)->Rack;
         EXPECT_EQ(r.NumWeapons, 6);
         EXPECT_NEAR(r.AttachmentAngles[0][0], 0.1f, 1e-6);  // pitch
         EXPECT_NEAR(r.AttachmentAngles[0][1], 0.2f, 1e-6);  // yaw
         EXPECT_NEAR(r.AttachmentAngles[0][2], 0.3f, 1e-6);  // roll
         EXPECT_EQ(r.AttachmentPositions[5][2], 1.0f);
         EXPECT_EQ(r.AttachmentAngles[5][1], 0.0f);  // only two parts: no angle
         EXPECT_EQ(l.At(1)->Rack.NumWeapons, 0);
         EXPECT_EQ(l.At(1)->Rack.AttachmentPositions[0][0], 0.0f);
       }},
      {"rack type tokens without regard to case",
       Section(1, "WeaponDataType=6\nWeaponsRackType=twin_irm\n") +
           Section(2, "WeaponDataType=6\nWeaponsRackType=QUAD_BOMB\n") + Section(3, "WeaponDataType=6\n"),
       3,
       [](WeaponList& l, const RecordReadReport&) {
         // Rack type tokens match regardless of case; twin_irm gives SC_TWIN_IRM with accepted
         // classes 0x1000, while QUAD_BOMB and a missing key both leave StationClass 0.
         EXPECT_EQ(l.At(0)->StationClass, SC_TWIN_IRM);
         EXPECT_EQ(l.At(0)->Rack.AcceptedClasses, 0x1000u);
         EXPECT_EQ(l.At(1)->StationClass, 0u);
         EXPECT_EQ(l.At(1)->Rack.AcceptedClasses, 0u);
         EXPECT_EQ(l.At(2)->StationClass, 0u);
       }},
      {"conditional keys are read only when their switch is on",
       Section(1, "WeaponDataType=3\nEjectShells=0\nEjectPosition=1,2,3\nEjectVelocity=4,5,6\n") +
           Section(2, "WeaponDataType=3\nEjectShells=1\nEjectPosition=1,2,3\nEjectVelocity=4,5,6\n") +
           Section(3, "WeaponDataType=5\nAsymmetrical=FALSE\nRightModelName=right\n") +
           Section(4, "WeaponDataType=5\nAsymmetrical=1\nRightModelName=right\n"),
       4,
       [](WeaponList& l, const RecordReadReport&) {
         // EjectShells 0 leaves both eject vectors zero though their keys are present;
         // Asymmetrical FALSE leaves RightModelName empty and 1 reads it.
         EXPECT_EQ(l.At(0)->GunPod.EjectPosition[0], 0.0f);
         EXPECT_EQ(l.At(0)->GunPod.EjectVelocity[2], 0.0f);
         EXPECT_EQ(l.At(1)->GunPod.EjectPosition[0], 1.0f);
         EXPECT_EQ(l.At(1)->GunPod.EjectVelocity[2], 6.0f);
         EXPECT_STREQ(l.At(2)->FuelTank.RightModelName, "");
         EXPECT_EQ(l.At(3)->FuelTank.Asymmetrical, 1);
         EXPECT_STREQ(l.At(3)->FuelTank.RightModelName, "right");
       }},
      {"flag keys set their bits; the finishing rule runs",
       Section(1, "WeaponDataType=1\nRailLaunched=TRUE\nRocketPod=true\nHasGrowl=1\nGuidanceType=13\n"
                  "Explosives=0.1\nCapabilityFlags=0x10000005\n") +
           Section(2, "WeaponDataType=2\nShowRockets=TRUE\nROF=8\n"),
       2,
       [](WeaponList& l, const RecordReadReport&) {
         // The expected WeaponFlags hold bits no key of the section sets, WF_AIR_TO_AIR and
         // WF_ALL_GROUPS, StationClass is set without a key, CapabilityFlags is parsed as hex and
         // FireInterval is 1/ROF = 1/8 = 0.125.
         const WeaponData* m = l.At(0);
         EXPECT_EQ(m->WeaponFlags, WF_RAIL_LAUNCHED | WF_ROCKET_POD | WF_HAS_GROWL | WF_AIR_TO_AIR | WF_ALL_GROUPS);
         EXPECT_EQ(m->StationClass, SC_MISSILE_ACTIVE);
         EXPECT_EQ(m->Guided.CapabilityFlags, 0x10000005u);
         EXPECT_NEAR(m->Guided.ExplosiveScale, 5.3836, 1e-4);
         EXPECT_EQ(m->Reserved336, -1);
         EXPECT_EQ(l.At(1)->WeaponFlags, WF_SHOW_ROCKETS | WF_AIR_TO_GROUND | WF_ALL_GROUPS);
         EXPECT_EQ(l.At(1)->RocketPod.FireInterval, 0.125f);
       }},
      {"duplicate names both load", Section(1, "TypeName=Same\n" + bomb) + Section(2, "TypeName=Same\n" + bomb), 2,
       [](WeaponList& l, const RecordReadReport&) {
         // The reader does not check names for uniqueness; both records load.
         EXPECT_STREQ(l.At(0)->TypeName, "Same");
         EXPECT_STREQ(l.At(1)->TypeName, "Same");
       }},
      {"long texts are cut at the field size - 1, never inside a character",
       Section(1, "TypeName=" + std::string(70, 'N') + "\nFullName=" + std::string(126, 'F') +
                      "\xC3\xA9\nModelName=" + std::string(62, 'M') + "\xE2\x82\xAC\n" + bomb),
       1,
       [](WeaponList& l, const RecordReadReport&) {
         // TypeName keeps 63 of its 70 letters; in FullName and ModelName the limit falls inside
         // the trailing character, which is dropped whole instead of split.
         EXPECT_EQ(std::string(l.At(0)->TypeName), std::string(63, 'N'));
         EXPECT_EQ(std::string(l.At(0)->FullName), std::string(126, 'F'));
         EXPECT_EQ(std::string(l.At(0)->ModelName), std::string(62, 'M'));
       }},
      {"sections with near names are after a gap, every other section is foreign",
       "[Header]\nx=1\n" + Section(1, bomb) + "[WeaponData01]\n" + bomb + "[weapondata003]\n" + bomb, 1,
       [](WeaponList&, const RecordReadReport& rep) {
         // Sections whose names are close to the pattern, here two digits or lower case, count as
         // after a gap; any other name is foreign, and notKept joins each name with its reason.
         ASSERT_EQ(rep.skipped.size(), 3u);
         EXPECT_EQ(rep.skipped[0].name, "Header");
         EXPECT_EQ(rep.skipped[0].why, "not a weapon record");
         EXPECT_EQ(rep.skipped[1].name, "WeaponData01");
         EXPECT_EQ(rep.skipped[2].name, "weapondata003");
         EXPECT_EQ(rep.notKept, (std::vector<std::string>{"Header (not a weapon record)",
                                                          "WeaponData01 (after a gap)",
                                                          "weapondata003 (after a gap)"}));
       }},
      {"a file of comments is an empty document", "; nothing here\n", 0, nullptr},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = dir_ / "case.ini";
    WriteBytes(path, c.text);
    RecordingOwner owner;
    // A record present before the read must be gone afterwards, proving the read cleared the list
    // first.
    owner.list.Append(CreateWeaponData(WDT_BOMB));  // replaced by the read
    RecordReadReport report;
    // Every case is readable, so the result is 1 and the report's record count must match the
    // list.
    ASSERT_EQ(ReadRecordFile(owner, path.c_str(), &report), 1);
    EXPECT_EQ(owner.list.Count(), c.records);
    EXPECT_EQ(report.records, c.records);
    ASSERT_FALSE(owner.calls.empty());
    EXPECT_EQ(owner.calls[0], "clear");
    // The log must be one "clear" followed by one "row i name" per loaded record, in list order.
    EXPECT_EQ(owner.calls.size(), static_cast<size_t>(c.records) + 1);
    for (int i = 0; i < c.records; ++i) {
      EXPECT_EQ(owner.calls[i + 1], "row " + std::to_string(i) + " " + owner.list.At(i)->TypeName);
    }
    if (c.records > 0) {
      // After a read the cursor sits on the last loaded record.
      EXPECT_EQ(owner.list.CursorIndex(), c.records - 1);
    }
    if (c.check) c.check(owner.list, report);
  }
}

TEST_F(WeaponFileTest, UnreadableFilesLeaveTheDocumentAlone) {
  WriteBytes(dir_ / "empty.ini", "");
  std::filesystem::create_directory(dir_ / "folder.ini");
  struct {
    std::string path;
    int result;
  } cases[] = {
      {dir_ / "missing.ini", 0},
      {dir_ / "folder.ini", 0},
      {dir_ / "empty.ini", 1},  // readable and empty: an empty document
      {"", 0},
  };
  // On a result of 0 the owner gets no call and the old record stays; an empty but readable file
  // instead clears the document and gives 1.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    RecordingOwner owner;
    WeaponData* kept = CreateWeaponData(WDT_GUN_POD);
    std::strcpy(kept->TypeName, "kept");
    owner.list.Append(kept);
    EXPECT_EQ(ReadRecordFile(owner, c.path.c_str()), c.result);
    if (c.result == 0) {
      EXPECT_TRUE(owner.calls.empty());
      ASSERT_EQ(owner.list.Count(), 1);
      EXPECT_STREQ(owner.list.At(0)->TypeName, "kept");
    } else {
      EXPECT_EQ(owner.calls, std::vector<std::string>{"clear"});
      EXPECT_EQ(owner.list.Count(), 0);
    }
  }
}

// The text itself is valid; only the injected read fault makes the read fail.
TEST_F(WeaponFileTest, ReadFailureLeavesTheDocumentAlone) {
  WriteBytes(dir_ / "w.ini", Section(1, "TypeName=new\n"));
  RecordingOwner owner;
  WeaponData* kept = CreateWeaponData(WDT_BOMB);
  std::strcpy(kept->TypeName, "kept");
  owner.list.Append(kept);
  // The first read is made to fail; platFaultClear runs before the checks so the fault cannot
  // reach later tests even when one fails.
  platFaultFailNth(PLAT_FAULT_READ, 1);
  EXPECT_EQ(ReadRecordFile(owner, (dir_ / "w.ini").c_str()), 0);
  platFaultClear();
  EXPECT_TRUE(owner.calls.empty());
  ASSERT_EQ(owner.list.Count(), 1);
  EXPECT_STREQ(owner.list.At(0)->TypeName, "kept");
}

// Given "weapons", the reader adds the extension itself and finds "weapons.INI" with its
// upper-case extension.
TEST_F(WeaponFileTest, ReaderCompletesANameWithoutExtension) {
  WriteBytes(dir_ / "weapons.INI", Section(1, "TypeName=found\n"));
  WeaponListOwner owner;
  ASSERT_EQ(ReadRecordFile(owner, (dir_ / "weapons").c_str()), 1);
  ASSERT_EQ(owner.list.Count(), 1);
  EXPECT_STREQ(owner.list.At(0)->TypeName, "found");
}

// ---- writing ------------------------------------------------------------------------

void SetVec(float (&v)[3], float x, float y, float z) { v[0] = x, v[1] = y, v[2] = z; }

// The records of fixtures/all_types.INI, one of each type and a rack without a type.
void BuildAllTypes(WeaponList& list) {
  WeaponData* b = Make(WDT_BOMB, "Hammer B-1");
  std::strcpy(b->FullName, "Hammer B-1 500 lb bomb");
  std::strcpy(b->ModelName, "hammerb1");
  b->Mass = 241, b->Diameter = 0.273f, b->Length = 2.21f;
  b->WeaponFlags = WF_NATO | WF_USAF | WF_STREAMLINED | WF_FIN_STABILIZED;
  std::strcpy(b->NationName, "USA");
  b->StartYear = 1954, b->EndYear = 2010, b->Availability = 3, b->BaseQuantity = 500;
  b->Exported = 1, b->ExportStartYear = 1960, b->ExportAvailability = 2;
  std::strcpy(b->EffectClassName, "BombExplosion");
  b->Guided.Explosives = 87, b->Guided.Accuracy = 0.5f, b->Guided.MaxLaunchG = 4;
  b->Guided.LaunchReliability = 0.98f, b->Guided.ArmingTime = 2.5f;
  FinishBombData(b);
  list.Append(b);

  // The missile has no group bits and, though not exported, an ExportStartYear; the text file
  // carries neither, while the binary file keeps the year.
  WeaponData* m = Make(WDT_MISSILE, "Kestrel AM-3L");
  std::strcpy(m->ModelName, "kestrel3");
  m->Mass = 85, m->Diameter = 0.127f, m->Length = 2.87f;
  m->WeaponFlags = WF_RAIL_LAUNCHED | WF_HAS_GROWL;
  std::strcpy(m->NationName, "USA");
  m->StartYear = 1977, m->Availability = 2, m->BaseQuantity = 40, m->ExportStartYear = 1990;
  std::strcpy(m->EffectClassName, "MissileExplosion");
  m->ReleaseDelay = 0.25f;
  WeaponGuidedPart& g = m->Guided;
  g.WarheadType = 2, g.Explosives = 9.4f, g.FusingDistance = 3, g.GuidanceType = 10, g.Accuracy = 0.9f;
  g.MaxTurnRate = 35, g.MaxLaunchG = 7, g.LockonChance = 0.85f, g.LaunchReliability = 0.95f, g.ArmingTime = 0.5f;
  g.SeekerFOV = 27.5f, g.SeekerGimbleLimit = 40, g.SeekerTrackRate = 20, g.SeekerRange = 18000;
  g.MinLaunchRange = 300, g.MaxLaunchRange = 18000, g.Duration = 60, g.CounterCountermeasure = 0.3f;
  g.NoiseRejection = 0.4f, g.CapabilityFlags = 0x10000405, g.BoosterDuration = 5.2f, g.BoosterAccel = 25;
  std::strcpy(g.BoosterEffectName, "SmokeTrail");
  std::strcpy(g.BoosterSoundName, "Rocket");
  SetVec(g.BoosterPosition, 0, 0, -1.5f);
  std::strcpy(g.InFlightSoundName, "MissileFlight");
  FinishMissileData(m);
  list.Append(m);

  WeaponData* p = Make(WDT_ROCKET_POD, "Quiver RP-19");
  std::strcpy(p->FullName, "Quiver RP-19 pod");
  std::strcpy(p->ModelName, "quiver19");
  p->Mass = 300, p->Diameter = 0.4f, p->Length = 1.8f;
  p->WeaponFlags = WF_NATO | WF_WP | WF_USAF | WF_USN | WF_SHOW_ROCKETS;
  p->StartYear = 1960, p->EndYear = 1990, p->Availability = 1, p->BaseQuantity = 12;
  std::strcpy(p->RocketPod.RocketTypeName, "Dart 70");
  p->RocketPod.NumRockets = 2, p->RocketPod.ROF = 10;
  std::strcpy(p->RocketPod.FireEffectName, "RocketFire");
  p->RocketPod.FireEffectTime = 0.75f;
  std::strcpy(p->RocketPod.FrontCoverNodeName, "front");
  SetVec(p->RocketPod.RocketPositions[0], 0.1f, 0.2f, 0);
  SetVec(p->RocketPod.RocketPositions[1], -0.1f, 0.2f, 0);
  SetVec(p->RocketPod.RocketPositions[5], 9, 9, 9);  // beyond NumRockets: binary file only
  FinishRocketPodData(p);
  list.Append(p);

  WeaponData* gp = Make(WDT_GUN_POD, "Sleeve GP-23");
  std::strcpy(gp->FullName, "Sleeve GP-23 gun pod");
  std::strcpy(gp->ModelName, "sleeve23");
  gp->Mass = 780, gp->Diameter = 0.56f, gp->Length = 5;
  gp->WeaponFlags = WF_ALL_GROUPS;
  std::strcpy(gp->NationName, "USA");
  gp->StartYear = 1967, gp->EndYear = 1995, gp->Availability = 2, gp->BaseQuantity = 4;
  gp->Exported = 1, gp->ExportStartYear = 1970, gp->ExportAvailability = 1;
  std::strcpy(gp->GunPod.GunTypeName, "Cannon C-20A");
  gp->GunPod.MaxRounds = 1200;
  SetVec(gp->GunPod.MuzzlePosition, 0, 0, 2.5f);
  SetVec(gp->GunPod.LightPosition, 0, 0, 2.7f);
  SetVec(gp->GunPod.AimDirection, 0, 0, 1);
  // The rocket slot beyond NumRockets and this unwritten eject position let the tests tell the
  // text file's content from the binary image.
  SetVec(gp->GunPod.EjectPosition, 1, 1, 1);  // EjectShells 0: not written
  FinishGunPodData(gp);
  list.Append(gp);

  WeaponData* t = Make(WDT_FUEL_TANK, "Tank 370");
  std::strcpy(t->FullName, "370 gal tank");
  std::strcpy(t->ModelName, "tank370");
  t->Mass = 1100, t->Diameter = 0.65f, t->Length = 5.5f;
  t->WeaponFlags = WF_USN;
  std::strcpy(t->NationName, "USA");
  t->StartYear = 1960, t->EndYear = 2020, t->Availability = 3, t->BaseQuantity = 20;
  t->FuelTank.MaxFuelAmount = 1000, t->FuelTank.Asymmetrical = 1;
  std::strcpy(t->FuelTank.RightModelName, "tank370r");
  FinishFuelTankData(t);
  list.Append(t);

  // The rack's angles are radians in pitch, yaw, roll order; the text file writes degrees, so they
  // come back only within 1e-6.
  WeaponData* r = Make(WDT_WEAPONS_RACK, "TER");
  std::strcpy(r->FullName, "Triple ejector rack");
  std::strcpy(r->ModelName, "ter");
  r->Mass = 45, r->Length = 2.5f;
  r->WeaponFlags = WF_WP;
  r->StationClass = SC_TRIPLE_EOGR;
  r->Rack.NumWeapons = 1, r->Rack.LoadLimit = 500, r->Rack.LengthLimit = 4;
  SetVec(r->Rack.AttachmentPositions[0], 0, -0.25f, 0);
  SetVec(r->Rack.AttachmentAngles[0], 0.1f, 0.2f, 0.3f);  // pitch, yaw, roll
  FinishWeaponsRackData(r);
  list.Append(r);

  // A rack with nothing set but its name and the finishing rule: the fixture's rack without a
  // type.
  WeaponData* pylon = Make(WDT_WEAPONS_RACK, "Pylon");
  FinishWeaponsRackData(pylon);
  list.Append(pylon);
}

// Puts a CR before every LF, so "a\nb" becomes "a\r\nb"; the fixture is stored with LF line ends
// and the writer ends lines with CRLF.
std::string ToCrLf(const std::string& lf) {
  std::string out;
  for (char c : lf) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

TEST_F(WeaponFileTest, SavesEveryTypeInTheExactLayout) {
  WeaponList list;
  BuildAllTypes(list);
  // The cursor is moved off its default so the check after the save can show the save left it
  // alone.
  list.GoTo(2);
  Messages messages;
  // The write returns 1 and, on success, shows no message.
  ASSERT_EQ(WriteRecordFile(list, (dir_ / "all.ini").c_str(), &messages), 1);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(ReadBytes(dir_ / "all.ini"), ToCrLf(ReadBytes(Fixture("all_types.INI"))));
  EXPECT_EQ(list.CursorIndex(), 2);  // the save walks the list without moving its cursor

  // The binary file: the count, then per record its type word and its full
  // image as the record holds it.
  const std::string bin = ReadBytes(dir_ / "all.dat");
  // Record sizes by type: bomb 548, missile 1012, rocket pod 1152, gun pod 616, fuel tank 552 and
  // rack 636 twice, each after a 4-byte type word, all after a 4-byte count.
  ASSERT_EQ(bin.size(), 4u + (4 + 548) + (4 + 1012) + (4 + 1152) + (4 + 616) + (4 + 552) + 2 * (4 + 636));
  // The count comes first as 4 bytes: 7 records.
  EXPECT_EQ(std::memcmp(bin.data(), "\x07\x00\x00\x00", 4), 0);
  size_t at = 4;
  for (int i = 0; i < list.Count(); ++i) {
    WeaponData* r = list.At(i);
    WeaponData fresh{};
    // Copying only the type's bytes into a zeroed record and computing again must reproduce the
    // stored coefficients, so the Finish calls in BuildAllTypes left them current.
    std::memcpy(static_cast<void*>(&fresh), r, static_cast<size_t>(WeaponRecordSize(r->WeaponDataType)));
    ComputeAeroCoefficients(&fresh);
    EXPECT_EQ(std::memcmp(r->AeroCoefficients, fresh.AeroCoefficients, sizeof fresh.AeroCoefficients), 0);
    int32_t type;
    std::memcpy(&type, bin.data() + at, 4);
    EXPECT_EQ(type, r->WeaponDataType);
    const size_t size = static_cast<size_t>(WeaponRecordSize(type));
    // The image is compared over the type's size only, byte for byte with the record in memory.
    EXPECT_EQ(std::memcmp(bin.data() + at + 4, r, size), 0) << "record " << i;
    at += 4 + size;
  }
  // What the text file does not hold is in the binary file all the same:
  // the rocket slots beyond NumRockets, the export year of a missile that is
  // not exported.
  float slot;
  // 4 for the count, 552 for the bomb, 1016 for the missile and 4 for the pod's type word reach
  // the pod record; slot 5 starts 696 + 5 × 12 bytes in, three floats per slot.
  std::memcpy(&slot, bin.data() + 4 + 552 + 1016 + 4 + 696 + 5 * 12, 4);
  EXPECT_EQ(slot, 9.0f);
  int16_t exportYear;
  // 4 + 552 + 4 skips the count, the bomb and the missile's type word; the year lies 264 bytes
  // into the missile record.
  std::memcpy(&exportYear, bin.data() + 4 + 552 + 4 + 264, 2);
  EXPECT_EQ(exportYear, 1990);
  // A nonzero coefficient shows they were computed at all, not merely equal as zeros.
  EXPECT_NE(list.At(0)->AeroCoefficients[0], 0.0f);
}

// Reading the fixture must give back BuildAllTypes' records byte for byte, once the expected copy
// is adjusted for what the text file does not carry.
TEST_F(WeaponFileTest, ReadingTheSavedLayoutGivesTheRecordsBack) {
  WeaponList list;
  BuildAllTypes(list);
  WeaponListOwner owner;
  ASSERT_EQ(ReadRecordFile(owner, Fixture("all_types.INI").c_str()), 1);
  ASSERT_EQ(owner.list.Count(), list.Count());
  for (int i = 0; i < list.Count(); ++i) {
    SCOPED_TRACE(list.At(i)->TypeName);
    const size_t size = static_cast<size_t>(WeaponRecordSize(list.At(i)->WeaponDataType));
    WeaponData expected{};
    std::memcpy(static_cast<void*>(&expected), list.At(i), size);
    WeaponData* got = owner.list.At(i);
    // What the file does not carry: groups none/all, the unsaved rocket slot,
    // the eject position of a pod that ejects nothing, export years not exported.
    if ((expected.WeaponFlags & WF_GROUP_BITS) == 0) expected.WeaponFlags |= WF_ALL_GROUPS;
    // Indexes follow BuildAllTypes: 1 is the missile, 2 the rocket pod, 3 the gun pod and 5 the
    // TER.
    if (i == 1) expected.ExportStartYear = 0;
    if (i == 2) SetVec(expected.RocketPod.RocketPositions[5], 0, 0, 0);
    if (i == 3) SetVec(expected.GunPod.EjectPosition, 0, 0, 0);
    if (i == 5) {
      // The angles pass through degrees in the file, so they are compared within 1e-6 and then the
      // read values are copied in before the byte compare.
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(got->Rack.AttachmentAngles[0][k], expected.Rack.AttachmentAngles[0][k], 1e-6);
      std::memcpy(expected.Rack.AttachmentAngles, got->Rack.AttachmentAngles, sizeof expected.Rack.AttachmentAngles);
    }
    // Only the bytes of the record's own type are compared.
    EXPECT_EQ(std::memcmp(&expected, got, size), 0);
  }
}

TEST_F(WeaponFileTest, AttachmentTypeIsWrittenAsTokens) {
  // Zero and all groups both give an empty value; tokens follow the fixed order NATO, WP, USAF,
  // USN whatever order the flags were combined in, and a high-byte bit without a token is left
  // out.
  const struct {
    uint32_t flags;
    const char* line;
  } cases[] = {
      {0, "AttachmentType=\r\n"},
      {WF_ALL_GROUPS, "AttachmentType=\r\n"},
      {WF_NATO | WF_USN, "AttachmentType=NATO,USN\r\n"},
      {WF_USN | WF_WP | WF_USAF, "AttachmentType=WP,USAF,USN\r\n"},
      {0x10000000u | WF_WP, "AttachmentType=WP\r\n"},
  };
  for (const auto& c : cases) {
    WeaponList list;
    WeaponData* r = Make(WDT_FUEL_TANK, "t");
    r->WeaponFlags = c.flags;
    list.Append(r);
    // A null message sink is accepted when no message is expected.
    ASSERT_EQ(WriteRecordFile(list, (dir_ / "a.ini").c_str(), nullptr), 1);
    EXPECT_NE(ReadBytes(dir_ / "a.ini").find(c.line), std::string::npos) << c.line;
  }
}

TEST_F(WeaponFileTest, SavingAPathWithoutExtension) {
  WeaponList list;
  list.Append(Make(WDT_GUN_POD, "pod"));
  // A path without extension gets ".INI" for the text file and ".dat" for the binary file beside
  // it.
  ASSERT_EQ(WriteRecordFile(list, (dir_ / "weapons").c_str(), nullptr), 1);
  EXPECT_EQ(dir_.Names(), (std::vector<std::string>{"weapons.INI", "weapons.dat"}));
  // One gun pod that ejects nothing: neither eject key, and 4 + 4 + 616 bytes.
  const std::string text = ReadBytes(dir_ / "weapons.INI");
  // The first "Eject" in the text is the EjectShells=0 line, so no other eject key is written
  // before it.
  EXPECT_EQ(text.find("Eject"), text.find("EjectShells=0"));
  EXPECT_EQ(text.find("EjectPosition"), std::string::npos);
  // 624 = 4 for the count + 4 for the type word + 616 for the gun pod.
  EXPECT_EQ(ReadBytes(dir_ / "weapons.dat").size(), 624u);
}

TEST_F(WeaponFileTest, ThousandthSectionIsWeaponData1000) {
  WeaponList list;
  // 1001 fuel tanks named by their number, so each section can be matched to its name.
  for (int i = 1; i <= 1001; ++i) list.Append(Make(WDT_FUEL_TANK, std::to_string(i).c_str()));
  ASSERT_EQ(WriteRecordFile(list, (dir_ / "many.ini").c_str(), nullptr), 1);
  const std::string text = ReadBytes(dir_ / "many.ini");
  // 999 still has three digits; 1000 and 1001 widen to four without extra padding.
  EXPECT_NE(text.find("[WeaponData999]\r\nTypeName=999\r\n"), std::string::npos);
  EXPECT_NE(text.find("[WeaponData1000]\r\nTypeName=1000\r\n"), std::string::npos);
  EXPECT_NE(text.find("[WeaponData1001]\r\nTypeName=1001\r\n"), std::string::npos);
  WeaponListOwner owner;
  // The reader takes the four-digit names as the next numbers, not as a gap, so all 1001 records
  // load and the last sits at index 1000.
  ASSERT_EQ(ReadRecordFile(owner, (dir_ / "many.ini").c_str()), 1);
  ASSERT_EQ(owner.list.Count(), 1001);
  EXPECT_STREQ(owner.list.At(1000)->TypeName, "1001");
  // 4 + 1001 × (4 + 552) = 4 + 556556 = 556560 bytes.
  EXPECT_EQ(ReadBytes(dir_ / "many.dat").size(), 4u + 1001 * (4 + 552));
}

TEST_F(WeaponFileTest, EmptyListWritesACountOfZero) {
  WeaponList list;
  ASSERT_EQ(WriteRecordFile(list, (dir_ / "none.ini").c_str(), nullptr), 1);
  // An empty list gives a binary file of a zero count alone and an empty text file, and reading
  // that text clears the document as any readable empty file does.
  EXPECT_EQ(ReadBytes(dir_ / "none.dat"), std::string("\0\0\0\0", 4));
  EXPECT_EQ(ReadBytes(dir_ / "none.ini"), "");
  WeaponListOwner owner;
  owner.list.Append(Make(WDT_BOMB, "old"));
  EXPECT_EQ(ReadRecordFile(owner, (dir_ / "none.ini").c_str()), 1);
  EXPECT_EQ(owner.list.Count(), 0);
}

TEST_F(WeaponFileTest, RefusesATextFileNamedLikeTheBinaryFile) {
  // The extension is matched regardless of letter case.
  for (const char* name : {"w.dat", "w.DAT", "w.Dat"}) {
    WeaponList list;
    list.Append(Make(WDT_BOMB, "b"));
    Messages messages;
    // Each refusal returns 0, shows one "ERROR!" message naming the path, and creates no file.
    EXPECT_EQ(WriteRecordFile(list, (dir_ / name).c_str(), &messages), 0) << name;
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].first, "ERROR!");
    EXPECT_NE(messages.shown[0].second.find(name), std::string::npos);
    EXPECT_TRUE(dir_.Names().empty());
  }
}

TEST_F(WeaponFileTest, APathTooLongIsRefusedNeverCut) {
  std::string path = dir_.path();
  while (path.size() < PLAT_MAX_PATH - 8) path += "/" + std::string(200, 'd');
  // PLAT_MAX_PATH − 3 characters still fit, but adding ".INI" or ".dat", 4 characters, would pass
  // the limit; the writer must refuse rather than cut the name.
  path.resize(PLAT_MAX_PATH - 3);  // fits, but not with ".INI" or ".dat"
  WeaponList list;
  list.Append(Make(WDT_BOMB, "b"));
  Messages messages;
  EXPECT_EQ(WriteRecordFile(list, path.c_str(), &messages), 0);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].second, DocumentWriteErrorText(path.c_str()));
  // The refusal creates nothing, and the reader refuses the same path with 0.
  EXPECT_TRUE(dir_.Names().empty());
  WeaponListOwner owner;
  EXPECT_EQ(ReadRecordFile(owner, path.c_str()), 0);
}

}  // namespace
