// The weapon list window's menu bar, shortcuts, title, status bar, Open
// Recent, About and file drops, driven through the headless backend as a
// person would: every command once by its shortcut and once from its menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "tests/weapon_editor/list_support.h"
#include "weapon_editor/stowmaster_editor.h"

namespace {

using namespace shelltest;
using namespace weaponlist;
using Path = std::vector<std::string>;

// Fixture for the menu-bar stories. Each test writes three weapons to `path_` and runs its windows
// against the one shared `host`. Any dialog, box or file pick that an action will open must be
// queued on `host` before that action.
class MenuStory : public ListWindowTest {
 protected:
  void SetUp() override {
    ListWindowTest::SetUp();
    path_ = Data("weapons.ini");
    // `path_` is fixed here for the whole test. `UndoNamesARecordWithAnAmpersandAsItIs` rewrites
    // the same file with one record after this runs, so its window opens that file instead.
    WriteWeapons(path_, {{"Hammer B-1", WDT_BOMB, 227.0f}, {"Kestrel AM-3", WDT_MISSILE, 85.4f},
                         {"Tank 370", WDT_FUEL_TANK, 1000.0f}});
  }
  // Runs one window with `story`, then closes it unless the story did. The
  // story queues the windows it opens (dialogs, boxes, file dialogs) just
  // before the action that opens them.
  void Run(const std::function<void(DialogDriver&)>& story) {
    // The window is local to `Run`, so each call starts a fresh window. A second `Run` in one test
    // sees only what the first left on disk, such as the recent files in `Stowmaster.ini`.
    CStowmasterDlg window;
    host.OnDialog("Stowmaster", [&](DialogDriver& d) {
      story(d);
      // Stories that close the window themselves (Close, Quit) skip this Escape. Otherwise Escape
      // closes the window so `DoModal` returns.
      if (d.IsOpen()) d.Press(Key::Escape);
    });
    window.DoModal();
    EXPECT_TRUE(host.Finished());
  }
  // These handlers Escape the dialog; call them just before the key or menu item that opens it.
  // Edit opens "Edit Bomb Data" because opening selects the first row, Hammer B-1, which is a
  // bomb.
  void CancelNew() { host.OnDialog("New Weapon Dialog", [](DialogDriver& n) { n.Press(Key::Escape); }); }
  void CancelEdit() { host.OnDialog("Edit Bomb Data", [](DialogDriver& e) { e.Press(Key::Escape); }); }
  // `Stowmaster.ini` in the start directory holds the `[Stowmaster]` settings and the
  // `[RecentFiles]` list.
  std::string Settings() const { return ReadBytes(Start("Stowmaster.ini")); }

