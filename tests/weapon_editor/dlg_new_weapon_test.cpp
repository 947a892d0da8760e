// The New Weapon dialog and the dispatch of the New Weapon and Edit Weapon
// commands by type.
#include <cstring>
#include <string>

#include "dlg_all_types_support.h"
#include "weapon_editor/dialogs/new_weapon_dlg.h"
#include "weapon_editor/dialogs/weapon_edit_dlg.h"

namespace {

using dlg::DialogDriver;
using N = CNewWeaponDlg;
using namespace dlgtest;

// Caption of the type chooser that NewWeaponCommand opens first.
constexpr const char* kCaption = "New Weapon Dialog";
const char* const kEditCaptions[WEAPON_TYPE_COUNT] = {
    "Edit Bomb Data", "Edit Missile Data", "Edit Rocket Pod Data", "Edit Gun Pod Data",
    nullptr,          "Edit Fuel Tank Data", "Edit Weapons Rack Data"};

class NewWeaponTest : public DialogStory {};

// The seven types sit in two columns and form one radio group, so the arrow keys move across all
// of them.
TEST_F(NewWeaponTest, SevenRadioButtonsInTwoColumnsOfOneGroup) {
  const dlg::Template t = N::MakeTemplate();
  EXPECT_EQ(t.caption, kCaption);
  std::string left, right;
  int groupStarts = 0;
  for (const auto& c : t.controls) {
    if (c.kind == dlg::Kind::GroupBox) {
      EXPECT_EQ(c.label, "Weapon Data Type");
    }
    if (c.kind != dlg::Kind::RadioButton) continue;
    EXPECT_EQ(c.group, N::IDC_TYPE_GROUP);
    // Exactly one button may start the group. A second group start would split the types into two
    // groups.
    groupStarts += c.groupStart;
    (c.col == 0 ? left : right) += c.label + "|";
  }
  EXPECT_EQ(left, "Bomb|Missile|Rocket Pod|Gun Pod|");
  EXPECT_EQ(right, "Misc. Store|Fuel Tank|Weapons Rack|");
  EXPECT_EQ(groupStarts, 1);
}

TEST_F(NewWeaponTest, EachTypeOpensItsDialogAndTheChoiceStartsAtBombEveryTime) {
  for (int type = 0; type < WEAPON_TYPE_COUNT; ++type) {
    SCOPED_TRACE(type);
    // A stale choice is left in the global variable. The dialog must reset it to 0 (Bomb) when it
    // opens.
    g_nNewWeaponType = 6;  // left from an earlier choice
    host.OnDialog(kCaption, [&](DialogDriver& d) {
      EXPECT_EQ(g_nNewWeaponType, 0);
      EXPECT_TRUE(d.Checked(N::IDC_BOMB));
      // The button ids run from IDC_BOMB in type order, so IDC_BOMB + type selects that type, and
      // the global variable follows each click.
      d.Click(N::IDC_BOMB + type);
      EXPECT_EQ(g_nNewWeaponType, type);
      for (int other = 0; other < WEAPON_TYPE_COUNT; ++other) EXPECT_EQ(d.Checked(N::IDC_BOMB + other), other == type);
      d.Press(dlg::Key::Enter);  // "OK" is the default button
      EXPECT_FALSE(d.IsOpen());
    });
    // Every type except Misc. Store opens its edit dialog, which is cancelled here so that no
    // record is created.
    if (kEditCaptions[type] != nullptr) {
      host.OnDialog(kEditCaptions[type], [](DialogDriver& d) {
        EXPECT_EQ(d.FocusId(), CWeaponEditDlg::IDC_TYPE_NAME);
        d.Type(CWeaponEditDlg::IDC_TYPE_NAME, "Cancelled").Press(dlg::Key::Escape);
      });
    }
    const size_t windowsBefore = host.Transcript().size();
    NewWeaponCommand(window);
    ASSERT_TRUE(host.Finished());
    // Misc. Store opens no further window.
    EXPECT_EQ(host.Transcript().size() - windowsBefore, kEditCaptions[type] != nullptr ? 2u : 1u);
    EXPECT_EQ(window.RowCount(), 0);
    EXPECT_FALSE(window.modified);
  }
}

TEST_F(NewWeaponTest, MiscStoreAndCancelCreateNothing) {
  OpenText(Section(1, BombKeys("Hammer B-1")));
  // Three ways to end without a record: Misc. Store with OK, Cancel after a choice, and Escape
  // after a choice.
  host.OnDialog(kCaption, [](DialogDriver& d) { d.Click(N::IDC_MISC_STORE).Click(N::IDC_OK_BUTTON); });
  host.OnDialog(kCaption, [](DialogDriver& d) { d.Click(N::IDC_MISSILE).Click(dlg::IDCANCEL); });
  host.OnDialog(kCaption, [](DialogDriver& d) { d.Click(N::IDC_FUEL_TANK).Press(dlg::Key::Escape); });
  for (int i = 0; i < 3; ++i) NewWeaponCommand(window);
  ASSERT_TRUE(host.Finished());
  EXPECT_EQ(host.Transcript(), (std::vector<std::string>{"dialog: New Weapon Dialog", "dialog: New Weapon Dialog",
                                                          "dialog: New Weapon Dialog"}));
  EXPECT_EQ(window.RowCount(), 1);
  // Both the shown rows and the document's records must still hold only the loaded bomb.
  EXPECT_EQ(window.Records().Count(), 1);
  EXPECT_FALSE(window.modified);
}

TEST_F(NewWeaponTest, NewWeaponDialogRemembersWhereItLastClosed) {
  // The placement is kept for the whole process, so the first-opening check holds only if no
  // earlier test opened the dialog.
  if (!N::Placement().FirstOpening()) GTEST_SKIP() << "the dialog was opened earlier in this process";
  host.OnDialog(kCaption, [](DialogDriver& d) {
    // The first opening is centred across 1920 pixels. For example, a width of 300 gives a left
    // edge of 810.
    EXPECT_EQ(d.Placement().normal.left, (1920 - d.Placement().normal.Width()) / 2);
    // The dialog is moved and then closed with Cancel. The next opening still starts at 12, 34, so
    // the placement is kept even when the dialog is cancelled.
    d.MoveTo(12, 34).Click(dlg::IDCANCEL);
  });
  host.OnDialog(kCaption, [](DialogDriver& d) {
    EXPECT_EQ(d.Placement().normal.left, 12);
    EXPECT_EQ(d.Placement().normal.top, 34);
    // Misc. Store with OK closes the dialog without opening an edit dialog, so no further step has
    // to be queued.
    d.Click(N::IDC_MISC_STORE).Click(N::IDC_OK_BUTTON);
  });
  NewWeaponCommand(window);
  NewWeaponCommand(window);
  ASSERT_TRUE(host.Finished());
}

TEST_F(NewWeaponTest, EditWeaponOpensTheSelectedRecordsDialogByType) {
  OpenText(Section(1, BombKeys()) + Section(2, MissileKeys()) + Section(3, RocketPodKeys()) +
           Section(4, GunPodKeys()) + Section(5, FuelTankKeys()) + Section(6, RackKeys()));
  ASSERT_EQ(window.RowCount(), 6);
  // A Misc. Store record (the reader skips them, so made by hand) at row 6.
  WeaponData* misc = CreateWeaponData(WDT_MISC_STORE);
  ASSERT_NE(misc, nullptr);
  std::strcpy(misc->TypeName, "Crate");
  ASSERT_TRUE(window.document.AddNew(misc));
  window.modified = false;  // what follows must not modify

  window.selected = -1;
  // With no row selected, the command opens no window at all.
  EditWeaponCommand(window);  // no selection: nothing
  EXPECT_TRUE(host.Transcript().empty());

  const int types[] = {WDT_BOMB, WDT_MISSILE, WDT_ROCKET_POD, WDT_GUN_POD, WDT_FUEL_TANK, WDT_WEAPONS_RACK};
  // Rows 0 to 5 hold the six loaded types in section order. Each one must open its own caption
  // showing the row's name, and is then cancelled.
  for (int row = 0; row < 6; ++row) {
    SCOPED_TRACE(row);
    const std::string name = window.rows[row].name;
    host.OnDialog(kEditCaptions[types[row]], [&](DialogDriver& d) {
      EXPECT_EQ(d.Text(CWeaponEditDlg::IDC_TYPE_NAME), name);
      d.Click(dlg::IDCANCEL);
    });
    window.selected = row;
    EditWeaponCommand(window);
    ASSERT_TRUE(host.Finished());
  }
  window.selected = 6;
  // Misc. Store has no edit dialog, so the transcript stays at the six windows opened above.
  EditWeaponCommand(window);  // Misc. Store: nothing
  EXPECT_EQ(host.Transcript().size(), 6u);
  EXPECT_FALSE(window.modified);

  // OK in Edit rebuilds the selected row and keeps it selected.
  host.OnDialog("Edit Missile Data", [](DialogDriver& d) {
    d.Type(CWeaponEditDlg::IDC_TYPE_NAME, "Kestrel AM-3P").Click(CWeaponEditDlg::IDC_OK_BUTTON);
  });
  window.selected = 1;
  EditWeaponCommand(window);
  ASSERT_TRUE(host.Finished());
  EXPECT_EQ(window.rows[1].name, "Kestrel AM-3P");
  EXPECT_EQ(window.rows[1].type, "Missile");
  // Rebuilding after OK keeps all seven rows, the hand-made one included, and the selection stays
  // on row 1.
  EXPECT_EQ(window.RowCount(), 7);
  EXPECT_EQ(window.selected, 1);
  EXPECT_TRUE(window.modified);
}

}  // namespace
