// The rocket pod dialog driven as a person would: New, Edit, the limit of
// "Num. Rockets", the rate of fire, the 32 position rows and the flags.
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

#include "dlg_all_types_support.h"
#include "weapon_editor/dialogs/rocket_pod_dlg.h"
#include "weapon_editor/dialogs/weapon_type_ops.h"

namespace {

using dlg::DialogDriver;
using D = CRocketPodDlg;
using namespace dlgtest;

// The caption under which host.OnDialog runs each queued step for the rocket pod dialog.
constexpr const char* kCaption = "Edit Rocket Pod Data";

// The id of the control at (row, col) of a group's grid, -1 when none. A
// labelled field sits one column right of its label's cell.
int FieldAt(const dlg::Template& t, int group, int row, int col) {
  // Only edit boxes count, so labels and heads on the same cell are passed over. The first match
  // wins.
  for (const auto& c : t.controls) {
    if (c.group != group || c.row != row || c.kind != dlg::Kind::Edit) continue;
    // A labelled box sits one column right of its label's cell.
    const int fieldCol = c.col + (c.label.empty() ? 0 : 1);
    if (fieldCol == col) return c.id;
  }
  return -1;
}

// The x, y, z fields of the row labelled `number` in "Rocket Positions", found
// by where they stand on screen: the labelled x field, then the next two cells.
struct RowFields {
  // The values stay -1 when PositionRow finds no label for the number.
  int row = -1, col = -1, ids[3] = {-1, -1, -1};
};
RowFields PositionRow(int number) {
  // A fresh template is built on every call. Callers therefore pay for one build per row looked
  // up.
  const dlg::Template t = D::MakeTemplate();
  RowFields f;
  // If several controls carry the label, the last one wins.
  for (const auto& c : t.controls)
    if (c.group == D::IDC_POSITIONS_GROUP && c.label == std::to_string(number)) {
      f.row = c.row;
      f.col = c.col;
    }
  // X, Y and Z sit in the three cells just right of the number: col+1, col+2 and col+3. If the
  // number is not found, row is -1 and no field matches.
  for (int axis = 0; axis < 3; ++axis) f.ids[axis] = FieldAt(t, D::IDC_POSITIONS_GROUP, f.row, f.col + 1 + axis);
  return f;
}

// Gives "<rocket+1>.<axis+1>5". For example, rocket 0, axis 2 gives "1.35", and rocket 31, axis 0
// gives "32.15", so each cell gets its own value.
std::string PositionText(int rocket, int axis) { return std::to_string(rocket + 1) + "." + std::to_string(axis + 1) + "5"; }

class RocketPodDlgTest : public DialogStory {
 protected:
  // EXPECT_NE reports a missing record without stopping the test.
  WeaponData* OpenPod(const std::vector<std::string>& keys = RocketPodKeys()) {
    OpenText(Section(1, keys));
    WeaponData* r = window.Record(0);
    EXPECT_NE(r, nullptr);
    return r;
  }
  // Edit of row 0 with one step of typing, then OK.
  void EditWith(const std::function<void(DialogDriver&)>& step) {
    host.OnDialog(kCaption, [&](DialogDriver& d) {
      step(d);
      d.Click(D::IDC_OK_BUTTON);
    });
    EditRocketPod(window, window.document.IdAt(0), window.Record(0));
    EXPECT_TRUE(host.Finished());
  }
};

TEST_F(RocketPodDlgTest, PositionRowsStandInFourColumnsOfEightWithAxisHeads) {
  const dlg::Template t = D::MakeTemplate();
  EXPECT_EQ(t.widthDu, 572);
  EXPECT_EQ(t.heightDu, 306);
  int firstRowCol[4] = {-1, -1, -1, -1};
  for (int n = 1; n <= MAX_ROCKETS; ++n) {
    SCOPED_TRACE(n);
    RowFields f = PositionRow(n);
    // Rows fill columns of eight. For example, n = 9 gives column 1 and row 1 + 8 % 8 = 1.
    const int column = (n - 1) / 8;
    EXPECT_EQ(f.row, 1 + (n - 1) % 8);  // under the heads
    // The first row of each column sets that column's start, and the other seven rows must share
    // it.
    if (firstRowCol[column] < 0) firstRowCol[column] = f.col;
    EXPECT_EQ(f.col, firstRowCol[column]);  // one column of eight
    for (int axis = 0; axis < 3; ++axis) EXPECT_EQ(f.ids[axis], D::PositionId(n - 1, axis));
  }
  // Each column starts more than three cells right of the one before, so its label and three boxes
  // never overlap the next column.
  for (int column = 1; column < 4; ++column) EXPECT_GT(firstRowCol[column], firstRowCol[column - 1] + 3);
  // Every column of rows has its X, Y, Z heads above its three boxes.
  for (int column = 0; column < 4; ++column) {
    std::string heads;
    // A head belongs to a column when it sits on row 0 in one of the column's three field cells.
    for (const auto& c : t.controls)
      if (c.group == D::IDC_POSITIONS_GROUP && c.row == 0 && c.col > firstRowCol[column] &&
          c.col <= firstRowCol[column] + 3)
        heads += c.label;
    EXPECT_EQ(heads, "XYZ");
  }
}

TEST_F(RocketPodDlgTest, NewWithEveryFieldTypedStoresEachField) {
  const CommonBlocks common{"Quiver RP-19", "Quiver RP-19 19-tube pod", "quiver19", "300.5", "0.4", "1.8", WF_NATO | WF_USN,
                            "USA", "1960", "1990", "Common", "12", true, "1965", "Rare"};
  host.OnDialog(kCaption, [&](DialogDriver& d) {
    EXPECT_EQ(d.FocusId(), D::IDC_TYPE_NAME);
    // A new record starts as Very Rare, with the export start year disabled until Exported is
    // ticked.
    EXPECT_EQ(d.SelectedEntry(D::IDC_AVAILABILITY), "Very Rare");
    EXPECT_EQ(d.SelectedEntry(D::IDC_EXPORT_AVAILABILITY), "Very Rare");
    EXPECT_FALSE(d.Enabled(D::IDC_EXPORT_START_YEAR));
    TypeIdentity(d, common);
    d.Type(D::IDC_FIRE_EFFECT_NAME, "RocketFire")
        .Type(D::IDC_FIRE_EFFECT_TIME, "0.75")
        .Type(D::IDC_ROCKET_NAME, "Dart 70")
        .Type(D::IDC_NUM_ROCKETS, "19")
        .Type(D::IDC_ROF, "4")
        .Type(D::IDC_FRONT_COVER_NODE, "front")
        .Type(D::IDC_REAR_COVER_NODE, "rear")
        .Tick(D::IDC_SHOW_ROCKETS, true);
    TypeGroupsAndMission(d, common);
    // Each of the 32 rows, found by its number on screen.
    for (int rocket = 0; rocket < MAX_ROCKETS; ++rocket) {
      RowFields f = PositionRow(rocket + 1);
      for (int axis = 0; axis < 3; ++axis) d.Type(f.ids[axis], PositionText(rocket, axis));
    }
    // Enter is pressed from an edit box: because OK is the default button, Enter confirms.
    d.Focus(D::IDC_ROF).Press(dlg::Key::Enter);  // "OK" is the default button
    EXPECT_FALSE(d.IsOpen());
  });
  NewRocketPod(window);
  ASSERT_TRUE(host.Finished());

  ASSERT_EQ(window.RowCount(), 1);
  EXPECT_EQ(window.rows[0].name, "Quiver RP-19");
  EXPECT_EQ(window.rows[0].type, "Rocket Pod");
  EXPECT_EQ(window.selected, 0);
  EXPECT_TRUE(window.modified);
  const WeaponData* r = window.Record(0);
  ASSERT_NE(r, nullptr);
  ExpectCommon(*r, common);
  EXPECT_STREQ(r->RocketPod.FireEffectName, "RocketFire");
  EXPECT_EQ(r->RocketPod.FireEffectTime, 0.75f);
  EXPECT_STREQ(r->RocketPod.RocketTypeName, "Dart 70");
  EXPECT_EQ(r->RocketPod.NumRockets, 19);
  EXPECT_EQ(r->RocketPod.ROF, 4.0f);
  // The fire interval is 1 / ROF, so 1 / 4 = 0.25.
  EXPECT_EQ(r->RocketPod.FireInterval, 0.25f);
  EXPECT_STREQ(r->RocketPod.FrontCoverNodeName, "front");
  EXPECT_STREQ(r->RocketPod.RearCoverNodeName, "rear");
  for (int rocket = 0; rocket < MAX_ROCKETS; ++rocket)
    for (int axis = 0; axis < 3; ++axis)
      EXPECT_EQ(r->RocketPod.RocketPositions[rocket][axis], std::strtof(PositionText(rocket, axis).c_str(), nullptr))
          << "rocket " << rocket + 1 << " axis " << axis;
  // ShowRockets comes from its tick box. Air-to-ground is set although no control was touched for
  // it.
  EXPECT_EQ(r->WeaponFlags, WF_NATO | WF_USN | WF_SHOW_ROCKETS | WF_AIR_TO_GROUND);
  // The finishing rule's part.
  EXPECT_EQ(r->WeaponDataType, WDT_ROCKET_POD);
  EXPECT_EQ(r->StationClass, static_cast<uint32_t>(SC_ROCKET_POD));
  EXPECT_EQ(r->ReleaseDelay, 0.0f);
  // These reserved fields get -1 even though no control covers them.
  EXPECT_EQ(r->RocketPod.Reserved540, -1);
  EXPECT_EQ(r->RocketPod.Reserved688[0], -1);
  EXPECT_EQ(r->RocketPod.Reserved688[1], -1);
  EXPECT_EQ(r->RocketPod.Reserved1144, -1);
  // Fields no control covers stay zero.
  EXPECT_STREQ(r->EffectClassName, "");
  EXPECT_EQ(r->Reserved336, 0);
}

TEST_F(RocketPodDlgTest, EditThatChangesNothingGivesTheSameBytes) {
  WeaponData* r = OpenPod();
  const WeaponData& before = Snapshot(r);
  host.OnDialog(kCaption, [&](DialogDriver& d) {
    // The dialog shows the record: every row, the long full name, the flags.
    EXPECT_EQ(d.Text(D::IDC_FULL_NAME), r->FullName);
    // A full name longer than 63 characters is shown whole.
    EXPECT_GT(d.Text(D::IDC_FULL_NAME).size(), 63u);
    EXPECT_EQ(d.Text(D::IDC_NUM_ROCKETS), "32");
    // The rate is shown with six significant digits.
    EXPECT_EQ(d.Text(D::IDC_ROF), "12.3457");
    EXPECT_EQ(d.Text(D::PositionId(31, 2)), "0.03125");
    EXPECT_EQ(d.Text(D::PositionId(7, 0)), "0.08");
    EXPECT_TRUE(d.Checked(D::IDC_SHOW_ROCKETS));
    EXPECT_TRUE(d.Checked(D::IDC_NATO));
    EXPECT_FALSE(d.Checked(D::IDC_WARSAW_PACT));
    EXPECT_FALSE(d.Checked(D::IDC_USAF));
    EXPECT_TRUE(d.Checked(D::IDC_USN));
    EXPECT_EQ(d.SelectedEntry(D::IDC_EXPORT_AVAILABILITY), "Very Common");
    d.Click(D::IDC_OK_BUTTON);
  });
  EditRocketPod(window, window.document.IdAt(0), r);
  ASSERT_TRUE(host.Finished());
  EXPECT_TRUE(SameBytes(before, *r)) << "differs at " << DiffOffsets(before, *r);
  // OK marks the window modified even without a change.
  EXPECT_TRUE(window.modified);
  EXPECT_EQ(window.selected, 0);
}

TEST_F(RocketPodDlgTest, NumRocketsIsLimitedToZeroToThirtyTwo) {
  const struct {
    const char* typed;
    int32_t stored;
  } cases[] = {{"40", 32}, {"-3", 0}, {"0", 0}, {"19", 19}, {"32", 32}, {"1", 1}};
  WeaponData* r = OpenPod();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    EditWith([&](DialogDriver& d) { d.Type(D::IDC_NUM_ROCKETS, c.typed); });
    EXPECT_EQ(r->RocketPod.NumRockets, c.stored);
  }
}

