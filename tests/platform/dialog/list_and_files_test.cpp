/*
 * Tests the list control's row, selection and notification rules and the file dialog flow. Most
 * tests drive a CListSampleDlg through GTestHost. MirrorLogHost instead records what the list asks
 * its window peer to show, to check batching under SetRedraw. The file dialog tests create a real
 * temporary folder and pass a FileDialogRequest to RunFileDialog, answering with queued picks and
 * message boxes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <utility>
#include <vector>

#include "list_sample.h"
#include "platform/testing/dialog/test_host_gtest.h"
#include "test_support.h"
#include "tests/support/temp_dir.h"

using namespace dlg;
using L = CListSampleDlg;

TEST(ListView, RowsColumnsAndStateKeepTheirIndices) {
  GTestHost host;
  host.OnDialog("Sample List", [](DialogDriver& d) {
    ListCtrl& l = d.Get().List(L::IDC_LIST);
    EXPECT_EQ(l.ColumnCount(), 2);
    EXPECT_EQ(l.GetColumn(1).caption, "Weight (kg)");
    EXPECT_EQ(l.GetItemCount(), 5);
    EXPECT_EQ(l.GetRow(3), (std::vector<std::string>{"Row3", "300"}));
    l.SelectRow(3);
    // Selecting a row gives it both the selected and the focused state.
    EXPECT_EQ(l.GetItemState(3, ListCtrl::kSelected | ListCtrl::kFocused),
              ListCtrl::kSelected | ListCtrl::kFocused);
    l.InsertItem(1, "New");  // rows below move down, their state with them
    // Row 3 moves down to 4 after the insert at 1.
    EXPECT_EQ(l.GetSelected(), 4);
    EXPECT_EQ(l.GetNextSelected(-1), 4);
    EXPECT_EQ(l.GetNextSelected(4), -1);
    // After deleting row 0 the selected row is back at index 3.
    l.DeleteItem(0);
    EXPECT_EQ(l.GetSelected(), 3);
    // Deleting the selected row leaves nothing selected.
    l.DeleteItem(3);
    EXPECT_EQ(l.GetSelectedCount(), 0);
    EXPECT_EQ(l.InsertItem(99, "Last"), 4);  // past the end: appended
    // Rows are now New, Row1, Row2, Row4, so row2 matches index 2 when case is ignored.
    EXPECT_EQ(l.FindItem("row2"), 2);        // whole text, case ignored
    EXPECT_EQ(l.FindItem("Row"), -1);
    EXPECT_EQ(l.FindItem("LAST", 4), -1);    // the search starts after `start`
    l.SetItemState(2, ListCtrl::kSelected, ListCtrl::kSelected);
    l.SetItemState(4, ListCtrl::kSelected, ListCtrl::kSelected);  // one selected row at most
    EXPECT_EQ(l.GetSelected(), 4);
    // Row -1 applies the state to all rows; here the mask kSelected with state 0 clears it.
    l.SetItemState(-1, 0, ListCtrl::kSelected);
    EXPECT_EQ(l.GetSelectedCount(), 0);
    // A row past the end reads as empty text, and an unknown column cannot be set.
    EXPECT_EQ(l.GetItemText(9, 0), "");
    EXPECT_FALSE(l.SetItemText(0, 5, "x"));
    l.DeleteAllItems();
    EXPECT_EQ(l.GetItemCount(), 0);
    d.Close();
  });
  L w;
  w.DoModal();
  EXPECT_TRUE(host.Finished());
}

// A host whose window only notes what the framework tells it to show.
class MirrorLogHost : public Host {
 public:
  // The step runs only if HostBegin accepts the peer; HostEnd runs either way, and the result is
  // whatever the dialog ended with.
  int RunModal(Dialog& d) override {
    struct Peer : WindowPeer {
      std::vector<std::pair<Change, int>>* log = nullptr;
      // Each call records the kind of change and its row.
      void Mirror(int, Change what, int row) override { log->emplace_back(what, row); }
    } peer;
    peer.log = &shown;
    if (d.HostBegin(&peer) && step) step(d);
    d.HostEnd();
    return d.Result();
  }
  // Boxes are answered OK and file choices are cancelled, so no test using this host blocks.
  int ShowMessageBox(Dialog*, const std::string&, const std::string&, unsigned) override { return IDOK; }
  bool ChooseFile(const FileDialogRequest&, std::string&) override { return false; }
  std::function<void(Dialog&)> step;
  std::vector<std::pair<Change, int>> shown;
};

// With redraw off a list filled in bulk shows nothing row by row; turned on
// again, the whole list is shown once, with its selection.
TEST(ListView, RedrawOffShowsABulkFillOnce) {
  MirrorLogHost host;
  // This host is installed for all dialogs, so it is removed at the end, leaving later tests
  // unaffected.
  SetHost(&host);
  host.step = [&](Dialog& d) {
    ListCtrl& l = d.List(L::IDC_LIST);
    host.shown.clear();
    l.SetRedraw(false);
    EXPECT_FALSE(l.Redraw());
    for (int i = 0; i < 1000; ++i) {
      l.InsertItem(l.GetItemCount(), "Row");
      l.SetItemText(l.GetItemCount() - 1, 1, "1");
    }
    l.DeleteItem(0);
    l.SelectRow(7);
    EXPECT_TRUE(host.shown.empty());
    // 5 rows, plus 1000, minus 1, gives 1004.
    EXPECT_EQ(l.GetItemCount(), 1004);  // the rows are there all the same
    l.SetRedraw(true);
    // Turning redraw back on sends one reset for the list, then the selected row's state, then a
    // scroll to that row.
    ASSERT_EQ(host.shown.size(), 3u);
    EXPECT_EQ(host.shown[0].first, Change::ListReset);
    EXPECT_EQ(host.shown[1], std::make_pair(Change::ListState, 7));
    EXPECT_EQ(host.shown[2], std::make_pair(Change::ListScroll, 7));
    host.shown.clear();
    l.SetRedraw(false);
    l.SetRedraw(true);
    EXPECT_TRUE(host.shown.empty()) << "nothing changed, nothing to show";
    l.InsertItem(0, "Shown");
    ASSERT_EQ(host.shown.size(), 1u);
    // With redraw on, each change is shown as it happens.
    EXPECT_EQ(host.shown[0], std::make_pair(Change::ListInserted, 0));
    d.EndDialog(IDOK);
  };
  L w;
  w.DoModal();
  SetHost(nullptr);
}

TEST(ListView, ClicksSelectRowsAndNotify) {
  GTestHost host;
  host.OnDialog("", [](DialogDriver& d) {
    auto& w = static_cast<L&>(d.Get());
    d.ClickRow(L::IDC_LIST, 2, 1);  // whole-row hit on the second column
    EXPECT_EQ(d.List(L::IDC_LIST).GetSelected(), 2);
    EXPECT_EQ(d.FocusId(), L::IDC_LIST);
    // Focus first (the rule selects the last row), then the click's selection.
    EXPECT_EQ(w.events, (std::vector<std::string>{"focus", "sel", "click"}));
    w.events.clear();
    d.ClickRow(L::IDC_LIST, -1);  // empty space: the rule selects the last row again
    EXPECT_EQ(d.List(L::IDC_LIST).GetSelected(), 4);
    EXPECT_EQ(w.events, (std::vector<std::string>{"sel", "click"}));
    w.events.clear();
    d.DoubleClickRow(L::IDC_LIST, 1);
    EXPECT_EQ(w.events, (std::vector<std::string>{"sel", "click", "dblclick 1"}));
    d.Get().List(L::IDC_LIST).SetWholeRowHits(false);
    d.ClickRow(L::IDC_LIST, 3, 1);  // without whole-row hits a second-column click misses
    EXPECT_EQ(d.List(L::IDC_LIST).GetSelected(), 4);
    d.Close();
  });
  L w;
  w.DoModal();
}

TEST(ListView, KeyboardMovesSelectionAndFocus) {
  GTestHost host;
  host.OnDialog("", [](DialogDriver& d) {
    ListCtrl& l = d.Get().List(L::IDC_LIST);
    // Rows 5 to 39 are added, giving 40 rows with 10 per page.
    for (int i = 5; i < 40; ++i) l.InsertItem(i, "Row" + std::to_string(i));
    l.SetCountPerPage(10);
    d.ClickRow(L::IDC_LIST, 0);
    // End and Down at the end both give 39, and PageUp from 39 moves 9 rows to 30. Up at row 0
    // stays at 0, and PageDown from 0 goes to 9, the last row of that page.
    struct { Key key; int row; } steps[] = {
        {Key::Down, 1}, {Key::Down, 2}, {Key::Up, 1}, {Key::End, 39}, {Key::Down, 39},
        {Key::PageUp, 30}, {Key::Home, 0}, {Key::Up, 0}, {Key::PageDown, 9},
    };
    for (auto& s : steps) {
      d.Press(s.key);
      EXPECT_EQ(l.GetSelected(), s.row);
      EXPECT_EQ(l.GetFocused(), s.row);
      EXPECT_GE(s.row, l.TopIndex());  // scrolled into view
      EXPECT_LT(s.row, l.TopIndex() + l.CountPerPage());
    }
    d.Close();
  });
  L w;
  w.DoModal();
}

TEST(ListWindow, EnterSwallowedEscAsksOnlyWhenModified) {
  GTestHost host;
  host.OnDialog("", [](DialogDriver& d) {
    auto& w = static_cast<L&>(d.Get());
    // Enter leaves the list window open.
    d.Press(Key::Enter);
    EXPECT_TRUE(d.IsOpen());
    w.modified = true;
    d.Press(Key::Escape);  // answered Cancel: stays open
    EXPECT_TRUE(d.IsOpen());
    d.Close();             // answered No: closes
  });
  // The two boxes answer the Escape prompt and then the Close prompt, in order. Cancel keeps the
  // window open, and No closes it with IDCANCEL.
  host.ExpectBox("Save changes to Untitled?", IDCANCEL);
  host.ExpectBox("Save changes to Untitled?", IDNO);
  L w;
  EXPECT_EQ(w.DoModal(), IDCANCEL);
  EXPECT_EQ(w.prompts, 2);
  EXPECT_TRUE(host.Finished());
}

TEST(FileDialogs, FilterTextSplitsIntoPairs) {
  // Descriptions and patterns alternate between NUL separators, and an empty string, the double
  // NUL, ends the list.
  const char filter[] = "Weapon Data Files (*.ini)\0*.ini\0All Files (*.*)\0*.*\0\0";
  auto f = ParseFilterText(filter);
  ASSERT_EQ(f.size(), 2u);
  EXPECT_EQ(f[0].description, "Weapon Data Files (*.ini)");
  EXPECT_EQ(f[0].pattern, "*.ini");
  EXPECT_EQ(f[1].pattern, "*.*");
}

class FileDialogTest : public ::testing::Test {
 protected:
  // Creates guns.ini so the open and replace checks have an existing file to find.
  void SetUp() override {
    dir = temp_.path();
    ASSERT_FALSE(dir.empty());
    std::ofstream(dir + "/guns.ini") << "x";
    req.filters = ParseFilterText("Gun Data Files (*.ini)\0*.ini\0All Files (*.*)\0*.*\0\0");
    req.initialDir = dir;
  }
  TempDir temp_{"dialog_test"};
  std::string dir;
  FileDialogRequest req;
};

TEST_F(FileDialogTest, OpenInsistsOnAnExistingFile) {
  GTestHost host;
  host.OnFileDialog([&](FileDialogDriver& f) {
    EXPECT_FALSE(f.request.save);
    EXPECT_EQ(f.request.initialDir, dir);
    EXPECT_EQ(f.request.filters.size(), 2u);
    // A missing file brings up a not-found box naming the full path, then the dialog again with
    // the name filled in.
    f.Pick("missing.ini");
  });
  host.ExpectBox(dir + "/missing.ini\nFile not found.\nCheck the file name and try again.", IDOK);
  host.OnFileDialog([&](FileDialogDriver& f) {
    EXPECT_EQ(f.request.initialName, "missing.ini");  // asks again where it was
    f.Pick("guns.ini");  // relative to the dialog's folder
  });
  std::string path;
  ASSERT_TRUE(RunFileDialog(req, path));
  EXPECT_EQ(path, dir + "/guns.ini");
  EXPECT_TRUE(host.Finished());
}

TEST_F(FileDialogTest, SaveAsAddsDefaultExtensionAndAsksBeforeReplacing) {
  req.save = true;
  req.defaultExt = "ini";
  GTestHost host;
  // "guns" has no extension, so "ini" is added, and since guns.ini exists the person is asked. No
  // shows the dialog again, and the next pick "new" becomes new.ini.
  host.PickFile(dir + "/guns");
  host.ExpectBox("guns.ini already exists.\nDo you want to replace it?", IDNO);
  host.PickFile(dir + "/new");
  std::string path;
  ASSERT_TRUE(RunFileDialog(req, path));
  EXPECT_EQ(path, dir + "/new.ini");
  host.PickFile(dir + "/guns.ini");
  // Yes accepts the existing file as the result.
  host.ExpectBox("guns.ini already exists.\nDo you want to replace it?", IDYES);
  ASSERT_TRUE(RunFileDialog(req, path));
  EXPECT_EQ(path, dir + "/guns.ini");
  host.PickFile(dir + "/notes.txt");  // an extension of its own is kept
  ASSERT_TRUE(RunFileDialog(req, path));
  EXPECT_EQ(path, dir + "/notes.txt");
  EXPECT_TRUE(host.Finished());
}

TEST_F(FileDialogTest, CancelLeavesThePathAlone) {
  GTestHost host;
  host.CancelFile();
  std::string path = "unchanged";
  EXPECT_FALSE(RunFileDialog(req, path));
  EXPECT_EQ(path, "unchanged");
  // The transcript shows the one open dialog that was offered, with its folder.
  EXPECT_EQ(host.Transcript(), (std::vector<std::string>{"open: " + dir}));
}

TEST_F(FileDialogTest, RelativeInitialFolderIsTheCurrentDirectory) {
  std::string cwd = std::filesystem::current_path().string();
  std::filesystem::current_path(dir);
  // "." is turned into the absolute current folder before the host sees the request.
  req.initialDir = ".";
  GTestHost host;
  host.OnFileDialog([&](FileDialogDriver& f) {
    EXPECT_EQ(f.request.initialDir, dir);
    f.Cancel();
  });
  std::string path;
  EXPECT_FALSE(RunFileDialog(req, path));
  // The earlier working directory is restored so that later tests run where they started.
  std::filesystem::current_path(cwd);
}
