// The bomb dialog driven as a person would: New with every field, Edit that
// changes nothing, the guidance and warhead lists both ways, the guidance
// rule, the kilometre field and the SpinStabilized bit the dialog has no box for.
#include <cmath>
#include <cstring>
#include <string>

#include "dlg_all_types_support.h"
#include "weapon_editor/dialogs/bomb_dlg.h"
#include "weapon_editor/dialogs/new_weapon_dlg.h"
#include "weapon_editor/dialogs/weapon_type_ops.h"

namespace {

using dlg::DialogDriver;
using D = CBombDlg;
using namespace dlgtest;

// Caption the host matches to find the bomb dialog, both when it is opened by New and when it is
// opened by Edit.
constexpr const char* kCaption = "Edit Bomb Data";

// A full name of 127 characters, the most its record field holds.
std::string LongFullName() {
  // Pads the sentence up to 127 characters. It appends 'x' when the length so far is odd and '-'
  // when it is even, so the tail reads "x-x-" to the end.
  std::string s = "Guided bomb unit with a very long descriptive name";
  while (s.size() < 127) s += s.size() % 2 ? 'x' : '-';
  return s;
}

// A bomb in the form the dialog writes, with SpinStabilized set.
std::vector<std::string> SpinBombKeys(const std::string& guidance = "4", const std::string& warhead = "6",
                                      const std::string& seekerRange = "1234.567749") {
  // CommonKeys makes a type 0 (bomb) record, and its second key is FullName, which is swapped for
  // the 127-character name. The default seeker range of 1234.567749 metres is shown as "1.23457"
  // in the kilometre field.
  std::vector<std::string> keys = CommonKeys("BL755", "NATO,USAF", 0);
  keys[1] = "FullName=" + LongFullName();
  return With(keys, {"Retarded=TRUE", "Streamlined=FALSE", "FinStabilized=TRUE", "SpinStabilized=TRUE",
                     "EffectClassName=ClusterBurst", "WarheadType=" + warhead, "Explosives=277.123444",
                     "FusingDistance=12.500000", "GuidanceType=" + guidance, "Accuracy=0.333333",
                     "MaxTurnRate=1.250000", "MaxLaunchG=3.500000", "LaunchReliability=0.912345",
                     "ArmingTime=1.750000", "SeekerFOV=17.123457", "SeekerTrackRate=6.543210",
                     "SeekerRange=" + seekerRange});
}

// Each test gets the DialogStory host and list window; the teardown destroys the records before
// the engine goes.
class BombDlgTest : public DialogStory {
 protected:
  // Writes the keys as section 1 and opens that file. Every test expects exactly one row
  // afterwards, so a later call inside a loop replaces the previous record rather than adding to
  // it.
  WeaponData* OpenBomb(const std::vector<std::string>& keys) {
    OpenText(Section(1, keys));
    EXPECT_EQ(window.RowCount(), 1);
    return window.Record(0);
  }
  // Edit of row 0: the step, then OK.
  void EditWith(const std::function<void(DialogDriver&)>& step) {
    // The handler is queued before EditBomb runs and is played while the modal dialog is open.
    // That is why capturing `step` by reference is sound here. OK must close the dialog, otherwise
    // a value failed to transfer.
    host.OnDialog(kCaption, [&](DialogDriver& d) {
      step(d);
      d.Click(D::IDC_OK_BUTTON);
      EXPECT_FALSE(d.IsOpen());
    });
    // Row 0's document id and record are what Edit works on. Finished() shows the queued handler
    // was actually used.
    EditBomb(window, window.document.IdAt(0), window.Record(0));
    EXPECT_TRUE(host.Finished());
  }
};

// The groups come out as NATO|USN. The availabilities "Common" and "Rare" are stored as their list
// indices, and the base quantity "-120" is stored through atoi as -120.
TEST_F(BombDlgTest, NewWithEveryFieldTypedStoresWhatTheTransferAndFinishingRuleGive) {
  CommonBlocks common{"Lance GB-2", "Lance GB-2 Lance II laser-guided bomb", "lance2", "227.5", "0.273", "3.27",
                      WF_NATO | WF_USN, "USA", "1976", "2030", "Common", "-120", true, "1985", "Rare"};
  // Clicking OK without choosing a type leaves the chooser's default, and the next dialog to open
  // is the bomb dialog.
  host.OnDialog("New Weapon Dialog", [](DialogDriver& d) { d.Click(CNewWeaponDlg::IDC_OK_BUTTON); });
  host.OnDialog(kCaption, [&](DialogDriver& d) {
    // A new bomb opens with guidance None, so Accuracy starts out disabled.
    EXPECT_EQ(d.FocusId(), D::IDC_TYPE_NAME);
    EXPECT_EQ(d.SelectedEntry(D::IDC_GUIDANCE_TYPE), "None");
    EXPECT_EQ(d.SelectedEntry(D::IDC_WARHEAD_TYPE), "High Explosives");
    EXPECT_EQ(d.SelectedEntry(D::IDC_AVAILABILITY), "Very Rare");
    EXPECT_EQ(d.SelectedEntry(D::IDC_EXPORT_AVAILABILITY), "Very Rare");
    EXPECT_FALSE(d.Enabled(D::IDC_ACCURACY));
    TypeIdentity(d, common);
    d.Tick(D::IDC_STREAMLINED, true)
        .Tick(D::IDC_FIN_STABILIZED, true)
        .Choose(D::IDC_WARHEAD_TYPE, "Penetrator")
        .Type(D::IDC_EXPLOSIVES, "87")
        .Type(D::IDC_FUSING_DISTANCE, "1.5")
        .Type(D::IDC_EFFECT_CLASS_NAME, "BombHit")
        .Choose(D::IDC_GUIDANCE_TYPE, "Laser Guided")
        .Type(D::IDC_ACCURACY, "0.75")
        .Type(D::IDC_MAX_TURN_RATE, "3")
        .Type(D::IDC_MAX_LAUNCH_G, "5.5")
        .Type(D::IDC_SEEKER_FOV, "12")
        .Type(D::IDC_LAUNCH_RELIABILITY, "0.97")
        .Type(D::IDC_SEEKER_TRACK_RATE, "8")
        .Type(D::IDC_ARMING_TIME, "4")
        .Type(D::IDC_SEEKER_RANGE, "12.345");
    TypeGroupsAndMission(d, common);
    d.Click(D::IDC_OK_BUTTON);
    EXPECT_FALSE(d.IsOpen());
  });
  NewWeaponCommand(window);
  ASSERT_TRUE(host.Finished());

  ASSERT_EQ(window.RowCount(), 1);
  EXPECT_EQ(window.rows[0].name, "Lance GB-2");
  EXPECT_EQ(window.rows[0].type, "Bomb");
  EXPECT_EQ(window.selected, 0);
  EXPECT_TRUE(window.modified);

  // The whole record, byte for byte: what the dialog gives, what the
  // finishing rule adds, zero everywhere else.
  WeaponData want{};
  PutCommon(want, common);
  // The finishing rule adds the air-to-ground and bomb-store bits on top of the ticked boxes and
  // groups.
  want.WeaponFlags |= WF_STREAMLINED | WF_FIN_STABILIZED | WF_AIR_TO_GROUND | WF_BOMB_STORE;
  // Penetrator is stored as warhead number 6, the same index the Edit test below reads back as
  // "Penetrator".
  want.Guided.WarheadType = 6;
  want.Guided.Explosives = 87.0f;
  want.Guided.FusingDistance = 1.5f;
  // The finishing rule derives the scale as (Explosives × 8400)^0.25. With 87 kg that is
  // 730800^0.25, about 29.24.
  want.Guided.ExplosiveScale = static_cast<float>(std::pow(87.0 * 8400.0, 0.25));
  std::strcpy(want.EffectClassName, "BombHit");
  // "Laser Guided" is stored as 4, and it picks the laser station class.
  want.Guided.GuidanceType = 4;
  want.Guided.Accuracy = 0.75f;
  want.Guided.MaxTurnRate = 3.0f;
  want.Guided.MaxLaunchG = 5.5f;
  want.Guided.SeekerFOV = 12.0f;
  want.Guided.LaunchReliability = 0.97f;
  want.Guided.SeekerTrackRate = 8.0f;
  want.Guided.ArmingTime = 4.0f;
  // The 12.345 typed in kilometres is stored as 12345 metres.
  want.Guided.SeekerRange = 12345.0f;
  want.WeaponDataType = WDT_BOMB;
  want.StationClass = SC_BOMB_LASER;
  // The finishing rule sets these three fields to -1 for a new bomb.
  want.Reserved336 = want.Reserved396 = want.Reserved400 = -1;
  const WeaponData* r = window.Record(0);
  ASSERT_NE(r, nullptr);
  // Only the bomb record's size is compared. DiffOffsets lists each byte offset where the two
  // records differ, so a failure shows which field went wrong.
  EXPECT_TRUE(SameBytes(*r, want)) << "differs at " << DiffOffsets(*r, want);
  EXPECT_EQ(r->Guided.SeekerRange, 12345.0f);
}

// Each guidance value reopens the file. The record must come back identical byte for byte, yet it
// is still marked modified because OK was pressed.
TEST_F(BombDlgTest, EditThatChangesNothingGivesTheSameBytesForEveryGuidance) {
  for (const char* guidance : {"0", "4", "5", "6", "8"}) {
    SCOPED_TRACE(guidance);
    WeaponData* r = OpenBomb(SpinBombKeys(guidance));
    ASSERT_NE(r, nullptr);
    // The dialog has no box for SpinStabilized, so the bit must come through the edit untouched.
    ASSERT_TRUE(r->WeaponFlags & WF_SPIN_STABILIZED);
    const WeaponData& before = Snapshot(r);
    EditWith([&](DialogDriver& d) {
      EXPECT_EQ(d.Text(D::IDC_FULL_NAME), LongFullName());
      // 1234.567749 m divided by 1000 and printed with %g (six significant digits) gives
      // "1.23457".
      EXPECT_EQ(d.Text(D::IDC_SEEKER_RANGE), "1.23457");
      EXPECT_TRUE(d.Checked(D::IDC_RETARDED));
      EXPECT_FALSE(d.Checked(D::IDC_STREAMLINED));
      EXPECT_TRUE(d.Checked(D::IDC_FIN_STABILIZED));
      EXPECT_TRUE(d.Checked(D::IDC_NATO));
      EXPECT_FALSE(d.Checked(D::IDC_WARSAW_PACT));
      EXPECT_TRUE(d.Checked(D::IDC_USAF));
      EXPECT_FALSE(d.Checked(D::IDC_USN));
      EXPECT_EQ(d.SelectedEntry(D::IDC_WARHEAD_TYPE), "Penetrator");
    });
    EXPECT_TRUE(SameBytes(*window.Record(0), before)) << "differs at " << DiffOffsets(*window.Record(0), before);
    EXPECT_TRUE(window.modified);
  }
}

// Each case gives the file's number, the entry the dialog shows, the number stored after OK and
// the station class. Numbers outside the list (7, 13 and -1) open as None and are stored as 0,
// which makes the bomb unguided.
TEST_F(BombDlgTest, GuidanceListMapsNumbersToEntriesAndBack) {
  struct Case {
    const char* fileValue;
    const char* entry;
    int32_t stored;
    uint32_t station;
  } cases[] = {
      {"0", "None", 0, SC_BOMB_UNGUIDED},     {"4", "Laser Guided", 4, SC_BOMB_LASER},
      {"5", "TV Homing", 5, SC_BOMB_HOMING},  {"6", "IIR Homing", 6, SC_BOMB_HOMING},
      {"8", "GPS Homing", 8, SC_BOMB_HOMING}, {"7", "None", 0, SC_BOMB_UNGUIDED},
      {"13", "None", 0, SC_BOMB_UNGUIDED},    {"-1", "None", 0, SC_BOMB_UNGUIDED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fileValue);
    OpenBomb(SpinBombKeys(c.fileValue, "0"));
    EditWith([&](DialogDriver& d) {
      EXPECT_EQ(d.SelectedEntry(D::IDC_GUIDANCE_TYPE), c.entry);
      // The guided fields are enabled exactly when the stored guidance is not zero.
      EXPECT_EQ(d.Enabled(D::IDC_ACCURACY), c.stored != 0);
    });
    EXPECT_EQ(window.Record(0)->Guided.GuidanceType, c.stored);
    EXPECT_EQ(window.Record(0)->StationClass, c.station);
  }
  // Choosing each entry stores its number.
  const std::vector<std::string> entries = {"None", "Laser Guided", "TV Homing", "IIR Homing", "GPS Homing"};
  for (size_t i = 0; i < entries.size(); ++i) {
    SCOPED_TRACE(entries[i]);
    OpenBomb(SpinBombKeys("0", "0"));
    EditWith([&](DialogDriver& d) {
      EXPECT_EQ(d.Entries(D::IDC_GUIDANCE_TYPE), entries);
      d.Choose(D::IDC_GUIDANCE_TYPE, entries[i]);
    });
    // The entries are listed in kBombGuidanceTypes order, so entry i stores that table's value i.
    EXPECT_EQ(window.Record(0)->Guided.GuidanceType, static_cast<int32_t>(kBombGuidanceTypes[i].value));
  }
}

// Warhead 13 gives the dispenser station class even though guidance 4 alone would give the laser
// class. Choosing index 14 then falls back to the class the guidance gives.
TEST_F(BombDlgTest, WarheadListMapsIndicesBothWaysAndAreaDispenserWinsTheStationClass) {
  OpenBomb(SpinBombKeys("4", "13"));
  EditWith([](DialogDriver& d) {
    ASSERT_EQ(d.Entries(D::IDC_WARHEAD_TYPE).size(), 16u);
    EXPECT_EQ(d.Entries(D::IDC_WARHEAD_TYPE)[8], "Cluster: Anti-Personnel");
    EXPECT_EQ(d.Entries(D::IDC_WARHEAD_TYPE)[15], "Nuclear Fusion");
    EXPECT_EQ(d.SelectedEntry(D::IDC_WARHEAD_TYPE), "Area Weapon Dispenser");
  });
  EXPECT_EQ(window.Record(0)->Guided.WarheadType, 13);
  EXPECT_EQ(window.Record(0)->StationClass, static_cast<uint32_t>(SC_BOMB_DISPENSER));

  EditWith([](DialogDriver& d) { d.Choose(D::IDC_WARHEAD_TYPE, "Nuclear Fission"); });
  EXPECT_EQ(window.Record(0)->Guided.WarheadType, 14);
  EXPECT_EQ(window.Record(0)->StationClass, static_cast<uint32_t>(SC_BOMB_LASER));

  // A value outside the list opens with no entry selected and stores -1.
  OpenBomb(SpinBombKeys("0", "20"));
  // Warhead 20 is past the 16 entries, so no entry is selected and OK stores -1. Guidance 0 makes
  // the station class unguided.
  EditWith([](DialogDriver& d) { EXPECT_EQ(d.Selection(D::IDC_WARHEAD_TYPE), -1); });
  EXPECT_EQ(window.Record(0)->Guided.WarheadType, -1);
  EXPECT_EQ(window.Record(0)->StationClass, static_cast<uint32_t>(SC_BOMB_UNGUIDED));
}

// Guidance 5 enables all eight guided fields. Disabling a field only greys it out: its value is
// still transferred, including one typed just before it was disabled.
TEST_F(BombDlgTest, GuidanceRuleEnablesTheEightFieldsAndDisabledFieldsKeepTheirValues) {
  WeaponData* r = OpenBomb(SpinBombKeys("5"));
  const WeaponData& before = Snapshot(r);
  EditWith([](DialogDriver& d) {
    for (int id : D::kGuidedFields) EXPECT_TRUE(d.Enabled(id)) << id;
    d.Type(D::IDC_ACCURACY, "0.5");
    d.Choose(D::IDC_GUIDANCE_TYPE, "None");
    for (int id : D::kGuidedFields) EXPECT_FALSE(d.Enabled(id)) << id;
    EXPECT_TRUE(d.Enabled(D::IDC_EXPLOSIVES));
    d.Choose(D::IDC_GUIDANCE_TYPE, "GPS Homing");
    for (int id : D::kGuidedFields) EXPECT_TRUE(d.Enabled(id)) << id;
    d.Choose(D::IDC_GUIDANCE_TYPE, "None");
  });
  const WeaponData* after = window.Record(0);
  EXPECT_EQ(after->Guided.GuidanceType, 0);
  EXPECT_EQ(after->StationClass, static_cast<uint32_t>(SC_BOMB_UNGUIDED));
  EXPECT_EQ(after->Guided.Accuracy, 0.5f);  // typed before it was disabled
  EXPECT_EQ(after->Guided.MaxTurnRate, before.Guided.MaxTurnRate);
  EXPECT_EQ(after->Guided.SeekerTrackRate, before.Guided.SeekerTrackRate);
  EXPECT_EQ(after->Guided.SeekerRange, before.Guided.SeekerRange);
  EXPECT_EQ(after->Guided.ArmingTime, before.Guided.ArmingTime);
}

// An untouched field keeps the exact metres from the file even when the shown text is rounded. For
// example "1.23457" would read back as 1234.57, but the file's 1234.567749 is kept. Typed text is
// multiplied by 1000.
TEST_F(BombDlgTest, SeekerRangeShowsKilometresAndAnUntouchedFieldKeepsTheMetres) {
  struct Case {
    const char* metres;  // in the file
    const char* shown;
    const char* typed;   // null: left untouched
    float stored;
  } cases[] = {
      {"5000.000000", "5", nullptr, 5000.0f},
      {"1500.000000", "1.5", nullptr, 1500.0f},
      {"1234.567749", "1.23457", nullptr, 1234.567749f},
      {"0.000000", "0", "12.345", 12345.0f},
      {"5000.000000", "5", "0.5", 500.0f},
      {"12345.000000", "12.345", "7", 7000.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.metres);
    OpenBomb(SpinBombKeys("8", "0", c.metres));
    EditWith([&](DialogDriver& d) {
      EXPECT_EQ(d.Text(D::IDC_SEEKER_RANGE), c.shown);
      if (c.typed) d.Type(D::IDC_SEEKER_RANGE, c.typed);
      // A change to another field makes sure OK has something to write back, and shows that doing
      // so leaves the range alone.
      d.Type(D::IDC_MASS, "300");  // another change does not touch the range
    });
    EXPECT_EQ(window.Record(0)->Guided.SeekerRange, c.stored);
  }
}

TEST_F(BombDlgTest, SpinStabilizedSurvivesAnEditAndANewBombStartsWithoutIt) {
  OpenBomb(SpinBombKeys());
  EditWith([](DialogDriver& d) {
    d.Tick(D::IDC_RETARDED, false).Tick(D::IDC_STREAMLINED, true).Tick(D::IDC_NATO, false);
  });
  // Retarded and NATO are cleared and Streamlined is set. Spin and fin come from the file, USAF is
  // the only group left, and the finishing rule adds its two bits.
  EXPECT_EQ(window.Record(0)->WeaponFlags,
            WF_SPIN_STABILIZED | WF_STREAMLINED | WF_FIN_STABILIZED | WF_USAF | WF_AIR_TO_GROUND | WF_BOMB_STORE);

  host.OnDialog(kCaption, [](DialogDriver& d) {
    d.Type(D::IDC_TYPE_NAME, "Hammer B-3").Tick(D::IDC_RETARDED, true).Click(D::IDC_OK_BUTTON);
  });
  NewBomb(window);
  ASSERT_TRUE(host.Finished());
  ASSERT_EQ(window.RowCount(), 2);
  // No attachment group ticked: every group, as the text reads back.
  EXPECT_EQ(window.Record(1)->WeaponFlags, WF_RETARDED | WF_AIR_TO_GROUND | WF_BOMB_STORE | WF_ALL_GROUPS);
}

// "12kg" is not a number, so OK shows the queued message box, keeps the dialog open and puts the
// focus on the field. After retyping, Explosives is 1, so the scale is 8400^0.25 ≈ 9.57348, and
// Mass keeps the file's value.
TEST_F(BombDlgTest, ABadNumberKeepsTheDialogOpenWithTheFocusOnIt) {
  WeaponData* r = OpenBomb(SpinBombKeys());
  const WeaponData& before = Snapshot(r);
  host.OnDialog(kCaption, [](DialogDriver& d) {
    d.Type(D::IDC_EXPLOSIVES, "12kg").Click(D::IDC_OK_BUTTON);
    EXPECT_TRUE(d.IsOpen());
    EXPECT_EQ(d.FocusId(), D::IDC_EXPLOSIVES);
    d.Type(D::IDC_EXPLOSIVES, "1");
    d.Click(D::IDC_OK_BUTTON);
    EXPECT_FALSE(d.IsOpen());
  });
  host.ExpectBox("Explosive Mass (kg): enter a number.", dlg::IDOK);
  EditBomb(window, window.document.IdAt(0), r);
  ASSERT_TRUE(host.Finished());
  EXPECT_EQ(r->Guided.Explosives, 1.0f);
  EXPECT_FLOAT_EQ(r->Guided.ExplosiveScale, 9.573480f);
  EXPECT_EQ(r->Mass, before.Mass);
}

}  // namespace