TEST_F(RocketPodDlgTest, RateOfFireGivesTheFireIntervalAndZeroIsNoError) {
  WeaponData* r = OpenPod();
  EditWith([](DialogDriver& d) { d.Type(D::IDC_ROF, "4"); });
  EXPECT_EQ(r->RocketPod.FireInterval, 0.25f);
  EditWith([](DialogDriver& d) { d.Type(D::IDC_ROF, "0"); });  // no message box comes
  EXPECT_EQ(r->RocketPod.ROF, 0.0f);
  // Under IEEE float rules, 1 / 0.0f is positive infinity, which is what these two checks pin
  // down.
  EXPECT_TRUE(std::isinf(r->RocketPod.FireInterval));
  EXPECT_GT(r->RocketPod.FireInterval, 0.0f);
}

TEST_F(RocketPodDlgTest, RowsBeyondNumRocketsStayInTheRecordButNotInTheFile) {
  WeaponData* r = OpenPod();
  const WeaponData& before = Snapshot(r);
  EditWith([](DialogDriver& d) { d.Type(D::IDC_NUM_ROCKETS, "4"); });
  EXPECT_EQ(r->RocketPod.NumRockets, 4);
  // Rows beyond the new count stay unchanged in the record.
  EXPECT_EQ(std::memcmp(r->RocketPod.RocketPositions, before.RocketPod.RocketPositions,
                        sizeof before.RocketPod.RocketPositions),
            0);
  const std::string text = Saved("saved.ini");
  // The text writes positions only up to NumRockets.
  EXPECT_NE(text.find("Rocket04Position="), std::string::npos);
  EXPECT_EQ(text.find("Rocket05Position="), std::string::npos);
  // Reopening the text brings back rocket 4's position. Rocket 5 comes back as zero because the
  // text no longer holds it.
  ASSERT_TRUE(window.Open(dir_ / "saved.ini"));
  EXPECT_EQ(window.Record(0)->RocketPod.RocketPositions[3][0], before.RocketPod.RocketPositions[3][0]);
  EXPECT_EQ(window.Record(0)->RocketPod.RocketPositions[4][0], 0.0f);
}

