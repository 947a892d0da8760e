// A UI script driving nested real windows (file dialog, message box, a second
// dialog) from inside their modal loops, as the programs' tests do.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/dialog/dialog_host.h"
#include "platform/window_manager.h"
#include "qt_support.h"
#include "tests/platform/dialog/list_sample.h"
#include "tests/platform/dialog/sample_dialog.h"
#include "tests/platform/dialog/test_support.h"
#include "tests/support/temp_dir.h"

using namespace dlg;

namespace {

class CScriptedListDlg : public CListSampleDlg {
 public:
  std::string chosen;
  std::string editedName;
  int editedYear = 0;
  bool pumpWhileOpen = true;
  CScriptedListDlg() {
    MapCommand(IDC_OPEN, [this] {
      FileDialogRequest r;
      r.filters = ParseFilterText("Gun Data Files (*.ini)\0*.ini\0All Files (*.*)\0*.*\0\0");
      r.owner = this;
      if (RunFileDialog(r, chosen))
        MessageBox("Chosen: " + chosen, "Sample", MB_OK | MB_ICONEXCLAMATION);
    });
    MapCommand(IDC_EDIT, [this] { Edit(); });
    MapNotify(IDC_LIST, Notify::DoubleClick, [this] { Edit(); });
  }
  void Edit() {
    // While a window is open the pump drains events and reports no quit.
    PlatMessage m;
    pumpWhileOpen = pumpWhileOpen && !platWindowManager().PeekMessage(this, &m);
    CSampleDlg d;
    if (d.DoModal() != IDOK) return;
    editedName = d.m_name;
    editedYear = d.m_year;
    auto& l = List(IDC_LIST);
    l.SelectRow(l.InsertItem(l.GetItemCount(), d.m_name));
  }
};

}  // namespace

TEST(QtScript, DrivesNestedWindowsWithRealEvents) {
  TempDir temp("dialog_test");
  std::string dir = temp.path();
  ASSERT_FALSE(dir.empty());
  std::ofstream(dir + "/guns.ini") << "[GunData001]\n";
  std::string script = dir + "/story.txt";
  std::ofstream(script) << "# a story\n"
                           "wait Sample List\n"
                           "click-row 1000 2 1\n"
                           "expect-selected 1000 2\n"
                           "key Down\n"
                           "expect-selected 1000 3\n"
                           "click 1007\n"
                           "file " << dir << "/guns.ini\n"
                           "expect-box Chosen: " << dir << "/guns.ini\n"
                           "answer OK\n"
                           "dblclick-row 1000 1\n"
                           "wait Edit Sample Data\n"
                           "type 1011 M61\n"
                           "type 1013 1,5\n"
                           "click 1010\n"
                           "expect-box Mass (kg): enter a number with a decimal point: 1.5, not 1,5.\n"
                           "answer OK\n"
                           "expect-focus 1013\n"
                           "type 1013 1.5\n"
                           "choose 1030 Small\n"
                           "type 1020 1980\n"
                           "screenshot " << dir << "/edit.png\n"
                           "key Enter\n"
                           "wait Sample List\n"
                           "expect-rows 1000 6\n"
                           "expect-cell 1000 5 0 M61\n"
                           "expect-selected 1000 5\n"
                           "close\n";
  setenv("EDITORS_UI_SCRIPT", script.c_str(), 1);
  QtApp();
  CScriptedListDlg w;
  EXPECT_EQ(w.DoModal(), IDCANCEL);
  EXPECT_EQ(w.chosen, dir + "/guns.ini");
  EXPECT_EQ(w.editedName, "M61");
  EXPECT_EQ(w.editedYear, 1980);
  EXPECT_TRUE(w.pumpWhileOpen);
  EXPECT_TRUE(std::filesystem::exists(dir + "/edit.png"));
  // The main window has ended: the pump now reports the quit.
  PlatMessage m;
  EXPECT_TRUE(platWindowManager().PeekMessage(nullptr, &m));
  EXPECT_EQ(m.message, PLAT_WM_QUIT);
  EXPECT_EQ(platWindowManager().GetMessage(nullptr, &m), 0);
  EXPECT_EQ(QtApp().Finish(0), 0);  // the whole script ran
}
