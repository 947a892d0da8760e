// The gun list window: what differs from the weapon list window (labels,
// columns, filter, the gun reader and writer), Copy Gun and Delete Gun, the
// gun dialog reached by New Gun, Edit Gun and a double-click, and the
// save-changes question on an untitled document.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "gun_editor/bolttrace_editor.h"
#include "gun_editor/data/gun_data.h"
#include "gun_editor/data/gun_kind.h"
#include "gun_editor/gun_dlg.h"
#include "tests/editor_shell/list_window_support.h"

namespace {

using namespace shelltest;
using Row = std::vector<std::string>;

// The list window's shared New Record and Edit Record ids; the first test checks that the gun
// window labels them New Gun and Edit Gun.
constexpr int kNewGun = CListWindowDlg::IDC_NEW_RECORD;
constexpr int kEditGun = CListWindowDlg::IDC_EDIT_RECORD;

// Only these four values are set on a gun; every other field stays as CreateGunData gives it until
// FinishGunData completes the record.
struct Gun {
  std::string name;
  float caliber, rof, muzzleVel;
};

// Builds the file through the real writer, so a test reads back exactly what the program itself
// would save. The name is copied with at most one byte less than TypeName holds.
void WriteGuns(const std::string& path, std::initializer_list<Gun> guns) {
  GunList list;
  for (const Gun& g : guns) {
    GunData* r = CreateGunData();
    std::strncpy(r->TypeName, g.name.c_str(), sizeof r->TypeName - 1);
    r->Caliber = g.caliber;
    r->ROF = g.rof;
    r->MuzzleVel = g.muzzleVel;
    // Finished after the four values are set, so anything the finishing rule derives is derived
    // from them.
    FinishGunData(r);
    list.Append(r);
  }
  // Being a void helper, a failed ASSERT here leaves only this function; the calling test goes on
  // and fails later on its own checks.
  ASSERT_EQ(WriteRecordFile(list, path.c_str(), nullptr), 1);
}

// Reads the file back with the real reader into a fresh owner, apart from the window's records. An
// unreadable file gives the single name "<unreadable>", so a comparison shows that marker instead
// of an empty list.
Names NamesIn(const std::string& path) {
  GunListOwner owner;
  if (!ReadRecordFile(owner, path.c_str())) return {"<unreadable>"};
  Names names;
  for (GunData* r = owner.list.First(); r != nullptr; r = owner.list.Next()) names.emplace_back(r->TypeName);
  return names;
}

// GetItemText takes a model row, as the Find test's lambda shows, so names come in record order
// whatever the sort or filter.
Names RowNames(const dlg::ListCtrl& list) {
  Names names;
  for (int r = 0; r < list.GetItemCount(); ++r) names.push_back(list.GetItemText(r, 0));
  return names;
}

class BolttraceStory : public ListWindowTest {
 protected:
  void SetUp() override {
    ListWindowTest::SetUp();
    path_ = Data("guns.ini");
    WriteGuns(path_, {{"Cannon C-20", 20.0f, 6000.0f, 1050.0f}, {"M2", 12.7f, 1200.4f, 890.0f}});
  }
  std::string path_;
};

TEST_F(BolttraceStory, OpenShowsGunColumnsAndCopyDeleteSave) {
  dlg::GTestHost host;
  CBolttraceDlg window;
  // The main window's step; the Open below is answered by the OnFileDialog step, which checks the
  // filter text before picking.
  host.OnDialog("Bolttrace", [&](DialogDriver& d) {
    EXPECT_EQ(d.Title(), "Untitled - Bolttrace");
    EXPECT_EQ(d.Text(CListWindowDlg::IDC_PROGRAM_LABEL), "Bolttrace");
    EXPECT_EQ(d.Text(CListWindowDlg::IDC_MAKER_LABEL), "Quorvant Productions, Inc.");
    const Row labels{"New Gun", "Edit Gun", "Copy Gun", "Delete Gun"};
    const int ids[] = {kNewGun, kEditGun, kCopy, kDelete};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(d.Text(ids[i]), labels[i]);
    const dlg::ListCtrl& list = d.List(kList);
    ASSERT_EQ(list.ColumnCount(), 4);
    const Row headings{"Type", "size (mm)", "ROF (rpm)", "muzzle vel (m/s)"};
    for (int c = 0; c < 4; ++c) {
      EXPECT_EQ(list.GetColumn(c).caption, headings[c]);
      // Column 0 is 125 wide and the three number columns 90 each.
      EXPECT_EQ(list.GetColumn(c).width, c == 0 ? 125 : 90);
    }
    EXPECT_TRUE(list.WholeRowHits());

    d.Click(kOpen);
    EXPECT_EQ(d.Title(), "guns.ini - Bolttrace");
    EXPECT_EQ(d.Row(kList, 0), (Row{"Cannon C-20", "20.0", "6000", "1050"}));
    EXPECT_EQ(d.Row(kList, 1), (Row{"M2", "12.7", "1200", "890"}));
    // Opening a file selects its first row.
    EXPECT_EQ(list.GetSelected(), 0);
    // Clicking at column 2 selects the row because whole-row hits are on. Copy appends "Copy of
    // M2" at the end and selects it as row 2.
    d.ClickRow(kList, 1, 2).Click(kCopy);
    EXPECT_EQ(d.Row(kList, 2), (Row{"Copy of M2", "12.7", "1200", "890"}));
    EXPECT_EQ(list.GetSelected(), 2);
    // Deleting row 0 leaves the selection on row 0, which now holds M2.
    d.ClickRow(kList, 0).Click(kDelete);
    EXPECT_EQ(RowNames(list), (Names{"M2", "Copy of M2"}));
    EXPECT_EQ(list.GetSelected(), 0);
    EXPECT_EQ(window.Records().Count(), 2);
    // Save asks nothing because the document has a name; Escape then closes without a question
    // because nothing is unsaved.
    d.Click(kSave);
    d.Press(Key::Escape);
  });
  host.OnFileDialog([&](dlg::FileDialogDriver& f) {
    ASSERT_FALSE(f.request.filters.empty());
    EXPECT_EQ(f.request.filters[0].description, "Gun Data Files (*.ini)");
    f.Pick(path_);
  });
  window.DoModal();
  EXPECT_TRUE(host.Finished());
  EXPECT_EQ(NamesIn(path_), (Names{"M2", "Copy of M2"}));
  // The start directory's Bolttrace.ini records, with CRLF line ends, the folder the file was
  // opened from.
  EXPECT_NE(ReadBytes(Start("Bolttrace.ini")).find("[Bolttrace]\r\nTargetDirectory=" + data_),
            std::string::npos);
  ASSERT_FALSE(window.GetIcon().Empty());
  // Bytes 1 to 3 of the PNG signature spell "PNG" (byte 0 is not a letter), so this checks that
  // the icon holds PNG data.
  EXPECT_EQ(window.GetIcon().pngData.front().substr(1, 3), "PNG");
}

// Four Edit Gun Data steps are queued, and the window opens them in this order: New Gun, Edit Gun
// on row 1, the double-click on row 0, then the double-click below the rows.
TEST_F(BolttraceStory, NewGunEditGunAndDoubleClickReachTheGunDialog) {
  dlg::GTestHost host;
  CBolttraceDlg window;
  host.OnDialog("Bolttrace", [&](DialogDriver& d) {
    d.Click(kOpen);
    // The first queued dialog fills in Cannon C-30 and presses OK.
    d.Click(kNewGun);  // the gun dialog: a new gun, appended and selected
    EXPECT_EQ(RowNames(d.List(kList)), (Names{"Cannon C-20", "M2", "Cannon C-30"}));
    EXPECT_EQ(d.List(kList).GetSelected(), 2);
    EXPECT_TRUE(window.IsModified());
    // The second queued dialog shows M2 and is escaped, so row 1 keeps its values.
    d.ClickRow(kList, 1).Click(kEditGun);  // cancelled: nothing changes
    EXPECT_EQ(d.Row(kList, 1), (Row{"M2", "12.7", "1200", "890"}));
    // Column 3 is clicked to show that any column opens the row. The third queued dialog renames
    // it with Enter.
    d.DoubleClickRow(kList, 0, 3);  // the whole row; renamed in place
    EXPECT_EQ(d.Row(kList, 0), (Row{"Cannon C-20A", "20.0", "6000", "1050"}));
    EXPECT_EQ(d.List(kList).GetSelected(), 0);
    // The fourth queued dialog sees Cannon C-30, so the row edited is the last one.
    d.DoubleClickRow(kList, -1);  // below the rows: the last row is edited, then stays selected
    EXPECT_EQ(d.List(kList).GetSelected(), 2);
    d.Click(kSave).Press(Key::Escape);
  });
  host.PickFile(path_);
  host.OnDialog("Edit Gun Data", [](DialogDriver& g) {
    g.Type(CGunDlg::IDC_TYPENAME, "Cannon C-30").Type(CGunDlg::IDC_CALIBER, "30");
    g.Type(CGunDlg::IDC_ROF, "3900").Type(CGunDlg::IDC_MUZZLEVEL, "1070");
    g.Click(CGunDlg::IDC_OKBTN);
  });
  host.OnDialog("Edit Gun Data", [](DialogDriver& g) {
    EXPECT_EQ(g.Text(CGunDlg::IDC_TYPENAME), "M2");
    g.Press(Key::Escape);
  });
  host.OnDialog("Edit Gun Data", [](DialogDriver& g) {
    g.Type(CGunDlg::IDC_TYPENAME, "Cannon C-20A").Press(Key::Enter);
  });
  host.OnDialog("Edit Gun Data", [](DialogDriver& g) {
    EXPECT_EQ(g.Text(CGunDlg::IDC_TYPENAME), "Cannon C-30");
    g.Press(Key::Escape);
  });
  window.DoModal();
  EXPECT_TRUE(host.Finished());
  // File order: the new gun was appended after the two it was opened with.
  EXPECT_EQ(NamesIn(path_), (Names{"Cannon C-20A", "M2", "Cannon C-30"}));
}

// The keys of undo and redo: Ctrl+Z takes back an Edit Gun and a Delete Gun
// in turn, Ctrl+Y and Ctrl+Shift+Z repeat them; back at the opened state
// Close asks nothing.
TEST_F(BolttraceStory, CtrlZUndoesAndCtrlYAndCtrlShiftZRedo) {
  // Kept so that closing at the opened state can be shown to leave the file byte for byte as it
  // was.
  const std::string original = ReadBytes(path_);
  dlg::GTestHost host;
  CBolttraceDlg window;
  host.OnDialog("Bolttrace", [&](DialogDriver& d) {
    d.Click(kOpen);
    // The only Edit Gun Data step queued renames M2 to ".50 cal".
    d.DoubleClickRow(kList, 1);
    d.ClickRow(kList, 0).Click(kDelete);
    EXPECT_EQ(RowNames(d.List(kList)), (Names{".50 cal"}));
    // An undo entry for a delete names the gun deleted.
    EXPECT_EQ(window.Document().UndoName(), "Delete Cannon C-20");
    d.Keys("Ctrl+Z");
    EXPECT_EQ(RowNames(d.List(kList)), (Names{"Cannon C-20", ".50 cal"}));
    // Undoing the delete puts the gun back at row 0 and selects it.
    EXPECT_EQ(d.List(kList).GetSelected(), 0);
    EXPECT_EQ(window.Document().UndoName(), "Edit M2");
    d.Keys("Ctrl+Z");
    EXPECT_EQ(d.Row(kList, 1), (Row{"M2", "12.7", "1200", "890"}));
    // Undoing the edit selects the edited row. Back at the opened state, the document counts as
    // unmodified.
    EXPECT_EQ(d.List(kList).GetSelected(), 1);
    EXPECT_FALSE(window.IsModified());
    // Ctrl+Y redoes the edit; Ctrl+Shift+Z below redoes the delete.
    d.Keys("Ctrl+Y");
    EXPECT_EQ(d.Row(kList, 1)[0], ".50 cal");
    d.Keys("Ctrl+Shift+Z");
    EXPECT_EQ(RowNames(d.List(kList)), (Names{".50 cal"}));
    // Two undos return to the opened state, and no box is queued for the Escape.
    d.Keys("Ctrl+Z").Keys("Ctrl+Z");
    d.Press(Key::Escape);  // as opened: no question
    EXPECT_FALSE(d.IsOpen());
  });
  host.PickFile(path_);
  host.OnDialog("Edit Gun Data", [](DialogDriver& g) {
    g.Type(CGunDlg::IDC_TYPENAME, ".50 cal").Click(CGunDlg::IDC_OKBTN);
  });
  window.DoModal();
  EXPECT_TRUE(host.Finished());
  EXPECT_EQ(ReadBytes(path_), original);
}

// Yes on an untitled document, then Cancel in the Save As dialog: the
// command stops with the changes and the window kept.
TEST_F(BolttraceStory, YesThenCancelledSaveAsKeepsTheChanges) {
  dlg::GTestHost host;
  CBolttraceDlg window;
  host.OnDialog("Bolttrace", [&](DialogDriver& d) {
    // On the untitled window, New Gun opens the queued dialog that names the gun Cannon R-30.
    d.Click(kNewGun);
    ASSERT_EQ(d.List(kList).GetItemCount(), 1);
    // Each command asks to save. The Yes it gets leads to Save As, and cancelling that stops the
    // command. The three box-and-cancel pairs queued below answer these three commands in loop
    // order.
    for (int command : {kNew, kOpen, kClose}) {
      d.Click(command);
      EXPECT_TRUE(d.IsOpen()) << command;
      EXPECT_EQ(RowNames(d.List(kList)), Names{"Cannon R-30"}) << command;
      EXPECT_TRUE(window.IsModified()) << command;
      // The "*" after Untitled marks the unsaved change.
      EXPECT_EQ(d.Title(), "Untitled* - Bolttrace");
    }
    // The fourth question is answered by the last ExpectBox and PickFile pair, which gives a file
    // name.
    d.Press(Key::Escape);  // Yes, and this time a name: saved, then closed
    EXPECT_FALSE(d.IsOpen());
  });
  host.OnDialog("Edit Gun Data", [](DialogDriver& g) {
    g.Type(CGunDlg::IDC_TYPENAME, "Cannon R-30").Click(CGunDlg::IDC_OKBTN);
  });
  for (int i = 0; i < 3; ++i) {
    host.ExpectBox("Save changes to Untitled?", dlg::IDYES);
    host.CancelFile();
  }
  host.ExpectBox("Save changes to Untitled?", dlg::IDYES);
  host.PickFile(Data("cannon r-30.ini"));
  window.DoModal();
  EXPECT_TRUE(host.Finished());
  EXPECT_EQ(NamesIn(Data("cannon r-30.ini")), Names{"Cannon R-30"});
  // The target directory recorded is the folder the file was saved into, ending with CRLF.
  EXPECT_NE(ReadBytes(Start("Bolttrace.ini")).find("TargetDirectory=" + data_ + "\r\n"),
            std::string::npos);
}

// Appends a section numbered 004 to the writer's numbered sections, leaving a gap where 003 would
// be. The reader does not take it in, and the window announces it in a warning that is answered
// OK.
TEST_F(BolttraceStory, SectionsAfterAGapAreAnnounced) {
  WriteBytes(path_, ReadBytes(path_) + CrLf({"[GunData004]", "TypeName=Far", "Caliber=30"}));
  dlg::GTestHost host;
  CBolttraceDlg window;
  host.OnDialog("Bolttrace", [&](DialogDriver& d) {
    d.Click(kOpen);
    EXPECT_EQ(RowNames(d.List(kList)), (Names{"Cannon C-20", "M2"}));
    // The announcement alone does not mark the document modified.
    EXPECT_FALSE(window.IsModified());
    d.Press(Key::Escape);
  });
  host.PickFile(path_);
  host.ExpectBox("1 section of guns.ini was not read: saving this file will not keep it.\nGunData004 (after a gap)",
                 dlg::IDOK);
  window.DoModal();
  EXPECT_TRUE(host.Finished());
  // The box shown is recorded, so its caption can be checked after the window has closed.
  EXPECT_EQ(host.Boxes().at(0).caption, "Warning");
}

}  // namespace

