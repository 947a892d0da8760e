// File > Compare With... in the weapon list window, driven through the
// headless backend: the changes from another document listed in the problems
// panel (removed, added, changed, with lines while the document is its file),
// choosing one selects its record, a double-click selects it and puts the
// focus on the list, an edit compares again, Check and Esc end the
// comparison, and a file that cannot be read says so.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/weapon_editor/list_support.h"
#include "weapon_editor/stowmaster_editor.h"

namespace {

using namespace shelltest;
using namespace weaponlist;

class CompareStory : public ListWindowTest {
 protected:
  void SetUp() override {
    ListWindowTest::SetUp();
    old_ = Data("old.ini");
    WriteBytes(old_,
               "[WeaponData001]\nTypeName=Hammer B-1\nWeaponDataType=0\nMass=227\n"
               "[WeaponData002]\nTypeName=Hammer B-9\nWeaponDataType=0\nMass=100\n");
    current_ = Data("weapons.ini");
    WriteBytes(current_,
               "[WeaponData001]\nTypeName=Kestrel AM-3\nWeaponDataType=1\nMass=85\n"
               "[WeaponData002]\nTypeName=Hammer B-1\nWeaponDataType=0\nMass=250\n");
  }
  static std::string SelectedName(DialogDriver& d) {
    const int row = d.List(CListWindowDlg::IDC_LIST).GetSelected();
    return row >= 0 ? d.List(CListWindowDlg::IDC_LIST).GetItemText(row, 0) : "<none>";
  }
  static Names Column(DialogDriver& d, int column) {
    Names names;
    const dlg::ListCtrl& list = d.List(kProblems);
    for (int v = 0; v < list.ViewCount(); ++v) names.push_back(list.GetItemText(list.ModelRow(v), column));
    return names;
  }

  dlg::GTestHost host;
  std::string old_, current_;
};

TEST_F(CompareStory, ChangesFromAnotherDocumentLeadToTheirRecords) {
  CStowmasterDlg window;
  host.OnDialog("Stowmaster", [&](DialogDriver& d) {
    d.Click(CListWindowDlg::IDC_FILE_OPEN);
    d.ChooseMenu({"File", "Compare With..."});
    ASSERT_TRUE(d.Visible(kProblems));
    EXPECT_EQ(Column(d, 0), (Names{"removed", "added", "changed"}));
    EXPECT_EQ(Column(d, 1), (Names{"Hammer B-9", "Kestrel AM-3", "Hammer B-1"}));
    const dlg::ListCtrl& panel = d.List(kProblems);
    // The unchanged document is compared as its file, with lines.
    EXPECT_EQ(panel.GetRow(panel.ModelRow(2)),
              (Names{"changed", "Hammer B-1", "Mass", "227.000000 -> 250.000000 (old.ini:4, weapons.ini:8)"}));
    EXPECT_EQ(d.Status(CListWindowDlg::kStatusCheck), "3 changes from old.ini");
    ASSERT_EQ(window.Changes().size(), 3u);

    // The first change is chosen: a removed record selects none. A click on
    // another selects its record; a double-click puts the focus on the list.
    EXPECT_EQ(d.FocusId(), kProblems);
    d.ClickRow(kProblems, 1, 3);
    EXPECT_EQ(SelectedName(d), "Kestrel AM-3");
    d.DoubleClickRow(kProblems, 2);
    EXPECT_EQ(SelectedName(d), "Hammer B-1");
    EXPECT_EQ(d.FocusId(), CListWindowDlg::IDC_LIST);

    // An edit compares again: the added record deleted, its change goes.
    d.ClickRow(CListWindowDlg::IDC_LIST, 0).Click(CListWindowDlg::IDC_DELETE_RECORD);
    EXPECT_EQ(Column(d, 1), (Names{"Hammer B-9", "Hammer B-1"}));
    EXPECT_EQ(d.Status(CListWindowDlg::kStatusCheck), "2 changes from old.ini");
    // Check ends the comparison: the panel lists problems again.
    d.Keys("F7");
    EXPECT_TRUE(window.Changes().empty());
    EXPECT_EQ(d.Status(CListWindowDlg::kStatusCheck).find("changes"), std::string::npos);
    d.Close();
  });
  host.PickFile(current_);
  host.PickFile(old_);
  host.ExpectBox("Save changes to weapons.ini?", dlg::IDNO);
  window.DoModal();
  EXPECT_TRUE(host.Finished());
}

TEST_F(CompareStory, AnUnreadableFileIsNamedAndThePanelStaysHidden) {
  WriteBytes(Data("notes.ini"), "plain words, no sections\n");
  CStowmasterDlg window;
  host.OnDialog("Stowmaster", [&](DialogDriver& d) {
    d.ChooseMenu({"File", "Compare With..."});
    EXPECT_FALSE(d.Visible(kProblems));
    EXPECT_TRUE(window.Changes().empty());
    d.Close();
  });
  host.PickFile(Data("notes.ini"));
  host.OnMessageBox([](dlg::MessageBoxDriver& box) {
    EXPECT_EQ(box.text.rfind("Unable to compare with notes.ini: ", 0), 0u) << box.text;
    box.Answer(dlg::IDOK);
  });
  window.DoModal();
  EXPECT_TRUE(host.Finished());
}

}  // namespace
