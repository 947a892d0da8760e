// The weapons rack dialog driven as a person would: New, Edit, the rack
// types and their station classes, the limit of "Num Weapons", and the
// attachment angles shown in radians under "Yaw", "Pitch", "Roll".
#include <cstdlib>
#include <functional>
#include <map>
#include <string>

#include "dlg_all_types_support.h"
#include "weapon_editor/dialogs/weapon_type_ops.h"
#include "weapon_editor/dialogs/weapons_rack_dlg.h"

namespace {

using dlg::DialogDriver;
using D = CWeaponsRackDlg;
using namespace dlgtest;

// The caption by which host.OnDialog picks which queued step drives the dialog, so it must match
// the rack dialog's title.
constexpr const char* kCaption = "Edit Weapons Rack Data";

// The value of key `key` in a saved text file, "" when absent.
std::string ValueOf(const std::string& text, const std::string& key) {
  // The search starts with "\r\n" so that only a key at the start of a line matches, and never the
  // tail of a longer key. A key on the very first line of the text is therefore never found.
  size_t at = text.find("\r\n" + key + "=");
  if (at == std::string::npos) return {};
  // This skips the two line-break characters, the key and the "=". For key "NumWeapons" (10
  // characters), at moves 13 past the '\r' and lands on the first character of the value.
  at += key.size() + 3;
  // If no line break follows the value, find returns npos, and npos - at is so large that substr
  // takes the rest of the text.
  return text.substr(at, text.find("\r\n", at) - at);
}

class RackDlgTest : public DialogStory {
 protected:
  // Loads a one-record section and returns a pointer to that record. Edit later changes this same
  // record, so a test can read the pointer after each edit.
  WeaponData* OpenRack(const std::vector<std::string>& keys = RackKeys()) {
    OpenText(Section(1, keys));
    return window.Record(0);
  }
  // The step is queued under the caption before EditWeaponsRack opens the dialog. Finished then
  // confirms that every queued step was used.
  void Edit(const std::function<void(DialogDriver&)>& step) {
    host.OnDialog(kCaption, step);
    EditWeaponsRack(window, window.document.IdAt(0), window.Record(0));
    EXPECT_TRUE(host.Finished());
  }
};

TEST_F(RackDlgTest, PointsGridHasRowNumbersAndColumnHeads) {
  // Builds the dialog layout without showing it, so the test checks positions as grid rows and
  // columns.
  const dlg::Template t = D::MakeTemplate();
  EXPECT_EQ(t.widthDu, 537);
  EXPECT_EQ(t.heightDu, 215);
  std::string heads;
  std::map<int, std::string> rowNumbers;  // row -> the numbers labelling it
  // Inside the points group, labels on row 0 are column heads, and labels on later rows are row
  // numbers.
  for (const auto& c : t.controls) {
    if (c.group != D::IDC_POINTS_GROUP) continue;
    if (c.label.empty()) continue;
    if (c.row == 0) heads += c.label + " ";
    else rowNumbers[c.row] += c.label + " ";
  }
  // Heads come in control order, so position and angle columns alternate: X, Yaw, Y, Pitch, Z,
  // Roll.
  EXPECT_EQ(heads, "X Yaw Y Pitch Z Roll ");
  ASSERT_EQ(rowNumbers.size(), 6u);
  // Each row from 1 to 6 carries its own number exactly once.
  for (int n = 1; n <= 6; ++n) EXPECT_EQ(rowNumbers[n], std::to_string(n) + " ");  // once, left of the row
  // Each head stands above its column's fields.
  for (int point = 0; point < 6; ++point) {
    for (const auto& c : t.controls) {
      if (c.id == D::AngleId(point, D::kPitch) || c.id == D::PositionId(point, 1)) {
        // A labelled control's field sits one column right of the label's cell. An unlabelled
        // field sits in its own cell.
        const int fieldCol = c.col + (c.label.empty() ? 0 : 1);
        for (const auto& h : t.controls)
          if (h.group == D::IDC_POINTS_GROUP && h.row == 0 && h.col == fieldCol) {
            EXPECT_EQ(h.label, c.id == D::PositionId(point, 1) ? "Y" : "Pitch");
          }
      }
    }
  }
  // "Length Limit" names the row of "Length (m)"; there is no box of its own.
  int dropDowns = 0;
  bool caption = false;
  for (const auto& c : t.controls) {
    if (c.group != D::IDC_RACK_GROUP) continue;
    if (c.kind == dlg::Kind::DropDown) ++dropDowns;
    // "Length Limit" is a static caption. The edit box IDC_LENGTH_LIMIT carries the label "Length
    // (m)".
    if (c.label == "Length Limit") {
      caption = true;
      EXPECT_EQ(c.kind, dlg::Kind::Static);
    }
    if (c.id == D::IDC_LENGTH_LIMIT) {
      EXPECT_EQ(c.label, "Length (m)");
    }
  }
  EXPECT_TRUE(caption);
  // Only the rack type list is a drop-down.
  EXPECT_EQ(dropDowns, 1);
}

TEST_F(RackDlgTest, NewWithEveryFieldTypedStoresEachField) {
  // Not exported: the export fields stay as a new record has them.
  const CommonBlocks common{"Trident LR-3", "Trident LR-3 triple launcher", "trident3", "211", "0.5", "2.9", WF_NATO,
                            "USA", "1972", "2020", "Rare", "30"};
  // The step is queued before NewWeaponsRack, which opens the dialog and runs it.
  host.OnDialog(kCaption, [&](DialogDriver& d) {
    EXPECT_EQ(d.FocusId(), D::IDC_TYPE_NAME);
    EXPECT_EQ(d.Entries(D::IDC_RACK_TYPE),
              (std::vector<std::string>{"Twin Bomb Rack", "Twin IRM Rack", "Twin AHM Rack", "Triple Bomb Rack",
                                        "Triple Homing Rocket Rack", "Multiple Bomb Rack"}));
    EXPECT_EQ(d.SelectedEntry(D::IDC_RACK_TYPE), "Twin Bomb Rack");
    TypeIdentity(d, common);
    d.Choose(D::IDC_RACK_TYPE, "Triple Homing Rocket Rack")
        .Type(D::IDC_NUM_WEAPONS, "3")
        .Type(D::IDC_LOAD_LIMIT, "300")
        .Type(D::IDC_LENGTH_LIMIT, "2.6");
    for (int point = 0; point < 6; ++point) {
      for (int i = 0; i < 3; ++i) {
        // Positions are typed as "<point+1>.0<axis+1>" and angles as "0.<point+1><column+1>". For
        // example, point 2 gets "3.01" in X and "0.32" in the Pitch column, so every cell holds a
        // distinct value.
        d.Type(D::PositionId(point, i), std::to_string(point + 1) + ".0" + std::to_string(i + 1));
        d.Type(D::AngleId(point, i), "0." + std::to_string(point + 1) + std::to_string(i + 1));
      }
    }
    TypeGroupsAndMission(d, common);
    // Enter confirms like OK.
    d.Press(dlg::Key::Enter);
    EXPECT_FALSE(d.IsOpen());
  });
  NewWeaponsRack(window);
  ASSERT_TRUE(host.Finished());
  ASSERT_EQ(window.RowCount(), 1);
  EXPECT_EQ(window.rows[0].type, "Weapons Rack");
  const WeaponData* r = window.Record(0);
  ExpectCommon(*r, common);
  // These are the station class and accepted classes that the type table below pairs with "Triple
  // Homing Rocket Rack".
  EXPECT_EQ(r->StationClass, 0x10000000u);
  EXPECT_EQ(r->Rack.AcceptedClasses, 0x200u);
  EXPECT_EQ(r->Rack.NumWeapons, 3);
  EXPECT_EQ(r->Rack.LoadLimit, 300.0f);
  EXPECT_EQ(r->Rack.LengthLimit, 2.6f);
  for (int point = 0; point < 6; ++point) {
    SCOPED_TRACE(point + 1);
    const std::string n = std::to_string(point + 1);
    // The expected value is parsed from the same string with strtof, so the float comparison can
    // be exact.
    EXPECT_EQ(r->Rack.AttachmentPositions[point][0], std::strtof((n + ".01").c_str(), nullptr));
    EXPECT_EQ(r->Rack.AttachmentPositions[point][1], std::strtof((n + ".02").c_str(), nullptr));
    EXPECT_EQ(r->Rack.AttachmentPositions[point][2], std::strtof((n + ".03").c_str(), nullptr));
    // Record order pitch, yaw, roll: "Yaw" (column 1) is the second component.
    EXPECT_EQ(r->Rack.AttachmentAngles[point][1], std::strtof(("0." + n + "1").c_str(), nullptr));
    EXPECT_EQ(r->Rack.AttachmentAngles[point][0], std::strtof(("0." + n + "2").c_str(), nullptr));
    EXPECT_EQ(r->Rack.AttachmentAngles[point][2], std::strtof(("0." + n + "3").c_str(), nullptr));
  }
  EXPECT_EQ(r->WeaponFlags, static_cast<uint32_t>(WF_NATO));  // a rack sets no other bit
  EXPECT_EQ(r->WeaponDataType, WDT_WEAPONS_RACK);
}

TEST_F(RackDlgTest, NewRackLeftAloneIsATwinBombRack) {
  host.OnDialog(kCaption, [](DialogDriver& d) { d.Type(D::IDC_TYPE_NAME, "Trident BR-2").Click(D::IDC_OK_BUTTON); });
  NewWeaponsRack(window);
  ASSERT_TRUE(host.Finished());
  const WeaponData* r = window.Record(0);
  // With nothing chosen, the dialog keeps its first entry, Twin Bomb Rack, and stores that entry's
  // codes.
  EXPECT_EQ(r->StationClass, 0x1000000u);
  EXPECT_EQ(r->Rack.AcceptedClasses, 0x3u);
  EXPECT_EQ(r->Rack.NumWeapons, 0);
  EXPECT_EQ(r->WeaponFlags, static_cast<uint32_t>(WF_ALL_GROUPS));  // no group ticked: every group
}

TEST_F(RackDlgTest, EditThatChangesNothingGivesTheSameBytes) {
  WeaponData* r = OpenRack();
  ASSERT_EQ(r->Rack.NumWeapons, 6);
  // A copy taken before the edit. The dialog writes into the same record that r points to.
  const WeaponData& before = Snapshot(r);
  Edit([](DialogDriver& d) {
    EXPECT_EQ(d.SelectedEntry(D::IDC_RACK_TYPE), "Triple Homing Rocket Rack");
    EXPECT_EQ(d.Text(D::IDC_NUM_WEAPONS), "6");
    // Numbers are shown with six significant digits.
    EXPECT_EQ(d.Text(D::IDC_LENGTH_LIMIT), "3.33333");
    EXPECT_EQ(d.Text(D::PositionId(5, 2)), "0.125");
    EXPECT_TRUE(d.Checked(D::IDC_USAF));
    EXPECT_TRUE(d.Checked(D::IDC_USN));
    EXPECT_FALSE(d.Checked(D::IDC_NATO));
    d.Click(D::IDC_OK_BUTTON);
  });
  EXPECT_TRUE(SameBytes(before, *r)) << "differs at " << DiffOffsets(before, *r);
  // OK marks the window modified even when no value changed.
  EXPECT_TRUE(window.modified);
}

TEST_F(RackDlgTest, NumWeaponsIsLimitedToZeroToSix) {
  const struct {
    const char* typed;
    int32_t stored;
  } cases[] = {{"8", 6}, {"-1", 0}, {"2", 2}, {"6", 6}, {"0", 0}};
  WeaponData* r = OpenRack();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // Each case edits the same record again, so each case types its own count rather than relying
    // on the one before.
    Edit([&](DialogDriver& d) { d.Type(D::IDC_NUM_WEAPONS, c.typed).Click(D::IDC_OK_BUTTON); });
    EXPECT_EQ(r->Rack.NumWeapons, c.stored);
  }
}