namespace {

// A file picked in the Open dialog is read as picked, whatever its name:
// "gunsnoext" is not "gunsnoext.ini". Save writes that same text file and
// its binary file by the usual rule ("gunsnoext.dat").
TEST_F(BolttraceStory, OpenReadsTheFilePickedAndSaveWritesIt) {
  // The picked file has no extension. It is written as made.ini and renamed, and the binary file
  // written beside it is removed, so gunsnoext.dat exists afterwards only if Save wrote it.
  const std::string picked = Data("gunsnoext");
  WriteGuns(Data("made.ini"), {{"Cannon R-30", 30.0f, 1400.0f, 790.0f}});
  std::filesystem::rename(Data("made.ini"), picked);
  std::filesystem::remove(Data("made.dat"));
  // Run twice: once alone, once with a gunsnoext.ini beside it that must be neither read nor
  // written.
  for (bool besideAnIniFile : {false, true}) {
    SCOPED_TRACE(besideAnIniFile);
    if (besideAnIniFile) WriteGuns(Data("gunsnoext.ini"), {{"Cannon K-30", 30.0f, 1800.0f, 860.0f}});
    const std::string other = besideAnIniFile ? ReadBytes(Data("gunsnoext.ini")) : std::string();
    dlg::GTestHost host;
    CBolttraceDlg window;
    host.OnDialog("Bolttrace", [&](DialogDriver& d) {
      d.Click(kOpen);
      // The title shows the name exactly as picked, with no extension added.
      EXPECT_EQ(d.Title(), "gunsnoext - Bolttrace");
      EXPECT_EQ(RowNames(d.List(kList)), Names{"Cannon R-30"});
      // Save after Copy leaves the document unmodified.
      d.Click(kCopy).Click(kSave);
      EXPECT_FALSE(window.IsModified());
      d.Press(Key::Escape);
    });
    host.PickFile(picked);
    window.DoModal();
    EXPECT_TRUE(host.Finished());
    EXPECT_EQ(window.FilePath(), picked);
    EXPECT_EQ(NamesIn(picked), (Names{"Cannon R-30", "Copy of Cannon R-30"}));
    EXPECT_TRUE(Exists(Data("gunsnoext.dat")));
    // gunsnoext.ini exists only in the run that made it.
    EXPECT_EQ(Exists(Data("gunsnoext.ini")), besideAnIniFile);
    if (besideAnIniFile) {
      EXPECT_EQ(ReadBytes(Data("gunsnoext.ini")), other);  // untouched
    }
    // Save left two guns in the picked file; restore the one-gun content for the next run.
    WriteGuns(Data("made.ini"), {{"Cannon R-30", 30.0f, 1400.0f, 790.0f}});
    std::filesystem::rename(Data("made.ini"), picked);
  }
}

// The menus and status bar name guns; one gun is "1 gun".
TEST_F(BolttraceStory, MenusAndStatusBarNameGuns) {
  dlg::GTestHost host;
  CBolttraceDlg window;
  host.OnDialog("Bolttrace", [&](DialogDriver& d) {
    for (const char* item : {"New Gun", "Edit Gun", "Copy Gun", "Delete Gun"})
      EXPECT_NE(d.MenuAt({"Edit", item}), nullptr) << item;
    EXPECT_EQ(d.Title(), "Untitled - Bolttrace");
    // Queued inside the step, before Ctrl+O, because the file dialog opens during that key press.
    host.PickFile(path_);
    d.Keys("Ctrl+O").ClickRow(kList, 1).Keys("Delete");
    EXPECT_EQ(d.Title(), "guns.ini* - Bolttrace");
    // The count is singular for one gun.
    EXPECT_EQ(d.Status(CListWindowDlg::kStatusCount), "1 gun");
    EXPECT_TRUE(d.MenuEnabled({"Edit", "Undo Delete M2"}));
    // The Undo menu item names the action it takes back.
    d.ChooseMenu({"Edit", "Undo Delete M2"});
    EXPECT_EQ(d.Status(CListWindowDlg::kStatusCount), "2 guns");
    // The restored M2, at index 1, is reported one-based as "row 2".
    EXPECT_EQ(d.Status(CListWindowDlg::kStatusRow), "row 2");
    // Ctrl+W closes without a question: after the undo the document is as opened, and no box is
    // queued.
    d.Keys("Ctrl+W");
  });
  window.DoModal();
  EXPECT_TRUE(host.Finished());
}

// Bolttrace's Check: the same panel, no gun file to set; a name two guns
// share is found, and Enter on it opens the gun's dialog.
TEST_F(BolttraceStory, CheckFindsADuplicateNameAndEnterOpensTheGun) {
  // Rewrites the file with three guns. The first and third names differ only in letter case, which
  // the check treats as one name.
  WriteGuns(path_, {{"Cannon C-20", 20.0f, 6000.0f, 1050.0f}, {"M2", 12.7f, 1200.4f, 890.0f}, {"cannon c-20", 20.0f, 6000.0f, 1050.0f}});
  dlg::GTestHost host;
  CBolttraceDlg window;
  host.OnDialog("Bolttrace", [&](DialogDriver& d) {
    // The gun window has no gun file to set, so the menu item is absent and the referenced-file
    // status is empty.
    EXPECT_EQ(d.MenuAt({"Tools", "Set Gun File..."}), nullptr);
    EXPECT_EQ(d.Status(CListWindowDlg::kStatusReferenced), "");
    // F7 runs the check.
    d.Keys("Ctrl+O").Keys("F7");
    ASSERT_EQ(window.Problems().size(), 1u);
    EXPECT_EQ(window.Problems()[0].code, CHECK_DUPLICATE_NAME);
    // Column 1 of the problem row names the later gun, "cannon c-20".
    EXPECT_EQ(d.Row(CListWindowDlg::IDC_PROBLEMS, 0)[1], "cannon c-20");
    EXPECT_EQ(d.Status(CListWindowDlg::kStatusCheck), "1 problem");
    // Enter on the problem selects its gun (row 2) and opens its dialog; the first queued dialog
    // step cancels it.
    d.Focus(CListWindowDlg::IDC_PROBLEMS).Keys("Enter");
    EXPECT_EQ(d.List(kList).GetSelected(), 2);
    // Renamed through a double-click on its row: the panel, checked again,
    // lists the problem no more.
    d.DoubleClickRow(kList, 2);
    // The second queued dialog renamed the gun M62, so no name is shared any more.
    EXPECT_TRUE(window.Problems().empty());
    EXPECT_EQ(d.Status(CListWindowDlg::kStatusCheck), "No problems");
    d.Keys("Ctrl+W");
  });
  host.PickFile(path_);
  host.OnDialog("Edit Gun Data", [](DialogDriver& d) {
    EXPECT_EQ(d.Text(CGunDlg::IDC_TYPENAME), "cannon c-20");
    d.Click(dlg::IDCANCEL);
  });
  host.OnDialog("Edit Gun Data", [](DialogDriver& d) {
    d.Type(CGunDlg::IDC_TYPENAME, "M62").Click(CGunDlg::IDC_OKBTN);
  });
  // Ctrl+W after the rename finds unsaved changes; this No closes the window without saving.
  host.ExpectBox("Save changes to guns.ini?", dlg::IDNO);
  window.DoModal();
  EXPECT_TRUE(host.Finished());
}

}  // namespace

