// Shortcuts, menus, the status bar, the title mark, drops and the list's view
// order through the real Qt windows, driven with real key and mouse events.
#include <gtest/gtest.h>

#include "qt_support.h"
#include "tests/platform/dialog/editor_sample.h"

using namespace dlg;
using E = CEditorSampleDlg;

TEST(QtCommands, ShortcutsReachTheWindowButNotFromAFieldThatNeedsTheKey) {
  QtApp();
  E e;
  qt::OnNextShown([&e](Dialog&) {
    Do("expect-focus", E::IDC_LIST);
    Do("key Ctrl+Up");  // in the list: the window's shortcut, not the list's key
    Do("key Down");     // the list's own key
    Do("expect-selected", E::IDC_LIST, 1);
    for (const char* k : {"Ctrl+Z", "Ctrl+Shift+Z", "Ctrl+Y", "Insert", "F2", "Delete"}) Do("key", k);
    Do("key Ctrl+F");
    Do("expect-focus", E::IDC_FILTER);
    Do("type", E::IDC_FILTER, "hammer");
    Do("key Left");
    Do("key Delete");  // edits the text
    Do("expect-text", E::IDC_FILTER, "hamme");
    EXPECT_EQ(e.log.size(), 7u);
    Do("key Escape");  // the first closes the completions the typing opened
    Do("key Escape");  // the next clears the filter; the window stays
    Do("expect-text", E::IDC_FILTER, "");
    Do("key Ctrl+Q");
  });
  EXPECT_EQ(e.DoModal(), IDCANCEL);
  EXPECT_EQ(e.log, (std::vector<std::string>{"up", "undo", "redo", "redo", "new", "edit", "delete", "clear"}));
}

TEST(QtCommands, MenusStatusBarTitleMarkAndDrops) {
  QtApp();
  E e;
  qt::OnNextShown([&e](Dialog&) {
    Do("expect-title Untitled - Sample Editor");
    e.SetModified(true);
    Do("expect-title Untitled* - Sample Editor");
    Do("expect-status", 0, "5 weapons");
    e.SetStatusText(1, "row 3");
    Do("expect-status", 1, "row 3");
    e.SetMenuText(CEditorSampleDlg::ID_UNDO, "&Undo Delete Hammer B-1");
    e.EnableCommand(CEditorSampleDlg::ID_REDO, false);
    Do("menu Edit");
    Do("expect-menu-item Undo Delete Hammer B-1 1");
    Do("expect-menu-item Redo 0");
    Do("expect-menu-keys Redo\tCtrl+Shift+Z");
    Do("menu-item Undo Delete Hammer B-1");
    e.SetRecent({"/data/weapons.ini"});
    Do("menu File");
    Do("menu-item Open Recent");
    Do("menu-item 1 /data/weapons.ini");
    Do("key Alt+T");  // the Tools menu by its mnemonic, then the keyboard
    Do("key Enter");
    Do("drop /tmp/a.ini\n/tmp/b c.ini");
    Do("key Ctrl+Q");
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
    Do("expect-status", 0, deep);
    Do("key Ctrl+Q");
  });
  EXPECT_EQ(e.DoModal(), IDCANCEL);
  const int usual = [&] {
    E plain;
    int width = 0;
    qt::OnNextShown([&plain, &width](Dialog&) {
      width = qt::WindowGeometry(plain).Width();
      Do("key Ctrl+Q");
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
    Do("key Ctrl+Q");
  });
  EXPECT_EQ(opened.DoModal(), IDCANCEL);
}

TEST(QtCommands, FilterSortHeaderCompletionsAndPanelThroughTheRealList) {
  QtApp();
  E e;
  qt::OnNextShown([&e](Dialog&) {
    Do("expect-visible", E::IDC_PROBLEMS, 0);
    Do("type", E::IDC_FILTER, "hammer");
    Do("key Escape");  // closes the completions the typing opened
    Do("expect-text", E::IDC_FILTER, "hammer");
    Do("expect-rows", E::IDC_LIST, 2);
    Do("expect-cell", E::IDC_LIST, 1, 0, "Hammer B-3");
    Do("dblclick-row", E::IDC_LIST, 1);  // the second row shown: model row 3
    EXPECT_EQ(e.log.back(), "open Hammer B-3");
    Do("click-header", E::IDC_LIST, 1);
    Do("expect-sort", E::IDC_LIST, 1, "up");
    Do("click-header", E::IDC_LIST, 1);
    Do("expect-sort", E::IDC_LIST, 1, "down");
    Do("expect-cell", E::IDC_LIST, 0, 0, "Hammer B-3");
    Do("expect-selected", E::IDC_LIST, 0);  // the selection moved with its row
    Do("key Down");
    EXPECT_EQ(e.List(E::IDC_LIST).GetItemText(e.List(E::IDC_LIST).GetSelected(), 0), "Hammer B-1");
    Do("click-header", E::IDC_LIST, 1);
    Do("expect-sort", E::IDC_LIST, -1);
    Do("type", E::IDC_FILTER, "");
    Do("expect-rows", E::IDC_LIST, 5);
    Do("type", E::IDC_FILTER, "am-");
    Do("pick-completion", E::IDC_FILTER, "Kestrel AM-3M");
    Do("expect-text", E::IDC_FILTER, "Kestrel AM-3M");
    Do("expect-rows", E::IDC_LIST, 1);
    Do("key F7");
    Do("expect-visible", E::IDC_PROBLEMS, 1);
    Do("key Ctrl+Q");
  });
  EXPECT_EQ(e.DoModal(), IDCANCEL);
}

// A command the interpreter cannot carry out says why, and does nothing.
TEST(QtCommands, TheInterpreterSaysWhyACommandCannotRun) {
  QtApp();
  E e;
  qt::OnNextShown([](Dialog&) {
    const struct {
      std::string line, says;
    } cases[] = {
        {"no-such-command 1", "unknown command 'no-such-command'"},
        {"click OK", "'OK' is no control id"},
        {"click 4242",
         "not there: a dialog with control 4242; the active window is window 'Untitled[*] - Sample Editor'"},
        {Ui("expect-rows", E::IDC_FILTER, 1), "control 1100 is no list view"},
        {Ui("type", E::IDC_LIST, "x"), "control 1101 is no field"},
        {"answer OK", "not there: a message box; the active window is window 'Untitled[*] - Sample Editor'"},
        {"key Ctrl+Nothing", "no key named 'Ctrl+Nothing'"},
    };
    for (const auto& c : cases) {
      std::string line = c.line;
      if (!line.empty() && line.back() == '\n') line.pop_back();
      EXPECT_EQ(qt::RunScriptCommand(line), c.says) << line;
    }
    Do("expect-text", E::IDC_FILTER, "");  // nothing typed
    Do("key Ctrl+Q");
  });
  EXPECT_EQ(e.DoModal(), IDCANCEL);
  EXPECT_TRUE(e.log.empty());
}
