// Shortcuts, menus, the status bar, the title mark, drops and the list's view
// order through the real Qt windows, driven with real key and mouse events.
#include <gtest/gtest.h>

#include "qt_support.h"
#include "tests/platform/dialog/editor_sample.h"

using namespace dlg;
using E = CEditorSampleDlg;

namespace {

void Ui(const std::string& line) { EXPECT_EQ(qt::RunScriptCommand(line), "") << line; }

}  // namespace

TEST(QtCommands, ShortcutsReachTheWindowButNotFromAFieldThatNeedsTheKey) {
  QtApp();
  E e;
  qt::OnNextShown([&e](Dialog&) {
    Ui("expect-focus 1101");
    Ui("key Ctrl+Up");  // in the list: the window's shortcut, not the list's key
    Ui("key Down");     // the list's own key
    Ui("expect-selected 1101 1");
    for (const char* k : {"Ctrl+Z", "Ctrl+Shift+Z", "Ctrl+Y", "Insert", "F2", "Delete"}) Ui(std::string("key ") + k);
    Ui("key Ctrl+F");
    Ui("expect-focus 1100");
    Ui("type 1100 mk");
    Ui("key Left");
    Ui("key Delete");  // edits the text
    Ui("expect-text 1100 m");
    EXPECT_EQ(e.log.size(), 7u);
    Ui("key Escape");  // the first closes the completions the typing opened
    Ui("key Escape");  // the next clears the filter; the window stays
    Ui("expect-text 1100 ");
    Ui("key Ctrl+Q");
  });
  EXPECT_EQ(e.DoModal(), IDCANCEL);
  EXPECT_EQ(e.log, (std::vector<std::string>{"up", "undo", "redo", "redo", "new", "edit", "delete", "clear"}));
}

TEST(QtCommands, MenusStatusBarTitleMarkAndDrops) {
  QtApp();
  E e;
  qt::OnNextShown([&e](Dialog&) {
    Ui("expect-title Untitled - Sample Editor");
    e.SetModified(true);
    Ui("expect-title Untitled* - Sample Editor");
    Ui("expect-status 0 5 weapons");
    e.SetStatusText(1, "row 3");
    Ui("expect-status 1 row 3");
    e.SetMenuText(CEditorSampleDlg::ID_UNDO, "&Undo Delete Mk 82");
    e.EnableCommand(CEditorSampleDlg::ID_REDO, false);
    Ui("menu Edit");
    Ui("expect-menu-item Undo Delete Mk 82 1");
    Ui("expect-menu-item Redo 0");
    Ui("expect-menu-keys Redo\tCtrl+Shift+Z");
    Ui("menu-item Undo Delete Mk 82");
    e.SetRecent({"/data/weapons.ini"});
    Ui("menu File");
    Ui("menu-item Open Recent");
    Ui("menu-item 1 /data/weapons.ini");
    Ui("key Alt+T");  // the Tools menu by its mnemonic, then the keyboard
    Ui("key Enter");
    Ui("drop /tmp/a.ini\n/tmp/b c.ini");
    Ui("key Ctrl+Q");
  });
  EXPECT_EQ(e.DoModal(), IDCANCEL);
  EXPECT_EQ(e.log, (std::vector<std::string>{"undo", "recent /data/weapons.ini", "check", "dropped /tmp/a.ini",
                                             "dropped /tmp/b c.ini"}));
}

// A status text longer than the window is wide (a deep file path) is shown
// cut, with the whole text as its tooltip: the window neither opens wider
// than the screen nor grows when the text changes.
TEST(QtCommands, ALongStatusTextNeverWidensTheWindow) {
  QtApp();
  E e;
  const std::string deep = "/" + std::string(400, 'd') + "/weapons.ini";
  qt::OnNextShown([&e, &deep](Dialog&) {
    e.SetStatusText(0, deep.c_str());
    Ui("expect-status 0 " + deep);
    Ui("key Ctrl+Q");
  });
  EXPECT_EQ(e.DoModal(), IDCANCEL);
  const int usual = [&] {
    E plain;
    int width = 0;
    qt::OnNextShown([&plain, &width](Dialog&) {
      width = qt::WindowGeometry(plain).Width();
      Ui("key Ctrl+Q");
    });
    plain.DoModal();
    return width;
  }();
  E opened;
  opened.SetStatusText(0, deep.c_str());  // long already when the window opens
  qt::OnNextShown([&opened, usual](Dialog&) {
    EXPECT_EQ(qt::WindowGeometry(opened).Width(), usual);
    EXPECT_FALSE(qt::InspectFrame(opened).scrollsSideways);
    opened.SetStatusText(0, ("/x" + std::string(600, 'y')).c_str());
    EXPECT_EQ(qt::WindowGeometry(opened).Width(), usual);
    Ui("key Ctrl+Q");
  });
  EXPECT_EQ(opened.DoModal(), IDCANCEL);
}

TEST(QtCommands, FilterSortHeaderCompletionsAndPanelThroughTheRealList) {
  QtApp();
  E e;
  qt::OnNextShown([&e](Dialog&) {
    Ui("expect-visible 1105 0");
    Ui("type 1100 mk");
    Ui("key Escape");  // closes the completions the typing opened
    Ui("expect-text 1100 mk");
    Ui("expect-rows 1101 2");
    Ui("expect-cell 1101 1 0 Mk 84");
    Ui("dblclick-row 1101 1");  // the second row shown: model row 3
    EXPECT_EQ(e.log.back(), "open Mk 84");
    Ui("click-header 1101 1");
    Ui("expect-sort 1101 1 up");
    Ui("click-header 1101 1");
    Ui("expect-sort 1101 1 down");
    Ui("expect-cell 1101 0 0 Mk 84");
    Ui("expect-selected 1101 0");  // the selection moved with its row
    Ui("key Down");
    EXPECT_EQ(e.List(E::IDC_LIST).GetItemText(e.List(E::IDC_LIST).GetSelected(), 0), "Mk 82");
    Ui("click-header 1101 1");
    Ui("expect-sort 1101 -1");
    Ui("type 1100 ");
    Ui("expect-rows 1101 5");
    Ui("type 1100 aim");
    Ui("pick-completion 1100 AIM-9M");
    Ui("expect-text 1100 AIM-9M");
    Ui("expect-rows 1101 1");
    Ui("key F7");
    Ui("expect-visible 1105 1");
    Ui("key Ctrl+Q");
  });
  EXPECT_EQ(e.DoModal(), IDCANCEL);
}