TEST_F(RackDlgTest, RowsBeyondNumWeaponsStayInTheRecordButNotInTheFile) {
  WeaponData* r = OpenRack();
  const WeaponData& before = Snapshot(r);
  Edit([](DialogDriver& d) { d.Type(D::IDC_NUM_WEAPONS, "2").Click(D::IDC_OK_BUTTON); });
  // Lowering the count leaves the positions and angles of points 3 to 6 unchanged in the record.
  EXPECT_EQ(std::memcmp(r->Rack.AttachmentPositions, before.Rack.AttachmentPositions,
                        sizeof before.Rack.AttachmentPositions),
            0);
  EXPECT_EQ(std::memcmp(r->Rack.AttachmentAngles, before.Rack.AttachmentAngles, sizeof before.Rack.AttachmentAngles),
            0);
  const std::string text = Saved("rack.ini");
  // The saved text writes attachments only up to NumWeapons, which is 2 here.
  EXPECT_NE(ValueOf(text, "Attachment02Angle"), "");
  EXPECT_EQ(ValueOf(text, "Attachment03Position"), "");
  EXPECT_EQ(ValueOf(text, "Attachment03Angle"), "");
}

TEST_F(RackDlgTest, AnglesShowInRadiansUnderYawPitchRoll) {
  std::vector<std::string> keys = RackKeys();
  for (std::string& k : keys)
    if (k.rfind("Attachment01Angle=", 0) == 0) k = "Attachment01Angle=90.000000,0.000000,0.000000";
  WeaponData* r = OpenRack(keys);
  Edit([](DialogDriver& d) {
    // 90 degrees shows as pi/2 radians, about 1.5708.
    EXPECT_EQ(d.Text(D::AngleId(0, D::kYaw)), "1.5708");
    EXPECT_EQ(d.Text(D::AngleId(0, D::kPitch)), "0");
    EXPECT_EQ(d.Text(D::AngleId(0, D::kRoll)), "0");
    d.Type(D::AngleId(0, D::kPitch), "0.5").Click(D::IDC_OK_BUTTON);
  });
  EXPECT_EQ(r->Rack.AttachmentAngles[0][0], 0.5f);  // pitch: the first component
  const std::string angle = ValueOf(Saved("angles.ini"), "Attachment01Angle");
  // The file holds yaw, pitch, roll in degrees.
  char* end = nullptr;
  // The angle line is a comma-separated list, and end + 1 skips each comma.
  const double yaw = std::strtod(angle.c_str(), &end);
  const double pitch = std::strtod(end + 1, &end);
  const double roll = std::strtod(end + 1, &end);
  EXPECT_NEAR(yaw, 90.0, 1e-5);
  // 0.5 rad × 180/pi ≈ 28.648 degrees, which is within 0.005 of 28.65.
  EXPECT_NEAR(pitch, 28.65, 0.005);
  EXPECT_EQ(roll, 0.0);
}

