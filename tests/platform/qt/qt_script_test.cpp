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

// The list sample with Open, Edit and a row double-click wired to real nested dialogs. Each
// handler stores what its window returned, so the test can check those values after the list
// window's modal loop has ended.
class CScriptedListDlg : public CListSampleDlg {
 public:
  std::string chosen;
  std::string editedName;
  int editedYear = 0;
  // Starts true and can only go false. The && keeps it false once any PeekMessage made from Edit
  // has found a message for this window.
  bool pumpWhileOpen = true;
  CScriptedListDlg() {
    MapCommand(IDC_OPEN, [this] {
      FileDialogRequest r;
      // The filter text is pairs of description and pattern, each ended by a NUL, with one more
      // NUL ending the list.
      r.filters = ParseFilterText("Gun Data Files (*.ini)\0*.ini\0All Files (*.*)\0*.*\0\0");
      r.owner = this;
      // The box appears only when the file dialog returns true. The script's expect-box step after
      // "file" therefore checks both the chosen path and this branch.
      if (RunFileDialog(r, chosen))
        MessageBox("Chosen: " + chosen, "Sample", MB_OK | MB_ICONEXCLAMATION);
    });
    MapCommand(IDC_EDIT, [this] { Edit(); });
    // A double-click on a list row runs the same Edit as the Edit button. The script reaches Edit
    // this way, through dblclick-row.
    MapNotify(IDC_LIST, Notify::DoubleClick, [this] { Edit(); });
  }
  void Edit() {
    // While a window is open the pump drains events and reports no quit.
    PlatMessage m;
    pumpWhileOpen = pumpWhileOpen && !platWindowManager().PeekMessage(this, &m);
    CSampleDlg d;
    // Any result other than IDOK leaves editedName, editedYear and the list as they were.
    if (d.DoModal() != IDOK) return;
    editedName = d.m_name;
    editedYear = d.m_year;
    auto& l = List(IDC_LIST);
    // Inserts at index GetItemCount(), which is the end of the list, and selects the new row. With
    // five rows before, the new row is index 5, which expect-rows 6 and expect-selected 5 check.
    l.SelectRow(l.InsertItem(l.GetItemCount(), d.m_name));
  }
};

}  // namespace

// The script is written to a file and named by EDITORS_UI_SCRIPT before the application and the
// window are made. It is then played while DoModal runs the list window, and its final "close"
// makes DoModal return IDCANCEL.
TEST(QtScript, DrivesNestedWindowsWithRealEvents) {
  TempDir temp("dialog_test");
  std::string dir = temp.path();
  ASSERT_FALSE(dir.empty());
  // A real file for the file dialog to choose. The expect-box line and the check of chosen both
  // use this same path.
  std::ofstream(dir + "/guns.ini") << "[GunData001]\n";
  std::string script = dir + "/story.txt";
  using L = CListSampleDlg;
  using S = CSampleDlg;
  // The story checks row selection and a Down key, then the file dialog and its box, then the edit
  // dialog. In the edit dialog, "1,5" is refused with a box and focus returns to the mass field;
  // "1.5" is then accepted, and Enter closes the dialog with OK.
  std::ofstream(script) << "# a story\n" +
                               Ui("wait Sample List") +
                               Ui("click-row", L::IDC_LIST, 2, 1) +
                               Ui("expect-selected", L::IDC_LIST, 2) +
                               Ui("key Down") +
                               Ui("expect-selected", L::IDC_LIST, 3) +
                               Ui("click", L::IDC_OPEN) +
                               Ui("file", dir + "/guns.ini") +
                               Ui("expect-box Chosen:", dir + "/guns.ini") +
                               Ui("answer OK") +
                               Ui("dblclick-row", L::IDC_LIST, 1) +
                               Ui("wait Edit Sample Data") +
                               Ui("type", S::IDC_NAME, "Bolt C-2") +
                               Ui("type", S::IDC_MASS, "1,5") +
                               Ui("click", S::IDC_OKBTN) +
                               Ui("expect-box Mass (kg): enter a number with a decimal point: 1.5, not 1,5.") +
                               Ui("answer OK") +
                               Ui("expect-focus", S::IDC_MASS) +
                               Ui("type", S::IDC_MASS, "1.5") +
                               Ui("choose", S::IDC_KIND, "Small") +
                               Ui("type", S::IDC_YEAR, "1980") +
                               Ui("screenshot", dir + "/edit.png") +
                               Ui("key Enter") +
                               Ui("wait Sample List") +
                               Ui("expect-rows", L::IDC_LIST, 6) +
                               Ui("expect-cell", L::IDC_LIST, 5, 0, "Bolt C-2") +
                               Ui("expect-selected", L::IDC_LIST, 5) +
                               Ui("close");
  // The third argument 1 replaces any value EDITORS_UI_SCRIPT already has in the environment.
  setenv("EDITORS_UI_SCRIPT", script.c_str(), 1);
  QtApp();
  CScriptedListDlg w;
  EXPECT_EQ(w.DoModal(), IDCANCEL);
  EXPECT_EQ(w.chosen, dir + "/guns.ini");
  EXPECT_EQ(w.editedName, "Bolt C-2");
  EXPECT_EQ(w.editedYear, 1980);
  // Holds only if every PeekMessage made inside Edit, while the list window was open, found
  // nothing.
  EXPECT_TRUE(w.pumpWhileOpen);
  EXPECT_TRUE(std::filesystem::exists(dir + "/edit.png"));
  // The main window has ended: the pump now reports the quit.
  PlatMessage m;
  // A null window takes a message for any window. After the main window has ended, that message is
  // the quit. GetMessage then returns 0, as it does for a quit in the headless manager.
  EXPECT_TRUE(platWindowManager().PeekMessage(nullptr, &m));
  EXPECT_EQ(m.message, PLAT_WM_QUIT);
  EXPECT_EQ(platWindowManager().GetMessage(nullptr, &m), 0);
  EXPECT_EQ(QtApp().Finish(0), 0);  // the whole script ran
}
