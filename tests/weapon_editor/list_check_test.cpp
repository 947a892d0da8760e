// Tools > Check in the weapon list window, driven through the headless
// backend as a person would: Set Gun File... kept in the settings file, F7
// shows the problems in the panel, a double-click on one selects its record
// (clearing a filter that hides it), Enter there opens its edit dialog, and
// the pod dialogs offer the names a pod may name.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "editor_shell/document_check.h"
#include "gun_editor/data/gun_kind.h"
#include "tests/weapon_editor/list_support.h"
#include "weapon_editor/dialogs/gun_pod_dlg.h"
#include "weapon_editor/dialogs/rocket_pod_dlg.h"
#include "weapon_editor/stowmaster_dlg.h"

namespace {

using namespace shelltest;
using namespace weaponlist;

class CheckStory : public ListWindowTest {
 protected:
  void SetUp() override {
    ListWindowTest::SetUp();
    StowmasterEditor::SetGunNameReader(&ReadRecordNames<GunKind>);
    CGunPodDlg::Placement() = dlg::PlacementMemory{};
    CRocketPodDlg::Placement() = dlg::PlacementMemory{};
    guns_ = Data("guns.ini");
    GunList guns;
    for (const char* name : {"M61A1", "GAU-8"}) {
      GunData* g = CreateGunData();
      std::strncpy(g->TypeName, name, sizeof g->TypeName - 1);
      FinishGunData(g);
      guns.Append(g);
    }
    ASSERT_EQ(WriteRecordFile(guns, guns_.c_str(), nullptr), 1);

    weapons_ = Data("weapons.ini");
    WeaponList list;
    auto add = [&](const char* name, int32_t type) {
      WeaponData* r = CreateWeaponData(type);
      std::strncpy(r->TypeName, name, sizeof r->TypeName - 1);
      return r;
    };
    list.Append(add("Mk 82", WDT_BOMB));
    list.Append(add("AIM-9", WDT_MISSILE));
    WeaponData* gunPod = add("SUU-23", WDT_GUN_POD);
    std::strcpy(gunPod->GunPod.GunTypeName, "M61A2");  // a typo: the gun file has M61A1
    list.Append(gunPod);
    WeaponData* rocketPod = add("LAU-61", WDT_ROCKET_POD);
    std::strcpy(rocketPod->RocketPod.RocketTypeName, "Hydra 70");  // no such weapon
    list.Append(rocketPod);
    for (WeaponData* r = list.First(); r != nullptr; r = list.Next()) FinishWeaponData(r);
    ASSERT_EQ(WriteRecordFile(list, weapons_.c_str(), nullptr), 1);
  }

  // The view row of the problem of `key`; -1 when none lists it.
  static int ProblemRow(DialogDriver& d, const std::string& key) {
    const dlg::ListCtrl& list = d.List(kProblems);
    for (int v = 0; v < list.ViewCount(); ++v)
      if (list.GetItemText(list.ModelRow(v), 2) == key) return v;
    return -1;
  }
  static std::string SelectedName(DialogDriver& d) {
    const int row = d.List(CListWindowDlg::IDC_LIST).GetSelected();
    return row >= 0 ? d.List(CListWindowDlg::IDC_LIST).GetItemText(row, 0) : "<none>";
  }

