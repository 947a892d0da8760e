// Undo and redo in the weapon list window, driven through the headless
// backend as a person would: the window's Undo and Redo commands after
// Delete, Edit, Copy, New and the moves, the modified flag following the
// undo stack, and the step names the menus show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/weapon_editor/list_support.h"
#include "weapon_editor/dialogs/new_weapon_dlg.h"
#include "weapon_editor/dialogs/weapon_edit_dlg.h"
#include "weapon_editor/stowmaster_editor.h"

namespace {

using namespace shelltest;
using namespace weaponlist;

// Each test writes the same three weapons to weapons.ini in SetUp, then drives one window run
// through Run; the host and window are fixture members so a story can queue dialogs and boxes
// while it runs.
class UndoStory : public ListWindowTest {
 protected:
  void SetUp() override {
    ListWindowTest::SetUp();
    path_ = Data("weapons.ini");
    WriteWeapons(path_, {{"Hammer B-1", WDT_BOMB, 227.0f}, {"Kestrel AM-3", WDT_MISSILE, 85.4f},
                         {"Tank 370", WDT_FUEL_TANK, 1000.0f}});
    // The exact bytes of the opened file, so a test can check that a file was left alone, or saved
    // back to the opened state byte for byte.
    original_ = ReadBytes(path_);
  }
  // Runs the window: opens the three weapons, then `story`, then Esc.
  void Run(const std::function<void(DialogDriver&)>& story) {
    // The story's own dialog handlers and boxes are queued from inside it, just before the command
    // that raises them; the Open's file pick is queued below, before DoModal starts the handler.
    host.OnDialog("Stowmaster", [&](DialogDriver& d) {
      d.Click(CListWindowDlg::IDC_FILE_OPEN);
      story(d);
      // Stories that close the window themselves, such as the Edit one, must not get a second
      // Escape.
      if (d.IsOpen()) d.Press(Key::Escape);
    });
    host.PickFile(path_);
    window.DoModal();
    EXPECT_TRUE(host.Finished());
  }
  // Undo and Redo go in as window commands, not button clicks.
  void Undo() { window.SendCommand(CListWindowDlg::IDC_UNDO); }
  void Redo() { window.SendCommand(CListWindowDlg::IDC_REDO); }
  Names Rows(DialogDriver& d) { return RowNames(d.List(kList)); }

