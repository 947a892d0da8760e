// All six edit dialogs from the weapon list window: a file with one record of
// each type edited without changes saves exactly what the batch mode writes;
// New Weapon creates each type; each dialog kind keeps its own placement.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "dlg_all_types_support.h"
#include "editor_shell/app_engine.h"
#include "document/batch_convert.h"
#include "platform/plat_file.h"
#include "platform/testing/plat_faults.h"
#include "tests/platform/dialog/keyboard_names.h"
#include "document/record_batch_kind.h"
#include "weapon_editor/dialogs/bomb_dlg.h"
#include "weapon_editor/dialogs/fuel_tank_dlg.h"
#include "weapon_editor/dialogs/missile_dlg.h"
#include "weapon_editor/dialogs/gun_pod_dlg.h"
#include "weapon_editor/dialogs/new_weapon_dlg.h"
#include "weapon_editor/dialogs/rocket_pod_dlg.h"
#include "weapon_editor/dialogs/weapon_type_ops.h"
#include "weapon_editor/dialogs/weapons_rack_dlg.h"
#include "weapon_editor/stowmaster_editor.h"

namespace {

using dlg::DialogDriver;
using namespace dlgtest;
using W = CListWindowDlg;

constexpr const char* kEditCaptions[] = {"Edit Bomb Data",     "Edit Missile Data",   "Edit Rocket Pod Data",
                                         "Edit Gun Pod Data",  "Misc. Store",         "Edit Fuel Tank Data",
                                         "Edit Weapons Rack Data"};

// A start directory of its own (the list window keeps its settings file
// there); the engine is brought up by each test, after the batch mode ran.
class AllTypesStory : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(temp_.path().empty());
    root_ = temp_.path();
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    previous_ = cwd;
    ASSERT_EQ(chdir(root_.c_str()), 0);
  }
  void TearDown() override {
    platFaultClear();
    if (engineUp_) appStopEngine();
    (void)chdir(previous_.c_str());
  }
  void StartEngine() {
    ASSERT_TRUE(appStartEngine());
    engineUp_ = true;
  }
  std::string Path(const std::string& name) const { return root_ + "/" + name; }

  TempDir temp_{"editors-types"};
  std::string root_, previous_;
  bool engineUp_ = false;
};

// Every record names some attachment groups; the tank also a nation and years.
std::string SixTypes() {
  return Section(1, BombKeys("Hammer B-1", "NATO,USAF")) + Section(2, MissileKeys("Kestrel AM-3L", "WP")) +
         Section(3, RocketPodKeys("Quiver RP-7", "NATO,USN")) + Section(4, GunPodKeys("Sleeve GP-23", "WP,USAF")) +
         Section(5, FuelTankKeys("Tank 370", "USN")) + Section(6, RackKeys("Trident TR-9", "USAF,USN"));
}

TEST_F(AllTypesStory, EditingEveryRecordWithoutChangesSavesWhatTheBatchModeWrites) {
  const std::string input = Path("six.ini");
  datatest::WriteBytes(input, SixTypes());
  RecordBatchKind<WeaponKind> kind("Stowmaster");
  ASSERT_EQ(batchConvert(kind, appBatchShell(), input.c_str(), Path("batch.ini").c_str()), 0);
  const std::string batchText = datatest::ReadBytes(Path("batch.ini"));
  const std::string batchBinary = datatest::ReadBytes(Path("batch.dat"));
  ASSERT_FALSE(batchText.empty());
  ASSERT_EQ(batchBinary.size(), 4u + 6 * 4 + 548 + 1012 + 1152 + 616 + 552 + 636);

  StartEngine();
  dlg::GTestHost host;
  host.OnDialog("Stowmaster", [&](DialogDriver& d) {
    d.Click(W::IDC_FILE_OPEN);
    ASSERT_EQ(d.List(W::IDC_LIST).GetItemCount(), 6);
    for (int row = 0; row < 6; ++row) {
      // Half by the Edit Weapon button, half by a double-click.
      if (row % 2 == 0) d.ClickRow(W::IDC_LIST, row).Click(W::IDC_EDIT_RECORD);
      else d.DoubleClickRow(W::IDC_LIST, row);
    }
    EXPECT_EQ(d.List(W::IDC_LIST).GetSelected(), 5);
    d.Click(W::IDC_FILE_SAVE_AS);
    d.Click(W::IDC_CLOSE);
  });
  host.PickFile(input);
  const int types[] = {WDT_BOMB, WDT_MISSILE, WDT_ROCKET_POD, WDT_GUN_POD, WDT_FUEL_TANK, WDT_WEAPONS_RACK};
  for (int type : types) {
    host.OnDialog(kEditCaptions[type], [](DialogDriver& d) { d.Click(CWeaponEditDlg::IDC_OK_BUTTON); });
  }
  host.PickFile(Path("saved.ini"));
  CStowmasterDlg window;
  window.DoModal();
  EXPECT_TRUE(host.Finished()) << host.PendingSteps() << " steps left";

  EXPECT_EQ(datatest::ReadBytes(Path("saved.ini")), batchText);
  EXPECT_EQ(datatest::ReadBytes(Path("saved.dat")), batchBinary);
}

