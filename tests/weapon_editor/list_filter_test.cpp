// Find, filter and sort in the weapon list window, driven through the
// headless backend as a person would: commands on a shown row act on that
// record, Move is off while the view is filtered or sorted, a sorted view
// saves the file in file order, and the duplicate-name check sees hidden rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/weapon_editor/list_support.h"
#include "weapon_editor/dialogs/weapon_edit_dlg.h"
#include "weapon_editor/stowmaster_editor.h"

namespace {

using namespace shelltest;
using namespace weaponlist;

// Column 0 of the rows shown, in the order shown.
Names ShownNames(const dlg::ListCtrl& list) {
  Names names;
  for (int v = 0; v < list.ViewCount(); ++v) names.push_back(list.GetItemText(list.ModelRow(v), 0));
  return names;
}

class FilterStory : public ListWindowTest {
 protected:
  void SetUp() override {
    ListWindowTest::SetUp();
    path_ = Data("weapons.ini");
    WriteWeapons(path_, {{"Hammer B-1", WDT_BOMB, 227.0f},
                         {"Kestrel AM-3", WDT_MISSILE, 85.4f},
                         {"Tank 370", WDT_FUEL_TANK, 1000.0f},
                         {"heron am-7", WDT_MISSILE, 152.0f},
                         {"Hammer B-3", WDT_BOMB, 907.0f}});
    original_ = ReadBytes(path_);
  }
  void Run(const std::function<void(DialogDriver&)>& story) {
    host.OnDialog("Stowmaster", [&](DialogDriver& d) {
      d.Click(CListWindowDlg::IDC_FILE_OPEN);
      story(d);
      if (d.IsOpen()) d.Focus(kList).Press(Key::Escape);
    });
    host.PickFile(path_);
    window.DoModal();
    EXPECT_TRUE(host.Finished());
  }
  Names Shown(DialogDriver& d) { return ShownNames(d.List(kList)); }
  std::string SelectedName(DialogDriver& d) {
    const int row = d.List(kList).GetSelected();
    return row >= 0 ? d.List(kList).GetItemText(row, 0) : "<none>";
  }