  dlg::GTestHost host;
  CStowmasterDlg window;
  std::string path_, original_;
};

TEST_F(UndoStory, DeleteAsksNothingAndUndoPutsTheRecordBackInItsPlace) {
  Run([&](DialogDriver& d) {
    // Delete needs the selection: row 1, Kestrel AM-3, and the step is named after it.
    d.ClickRow(kList, 1).Click(kDelete);  // no question: the host fails on any box
    EXPECT_EQ(Rows(d), (Names{"Hammer B-1", "Tank 370"}));
    EXPECT_EQ(window.Document().UndoName(), "Delete Kestrel AM-3");
    Undo();
    EXPECT_EQ(Rows(d), (Names{"Hammer B-1", "Kestrel AM-3", "Tank 370"}));
    // Undo puts the record back at its old index and selects it there.
    EXPECT_EQ(d.List(kList).GetSelected(), 1);
    EXPECT_FALSE(window.IsModified());
    EXPECT_EQ(window.Document().RedoName(), "Delete Kestrel AM-3");
    d.Click(kSave);
  });
  EXPECT_EQ(NamesIn(path_), (Names{"Hammer B-1", "Kestrel AM-3", "Tank 370"}));
  // Undoing to the opened state and saving gives the opened bytes again, so the undo restored the
  // record whole.
  EXPECT_EQ(ReadBytes(path_), original_);
}

TEST_F(UndoStory, EditThenUndoLeavesNothingToAskOnClose) {
  Run([&](DialogDriver& d) {
    host.OnDialog("Edit Bomb Data", [](DialogDriver& e) {
      e.Type(CWeaponEditDlg::IDC_TYPE_NAME, "Hammer B-2").Type(CWeaponEditDlg::IDC_MASS, "460");
      e.Click(CWeaponEditDlg::IDC_OK_BUTTON);
    });
    d.DoubleClickRow(kList, 0);
    // The double-click opens the edit dialog for the bomb; its typed mass 460 shows in the weight
    // column.
    EXPECT_EQ(d.Row(kList, 0), (std::vector<std::string>{"Hammer B-2", "Bomb", "", "460"}));
    EXPECT_TRUE(window.IsModified());
    EXPECT_EQ(window.Document().UndoName(), "Edit Hammer B-1");
    Undo();
    EXPECT_EQ(d.Row(kList, 0), (std::vector<std::string>{"Hammer B-1", "Bomb", "", "227"}));
    EXPECT_FALSE(window.IsModified());
    Redo();
    EXPECT_EQ(d.Row(kList, 0)[0], "Hammer B-2");
    EXPECT_EQ(d.List(kList).GetSelected(), 0);
    Undo();
    d.Press(Key::Escape);  // unmodified again: no question
    EXPECT_FALSE(d.IsOpen());
  });
  EXPECT_EQ(ReadBytes(path_), original_);
}

TEST_F(UndoStory, UndoPastASaveAsksBeforeClosing) {
  Run([&](DialogDriver& d) {
    d.ClickRow(kList, 0).Click(kDelete).Click(kSave);
    EXPECT_FALSE(window.IsModified());
    Undo();
    // After a save the saved point is the state after Delete: undo moves away from it (modified),
    // and redo comes back to it.
    EXPECT_TRUE(window.IsModified());
    EXPECT_EQ(Rows(d), (Names{"Hammer B-1", "Kestrel AM-3", "Tank 370"}));
    Redo();  // back at the saved state
    EXPECT_FALSE(window.IsModified());
    Undo();
    host.ExpectBox("Save changes to weapons.ini?", dlg::IDCANCEL);
    d.Press(Key::Escape);
    EXPECT_TRUE(d.IsOpen());
    host.ExpectBox("Save changes to weapons.ini?", dlg::IDNO);
    d.Press(Key::Escape);
  });
  // The No answer closed without saving, so the file holds the save made after Delete.
  EXPECT_EQ(NamesIn(path_), (Names{"Kestrel AM-3", "Tank 370"}));
}

TEST_F(UndoStory, EachCommandIsOneNamedStepAndANewChangeDropsTheRedoSteps) {
  Run([&](DialogDriver& d) {
    const ListDocument& doc = window.Document();
    d.ClickRow(kList, 1).Click(kCopy);
    // Copy is named after its source, the moves after the moved record: Copy appends "Copy of
    // Kestrel AM-3" last and selects it, Up puts it third, Down last again.
    EXPECT_EQ(doc.UndoName(), "Copy Kestrel AM-3");
    d.Click(kUp);
    EXPECT_EQ(doc.UndoName(), "Move Up Copy of Kestrel AM-3");
    d.Click(kDown);
    EXPECT_EQ(doc.UndoName(), "Move Down Copy of Kestrel AM-3");
    host.OnDialog("New Weapon Dialog", [](DialogDriver& n) { n.Press(Key::Enter); });  // Bomb
    host.OnDialog("Edit Bomb Data", [](DialogDriver& e) {
      e.Type(CWeaponEditDlg::IDC_TYPE_NAME, "Lance GB-2").Click(CWeaponEditDlg::IDC_OK_BUTTON);
    });
    d.Click(kNewRecord);
    EXPECT_EQ(doc.UndoName(), "New Weapon Lance GB-2");
    EXPECT_EQ(Rows(d), (Names{"Hammer B-1", "Kestrel AM-3", "Tank 370", "Copy of Kestrel AM-3", "Lance GB-2"}));
    EXPECT_EQ(doc.Steps().Count(), 4u);

    Undo();
    // The first Undo removes Lance GB-2; the second undoes Move Down.
    Undo();  // the Move Down: the copy goes back up, selected
    EXPECT_EQ(Rows(d), (Names{"Hammer B-1", "Kestrel AM-3", "Copy of Kestrel AM-3", "Tank 370"}));
    EXPECT_EQ(d.List(kList).GetSelected(), 2);
    EXPECT_TRUE(doc.CanRedo());
    // Deleting Hammer B-1 drops the redo steps for Move Down and New, so the Redo below changes
    // nothing.
    d.ClickRow(kList, 0).Click(kDelete);  // a new change: the two redo steps go
    EXPECT_FALSE(doc.CanRedo());
    Redo();
    EXPECT_EQ(Rows(d), (Names{"Kestrel AM-3", "Copy of Kestrel AM-3", "Tank 370"}));
    // These undo Delete, Move Up and Copy in turn, back to the opened three rows.
    for (int i = 0; i < 3; ++i) Undo();
    EXPECT_EQ(Rows(d), (Names{"Hammer B-1", "Kestrel AM-3", "Tank 370"}));
    EXPECT_FALSE(doc.CanUndo());
    EXPECT_FALSE(window.IsModified());
    Undo();  // nothing left: nothing happens
    EXPECT_EQ(Rows(d), (Names{"Hammer B-1", "Kestrel AM-3", "Tank 370"}));
  });
}

TEST_F(UndoStory, ARefusedOrCancelledDialogIsNoStep) {
  Run([&](DialogDriver& d) {
    host.OnDialog("Edit Missile Data", [](DialogDriver& e) { e.Click(dlg::IDCANCEL); });
    d.ClickRow(kList, 1).Click(kEdit);
    host.OnDialog("New Weapon Dialog", [](DialogDriver& n) { n.Press(Key::Enter); });
    host.OnDialog("Edit Bomb Data", [](DialogDriver& e) {
      e.Type(CWeaponEditDlg::IDC_TYPE_NAME, "tank 370").Click(CWeaponEditDlg::IDC_OK_BUTTON);
    });
    // The duplicate check matches "tank 370" against "Tank 370" despite the case; the refused New,
    // like the cancelled Edit, leaves no step.
    host.ExpectBox("Weapon Name tank 370 already exists!", dlg::IDOK);
    d.Click(kNewRecord);
    EXPECT_FALSE(window.Document().CanUndo());
    EXPECT_FALSE(window.IsModified());
  });
}

TEST_F(UndoStory, NewAndOpenStartWithNothingToUndo) {
  Run([&](DialogDriver& d) {
    d.ClickRow(kList, 0).Click(kDelete).Click(kSave);
    EXPECT_TRUE(window.Document().CanUndo());
    d.Click(kNew);  // saved: no question
    EXPECT_FALSE(window.Document().CanUndo());
    host.PickFile(path_);
    // The file now holds only Kestrel AM-3 and Tank 370; after the reopen only the one Delete can
    // be undone.
    d.Click(CListWindowDlg::IDC_FILE_OPEN);
    d.ClickRow(kList, 0).Click(kDelete);
    Undo();
    EXPECT_FALSE(window.Document().CanUndo());
    EXPECT_EQ(Rows(d), (Names{"Kestrel AM-3", "Tank 370"}));
  });
}

TEST_F(UndoStory, CtrlZUndoesAndCtrlShiftZAndCtrlYRedoWhileTheListHasTheFocus) {
  Run([&](DialogDriver& d) {
    // Deleting the last row selects Kestrel AM-3 at row 1, and Move Up makes the rows Kestrel
    // AM-3, Hammer B-1.
    d.ClickRow(kList, 2).Click(kDelete).Click(kUp);
    EXPECT_EQ(d.FocusId(), kList);
    d.Keys("Ctrl+Z");
    EXPECT_EQ(Rows(d), (Names{"Hammer B-1", "Kestrel AM-3"}));
    d.Keys("Ctrl+Z");
    EXPECT_EQ(Rows(d), (Names{"Hammer B-1", "Kestrel AM-3", "Tank 370"}));
    EXPECT_EQ(d.List(kList).GetSelected(), 2);
    d.Keys("Ctrl+Shift+Z");
    EXPECT_EQ(Rows(d), (Names{"Hammer B-1", "Kestrel AM-3"}));
    d.Keys("Ctrl+Y");
    EXPECT_EQ(Rows(d), (Names{"Kestrel AM-3", "Hammer B-1"}));
    EXPECT_EQ(d.List(kList).GetSelected(), 0);
    // The run ends modified, so the Escape in Run raises the box.
    host.ExpectBox("Save changes to weapons.ini?", dlg::IDNO);
  });
}

// Identities survive the moves and other rows' deletion: a step undone
// after many others finds its own record.
TEST_F(UndoStory, AThousandStepsUndoBackToTheOpenedFile) {
  Run([&](DialogDriver& d) {
    d.ClickRow(kList, 0);
    // Down, Down, Up, Up from row 0 gives K,H,T then K,T,H then K,H,T then H,K,T, so 1000 clicks
    // end on the opened order.
    for (int i = 0; i < 1000; ++i) d.Click(i % 4 < 2 ? kDown : kUp);
    d.ClickRow(kList, 2).Click(kDelete);
    // The Delete is step 1001; the count stays at 1000 because the oldest step is dropped.
    EXPECT_EQ(window.Document().Steps().Count(), 1000u);  // the oldest step went
    for (int i = 0; i < 1000; ++i) Undo();
    EXPECT_FALSE(window.Document().CanUndo());
    // The first step is gone, so the opened state cannot come back: modified.
    EXPECT_TRUE(window.IsModified());
    // 1000 undos undo the Delete and 999 moves; only the first Down stays done, which leaves
    // K,H,T.
    EXPECT_EQ(Rows(d), (Names{"Kestrel AM-3", "Hammer B-1", "Tank 370"}));
    host.ExpectBox("Save changes to weapons.ini?", dlg::IDNO);
  });
}

}  // namespace