TEST_F(RackDlgTest, EachRackTypeGivesItsStationClassAndAcceptedClasses) {
  const struct {
    const char* entry;
    const char* token;
    uint32_t stationClass, accepted;
  } types[] = {{"Twin Bomb Rack", "TWIN_BOMB", 0x1000000, 0x3},
               {"Twin IRM Rack", "TWIN_IRM", 0x2000000, 0x1000},
               {"Twin AHM Rack", "TWIN_AHM", 0x4000000, 0x4000},
               {"Triple Bomb Rack", "TRIPLE_BOMB", 0x8000000, 0x3},
               {"Triple Homing Rocket Rack", "TRIPLE_EOGR", 0x10000000, 0x200},
               {"Multiple Bomb Rack", "MULTIPLE_BOMB", 0x20000000, 0x3}};
  // The test starts from TWIN_AHM so that the first case, Twin Bomb Rack, is a real change.
  WeaponData* r = OpenRack(RackKeys("Rack", "NATO", "TWIN_AHM"));
  for (const auto& t : types) {
    SCOPED_TRACE(t.entry);
    Edit([&](DialogDriver& d) { d.Choose(D::IDC_RACK_TYPE, t.entry).Click(D::IDC_OK_BUTTON); });
    EXPECT_EQ(r->StationClass, t.stationClass);
    EXPECT_EQ(r->Rack.AcceptedClasses, t.accepted);
    EXPECT_EQ(ValueOf(Saved("types.ini"), "WeaponsRackType"), t.token);
    // And back: the record shows its entry.
    Edit([&](DialogDriver& d) {
      EXPECT_EQ(d.SelectedEntry(D::IDC_RACK_TYPE), t.entry);
      d.Press(dlg::Key::Escape);
    });
  }
}