  dlg::GTestHost host;
  std::string guns_, weapons_;
};

TEST_F(CheckStory, CheckListsTheBrokenReferencesAndLeadsToTheirRecords) {
  CStowmasterDlg window;
  host.OnDialog("Stowmaster", [&](DialogDriver& d) {
    EXPECT_FALSE(d.Visible(kProblems));  // no panel before the first Check
    EXPECT_EQ(d.Status(CListWindowDlg::kStatusReferenced), "Gun file: none");
    d.Click(CListWindowDlg::IDC_FILE_OPEN);
    d.ChooseMenu({"Tools", "Set Gun File..."});
    EXPECT_EQ(d.Status(CListWindowDlg::kStatusReferenced), "Gun file: guns.ini");

    // The gun pod is hidden by the filter when the problems come.
    d.Type(kFilter, "Mk");
    d.Keys("F7");
    ASSERT_TRUE(d.Visible(kProblems));
    const int gunRow = ProblemRow(d, "GunTypeName");
    const int rocketRow = ProblemRow(d, "RocketTypeName");
    ASSERT_GE(gunRow, 0);
    ASSERT_GE(rocketRow, 0);
    const dlg::ListCtrl& problems = d.List(kProblems);
    const int gunModel = problems.ModelRow(gunRow);
    EXPECT_EQ(problems.GetRow(gunModel),
              (Names{"error", "SUU-23", "GunTypeName", "no gun \"M61A2\" in guns.ini (weapons.ini:" +
                                                           std::to_string(window.Problems()[gunModel].line) + ")"}));
    EXPECT_GT(window.Problems()[gunModel].line, 0);  // the unchanged document is checked as its file
    EXPECT_EQ(problems.GetItemText(problems.ModelRow(rocketRow), 1), "LAU-61");
    EXPECT_EQ(d.Status(CListWindowDlg::kStatusCheck), std::to_string(problems.GetItemCount()) + " problems");

    // A double-click selects the record, the filter that hid it cleared.
    d.DoubleClickRow(kProblems, gunRow);
    EXPECT_EQ(SelectedName(d), "SUU-23");
    EXPECT_EQ(d.Text(kFilter), "");
    // Enter there opens its edit dialog, which offers the gun file's names.
    d.Focus(kProblems).Keys("Enter");
    d.DoubleClickRow(kProblems, rocketRow);
    EXPECT_EQ(SelectedName(d), "LAU-61");
    d.Focus(kProblems).Keys("Enter");
    d.Close();
  });
  host.PickFile(weapons_);
  host.PickFile(guns_);
  host.OnDialog("Edit Gun Pod Data", [](DialogDriver& d) {
    EXPECT_EQ(d.Completions(CGunPodDlg::IDC_GUN_NAME), (Names{"M61A1", "GAU-8"}));
    EXPECT_EQ(d.Text(CGunPodDlg::IDC_GUN_NAME), "M61A2");  // free text: kept as typed
    d.Click(dlg::IDCANCEL);
  });
  host.OnDialog("Edit Rocket Pod Data", [](DialogDriver& d) {
    EXPECT_EQ(d.Completions(CRocketPodDlg::IDC_ROCKET_NAME), (Names{"Mk 82", "AIM-9"}));
    d.Click(dlg::IDCANCEL);
  });
  window.DoModal();
  EXPECT_TRUE(host.Finished());

  // The gun file is kept in the settings file, absolute, for the next start
  // and for the batch check.
  EXPECT_NE(ReadBytes(Start("Stowmaster.ini")).find("GunFile=" + guns_), std::string::npos)
      << ReadBytes(Start("Stowmaster.ini"));
  CStowmasterDlg again;
  host.OnDialog("Stowmaster", [&](DialogDriver& d) {
    EXPECT_EQ(d.Status(CListWindowDlg::kStatusReferenced), "Gun file: guns.ini");
    d.Close();
  });
  again.DoModal();
  EXPECT_TRUE(host.Finished());
}

TEST_F(CheckStory, AChangedDocumentIsCheckedAsASaveWouldWriteIt) {
  // The setting written as a user might: relative to the start directory.
  WriteBytes(Start("Stowmaster.ini"), "[Stowmaster]\r\nGunFile=../data/guns.ini\r\n");
  CStowmasterDlg window;
  host.OnDialog("Stowmaster", [&](DialogDriver& d) {
    EXPECT_EQ(window.ReferencedPath(), guns_);
    d.Click(CListWindowDlg::IDC_FILE_OPEN);
    // The rocket pod deleted: its problem goes with it, though the file still has it.
    d.ClickRow(CListWindowDlg::IDC_LIST, 3).Click(CListWindowDlg::IDC_DELETE_RECORD);
    d.ChooseMenu({"Tools", "Check"});
    ASSERT_GE(ProblemRow(d, "GunTypeName"), 0);
    EXPECT_EQ(ProblemRow(d, "RocketTypeName"), -1);
    for (const CheckProblem& p : window.Problems()) EXPECT_EQ(p.line, 0) << p.message;  // not the file's text
    d.Close();
  });
  host.PickFile(weapons_);
  host.ExpectBox("Save changes to weapons.ini?", dlg::IDNO);
  window.DoModal();
  EXPECT_TRUE(host.Finished());
}

}  // namespace
