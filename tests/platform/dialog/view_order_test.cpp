// A list's view order (filter and sort by the program), header clicks, a
// field's completions, and controls shown and hidden, as a person meets them.
#include <gtest/gtest.h>

#include "editor_sample.h"
#include "platform/testing/dialog/test_host_gtest.h"
#include "test_support.h"

using namespace dlg;
using E = CEditorSampleDlg;
using Names = std::vector<std::string>;

TEST(ViewOrder, ClicksKeysAndSelectionAreInViewOrderAndReportModelRows) {
  GTestHost host;
  E e;
  host.OnDialog("", [&e](DialogDriver& d) {
    d.Type(E::IDC_FILTER, "hammer");
    EXPECT_EQ(d.ShownColumn(E::IDC_LIST), (Names{"Hammer B-1", "Hammer B-3"}));
    const ListCtrl& l = d.List(E::IDC_LIST);
    EXPECT_EQ(l.GetSelected(), 0);  // "Hammer B-1" (model row 0) is shown: it stays selected
    d.ClickRow(E::IDC_LIST, 1);     // the second row shown is model row 3
    EXPECT_EQ(l.GetSelected(), 3);
    d.Press(Key::Up);
    EXPECT_EQ(l.GetSelected(), 0);
    d.Press(Key::End);
    EXPECT_EQ(l.GetSelected(), 3);
    d.ClickRow(E::IDC_LIST, 2);     // below the rows shown: nothing selected
    EXPECT_EQ(l.GetSelected(), -1);
    d.DoubleClickRow(E::IDC_LIST, 0);
    EXPECT_EQ(e.log.back(), "open Hammer B-1");
    d.Type(E::IDC_FILTER, "falcon");   // the selected row is hidden: no selection
    EXPECT_EQ(l.GetSelected(), -1);
    EXPECT_EQ(l.ViewRow(0), -1);
    EXPECT_EQ(l.ModelRow(0), 4);
    d.Focus(E::IDC_FILTER).Keys("Esc");  // clears the filter: every row again
    EXPECT_FALSE(l.HasViewOrder());
    EXPECT_EQ(l.ViewCount(), 5);
    d.Close();
  });
  e.DoModal();
}

TEST(ViewOrder, RowsInsertedAndDeletedUnderAViewOrder) {
  GTestHost host;
  E e;
  host.OnDialog("", [&e](DialogDriver& d) {
    ListCtrl& l = e.List(E::IDC_LIST);
    l.SetViewOrder({4, 2, 2, 9, 0});  // repeats and rows out of range are left out
    EXPECT_EQ(d.ShownColumn(E::IDC_LIST), (Names{"Falcon AG-6", "Lance GB-2", "Hammer B-1"}));
    l.SelectRow(3);                   // not shown: cannot be selected
    EXPECT_NE(l.GetSelected(), 3);
    l.SelectRow(2);
    l.InsertItem(1, "Hammer B-2");         // shows at the end; rows after it move down
    EXPECT_EQ(d.ShownColumn(E::IDC_LIST), (Names{"Falcon AG-6", "Lance GB-2", "Hammer B-1", "Hammer B-2"}));
    EXPECT_EQ(l.GetSelected(), 3);    // Lance GB-2 still
    l.DeleteItem(0);                  // Hammer B-1 leaves the view
    EXPECT_EQ(d.ShownColumn(E::IDC_LIST), (Names{"Falcon AG-6", "Lance GB-2", "Hammer B-2"}));
    EXPECT_EQ(l.ViewRow(0), 2);       // Hammer B-2 is model row 0 now
    d.ClickRow(E::IDC_LIST, 1);
    EXPECT_EQ(l.GetItemText(l.GetSelected(), 0), "Lance GB-2");
    d.Close();
  });
  e.DoModal();
}

TEST(ViewOrder, HeaderClicksSortAscendingDescendingAndBackToFileOrder) {
  GTestHost host;
  E e;
  host.OnDialog("", [](DialogDriver& d) {
    const ListCtrl& l = d.List(E::IDC_LIST);
    d.ClickHeader(E::IDC_LIST, 1);
    EXPECT_EQ(l.SortColumn(), 1);
    EXPECT_EQ(l.GetSortOrder(), SortOrder::Ascending);
    EXPECT_EQ(d.ShownColumn(E::IDC_LIST, 1), (Names{"86", "210", "230", "241", "894"}));
    d.ClickHeader(E::IDC_LIST, 1);
    EXPECT_EQ(d.ShownColumn(E::IDC_LIST, 1), (Names{"894", "241", "230", "210", "86"}));
    d.Press(Key::Home);  // the first row shown
    EXPECT_EQ(l.GetItemText(l.GetSelected(), 0), "Hammer B-3");
    d.ClickHeader(E::IDC_LIST, 1);
    EXPECT_EQ(l.SortColumn(), -1);
    EXPECT_EQ(d.ShownColumn(E::IDC_LIST), (Names{"Hammer B-1", "Kestrel AM-3M", "Lance GB-2", "Hammer B-3", "Falcon AG-6"}));
    d.Close();
  });
  e.DoModal();
  RecordingHost refuse;  // a list that takes no header clicks, or a column it has not
  refuse.OnDialog("", [](DialogDriver& d) {
    d.ClickHeader(E::IDC_LIST, 5);
    d.Get().List(E::IDC_LIST).SetHeaderClicks(false);
    d.ClickHeader(E::IDC_LIST, 0).Close();
  });
  E other;
  other.DoModal();
  EXPECT_EQ(refuse.Failures().size(), 2u);
}

TEST(Controls, CompletionsAndAPanelShownAndHidden) {
  GTestHost host;
  E e;
  host.OnDialog("", [&e](DialogDriver& d) {
    EXPECT_EQ(d.Completions(E::IDC_FILTER), (Names{"Hammer B-1", "Hammer B-3", "Kestrel AM-3M"}));
    d.PickCompletion(E::IDC_FILTER, "Hammer B-3");
    EXPECT_EQ(d.Text(E::IDC_FILTER), "Hammer B-3");
    EXPECT_TRUE(e.IsUserChanged(E::IDC_FILTER));
    d.Type(E::IDC_FILTER, "Hammer B-9");  // free text all the same
    EXPECT_FALSE(d.Visible(E::IDC_PROBLEMS));  // in the hidden panel
    EXPECT_FALSE(e.UserFocus(E::IDC_PROBLEMS));
    d.Keys("F7");
    EXPECT_TRUE(d.Visible(E::IDC_PROBLEMS));
    d.ClickRow(E::IDC_PROBLEMS, -1);
    EXPECT_EQ(d.FocusId(), E::IDC_PROBLEMS);
    e.ShowItem(E::kProblems, false);  // hidden with the focus in it: the focus moves on
    EXPECT_NE(d.FocusId(), E::IDC_PROBLEMS);
    EXPECT_TRUE(d.Visible(d.FocusId()));
    d.Close();
  });
  e.DoModal();
}
