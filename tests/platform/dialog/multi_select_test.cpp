// A list that selects several rows, as a person meets it: Shift with the
// arrows and clicks extends from the anchor, Ctrl+click toggles, Ctrl+A
// selects the shown rows only (in a text field it stays the field's), a
// filter drops hidden rows from the selection; and a list left in single
// selection keeps one row whatever the modifiers.
#include <gtest/gtest.h>

#include "editor_sample.h"
#include "platform/testing/dialog/test_host_gtest.h"

using namespace dlg;
using E = CEditorSampleDlg;
using Rows = std::vector<int>;

TEST(MultiSelect, ShiftArrowsCtrlClickAndShiftClickFromTheAnchor) {
  GTestHost host;
  E e;
  host.OnDialog("", [&e](DialogDriver& d) {
    ListCtrl& l = e.List(E::IDC_LIST);
    l.SetMultiSelect(true);
    EXPECT_EQ(l.SelectedRows(), Rows{0});  // the single selection carries over
    d.Focus(E::IDC_LIST).Keys("Shift+Down").Keys("Shift+Down");
    EXPECT_EQ(l.SelectedRows(), (Rows{0, 1, 2}));
    EXPECT_EQ(l.GetFocused(), 2);
    d.Keys("Shift+Up");  // back towards the anchor: the range shrinks
    EXPECT_EQ(l.SelectedRows(), (Rows{0, 1}));
    d.ClickRowWith("Ctrl", E::IDC_LIST, 3);  // toggles a row in
    EXPECT_EQ(l.SelectedRows(), (Rows{0, 1, 3}));
    d.ClickRowWith("Ctrl", E::IDC_LIST, 0);  // and out
    EXPECT_EQ(l.SelectedRows(), (Rows{1, 3}));
    EXPECT_EQ(l.GetSelectedCount(), 2);
    d.ClickRowWith("Shift", E::IDC_LIST, 1);  // from the anchor (row 0, the last Ctrl+click) to row 1
    EXPECT_EQ(l.SelectedRows(), (Rows{0, 1}));
    d.ClickRow(E::IDC_LIST, 4);  // a plain click: that row alone, and the new anchor
    EXPECT_EQ(l.SelectedRows(), Rows{4});
    d.Keys("Shift+Home");
    EXPECT_EQ(l.SelectedRows(), (Rows{0, 1, 2, 3, 4}));
    d.Press(Key::Down);  // a plain move: one row again
    EXPECT_EQ(l.SelectedRows(), Rows{1});
    d.Close();
  });
  e.DoModal();
}

TEST(MultiSelect, CtrlASelectsTheShownRowsAndAFilterDropsHiddenOnes) {
  GTestHost host;
  E e;
  host.OnDialog("", [&e](DialogDriver& d) {
    ListCtrl& l = e.List(E::IDC_LIST);
    l.SetMultiSelect(true);
    d.Type(E::IDC_FILTER, "hammer");  // "Hammer B-1" and "Hammer B-3": model rows 0 and 3
    d.Focus(E::IDC_LIST).Keys("Ctrl+A");
    EXPECT_EQ(l.SelectedRows(), (Rows{0, 3}));
    d.Type(E::IDC_FILTER, "hammer b-");  // both still shown
    EXPECT_EQ(l.SelectedRows(), (Rows{0, 3}));
    d.Type(E::IDC_FILTER, "hammer b-3");  // Hammer B-1 is hidden: it leaves the selection
    EXPECT_EQ(l.SelectedRows(), Rows{3});
    d.Focus(E::IDC_FILTER).Keys("Esc");
    EXPECT_EQ(l.SelectedRows(), Rows{3});  // shown again, but not selected again
    // Ctrl+A in the filter field is the field's own (select its text), not the list's.
    d.Type(E::IDC_FILTER, "kestrel").Keys("Ctrl+A");
    EXPECT_EQ(l.GetSelectedCount(), 0);
    // Rows inserted and deleted keep the marks on their rows.
    l.SetItemState(-1, 0, ListCtrl::kSelected);
    d.Focus(E::IDC_FILTER).Keys("Esc");
    l.SelectRows({1, 3}, 3);
    l.InsertItem(0, "Kestrel AM-3");
    EXPECT_EQ(l.SelectedRows(), (Rows{2, 4}));
    l.DeleteItem(2);
    EXPECT_EQ(l.SelectedRows(), Rows{3});
    d.Close();
  });
  e.DoModal();
}

TEST(MultiSelect, ASingleSelectionListKeepsOneRowWhateverTheModifiers) {
  GTestHost host;
  E e;
  host.OnDialog("", [&e](DialogDriver& d) {
    ListCtrl& l = e.List(E::IDC_LIST);
    d.Focus(E::IDC_LIST).Keys("Shift+Down");  // not a selection key here: nothing happens
    EXPECT_EQ(l.SelectedRows(), Rows{0});
    d.ClickRowWith("Ctrl", E::IDC_LIST, 2);
    EXPECT_EQ(l.SelectedRows(), Rows{2});
    d.ClickRowWith("Shift", E::IDC_LIST, 4);
    EXPECT_EQ(l.SelectedRows(), Rows{4});
    d.Keys("Ctrl+A");
    EXPECT_EQ(l.GetSelectedCount(), 1);
    l.SelectRows({1, 3}, 1);  // the first shown one
    EXPECT_EQ(l.SelectedRows(), Rows{1});
    d.Close();
  });
  e.DoModal();
}