TEST_F(RackDlgTest, AStationClassOfNoRackTypeShowsNoSelectionAndIsKept) {
  WeaponData* r = OpenRack(RackKeys("Rack", "NATO", "QUAD_BOMB"));  // unknown token: class 0
  EXPECT_EQ(r->StationClass, 0u);
  Edit([](DialogDriver& d) {
    // With no matching entry, nothing is selected (-1).
    EXPECT_EQ(d.Selection(D::IDC_RACK_TYPE), -1);
    d.Click(D::IDC_OK_BUTTON);
  });
  EXPECT_EQ(r->StationClass, 0u);
  EXPECT_EQ(r->Rack.AcceptedClasses, 0u);
  // An empty result means the key is absent or has an empty value.
  EXPECT_EQ(ValueOf(Saved("none.ini"), "WeaponsRackType"), "");

  // This sets a class directly that no rack type in the table has. OK with no selection must leave
  // both it and AcceptedClasses untouched.
  r->StationClass = 0x40000000;  // no rack code
  r->Rack.AcceptedClasses = 0x7;
  const WeaponData& before = Snapshot(r);
  Edit([](DialogDriver& d) {
    EXPECT_EQ(d.Selection(D::IDC_RACK_TYPE), -1);
    d.Click(D::IDC_OK_BUTTON);
  });
  EXPECT_TRUE(SameBytes(before, *r)) << "differs at " << DiffOffsets(before, *r);
}

TEST_F(RackDlgTest, CancelChangesNothing) {
  WeaponData* r = OpenRack();
  const WeaponData& before = Snapshot(r);
  Edit([](DialogDriver& d) {
    // Cancel follows a type change and a typed roll, and neither may reach the record.
    d.Choose(D::IDC_RACK_TYPE, "Twin IRM Rack").Type(D::AngleId(2, D::kRoll), "1").Click(dlg::IDCANCEL);
  });
  EXPECT_TRUE(SameBytes(before, *r));
  // Cancel also leaves the window unmodified.
  EXPECT_FALSE(window.modified);
}

}  // namespace
