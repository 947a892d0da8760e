// Keyboard shortcuts of a window, pressed as a person would with the focus
// on the list, on a field and on a button.
#include <gtest/gtest.h>

#include "editor_sample.h"
#include "platform/dialog/test_host_gtest.h"

using namespace dlg;
using E = CEditorSampleDlg;

TEST(KeyChords, ReadAndWritten) {
  struct Case {
    const char* text;
    const char* shown;
  } cases[] = {
      {"Ctrl+Z", "Ctrl+Z"},       {"ctrl+shift+z", "Ctrl+Shift+Z"}, {"Control+Y", "Ctrl+Y"},
      {"Insert", "Ins"},          {"Del", "Del"},                   {"F2", "F2"},
      {"Ctrl+Up", "Ctrl+Up"},     {"Esc", "Esc"},                   {"Shift+Ctrl+N", "Ctrl+Shift+N"},
      {"Alt+F4", "Alt+F4"},
  };
  for (const Case& c : cases) {
    auto k = KeyChord::Parse(c.text);
    ASSERT_TRUE(k) << c.text;
    EXPECT_EQ(k->Text(), c.shown) << c.text;
    EXPECT_EQ(KeyChord::Parse(k->Text()), k) << c.text;
  }
  for (const char* bad : {"", "Ctrl+", "Hyper+Z", "Ctrl+ZZ", "+", "Ctrl+%"})
    EXPECT_FALSE(KeyChord::Parse(bad)) << bad;
  EXPECT_EQ(ParseKeyList("Ctrl+Shift+Z, Ctrl+Y").size(), 2u);
}

TEST(Shortcuts, SendTheirCommandsFromTheListAndFromButtons) {
  GTestHost host;
  E e;
  host.OnDialog("Sample Editor", [](DialogDriver& d) {
    EXPECT_EQ(d.FocusId(), E::IDC_LIST);
    for (const char* k : {"Ctrl+Z", "Ctrl+Shift+Z", "Ctrl+Y", "Ctrl+S", "Ctrl+O", "Insert", "Ctrl+Shift+N",
                          "F2", "Ctrl+E", "Delete", "Ctrl+Up", "Ctrl+Down", "F7"})
      d.Keys(k);
    d.Keys("Down");  // the list's own key: moves the selection
    EXPECT_EQ(d.List(E::IDC_LIST).GetSelected(), 1);
    d.Focus(E::IDC_NEW).Keys("Delete");  // a button needs no Delete
    d.Keys("Ctrl+Q");
  });
  EXPECT_EQ(e.DoModal(), IDCANCEL);
  EXPECT_EQ(e.log, (std::vector<std::string>{"undo", "redo", "redo", "save", "open", "new", "new", "edit", "edit",
                                             "delete", "up", "down", "check", "delete"}));
  EXPECT_TRUE(host.Finished());
}

TEST(Shortcuts, AFieldKeepsItsEditingKeysAndEscInTheFilterClearsIt) {
  GTestHost host;
  E e;
  host.OnDialog("", [&e](DialogDriver& d) {
    d.Keys("Ctrl+F");
    EXPECT_EQ(d.FocusId(), E::IDC_FILTER);
    d.Type(E::IDC_FILTER, "mk");
    for (const char* k : {"Delete", "Left", "Right", "Home", "End", "Backspace", "Ctrl+Z", "Ctrl+Shift+Z",
                          "Ctrl+Y", "Ctrl+A", "Ctrl+V", "Ctrl+Left", "Shift+Insert"})
      d.Keys(k);
    EXPECT_TRUE(e.log.empty());  // none of them reached the window
    d.Keys("Ctrl+S").Keys("F2");  // not a field's keys: the window's
    EXPECT_EQ(e.log, (std::vector<std::string>{"save", "edit"}));
    d.Keys("Esc");
    EXPECT_TRUE(d.IsOpen());  // Esc in the filter clears it, the window stays
    EXPECT_EQ(d.Text(E::IDC_FILTER), "");
    d.Focus(E::IDC_LIST).Press(Key::Escape);  // elsewhere Esc closes as before
  });
  EXPECT_EQ(e.DoModal(), IDCANCEL);
  EXPECT_EQ(e.log.back(), "clear");
}

TEST(Shortcuts, ADisabledCommandDoesNothing) {
  GTestHost host;
  E e;
  host.OnDialog("", [&e](DialogDriver& d) {
    e.EnableCommand(E::ID_UNDO, false);
    e.EnableItem(E::IDC_DELETE, false);  // a disabled button disables its command
    EXPECT_FALSE(d.CommandEnabled(E::ID_UNDO));
    EXPECT_FALSE(d.CommandEnabled(E::IDC_DELETE));
    d.Keys("Ctrl+Z").Keys("Delete");
    EXPECT_TRUE(e.log.empty());
    e.EnableCommand(E::ID_UNDO, true);
    e.EnableCommand(E::IDC_DELETE, true);
    EXPECT_TRUE(d.Enabled(E::IDC_DELETE));
    d.Keys("Ctrl+Z").Keys("Delete").Close();
  });
  e.DoModal();
  EXPECT_EQ(e.log, (std::vector<std::string>{"undo", "delete"}));
}
