// Tools > Check in the weapon list window, driven through the headless
// backend as a person would: Set Gun File... kept in the settings file, F7
// shows the problems in the panel with the first chosen, a click on one
// selects its record (shown under a filter that hides it), the arrow keys
// walk the problems, a double-click or Enter opens the record's edit dialog,
// the panel is checked again after every change and gives way on Esc, and
// the pod dialogs offer the names a pod may name.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "document/document_check.h"
#include "gun_editor/data/gun_kind.h"
#include "tests/weapon_editor/list_support.h"
#include "weapon_editor/dialogs/gun_pod_dlg.h"
#include "weapon_editor/dialogs/rocket_pod_dlg.h"
#include "weapon_editor/stowmaster_editor.h"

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
    for (const char* name : {"Cannon C-20A", "Cannon C-30"}) {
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
    list.Append(add("Hammer B-1", WDT_BOMB));
    list.Append(add("Kestrel AM-3", WDT_MISSILE));
    WeaponData* gunPod = add("Sleeve GP-23", WDT_GUN_POD);
    std::strcpy(gunPod->GunPod.GunTypeName, "Cannon C-20B");  // a typo: the gun file has Cannon C-20A
    list.Append(gunPod);
    WeaponData* rocketPod = add("Quiver RP-19", WDT_ROCKET_POD);
    std::strcpy(rocketPod->RocketPod.RocketTypeName, "Dart 70");  // no such weapon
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
    d.Type(kFilter, "Hammer");
    d.Keys("F7");
    ASSERT_TRUE(d.Visible(kProblems));
    const int gunRow = ProblemRow(d, "GunTypeName");
    const int rocketRow = ProblemRow(d, "RocketTypeName");
    ASSERT_GE(gunRow, 0);
    ASSERT_GE(rocketRow, 0);
    const dlg::ListCtrl& problems = d.List(kProblems);
    const int gunModel = problems.ModelRow(gunRow);
    EXPECT_EQ(problems.GetRow(gunModel),
              (Names{"error", "Sleeve GP-23", "GunTypeName", "no gun \"Cannon C-20B\" in guns.ini (weapons.ini:" +
                                                           std::to_string(window.Problems()[gunModel].line) + ")"}));
    EXPECT_GT(window.Problems()[gunModel].line, 0);  // the unchanged document is checked as its file
    EXPECT_EQ(problems.GetItemText(problems.ModelRow(rocketRow), 1), "Quiver RP-19");
    EXPECT_EQ(d.Status(CListWindowDlg::kStatusCheck), std::to_string(problems.GetItemCount()) + " problems");

    // F7 chose the first problem and selected its record.
    EXPECT_EQ(d.List(kProblems).GetSelected(), 0);
    EXPECT_EQ(d.FocusId(), kProblems);
    // A click anywhere across a problem selects its record; the filter stays,
    // and the record it hides shows (as a new record does).
    d.ClickRow(kProblems, gunRow, 3);
    EXPECT_EQ(d.List(kProblems).GetSelected(), problems.ModelRow(gunRow));
    EXPECT_EQ(SelectedName(d), "Sleeve GP-23");
    EXPECT_EQ(d.Text(kFilter), "Hammer");
    EXPECT_GE(d.List(CListWindowDlg::IDC_LIST).ViewRow(d.List(CListWindowDlg::IDC_LIST).GetSelected()), 0);
    // Enter there opens its edit dialog, which offers the gun file's names.
    d.Keys("Enter");
    // The arrow keys walk the problems, each selecting its record; a
    // double-click opens one.
    ASSERT_LT(gunRow + 1, problems.ViewCount());
    d.Focus(kProblems).Keys("Down");
    EXPECT_EQ(SelectedName(d), problems.GetItemText(problems.ModelRow(gunRow + 1), 1));
    d.DoubleClickRow(kProblems, rocketRow);
    d.Close();
  });
  host.PickFile(weapons_);
  host.PickFile(guns_);
  host.OnDialog("Edit Gun Pod Data", [](DialogDriver& d) {
    EXPECT_EQ(d.Completions(CGunPodDlg::IDC_GUN_NAME), (Names{"Cannon C-20A", "Cannon C-30"}));
    EXPECT_EQ(d.Text(CGunPodDlg::IDC_GUN_NAME), "Cannon C-20B");  // free text: kept as typed
    d.Click(dlg::IDCANCEL);
  });
  host.OnDialog("Edit Rocket Pod Data", [](DialogDriver& d) {
    EXPECT_EQ(d.Completions(CRocketPodDlg::IDC_ROCKET_NAME), (Names{"Hammer B-1", "Kestrel AM-3"}));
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
    // Undo brings the record back, and the panel its problem at once: the
    // document is its file again, checked with lines.
    d.Focus(CListWindowDlg::IDC_LIST).Keys("Ctrl+Z");
    EXPECT_GE(ProblemRow(d, "RocketTypeName"), 0);
    EXPECT_GT(window.Problems().front().line, 0);
    EXPECT_EQ(d.Status(CListWindowDlg::kStatusCheck), "2 problems");
    // Esc in the panel closes it; the list has the focus again.
    d.Focus(kProblems).Keys("Esc");
    EXPECT_FALSE(d.Visible(kProblems));
    EXPECT_EQ(d.FocusId(), CListWindowDlg::IDC_LIST);
    EXPECT_EQ(d.Status(CListWindowDlg::kStatusCheck), "");
    d.Close();
  });
  host.PickFile(weapons_);
  window.DoModal();
  EXPECT_TRUE(host.Finished());
}

