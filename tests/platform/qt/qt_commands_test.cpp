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
    Ui("key Escape");  // clears the filter; the window stays
    Ui("expect-text 1100 ");
    Ui("key Ctrl+Q");
  });
  EXPECT_EQ(e.DoModal(), IDCANCEL);
  EXPECT_EQ(e.log, (std::vector<std::string>{"up", "undo", "redo", "redo", "new", "edit", "delete", "clear"}));
}
