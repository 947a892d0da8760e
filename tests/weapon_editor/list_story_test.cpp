// The weapon list window driven as a person would through the headless
// backend: whole stories from an empty start directory, and the document
// and list commands with their edge cases.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "editor_shell/application_state.h"
#include "tests/weapon_editor/list_support.h"
#include "weapon_editor/dialogs/weapon_edit_dlg.h"
#include "weapon_editor/stowmaster_editor.h"

namespace {

using namespace shelltest;
using namespace weaponlist;
using Row = std::vector<std::string>;

class StowmasterStory : public ListWindowTest {
 protected:
  // Three weapons in data/weapons.ini.
  std::string ThreeWeapons() {
    std::string path = Data("weapons.ini");
    WriteWeapons(path, {{"HammerB1", WDT_BOMB, 227.0f}, {"Kestrel AM-3", WDT_MISSILE, 85.4f},
                        {"Tank 370", WDT_FUEL_TANK, 1000.0f}});
    return path;
  }
  std::string Settings() const { return ReadBytes(Start("Stowmaster.ini")); }
};

TEST_F(StowmasterStory, FirstStartInAnEmptyDirectory) {
  dlg::GTestHost host;
  CStowmasterDlg window;
  host.OnDialog("Stowmaster", [&](DialogDriver& d) {
    EXPECT_EQ(d.Title(), "Untitled - Stowmaster");
    EXPECT_EQ(d.Text(CListWindowDlg::IDC_PROGRAM_LABEL), "Stowmaster");
    EXPECT_EQ(d.Text(CListWindowDlg::IDC_MAKER_LABEL), "Quorvant Productions, Inc.");
    const dlg::ListCtrl& list = d.List(kList);
    EXPECT_EQ(list.GetItemCount(), 0);
    ASSERT_EQ(list.ColumnCount(), 4);
    const Row headings{"Name", "Data Type", "Station", "Weight (kg)"};
    for (int c = 0; c < 4; ++c) {
      EXPECT_EQ(list.GetColumn(c).caption, headings[c]);
      EXPECT_EQ(list.GetColumn(c).width, c == 0 ? 125 : 90);
      EXPECT_EQ(list.GetColumn(c).align, c == 0 ? dlg::Align::Left : dlg::Align::Center);
    }
    EXPECT_TRUE(list.WholeRowHits());
    EXPECT_TRUE(list.SelectionFrame());
    EXPECT_EQ(d.Placement().normal.left, 0);
    EXPECT_EQ(d.Placement().normal.top, 0);
    // The start writes no settings file: the end does.
    EXPECT_FALSE(Exists(Start("Stowmaster.ini")));
    EXPECT_EQ(CurrentDirectory(), start_);
    EXPECT_FALSE(window.HasFile());
    EXPECT_FALSE(window.IsModified());
    EXPECT_EQ(appGetApplicationState()->GetMainWindow(), static_cast<dlg::Dialog*>(&window));
    d.Press(Key::Enter);  // swallowed
    EXPECT_TRUE(d.IsOpen());
    d.Press(Key::Escape);  // nothing changed: no question
  });
  EXPECT_EQ(window.DoModal(), dlg::IDCANCEL);
  EXPECT_TRUE(host.Finished());
  EXPECT_EQ(Settings(), CrLf({"[Stowmaster]", "TargetDirectory=" + start_, "PositionX=0", "PositionY=0",
                              "Width=555", "Height=384", "Maximized=0", "ColumnWidths=125,90,90,90", ""}));
  ASSERT_FALSE(window.GetIcon().Empty());
  EXPECT_EQ(window.GetIcon().pngData.front().substr(1, 3), "PNG");
}

TEST_F(StowmasterStory, OpenCopyMoveDeleteSaveThenReopenInASecondRun) {
  const std::string path = ThreeWeapons();
  dlg::GTestHost host;
  {
    CStowmasterDlg window;
    host.OnDialog("Stowmaster", [&](DialogDriver& d) {
      d.Click(kOpen);
      EXPECT_EQ(d.Title(), "weapons.ini - Stowmaster");
      EXPECT_EQ(d.Row(kList, 0), (Row{"HammerB1", "Bomb", "", "227"}));
      EXPECT_EQ(d.Row(kList, 1), (Row{"Kestrel AM-3", "Missile", "", "85"}));
      EXPECT_EQ(d.Row(kList, 2), (Row{"Tank 370", "Fuel Tank", "", "1000"}));
      EXPECT_EQ(d.List(kList).GetSelected(), 0);  // row 0 selected and focused after a read
      EXPECT_EQ(d.List(kList).GetFocused(), 0);
      EXPECT_EQ(window.TargetDirectory(), data_);
      EXPECT_EQ(CurrentDirectory(), start_);  // the program never changes it
      EXPECT_FALSE(window.IsModified());

      d.ClickRow(kList, 1, 3);  // a click on the weight cell hits the whole row
      EXPECT_EQ(d.List(kList).GetSelected(), 1);
      d.Click(kCopy);
      EXPECT_EQ(RowNames(d.List(kList)), (Names{"HammerB1", "Kestrel AM-3", "Tank 370", "Copy of Kestrel AM-3"}));
      EXPECT_EQ(d.List(kList).GetSelected(), 3);
      EXPECT_TRUE(window.IsModified());
      d.Click(kUp).Click(kUp);
      EXPECT_EQ(RowNames(d.List(kList)), (Names{"HammerB1", "Copy of Kestrel AM-3", "Kestrel AM-3", "Tank 370"}));
      EXPECT_EQ(d.List(kList).GetSelected(), 1);
      d.ClickRow(kList, 0).Click(kDelete);
      EXPECT_EQ(RowNames(d.List(kList)), (Names{"Copy of Kestrel AM-3", "Kestrel AM-3", "Tank 370"}));
      EXPECT_EQ(d.List(kList).GetSelected(), 0);
      d.Click(kDown);
      EXPECT_EQ(d.Row(kList, 1), (Row{"Copy of Kestrel AM-3", "Missile", "", "85"}));
      // The records follow the rows.
      ASSERT_EQ(window.Records().Count(), 3);
      EXPECT_STREQ(window.Records().At(1)->TypeName, "Copy of Kestrel AM-3");
      EXPECT_STREQ(window.Records().At(0)->TypeName, "Kestrel AM-3");

      d.Click(kSave);  // no dialog: the file is known
      EXPECT_FALSE(window.IsModified());
      EXPECT_EQ(NamesIn(path), (Names{"Kestrel AM-3", "Copy of Kestrel AM-3", "Tank 370"}));
      EXPECT_TRUE(Exists(Data("weapons.dat")));
      d.Press(Key::Escape);  // saved: no question
    });
    host.PickFile(path);
    window.DoModal();
    EXPECT_EQ(host.Transcript().at(1), "open: " + start_);
  }
  EXPECT_EQ(CurrentDirectory(), start_);
  // Open Recent was written first (at the Open), the window's settings at the end.
  EXPECT_EQ(Settings(), CrLf({"[RecentFiles]", "File1=" + path, "", "[Stowmaster]", "TargetDirectory=" + data_,
                              "PositionX=0", "PositionY=0", "Width=555", "Height=384", "Maximized=0",
                              "ColumnWidths=125,90,90,90", ""}));

  // A new run: the Open dialog starts in the directory of the last file.
  {
    CStowmasterDlg window;
    host.OnDialog("Stowmaster", [&](DialogDriver& d) {
      EXPECT_EQ(window.TargetDirectory(), data_);  // as the settings remembered it
      d.Click(kOpen);
      EXPECT_EQ(RowNames(d.List(kList)), (Names{"Kestrel AM-3", "Copy of Kestrel AM-3", "Tank 370"}));
      d.Click(kClose);
    });
    host.PickFile("weapons.ini");  // a bare name, as typed into the dialog
    window.DoModal();
    EXPECT_EQ(host.Transcript().back(), "open: " + data_);
    EXPECT_EQ(window.FilePath(), path);
  }
  EXPECT_TRUE(host.Finished());
  // Open Recent was written first (at the Open), the window's settings at the end.
  EXPECT_EQ(Settings(), CrLf({"[RecentFiles]", "File1=" + path, "", "[Stowmaster]", "TargetDirectory=" + data_,
                              "PositionX=0", "PositionY=0", "Width=555", "Height=384", "Maximized=0",
                              "ColumnWidths=125,90,90,90", ""}));
}

TEST_F(StowmasterStory, CloseWithChangesAsksAndFollowsTheAnswer) {
  const std::string path = ThreeWeapons();
  const std::string before = ReadBytes(path);
  dlg::GTestHost host;
  CStowmasterDlg window;
  host.OnDialog("Stowmaster", [&](DialogDriver& d) {
    d.Click(kOpen);
    d.Click(kDelete);
    d.Press(Key::Escape);  // Cancel: the window stays
    EXPECT_TRUE(d.IsOpen());
    d.Close();  // the close box, No: closes without saving
    EXPECT_FALSE(d.IsOpen());
  });
  host.PickFile(path);
  host.ExpectBox("Save changes to weapons.ini?", dlg::IDCANCEL);
  host.ExpectBox("Save changes to weapons.ini?", dlg::IDNO);
  window.DoModal();
  EXPECT_TRUE(host.Finished());
  EXPECT_EQ(host.Boxes().at(0).caption, "Stowmaster");
  EXPECT_EQ(host.Boxes().at(0).style, dlg::MB_YESNOCANCEL | dlg::MB_ICONEXCLAMATION);
  EXPECT_EQ(ReadBytes(path), before);

  // Yes saves before closing.
  host.OnDialog("Stowmaster", [&](DialogDriver& d) {
    d.Click(kOpen).Click(kDelete).Click(kClose);
  });
  host.PickFile(path);
  host.ExpectBox("Save changes to weapons.ini?", dlg::IDYES);
  window.DoModal();
  EXPECT_TRUE(host.Finished());
  EXPECT_EQ(NamesIn(path), (Names{"Kestrel AM-3", "Tank 370"}));
}

TEST_F(StowmasterStory, ListCommandsKeepTheSelectionRule) {
  const std::string path = Data("one.ini");
  const std::string sixty(60, 'N');
  WriteWeapons(path, {{sixty, WDT_ROCKET_POD, 120.6f}});
  dlg::GTestHost host;
  CStowmasterDlg window;
  host.OnDialog("Stowmaster", [&](DialogDriver& d) {
    const dlg::ListCtrl& list = d.List(kList);
    d.Click(kOpen);
    EXPECT_EQ(d.Row(kList, 0), (Row{sixty, "Rocket Pod", "", "121"}));

    // With rows but no selection every list command does nothing (Edit
    // opens no dialog: the host would fail on it).
    d.Get().List(kList).SelectRow(-1);
    for (int id : {kCopy, kDelete, kUp, kDown, static_cast<int>(CListWindowDlg::IDC_EDIT_RECORD)}) {
      d.Click(id);
      EXPECT_EQ(list.GetItemCount(), 1) << id;
      EXPECT_EQ(list.GetSelected(), -1) << id;
      EXPECT_FALSE(window.IsModified()) << id;
    }
    EXPECT_EQ(window.Records().Count(), 1);
    d.ClickRow(kList, 0);
    d.Click(kCopy);  // the copy of the only record: named, last, selected
    ASSERT_EQ(list.GetItemCount(), 2);
    EXPECT_EQ(list.GetItemText(1, 0), "Copy of " + sixty.substr(0, 55));
    EXPECT_EQ(list.GetSelected(), 1);
    d.ClickRow(kList, 0).Click(kCopy).ClickRow(kList, 0).Click(kCopy);
    EXPECT_EQ(list.GetItemText(3, 0), list.GetItemText(1, 0));  // copies are not renamed
    EXPECT_EQ(list.GetItemText(2, 0), list.GetItemText(1, 0));

    // Move Up on the first row and Move Down on the last change nothing.
    d.Click(kSave);
    d.ClickRow(kList, 0).Click(kUp);
    EXPECT_EQ(list.GetSelected(), 0);
    d.ClickRow(kList, 3).Click(kDown);
    EXPECT_EQ(list.GetSelected(), 3);
    EXPECT_FALSE(window.IsModified());

    // A click below the rows leaves the last row selected.
    d.ClickRow(kList, 1).ClickRow(kList, -1);
    EXPECT_EQ(list.GetSelected(), 3);
    EXPECT_EQ(list.GetFocused(), 3);

    // Delete: the last row selects the new last row; a middle row the row that
    // took its place; the only row leaves an empty list with no selection.
    d.Click(kDelete);
    EXPECT_EQ(list.GetSelected(), 2);
    d.ClickRow(kList, 1).Click(kDelete);
    EXPECT_EQ(list.GetSelected(), 1);
    EXPECT_EQ(list.GetItemText(1, 0), "Copy of " + sixty.substr(0, 55));
    d.Click(kDelete).Click(kDelete);
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_EQ(list.GetSelected(), -1);
    EXPECT_EQ(window.Records().Count(), 0);
    d.ClickRow(kList, -1);
    EXPECT_EQ(list.GetSelected(), -1);

    // New (answering No) empties the document but keeps its directory.
    d.Click(kNew);
    EXPECT_EQ(d.Title(), "Untitled - Stowmaster");
    EXPECT_FALSE(window.HasFile());
    EXPECT_FALSE(window.IsModified());
    EXPECT_EQ(window.TargetDirectory(), data_);
    d.Click(kClose);
  });
  host.PickFile(path);
  host.ExpectBox("Save changes to one.ini?", dlg::IDNO);
  window.DoModal();
  EXPECT_TRUE(host.Finished());
}

// After every command the focus is back on the list, its selected row in
// view, so the arrow keys work at once.
TEST_F(StowmasterStory, EveryCommandGivesTheFocusBackToTheList) {
  const std::string path = Data("many.ini");
  std::vector<std::string> names;
  for (int i = 0; i < 40; ++i) names.push_back("Store " + std::to_string(i));
  {
    WeaponList list;
    for (const std::string& name : names) {
      WeaponData* r = CreateWeaponData(WDT_BOMB);
      std::snprintf(r->TypeName, sizeof r->TypeName, "%s", name.c_str());
      FinishWeaponData(r);
      list.Append(r);
    }
    ASSERT_EQ(WriteRecordFile(list, path.c_str(), nullptr), 1);
  }
  dlg::GTestHost host;
  CStowmasterDlg window;
  host.OnDialog("Stowmaster", [&](DialogDriver& d) {
    const dlg::ListCtrl& list = d.List(kList);
    auto focusedAndShown = [&](const char* after) {
      EXPECT_EQ(d.FocusId(), kList) << after;
      const int s = list.GetSelected();
      if (s >= 0) {
        EXPECT_GE(s, list.TopIndex()) << after;
        EXPECT_LT(s, list.TopIndex() + list.CountPerPage()) << after;
      }
    };
    d.Click(kOpen);
    focusedAndShown("Open");
    d.Press(Key::Down);  // the arrow keys work at once
    EXPECT_EQ(list.GetSelected(), 1);
    d.Click(kCopy);  // the copy is the last row, scrolled into view
    EXPECT_EQ(list.GetSelected(), 40);
    focusedAndShown("Copy");
    d.Click(kUp);
    focusedAndShown("Move Up");
    d.Click(kDown);
    focusedAndShown("Move Down");
    d.Press(Key::Home);
    d.Click(kDelete);
    EXPECT_EQ(list.GetSelected(), 0);
    focusedAndShown("Delete");
    d.Press(Key::End);
    d.Click(kSave);
    focusedAndShown("Save");
    d.Click(kSaveAs);  // cancelled
    focusedAndShown("Save As");
    d.Click(CListWindowDlg::IDC_NEW_RECORD);  // the New Weapon dialog, cancelled
    focusedAndShown("New Weapon");
    d.Click(CListWindowDlg::IDC_EDIT_RECORD);  // the bomb dialog, cancelled
    EXPECT_EQ(list.GetSelected(), 39);
    focusedAndShown("Edit Weapon");
    d.Click(kNew);
    focusedAndShown("New");
    d.Press(Key::Escape);
  });
  host.PickFile(path);
  host.CancelFile();
  host.OnDialog("New Weapon Dialog", [](DialogDriver& d) { d.Press(Key::Escape); });
  host.OnDialog("Edit Bomb Data", [](DialogDriver& d) { d.Press(Key::Escape); });
  window.DoModal();
  EXPECT_TRUE(host.Finished());
}

TEST_F(StowmasterStory, SaveOnAnUntitledDocumentRunsSaveAs) {
  dlg::GTestHost host;
  CStowmasterDlg window;
  host.OnDialog("Stowmaster", [&](DialogDriver& d) {
    d.Click(CListWindowDlg::IDC_NEW_RECORD);  // a new bomb: untitled and modified
    EXPECT_TRUE(window.IsModified());
    d.Click(kSave);  // cancelled: still untitled and modified
    EXPECT_EQ(d.Title(), "Untitled* - Stowmaster");
    EXPECT_FALSE(window.HasFile());
    EXPECT_TRUE(window.IsModified());
    EXPECT_EQ(RowNames(d.List(kList)), Names{"Hammer B-3"});
    d.Click(kSave);  // "new" gets the default extension
    EXPECT_EQ(d.Title(), "new.ini - Stowmaster");
    EXPECT_TRUE(window.HasFile());
    EXPECT_FALSE(window.IsModified());
    EXPECT_EQ(window.FilePath(), Data("new.ini"));
    EXPECT_EQ(window.TargetDirectory(), data_);
    EXPECT_EQ(CurrentDirectory(), start_);
    EXPECT_EQ(NamesIn(Data("new.ini")), Names{"Hammer B-3"});
    EXPECT_TRUE(Exists(Data("new.dat")));
    d.Click(kSaveAs);  // starts with the title as the file name
    EXPECT_EQ(d.Title(), "other.ini - Stowmaster");
    d.Press(Key::Escape);
  });
  host.OnDialog("New Weapon Dialog", [](DialogDriver& d) { d.Press(Key::Enter); });  // "Bomb"
  host.OnDialog("Edit Bomb Data", [](DialogDriver& d) {
    d.Type(CWeaponEditDlg::IDC_TYPE_NAME, "Hammer B-3").Click(CWeaponEditDlg::IDC_OK_BUTTON);
  });
  host.CancelFile();
  host.PickFile(Data("new"));
  host.OnFileDialog([&](dlg::FileDialogDriver& f) {
    EXPECT_TRUE(f.request.save);
    EXPECT_EQ(f.request.initialName, "new.ini");
    EXPECT_EQ(f.request.initialDir, data_);
    EXPECT_EQ(f.request.defaultExt, "ini");
    ASSERT_EQ(f.request.filters.size(), 2u);
    EXPECT_EQ(f.request.filters[0].description, "Weapon Data Files (*.ini)");
    EXPECT_EQ(f.request.filters[0].pattern, "*.ini");
    EXPECT_EQ(f.request.filters[1].description, "All Files (*.*)");
    EXPECT_EQ(f.request.filters[1].pattern, "*.*");
    f.Pick("other.ini");
  });
  window.DoModal();
  EXPECT_TRUE(host.Finished());
  EXPECT_TRUE(Exists(Data("other.ini")));
}

TEST_F(StowmasterStory, NewAndOpenAskBeforeDroppingChanges) {
  const std::string path = ThreeWeapons();
  const std::string other = Data("other.ini");
  WriteWeapons(other, {{"Lance GB-2", WDT_BOMB, 230.0f}});
  dlg::GTestHost host;
  CStowmasterDlg window;
  host.OnDialog("Stowmaster", [&](DialogDriver& d) {
    d.Click(kOpen).Click(kCopy).Click(kNew);  // Yes: saved, then a new document
    EXPECT_EQ(d.Title(), "Untitled - Stowmaster");
    EXPECT_EQ(d.List(kList).GetItemCount(), 0);
    EXPECT_FALSE(window.IsModified());
    d.Click(kOpen).Click(kDelete).Click(kOpen);  // No: the changes go, the other file comes
    EXPECT_EQ(d.Title(), "other.ini - Stowmaster");
    EXPECT_EQ(RowNames(d.List(kList)), Names{"Lance GB-2"});
    d.Press(Key::Escape);
  });
  host.PickFile(path);
  host.ExpectBox("Save changes to weapons.ini?", dlg::IDYES);
  host.PickFile(path);
  host.ExpectBox("Save changes to weapons.ini?", dlg::IDNO);
  host.PickFile(other);
  window.DoModal();
  EXPECT_TRUE(host.Finished());
  EXPECT_EQ(NamesIn(path), (Names{"HammerB1", "Kestrel AM-3", "Tank 370", "Copy of HammerB1"}));
}

}  // namespace