namespace {

// The gun window's Find box (no type drop-down) and sorting by a number column.
TEST_F(BolttraceStory, FindBoxFiltersGunsAndHeadersSortCalibresAsNumbers) {
  // Three guns, one of them with a lower-case name, to show the filter ignoring case.
  WriteGuns(path_, {{"Cannon C-20", 20.0f, 6000.0f, 1050.0f}, {"M2", 12.7f, 1200.4f, 890.0f}, {"m134", 7.6f, 4000.0f, 850.0f}});
  dlg::GTestHost host;
  CBolttraceDlg window;
  host.OnDialog("Bolttrace", [&](DialogDriver& d) {
    // The gun window has no type drop-down beside the Find box.
    EXPECT_FALSE(d.Get().HasItem(CListWindowDlg::IDC_TYPE_FILTER));
    d.Click(kOpen);
    const dlg::ListCtrl& list = d.List(kList);
    // The names in view order: ModelRow maps each visible position to its record.
    auto shown = [&] {
      Names names;
      for (int v = 0; v < list.ViewCount(); ++v) names.push_back(list.GetItemText(list.ModelRow(v), 0));
      return names;
    };
    d.Keys("Ctrl+F").TypeMore(CListWindowDlg::IDC_FILTER, "M1");
    EXPECT_EQ(shown(), (Names{"m134"}));  // "Cannon C-20" holds no "m1"
    EXPECT_EQ(d.Get().StatusText(CListWindowDlg::kStatusCount), "1 of 3 guns shown");
    // An empty filter shows every gun again.
    d.Type(CListWindowDlg::IDC_FILTER, "");
    d.ClickHeader(kList, 1);  // size (mm): 7.6 before 12.7 before 20.0
    EXPECT_EQ(shown(), (Names{"m134", "M2", "Cannon C-20"}));
    // A second click on the same header reverses the order.
    d.ClickHeader(kList, 1);
    EXPECT_EQ(shown(), (Names{"Cannon C-20", "M2", "m134"}));
    d.Click(kSave).Click(kClose);  // saved in file order, whatever the view
  });
  host.PickFile(path_);
  window.DoModal();
  EXPECT_TRUE(host.Finished());
  EXPECT_EQ(NamesIn(path_), (Names{"Cannon C-20", "M2", "m134"}));
}

}  // namespace