  dlg::GTestHost host;
  std::string path_;
};

// ---- every command by its shortcut and from its menu ----

class EveryCommand : public MenuStory, public ::testing::WithParamInterface<bool> {
 protected:
  // The command through its shortcut (or the given one) or its menu item.
  void Do(DialogDriver& d, const std::string& keys, const Path& menu) {
    // When the parameter is true, every command goes through its menu item. An empty `keys` also
    // forces the menu, which is how About, with no shortcut, runs in the Keys instance.
    if (GetParam() || keys.empty()) d.ChooseMenu(menu);
    else d.Keys(keys);
  }
};

TEST_P(EveryCommand, DocumentAndListCommands) {
  const std::string other = Data("other.ini");
  Run([&](DialogDriver& d) {
    host.PickFile(path_);
    Do(d, "Ctrl+O", {"File", "Open..."});
    ASSERT_EQ(RowNames(d.List(kList)), (Names{"Hammer B-1", "Kestrel AM-3", "Tank 370"}));
    d.ClickRow(kList, 1);
    Do(d, "Delete", {"Edit", "Delete Weapon"});
    EXPECT_EQ(RowNames(d.List(kList)), (Names{"Hammer B-1", "Tank 370"}));
    // The Undo item's caption carries the step's name, so the menu path must spell it out ("Undo
    // Delete Kestrel AM-3") to be found.
    Do(d, "Ctrl+Z", {"Edit", "Undo Delete Kestrel AM-3"});
    EXPECT_EQ(RowNames(d.List(kList)), (Names{"Hammer B-1", "Kestrel AM-3", "Tank 370"}));
    Do(d, "Ctrl+Shift+Z", {"Edit", "Redo Delete Kestrel AM-3"});
    EXPECT_EQ(RowNames(d.List(kList)), (Names{"Hammer B-1", "Tank 370"}));
    Do(d, "Ctrl+Z", {"Edit", "Undo Delete Kestrel AM-3"});
    // After undoing again, Ctrl+Y must reach the same state that Ctrl+Shift+Z reached; this checks
    // the second redo key.
    Do(d, "Ctrl+Y", {"Edit", "Redo Delete Kestrel AM-3"});
    EXPECT_EQ(RowNames(d.List(kList)), (Names{"Hammer B-1", "Tank 370"}));
    d.ClickRow(kList, 0);
    // After the delete, Hammer B-1 is row 0; Move Down swaps it with Tank 370, and Move Up
    // restores the order.
    Do(d, "Ctrl+Down", {"Edit", "Move Down"});
    EXPECT_EQ(RowNames(d.List(kList)), (Names{"Tank 370", "Hammer B-1"}));
    Do(d, "Ctrl+Up", {"Edit", "Move Up"});
    EXPECT_EQ(RowNames(d.List(kList)), (Names{"Hammer B-1", "Tank 370"}));
    // A copy is appended at the end, named "Copy of " plus the source name.
    Do(d, "Ctrl+D", {"Edit", "Copy Weapon"});
    EXPECT_EQ(RowNames(d.List(kList)), (Names{"Hammer B-1", "Tank 370", "Copy of Hammer B-1"}));
    Do(d, "Ctrl+S", {"File", "Save"});
    EXPECT_EQ(NamesIn(path_), (Names{"Hammer B-1", "Tank 370", "Copy of Hammer B-1"}));
    EXPECT_EQ(d.Title(), "weapons.ini - Stowmaster");
    host.PickFile(other);
    // Save As writes to the picked `other`, and the title follows the new file name.
    Do(d, "Ctrl+Shift+S", {"File", "Save As..."});
    EXPECT_EQ(NamesIn(other), (Names{"Hammer B-1", "Tank 370", "Copy of Hammer B-1"}));
    EXPECT_EQ(d.Title(), "other.ini - Stowmaster");
    // No save answer is queued: the Save As just before left nothing unsaved, so New empties the
    // list directly.
    Do(d, "Ctrl+N", {"File", "New"});
    EXPECT_EQ(d.List(kList).GetItemCount(), 0);
    EXPECT_EQ(d.Title(), "Untitled - Stowmaster");
    // Close with nothing unsaved ends the window, so `Run` skips its own Escape.
    Do(d, "Ctrl+W", {"File", "Close"});
    EXPECT_FALSE(d.IsOpen());
  });
}

TEST_P(EveryCommand, DialogCommandsAndAbout) {
  Run([&](DialogDriver& d) {
    host.PickFile(path_);
    // The file opens by its button here, the same way in both parameter runs.
    d.Click(CListWindowDlg::IDC_FILE_OPEN);
    CancelNew();
    Do(d, "Ctrl+Shift+N", {"Edit", "New Weapon"});
    CancelEdit();
    Do(d, "F2", {"Edit", "Edit Weapon"});
    // The About box is matched by caption and by text; the version may be any three dot-separated
    // numbers.
    host.OnMessageBox([](dlg::MessageBoxDriver& box) {
      EXPECT_EQ(box.caption, "About Stowmaster");
      // The program, its version, no toolkit in the headless backend, the maker.
      EXPECT_TRUE(std::regex_match(box.text, std::regex("Stowmaster\nVersion [0-9]+\\.[0-9]+\\.[0-9]+\n"
                                                        "Quorvant Productions, Inc.")))
          << box.text;
      box.Answer(dlg::IDOK);
    });
    Do(d, "", {"Help", "About"});
    // The title shows no modified mark, so cancelling the New and Edit dialogs changed nothing.
    EXPECT_EQ(d.Title(), "weapons.ini - Stowmaster");  // both dialogs cancelled
  });
}

// The other keys of the commands that have two.
TEST_F(MenuStory, SecondKeysInsertCtrlEAndQuitAskFirst) {
  Run([&](DialogDriver& d) {
    host.PickFile(path_);
    d.Keys("Ctrl+O");
    CancelNew();
    // Insert is the second key for New Weapon and Ctrl+E the second for Edit. The Delete after
    // them modifies the document so that Ctrl+Q prompts.
    d.Keys("Insert");
    CancelEdit();
    d.Keys("Ctrl+E");
    d.Keys("Delete");
    host.ExpectBox("Save changes to weapons.ini?", dlg::IDCANCEL);
    d.Keys("Ctrl+Q");  // Cancel: stays
    EXPECT_TRUE(d.IsOpen());
    host.ExpectBox("Save changes to weapons.ini?", dlg::IDNO);
    d.Keys("Ctrl+Q");  // No: ends without saving
    EXPECT_FALSE(d.IsOpen());
  });
  // Quit was answered No, so the file still holds all three weapons.
  EXPECT_EQ(NamesIn(path_), (Names{"Hammer B-1", "Kestrel AM-3", "Tank 370"}));
}

// Each `EveryCommand` test runs twice, its instances named "Keys" and "Menu".
INSTANTIATE_TEST_SUITE_P(ByKeysAndByMenu, EveryCommand, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Menu" : "Keys"; });

// ---- enabling, title and status bar ----

TEST_F(MenuStory, CommandsAreOfferedOnlyWhenTheyCanAct) {
  Run([&](DialogDriver& d) {
    // With no file open and no row, every one of these commands is disabled, while the buttons
    // below stay enabled.
    const std::vector<int> rowCommands{kMenuEdit, kMenuCopy, kMenuDelete, kMenuUp, kMenuDown,
                                       CListWindowDlg::IDC_UNDO, CListWindowDlg::IDC_REDO};
    for (int id : rowCommands) EXPECT_FALSE(d.CommandEnabled(id)) << id;
    // The buttons stay as they were: enabled, doing nothing without a row.
    for (int id : {CListWindowDlg::IDC_EDIT_RECORD, CListWindowDlg::IDC_DELETE_RECORD, CListWindowDlg::IDC_MOVE_UP})
      EXPECT_TRUE(d.Enabled(id)) << id;
    EXPECT_FALSE(d.MenuEnabled({"Edit", "Undo"}));
    EXPECT_FALSE(d.MenuEnabled({"File", "Open Recent"}));  // nothing opened yet
    EXPECT_TRUE(d.MenuEnabled({"Edit", "New Weapon"}));
    EXPECT_TRUE(d.MenuEnabled({"File", "Save"}));
    d.Keys("Delete").Keys("Ctrl+Z").Keys("F2");  // nothing to act on: nothing happens

    host.PickFile(path_);
    // Opening selects row 1, so Move Up is off and Move Down on; selecting the last row reverses
    // that.
    d.Keys("Ctrl+O");  // the first row is selected
    EXPECT_FALSE(d.CommandEnabled(kMenuUp));
    EXPECT_TRUE(d.CommandEnabled(kMenuDown));
    EXPECT_TRUE(d.MenuEnabled({"Edit", "Copy Weapon"}));
    d.ClickRow(kList, 2);
    EXPECT_TRUE(d.CommandEnabled(kMenuUp));
    EXPECT_FALSE(d.CommandEnabled(kMenuDown));
    // Move Down on the last row leaves the order alone and adds no undo step, as the Undo check
    // below shows.
    d.Keys("Ctrl+Down");  // at the bottom: nothing
    EXPECT_EQ(RowNames(d.List(kList)), (Names{"Hammer B-1", "Kestrel AM-3", "Tank 370"}));
    EXPECT_FALSE(d.CommandEnabled(CListWindowDlg::IDC_UNDO));

    d.Keys("Delete");
    EXPECT_TRUE(d.MenuEnabled({"Edit", "Undo Delete Tank 370"}));
    // With nothing to redo, the Redo item falls back to its bare caption, and Undo does the same
    // after Ctrl+Z.
    EXPECT_EQ(d.Get().MenuText(CListWindowDlg::IDC_REDO), "Redo");
    EXPECT_FALSE(d.CommandEnabled(CListWindowDlg::IDC_REDO));
    d.Keys("Ctrl+Z");
    EXPECT_EQ(d.Get().MenuText(CListWindowDlg::IDC_UNDO), "Undo");
    EXPECT_TRUE(d.MenuEnabled({"Edit", "Redo Delete Tank 370"}));

    // Enter in the list opens nothing.
    d.Focus(kList).Press(Key::Enter);
    EXPECT_TRUE(d.IsOpen());
  });
}

TEST_F(MenuStory, UndoNamesARecordWithAnAmpersandAsItIs) {
  WriteWeapons(path_, {{"R&D Pod", WDT_BOMB, 10.0f}});
  Run([&](DialogDriver& d) {
    host.PickFile(path_);
    d.Keys("Ctrl+O").Keys("Delete");
    EXPECT_EQ(d.Get().MenuText(CListWindowDlg::IDC_UNDO), "Undo Delete R&D Pod");
    // The ampersand is kept literally in the caption, and the item has no mnemonic (0), so "&D" is
    // not taken as an accelerator.
    EXPECT_EQ(d.MenuAt({"Edit", "Undo Delete R&D Pod"})->mnemonic, 0);
    d.Keys("Ctrl+Z");
  });
}

TEST_F(MenuStory, TitleAndStatusBarFollowTheDocument) {
  Run([&](DialogDriver& d) {
    EXPECT_EQ(d.Title(), "Untitled - Stowmaster");
    EXPECT_EQ(d.Status(kPath), "not saved");
    EXPECT_EQ(d.Status(kCount), "0 weapons");
    EXPECT_EQ(d.Status(kRow), "");
    host.PickFile(path_);
    d.Keys("Ctrl+O");
    EXPECT_EQ(d.Title(), "weapons.ini - Stowmaster");
    EXPECT_EQ(d.Status(kPath), path_);
    EXPECT_EQ(d.Status(kCount), "3 weapons");
    EXPECT_EQ(d.Status(kRow), "row 1");
    d.ClickRow(kList, 2);
    EXPECT_EQ(d.Status(kRow), "row 3");
    d.Focus(kList).Press(Key::Up);  // the keyboard moves the selection too
    EXPECT_EQ(d.Status(kRow), "row 2");
    d.Keys("Delete").Keys("Delete");
    EXPECT_EQ(d.Title(), "weapons.ini* - Stowmaster");
    // The shown title carries "*" after the name, while the raw caption holds "[*]" there.
    EXPECT_EQ(d.Get().Caption(), "weapons.ini[*] - Stowmaster");
    EXPECT_EQ(d.Status(kCount), "1 weapon");
    host.ExpectBox("Save changes to weapons.ini?", dlg::IDCANCEL);  // the prompt keeps the plain title
    // Close is answered Cancel, so the window stays open for the undos.
    d.Keys("Ctrl+W");
    // Two undos return to the state as opened, which clears the modified mark.
    d.Keys("Ctrl+Z").Keys("Ctrl+Z");  // back to the state opened: unmodified
    EXPECT_EQ(d.Title(), "weapons.ini - Stowmaster");
  });
}

TEST(RecordCount, SingularAndThousandsGrouped) {
  const std::pair<int, const char*> cases[] = {
      {0, "0 guns"}, {1, "1 gun"}, {2, "2 guns"}, {999, "999 guns"}, {1000, "1,000 guns"},
      {1234, "1,234 guns"}, {100000, "100,000 guns"}, {1234567, "1,234,567 guns"}};
  // Only a count of 1 takes the singular, and 0 takes the plural; thousands are grouped with
  // commas, e.g. 1234567 gives "1,234,567 guns".
  for (const auto& [count, text] : cases) EXPECT_EQ(FormatRecordCount(count, "gun", "guns"), text);
}

// ---- recent files ----

TEST_F(MenuStory, RecentFilesKeptInTheStartDirectoryMostRecentFirst) {
  const std::string second = Data("second.ini");
  WriteWeapons(second, {{"Lance GB-2", WDT_BOMB, 250.0f}});
  Run([&](DialogDriver& d) {
    host.PickFile(path_);
    d.Keys("Ctrl+O");
    host.PickFile(second);
    // The later open goes first, so `second` is entry 1 and `path_` entry 2.
    d.Click(CListWindowDlg::IDC_FILE_OPEN);
    EXPECT_NE(d.MenuAt({"File", "Open Recent", "1 " + second}), nullptr);
    EXPECT_NE(d.MenuAt({"File", "Open Recent", "2 " + path_}), nullptr);
    EXPECT_TRUE(d.MenuEnabled({"File", "Open Recent", "Clear Menu"}));
  });
  // The list is saved as CRLF lines under `[RecentFiles]`, newest as File1, alongside the
  // `[Stowmaster]` section.
  EXPECT_NE(Settings().find(CrLf({"[RecentFiles]", "File1=" + second, "File2=" + path_})), std::string::npos)
      << Settings();
  EXPECT_NE(Settings().find("[Stowmaster]"), std::string::npos);

  // A second run reads them; choosing the older one opens it and moves it up.
  Run([&](DialogDriver& d) {
    // The second window starts empty; choosing entry 2 opens `path_` and moves it to entry 1.
    d.ChooseMenu({"File", "Open Recent", "2 " + path_});
    EXPECT_EQ(RowNames(d.List(kList)), (Names{"Hammer B-1", "Kestrel AM-3", "Tank 370"}));
    EXPECT_EQ(d.Title(), "weapons.ini - Stowmaster");
    EXPECT_NE(d.MenuAt({"File", "Open Recent", "1 " + path_}), nullptr);
    EXPECT_NE(d.MenuAt({"File", "Open Recent", "2 " + second}), nullptr);
  });
}

TEST_F(MenuStory, AGoneFileLeavesTheListWithAMessageAndNothingElseChanges) {
  const std::string gone = Data("gone.ini");
  WriteWeapons(gone, {{"Lance GB-2", WDT_BOMB, 250.0f}});
  Run([&](DialogDriver& d) {
    host.PickFile(gone);
    d.Keys("Ctrl+O");
    host.PickFile(path_);
    // After the Delete, `weapons.ini` is modified. Choosing a vanished file must show only the
    // message, with no save prompt, and leave the document (2 rows, starred title) as it was.
    d.Keys("Ctrl+O").Keys("Delete");  // modified: but no save prompt before the message
    std::filesystem::remove(gone);
    host.ExpectBox(gone + " no longer exists. It has been removed from the Open Recent menu.", dlg::IDOK);
    d.ChooseMenu({"File", "Open Recent", "2 " + gone});
    EXPECT_EQ(d.List(kList).GetItemCount(), 2);
    EXPECT_EQ(d.Title(), "weapons.ini* - Stowmaster");
    EXPECT_EQ(d.MenuAt({"File", "Open Recent", "2 " + gone}), nullptr);
    d.ChooseMenu({"File", "Open Recent", "Clear Menu"});
    // Clear Menu empties the list, so the whole Open Recent submenu becomes disabled.
    EXPECT_FALSE(d.MenuEnabled({"File", "Open Recent"}));
    // The undo makes the document unmodified again, so `Run`'s Escape closes without a save
    // prompt.
    d.Keys("Ctrl+Z");
  });
  // After Clear Menu, no File1 entry whose path starts with "/" is written.
  EXPECT_EQ(Settings().find("File1=/"), std::string::npos) << Settings();
}

TEST_F(MenuStory, CommandLineAndDropAddTheFileAndADropAsksToSaveFirst) {
  const std::string dropped = Data("dropped.ini");
  WriteWeapons(dropped, {{"Lance GB-2", WDT_BOMB, 250.0f}});
  // The window is built here rather than through `Run`, because the command-line file must be set
  // before `DoModal`. That file opens at start and becomes the only recent path.
  CStowmasterDlg window;
  window.SetCommandLineFile(path_);
  host.OnDialog("Stowmaster", [&](DialogDriver& d) {
    EXPECT_EQ(window.RecentPaths(), (Names{path_}));
    d.Keys("Delete");
    host.ExpectBox("Save changes to weapons.ini?", dlg::IDCANCEL);
    // A drop on a modified document asks to save first. Cancel keeps the current document (2 rows
    // after the Delete); No opens the dropped file and puts it first in the recent paths.
    d.DropFiles({dropped});  // Cancel: the document stays
    EXPECT_EQ(d.List(kList).GetItemCount(), 2);
    host.ExpectBox("Save changes to weapons.ini?", dlg::IDNO);
    d.DropFiles({dropped});  // No: the dropped file opens
    EXPECT_EQ(RowNames(d.List(kList)), (Names{"Lance GB-2"}));
    EXPECT_EQ(d.Status(kPath), dropped);
    EXPECT_EQ(window.RecentPaths(), (Names{dropped, path_}));
    d.Press(Key::Escape);
  });
  window.DoModal();
  EXPECT_TRUE(host.Finished());
}

}  // namespace