TEST_F(AllTypesStory, NewWeaponCreatesEveryTypeAndRefusesADuplicateName) {
  StartEngine();
  dlg::GTestHost host;
  host.OnDialog("Stowmaster", [&](DialogDriver& d) {
    for (int i = 0; i < 8; ++i) d.Click(W::IDC_NEW_RECORD);  // six types, Misc. Store, a duplicate
    const dlg::ListCtrl& list = d.List(W::IDC_LIST);
    ASSERT_EQ(list.GetItemCount(), 6);
    const std::vector<std::string> names{"Type 0", "Type 1", "Type 2", "Type 3", "Type 5", "Type 6"};
    const std::vector<std::string> types{"Bomb", "Missile", "Rocket Pod", "Gun Pod", "Fuel Tank", "Weapons Rack"};
    for (int row = 0; row < 6; ++row) {
      EXPECT_EQ(list.GetItemText(row, 0), names[row]);
      EXPECT_EQ(list.GetItemText(row, 1), types[row]);
    }
    EXPECT_EQ(list.GetSelected(), 5);
    // Edit opens each record in its own dialog.
    for (int row = 2; row < 6; ++row) d.DoubleClickRow(W::IDC_LIST, row);
    d.Click(W::IDC_CLOSE);
  });
  const int order[] = {WDT_BOMB,      WDT_MISSILE,      WDT_ROCKET_POD, WDT_GUN_POD,
                       WDT_MISC_STORE, WDT_FUEL_TANK, WDT_WEAPONS_RACK, WDT_GUN_POD};
  for (int i = 0; i < 8; ++i) {
    const int type = order[i];
    host.OnDialog("New Weapon Dialog", [type](DialogDriver& d) {
      d.Click(CNewWeaponDlg::IDC_BOMB + type).Click(CNewWeaponDlg::IDC_OK_BUTTON);
    });
    if (type == WDT_MISC_STORE) continue;  // nothing opens
    const bool duplicate = i == 7;
    host.OnDialog(kEditCaptions[type], [type, duplicate](DialogDriver& d) {
      d.Type(CWeaponEditDlg::IDC_TYPE_NAME, duplicate ? "TYPE 1" : "Type " + std::to_string(type));
      d.Click(CWeaponEditDlg::IDC_OK_BUTTON);
    });
    if (duplicate) host.ExpectBox("Weapon Name TYPE 1 already exists!", dlg::IDOK);
  }
  for (int type = WDT_ROCKET_POD; type <= WDT_WEAPONS_RACK; ++type) {
    if (type == WDT_MISC_STORE) continue;
    host.OnDialog(kEditCaptions[type], [type](DialogDriver& d) {
      EXPECT_EQ(d.Text(CWeaponEditDlg::IDC_TYPE_NAME), "Type " + std::to_string(type));
      d.Click(dlg::IDCANCEL);
    });
  }
  host.OnMessageBox([](dlg::MessageBoxDriver& box) { box.Answer(dlg::IDNO); });  // save changes?
  CStowmasterDlg window;
  window.DoModal();
  EXPECT_TRUE(host.Finished()) << host.PendingSteps() << " steps left";
}