TEST_F(RocketPodDlgTest, FlagsAfterOkAreTheGroupsShowRocketsAndAirToGround) {
  // No group named: the record is fit for every group (bits 24-31).
  std::vector<std::string> keys = RocketPodKeys("Pod", "");
  keys[keys.size() - 33] = "ShowRockets=FALSE";
  WeaponData* r = OpenPod(keys);
  ASSERT_EQ(r->WeaponFlags, WF_ALL_GROUPS | WF_AIR_TO_GROUND);
  r->WeaponFlags |= WF_RETARDED | WF_HAS_GROWL;  // bits no rocket pod control stands for
  host.OnDialog(kCaption, [&](DialogDriver& d) {
    // A record fit for every group shows all four group boxes ticked.
    for (int id : {D::IDC_NATO, D::IDC_WARSAW_PACT, D::IDC_USAF, D::IDC_USN}) EXPECT_TRUE(d.Checked(id));
    EXPECT_FALSE(d.Checked(D::IDC_SHOW_ROCKETS));
    d.Click(D::IDC_OK_BUTTON);
  });
  EditRocketPod(window, window.document.IdAt(0), r);
  // After OK, the flags are rebuilt from the group boxes, ShowRockets and air-to-ground alone, so
  // the two extra bits are gone.
  EXPECT_EQ(r->WeaponFlags, WF_GROUP_BITS | WF_AIR_TO_GROUND);
  EditWith([](DialogDriver& d) { d.Tick(D::IDC_WARSAW_PACT, false).Tick(D::IDC_SHOW_ROCKETS, true); });
  // Unticking one group leaves only the other three group bits.
  EXPECT_EQ(r->WeaponFlags, WF_NATO | WF_USAF | WF_USN | WF_SHOW_ROCKETS | WF_AIR_TO_GROUND);
}