// What the read dropped (a section after a gap, a key written twice) stays
// listed while the document is changed, marked as the file's as opened, and
// leads to the record it is in; a problem of no record selects nothing and
// Enter does nothing on it. The save drops them: the panel then lists none.
TEST_F(CheckStory, TheFilesOwnProblemsStayUntilTheSave) {
  std::string text = ReadBytes(weapons_);
  const size_t third = text.find("[WeaponData003]");
  ASSERT_NE(third, std::string::npos);
  text.insert(third, "TypeName=Twice\r\n");  // Kestrel AM-3's name written again, at the end of its section
  text += "[WeaponData009]\r\nTypeName=Stray\r\n";                    // after a gap
  WriteBytes(weapons_, text);
  CStowmasterDlg window;
  host.OnDialog("Stowmaster", [&](DialogDriver& d) {
    d.Click(CListWindowDlg::IDC_FILE_OPEN);
    d.ClickRow(CListWindowDlg::IDC_LIST, 0).Click(CListWindowDlg::IDC_DELETE_RECORD);  // Hammer B-1: Kestrel AM-3 is first now
    d.Keys("F7");
    const int twice = ProblemRow(d, "TypeName"), gap = ProblemRow(d, "");
    ASSERT_GE(twice, 0);
    ASSERT_GE(gap, 0);
    const dlg::ListCtrl& problems = d.List(kProblems);
    EXPECT_NE(problems.GetItemText(problems.ModelRow(twice), 3).find("in the file as opened"), std::string::npos);
    EXPECT_NE(problems.GetItemText(problems.ModelRow(gap), 3).find("in the file as opened"), std::string::npos);
    EXPECT_EQ(problems.GetItemText(problems.ModelRow(twice), 1), "Kestrel AM-3");
    d.ClickRow(kProblems, twice);
    EXPECT_EQ(SelectedName(d), "Kestrel AM-3");
    d.ClickRow(kProblems, gap).Keys("Enter");  // no record: nothing opens
    EXPECT_EQ(SelectedName(d), "Kestrel AM-3");
    // Another change: checked again, the file's problems still there.
    d.Focus(CListWindowDlg::IDC_LIST).Keys("Ctrl+D");
    EXPECT_GE(ProblemRow(d, "TypeName"), 0);
    EXPECT_GE(ProblemRow(d, ""), 0);
    d.Keys("Ctrl+S");
    EXPECT_EQ(ProblemRow(d, "TypeName"), -1);
    EXPECT_EQ(ProblemRow(d, ""), -1);
    d.Close();
  });
  host.PickFile(weapons_);
  host.OnMessageBox([](dlg::MessageBoxDriver& box) {  // the open names what a save will not keep
    EXPECT_EQ(box.caption, "Warning");
    box.Answer(dlg::IDOK);
  });
  window.DoModal();
  EXPECT_TRUE(host.Finished());
}

}  // namespace
