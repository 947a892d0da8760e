// Keyboard shortcuts of a window, pressed as a person would with the focus
// on the list, on a field and on a button.
#include <gtest/gtest.h>

#include "editor_sample.h"
#include "platform/testing/dialog/test_host_gtest.h"
#include "sample_dialog.h"
#include "test_support.h"

using namespace dlg;
using E = CEditorSampleDlg;

// Chord text is parsed without regard to case. Control becomes Ctrl and Insert is shown as Ins,
// and modifiers are written Ctrl before Shift whatever order they were typed in.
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
    // The written form must parse back to the same chord.
    EXPECT_EQ(KeyChord::Parse(k->Text()), k) << c.text;
  }
  // Rejected inputs: empty text, a bare or trailing plus, an unknown modifier, a key of two
  // letters, and a punctuation key.
  for (const char* bad : {"", "Ctrl+", "Hyper+Z", "Ctrl+ZZ", "+", "Ctrl+%"})
    EXPECT_FALSE(KeyChord::Parse(bad)) << bad;
  // A comma-separated list, with spaces after the commas, gives one chord per entry.
  EXPECT_EQ(ParseKeyList("Ctrl+Shift+Z, Ctrl+Y").size(), 2u);
}

TEST(Shortcuts, SendTheirCommandsFromTheListAndFromButtons) {
  GTestHost host;
  E e;
  host.OnDialog("Sample Editor", [](DialogDriver& d) {
    EXPECT_EQ(d.FocusId(), E::IDC_LIST);
    // Thirteen keys give thirteen log entries, and several commands have two shortcuts each: redo,
    // new and edit. F7 logs "check".
    for (const char* k : {"Ctrl+Z", "Ctrl+Shift+Z", "Ctrl+Y", "Ctrl+S", "Ctrl+O", "Insert", "Ctrl+Shift+N",
                          "F2", "Ctrl+E", "Delete", "Ctrl+Up", "Ctrl+Down", "F7"})
      d.Keys(k);
    d.Keys("Down");  // the list's own key: moves the selection
    EXPECT_EQ(d.List(E::IDC_LIST).GetSelected(), 1);
    // Delete still reaches the window from a button, which adds the fourteenth entry, "delete".
    // Ctrl+Q then closes the window with IDCANCEL.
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
    d.Type(E::IDC_FILTER, "hammer");
    // Each of these is an editing key of the field, so none of them reaches the window's
    // shortcuts.
    for (const char* k : {"Delete", "Left", "Right", "Home", "End", "Backspace", "Ctrl+Z", "Ctrl+Shift+Z",
                          "Ctrl+Y", "Ctrl+A", "Ctrl+V", "Ctrl+Left", "Shift+Insert"})
      d.Keys(k);
    EXPECT_TRUE(e.log.empty());  // none of them reached the window
    d.Keys("Ctrl+S").Keys("F2");  // not a field's keys: the window's
    EXPECT_EQ(e.log, (std::vector<std::string>{"save", "edit"}));
    d.Keys("Esc");
    EXPECT_TRUE(d.IsOpen());  // Esc in the filter clears it, the window stays
    EXPECT_EQ(d.Text(E::IDC_FILTER), "");
    // The first Esc logged "clear", and this Esc closes the window without logging, so "clear" is
    // still the last entry.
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
    // Disabling the button is enough to disable its shortcut, just as EnableCommand does for Undo.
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

// The menu shows an item's first shortcut. An "&" in the text set for an item marks its mnemonic
// and is left out of the text read back.
TEST(Menus, ChoosingAnItemSendsItsCommandAndTheProgramRenamesAndEnablesItems) {
  GTestHost host;
  E e;
  host.OnDialog("", [&e](DialogDriver& d) {
    EXPECT_EQ(d.MenuAt({"Edit", "Redo"})->ShownKeys(), "Ctrl+Shift+Z");
    EXPECT_EQ(d.MenuAt({"Edit", "Undo"})->mnemonic, 0);
    // A menu item can be chosen by its path or by its command id.
    d.ChooseMenu({"Edit", "Undo"}).ChooseMenu(E::ID_CHECK);
    e.SetMenuText(E::ID_UNDO, "&Undo Delete Hammer B-1");
    EXPECT_EQ(e.MenuText(E::ID_UNDO), "Undo Delete Hammer B-1");
    d.ChooseMenu({"Edit", "Undo Delete Hammer B-1"});
    e.EnableCommand(E::ID_UNDO, false);
    EXPECT_FALSE(d.MenuEnabled({"Edit", "Undo Delete Hammer B-1"}));
    EXPECT_FALSE(e.UserMenu(E::ID_UNDO));  // a person cannot choose it
    e.EnableItem(E::IDC_EDIT, false);      // the button off: its menu item too
    EXPECT_FALSE(d.MenuEnabled({"Edit", "Edit Weapon"}));
    // UserMenu is also false for an id that has no menu item at all.
    EXPECT_FALSE(e.UserMenu(E::ID_REDO + 500));  // no such item
    d.Keys("Ctrl+Z").Keys("F2");                  // their shortcuts do nothing either
    d.ChooseMenu({"File", "Quit"});
  });
  EXPECT_EQ(e.DoModal(), IDCANCEL);
  // The shortcuts pressed while the items were disabled added nothing, so only the three choices
  // made are logged.
  EXPECT_EQ(e.log, (std::vector<std::string>{"undo", "check", "undo"}));
  EXPECT_TRUE(host.Finished());
}

TEST(Menus, ASubmenuRefilledAtRunTimeAndDisabledAsAWhole) {
  GTestHost host;
  E e;
  host.OnDialog("", [&e](DialogDriver& d) {
    EXPECT_EQ(d.MenuAt({"File", "Open Recent"})->items.size(), 0u);
    e.SetRecent({"/data/a b/weapons.ini", "/data/guns.ini"});
    // Two paths give four items in the submenu. The entries are shown with a number prefix, "1 "
    // and "2 ".
    ASSERT_EQ(d.MenuAt({"File", "Open Recent"})->items.size(), 4u);
    d.ChooseMenu({"File", "Open Recent", "2 /data/guns.ini"});
    // Disabling the submenu's own command disables every entry below it.
    e.EnableCommand(E::ID_RECENT, false);  // the submenu off: nothing in it can be chosen
    EXPECT_FALSE(d.MenuEnabled({"File", "Open Recent", "1 /data/a b/weapons.ini"}));
    EXPECT_FALSE(e.UserMenu(E::ID_RECENT_FIRST));
    e.EnableCommand(E::ID_RECENT, true);
    d.ChooseMenu({"File", "Open Recent", "1 /data/a b/weapons.ini"}).Close();
  });
  e.DoModal();
  // The command gets the path alone, without its number prefix.
  EXPECT_EQ(e.log, (std::vector<std::string>{"recent /data/guns.ini", "recent /data/a b/weapons.ini"}));
}

TEST(Window, TitleMarkStatusBarAndDroppedFiles) {
  GTestHost host;
  E e;
  host.OnDialog("", [&e](DialogDriver& d) {
    // The "[*]" in the caption shows as "*" while modified and as nothing otherwise.
    EXPECT_EQ(d.Title(), "Untitled - Sample Editor");
    e.SetModified(true);
    EXPECT_EQ(d.Title(), "Untitled* - Sample Editor");
    EXPECT_EQ(e.Caption(), "Untitled[*] - Sample Editor");  // the text as set
    // EscapeTitleMark keeps a "[*]" that belongs to the name as literal text, so only the later
    // mark reacts to the modified state.
    e.SetCaption(Dialog::EscapeTitleMark("odd[*]name") + "[*] - Sample Editor");
    EXPECT_EQ(d.Title(), "odd[*]name* - Sample Editor");
    e.SetModified(false);
    EXPECT_EQ(d.Title(), "odd[*]name - Sample Editor");
    EXPECT_EQ(d.Status(0), "5 weapons");
    e.SetStatusText(1, "row 3");
    EXPECT_EQ(d.Status(1), "row 3");
    // A status part the window does not have reads as empty.
    EXPECT_EQ(d.Status(7), "");
    d.DropFiles({"/tmp/x/weapons.ini", "/tmp/y.ini"}).Close();
  });
  e.DoModal();
  EXPECT_EQ(e.log, (std::vector<std::string>{"dropped /tmp/x/weapons.ini", "dropped /tmp/y.ini"}));
  RecordingHost refuse;
  // A RecordingHost collects the failure of dropping files on a dialog that takes none, so the
  // test can count it instead of failing.
  refuse.OnDialog("Edit Sample Data", [](DialogDriver& d) { d.DropFiles({"/tmp/a.ini"}).Close(); });
  CSampleDlg plain;  // a window that takes no files
  plain.DoModal();
  EXPECT_EQ(refuse.Failures().size(), 1u);
}