TEST_F(RocketPodDlgTest, CancelAndEscapeChangeNothing) {
  WeaponData* r = OpenPod();
  const WeaponData& before = Snapshot(r);
  host.OnDialog(kCaption, [](DialogDriver& d) {
    d.Type(D::IDC_NUM_ROCKETS, "3").Type(D::PositionId(0, 0), "9").Click(dlg::IDCANCEL);
  });
  host.OnDialog(kCaption, [](DialogDriver& d) { d.Type(D::IDC_ROF, "1").Press(dlg::Key::Escape); });
  // Two dialogs are queued in order, and each EditRocketPod call uses one of them: the first ends
  // with Cancel, the second with Escape.
  EditRocketPod(window, window.document.IdAt(0), r);
  EditRocketPod(window, window.document.IdAt(0), r);
  EXPECT_TRUE(host.Finished());
  EXPECT_TRUE(SameBytes(before, *r));
  EXPECT_FALSE(window.modified);
}

TEST_F(RocketPodDlgTest, BadPositionKeepsTheDialogOpenWithFocusOnIt) {
  WeaponData* r = OpenPod();
  host.OnDialog(kCaption, [&](DialogDriver& d) {
    // A position that does not parse in full is refused: the dialog stays open and focus moves to
    // that box.
    d.Type(D::PositionId(20, 1), "1.5x").Click(D::IDC_OK_BUTTON);
    EXPECT_TRUE(d.IsOpen());
    EXPECT_EQ(d.FocusId(), D::PositionId(20, 1));
    d.Type(D::PositionId(20, 1), "-1.5").Click(D::IDC_OK_BUTTON);
  });
  // The box names the rocket and axis 1-based, so index 20, axis 1 reads "Rocket 21 Y". The box is
  // answered with OK.
  host.ExpectBox("Rocket 21 Y: enter a number.", dlg::IDOK);
  EditRocketPod(window, window.document.IdAt(0), r);
  EXPECT_TRUE(host.Finished());
  EXPECT_EQ(r->RocketPod.RocketPositions[20][1], -1.5f);
}

}  // namespace