  dlg::GTestHost host;
  CStowmasterDlg window;
  std::string path_, original_;
};

TEST_F(FilterStory, TypingFiltersByNameIgnoringCaseAndTheTypeDropDownNarrowsIt) {
  Run([&](DialogDriver& d) {
    EXPECT_EQ(d.Get().StatusText(CListWindowDlg::kStatusCount), "5 weapons");
    d.Type(kFilter, "AM-");
    EXPECT_EQ(Shown(d), (Names{"Kestrel AM-3", "heron am-7"}));
    EXPECT_EQ(d.Get().StatusText(CListWindowDlg::kStatusCount), "2 of 5 weapons shown");
    EXPECT_EQ(SelectedName(d), "Kestrel AM-3");  // a shown row is selected for the commands
    d.Type(kFilter, "hammer");
    EXPECT_EQ(Shown(d), (Names{"Hammer B-1", "Hammer B-3"}));
    d.Type(kFilter, "fuel");  // the type label
    EXPECT_EQ(Shown(d), (Names{"Tank 370"}));
    d.Type(kFilter, "");
    d.Choose(kType, "Missile");
    EXPECT_EQ(Shown(d), (Names{"Kestrel AM-3", "heron am-7"}));
    d.Type(kFilter, "am-7");
    EXPECT_EQ(Shown(d), (Names{"heron am-7"}));
    d.Choose(kType, "All");
    d.Type(kFilter, "");
    EXPECT_FALSE(d.List(kList).HasViewOrder());
    EXPECT_EQ(d.List(kList).ViewCount(), 5);
    EXPECT_EQ(d.Get().StatusText(CListWindowDlg::kStatusCount), "5 weapons");
  });
}

TEST_F(FilterStory, CtrlFFocusesTheFilterBoxAndEscClearsIt) {
  Run([&](DialogDriver& d) {
    EXPECT_EQ(d.FocusId(), kList);
    d.Keys("Ctrl+F");
    EXPECT_EQ(d.FocusId(), kFilter);
    d.TypeMore(kFilter, "tank");
    EXPECT_EQ(Shown(d), (Names{"Tank 370"}));
    d.Press(Key::Escape);  // clears the filter; the window stays
    EXPECT_TRUE(d.IsOpen());
    EXPECT_EQ(d.Text(kFilter), "");
    EXPECT_EQ(Shown(d).size(), 5u);
    d.Press(Key::Escape);  // an empty filter box: back to the list
    EXPECT_TRUE(d.IsOpen());
    EXPECT_EQ(d.FocusId(), kList);
    d.ChooseMenu({"Edit", "Find"});  // the menu item does what Ctrl+F does
    EXPECT_EQ(d.FocusId(), kFilter);
  });
}

TEST_F(FilterStory, EditCopyAndDeleteOnAShownRowActOnThatRecord) {
  Run([&](DialogDriver& d) {
    d.Type(kFilter, "am-");
    host.OnDialog("Edit Missile Data", [](DialogDriver& e) {
      EXPECT_EQ(e.Text(CWeaponEditDlg::IDC_TYPE_NAME), "heron am-7");
      e.Type(CWeaponEditDlg::IDC_MASS, "160").Click(CWeaponEditDlg::IDC_OK_BUTTON);
    });
    d.DoubleClickRow(kList, 1);  // the second shown row: heron am-7, row 3 of the file
    EXPECT_EQ(d.Row(kList, 3), (std::vector<std::string>{"heron am-7", "Missile", "", "160"}));
    EXPECT_EQ(SelectedName(d), "heron am-7");

    d.ClickRow(kList, 0).Click(kCopy);  // Kestrel AM-3
    EXPECT_EQ(RowNames(d.List(kList)), (Names{"Hammer B-1", "Kestrel AM-3", "Tank 370", "heron am-7", "Hammer B-3", "Copy of Kestrel AM-3"}));
    EXPECT_EQ(SelectedName(d), "Copy of Kestrel AM-3");

    d.ClickRow(kList, 1).Click(kDelete);  // heron am-7
    EXPECT_EQ(RowNames(d.List(kList)), (Names{"Hammer B-1", "Kestrel AM-3", "Tank 370", "Hammer B-3", "Copy of Kestrel AM-3"}));
    EXPECT_EQ(Shown(d), (Names{"Kestrel AM-3", "Copy of Kestrel AM-3"}));
    EXPECT_EQ(SelectedName(d), "Copy of Kestrel AM-3");  // the row now where it stood

    d.Keys("Ctrl+Z");  // undo works as without a filter
    EXPECT_EQ(Shown(d), (Names{"Kestrel AM-3", "heron am-7", "Copy of Kestrel AM-3"}));
    EXPECT_EQ(SelectedName(d), "heron am-7");
    host.ExpectBox("Save changes to weapons.ini?", dlg::IDNO);
  });
}

TEST_F(FilterStory, ARecordMadeByNewOrCopyStaysShownUntilTheFilterChanges) {
  Run([&](DialogDriver& d) {
    d.Type(kFilter, "hammer");
    host.OnDialog("New Weapon Dialog", [](DialogDriver& n) { n.Press(Key::Enter); });  // Bomb
    host.OnDialog("Edit Bomb Data", [](DialogDriver& e) {
      e.Type(CWeaponEditDlg::IDC_TYPE_NAME, "Lance GB-2").Click(CWeaponEditDlg::IDC_OK_BUTTON);
    });
    d.Click(kNewRecord);
    EXPECT_EQ(Shown(d), (Names{"Hammer B-1", "Hammer B-3", "Lance GB-2"}));
    EXPECT_EQ(SelectedName(d), "Lance GB-2");
    d.Type(kFilter, "hammer ");
    EXPECT_EQ(Shown(d), (Names{"Hammer B-1", "Hammer B-3"}));
    host.ExpectBox("Save changes to weapons.ini?", dlg::IDNO);
  });
}

TEST_F(FilterStory, MoveIsOffWhileTheViewIsFilteredOrSorted) {
  Run([&](DialogDriver& d) {
    const dlg::Dialog& w = d.Get();
    EXPECT_TRUE(d.Enabled(kUp));
    EXPECT_EQ(w.StatusText(CListWindowDlg::kStatusView), "");
    d.Type(kFilter, "hammer");
    EXPECT_FALSE(d.Enabled(kUp));
    EXPECT_FALSE(d.Enabled(kDown));
    EXPECT_EQ(w.StatusText(CListWindowDlg::kStatusView), "Move Up/Down off while filtered");
    d.ClickRow(kList, 1);  // Hammer B-3: the menu's moves and their keys are off too
    EXPECT_FALSE(w.MenuCanSend(CListWindowDlg::IDC_MENU_MOVE_UP));
    d.Focus(kList).Keys("Ctrl+Up");
    EXPECT_FALSE(window.Document().CanUndo());
    EXPECT_FALSE(d.CommandEnabled(kUp));
    d.Type(kFilter, "");
    EXPECT_TRUE(d.Enabled(kUp) && d.Enabled(kDown));
    d.ClickHeader(kList, 3);
    EXPECT_FALSE(d.Enabled(kUp) || d.Enabled(kDown));
    EXPECT_EQ(w.StatusText(CListWindowDlg::kStatusView), "Move Up/Down off while sorted");
    d.ClickHeader(kList, 3).ClickHeader(kList, 3);  // back to file order
    EXPECT_TRUE(d.Enabled(kUp) && d.Enabled(kDown));
    EXPECT_FALSE(window.Document().CanUndo());  // nothing moved
  });
}

TEST_F(FilterStory, HeaderClicksSortAndSavingKeepsFileOrderByteForByte) {
  Run([&](DialogDriver& d) {
    d.ClickHeader(kList, 3);
    EXPECT_EQ(Shown(d), (Names{"Kestrel AM-3", "heron am-7", "Hammer B-1", "Hammer B-3", "Tank 370"}));
    EXPECT_EQ(d.List(kList).SortColumn(), 3);
    EXPECT_EQ(d.List(kList).GetSortOrder(), dlg::SortOrder::Ascending);
    d.ClickHeader(kList, 0).ClickHeader(kList, 0);  // names descending, case ignored
    EXPECT_EQ(Shown(d), (Names{"Tank 370", "Kestrel AM-3", "heron am-7", "Hammer B-3", "Hammer B-1"}));
    EXPECT_EQ(d.List(kList).GetSortOrder(), dlg::SortOrder::Descending);
    // An edit and its undo under the sort, then Save.
    d.ClickRow(kList, 0).Click(kCopy).Keys("Ctrl+Z");
    d.Click(kSave);
    EXPECT_EQ(d.List(kList).SortColumn(), 0);
  });
  EXPECT_EQ(ReadBytes(path_), original_);
}

TEST_F(FilterStory, ADuplicateNameHiddenByTheFilterIsRefused) {
  Run([&](DialogDriver& d) {
    d.Type(kFilter, "am-");
    host.OnDialog("New Weapon Dialog", [](DialogDriver& n) { n.Press(Key::Enter); });
    host.OnDialog("Edit Bomb Data", [](DialogDriver& e) {
      e.Type(CWeaponEditDlg::IDC_TYPE_NAME, "hammer b-3").Click(CWeaponEditDlg::IDC_OK_BUTTON);
    });
    host.ExpectBox("Weapon Name hammer b-3 already exists!", dlg::IDOK);
    d.Click(kNewRecord);
    EXPECT_EQ(window.Records().Count(), 5);
    EXPECT_FALSE(window.Document().CanUndo());
  });
}

}  // namespace