TEST_F(AllTypesStory, EachDialogKindReopensWhereItLastClosed) {
  StartEngine();
  ListWindow window;
  dlg::GTestHost host;
  auto moveAndCancel = [&](const char* caption, int x, int y) {
    host.OnDialog(caption, [x, y](DialogDriver& d) { d.MoveTo(x, y).Click(dlg::IDCANCEL); });
  };
  auto expectAt = [&](const char* caption, int x, int y) {
    host.OnDialog(caption, [x, y](DialogDriver& d) {
      EXPECT_EQ(d.Placement().normal.left, x);
      EXPECT_EQ(d.Placement().normal.top, y);
      d.Press(dlg::Key::Escape);
    });
  };
  moveAndCancel("Edit Rocket Pod Data", 101, 102);
  moveAndCancel("Edit Gun Pod Data", 201, 202);
  moveAndCancel("Edit Fuel Tank Data", 301, 302);
  moveAndCancel("Edit Weapons Rack Data", 401, 402);
  expectAt("Edit Rocket Pod Data", 101, 102);
  expectAt("Edit Gun Pod Data", 201, 202);
  expectAt("Edit Fuel Tank Data", 301, 302);
  expectAt("Edit Weapons Rack Data", 401, 402);
  for (int round = 0; round < 2; ++round) {
    NewRocketPod(window);
    NewGunPod(window);
    NewFuelTank(window);
    NewWeaponsRack(window);
  }
  EXPECT_TRUE(host.Finished());
  EXPECT_EQ(window.RowCount(), 0);
}

}  // namespace

TEST(KeyboardNames, EveryButtonHasAMnemonicAndEveryFieldAName) {
  CStowmasterDlg main;
  ExpectKeyboardNames(main);
  EXPECT_EQ(main.ItemText(W::IDC_NEW_RECORD), "New Weapon");  // the captions read as before
  EXPECT_EQ(main.ItemText(W::IDC_FILE_SAVE_AS), "Save As");
  EXPECT_EQ(main.ItemText(W::IDC_CLOSE), "Close");
  CNewWeaponDlg chooser;
  ExpectKeyboardNames(chooser);
  CBombDlg bomb;
  ExpectKeyboardNames(bomb);
  CMissileDlg missile;
  ExpectKeyboardNames(missile);
  CRocketPodDlg rocketPod;
  ExpectKeyboardNames(rocketPod);
  CGunPodDlg gunPod;
  ExpectKeyboardNames(gunPod);
  CFuelTankDlg fuelTank;
  ExpectKeyboardNames(fuelTank);
  CWeaponsRackDlg rack;
  ExpectKeyboardNames(rack);
  EXPECT_EQ(rack.ItemText(CWeaponEditDlg::IDC_OK_BUTTON), "OK");
}

namespace {

// Tab follows the reading order of every dialog's layout: the groups of a
// band of the dialog (the rows down to a group that spans columns) column by
// column, each top to bottom, then the next band; never back into a group.
TEST(EditDialogLayout, TabFollowsTheReadingOrderColumnByColumn) {
  const std::pair<const char*, dlg::Template> dialogs[] = {
      {"bomb", CBombDlg::MakeTemplate()},            {"missile", CMissileDlg::MakeTemplate()},
      {"rocket pod", CRocketPodDlg::MakeTemplate()}, {"gun pod", CGunPodDlg::MakeTemplate()},
      {"fuel tank", CFuelTankDlg::MakeTemplate()},   {"weapons rack", CWeaponsRackDlg::MakeTemplate()},
      {"new weapon", CNewWeaponDlg::MakeTemplate()}};
  for (const auto& [name, t] : dialogs) {
    SCOPED_TRACE(name);
    // The dialog's own cells: its group boxes and the controls placed in it directly.
    std::map<int, const dlg::ControlTemplate*> groups;
    for (const auto& c : t.controls)
      if (c.kind == dlg::Kind::GroupBox && c.group == dlg::kTopLevel) groups[c.id] = &c;
    std::set<int> bands;  // the rows where a group spanning columns begins a band
    for (const auto& c : t.controls)
      if (c.group == dlg::kTopLevel && c.colSpan > 1) bands.insert(c.row);
    std::vector<std::tuple<int, int, int>> order;  // band, column, row of each cell as Tab meets it
    std::vector<const dlg::ControlTemplate*> seen;
    for (const auto& c : t.controls) {
      if (c.group == dlg::kFooter || c.kind == dlg::Kind::GroupBox) continue;
      const dlg::ControlTemplate& cell = c.group == dlg::kTopLevel ? c : *groups.at(c.group);
      if (!seen.empty() && seen.back() == &cell) continue;
      EXPECT_EQ(std::find(seen.begin(), seen.end(), &cell), seen.end()) << "back into " << cell.label;
      seen.push_back(&cell);
      order.emplace_back(static_cast<int>(std::distance(bands.begin(), bands.upper_bound(cell.row))), cell.col,
                         cell.row);
    }
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
  }
}

}  // namespace
