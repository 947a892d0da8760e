// The list window's answers to failed reads and saves, sections a save
// would drop, long titles, the command-line file, and the settings across
// runs (window position, kept keys, a vanished directory).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/files/document_read_notes.h"
#include "platform/testing/plat_faults.h"
#include "tests/weapon_editor/list_support.h"
#include "weapon_editor/stowmaster_editor.h"

namespace {

using namespace shelltest;
using namespace weaponlist;

class StowmasterFaults : public ListWindowTest {
 protected:
  void SetUp() override {
    ListWindowTest::SetUp();
    path_ = Data("weapons.ini");
    WriteWeapons(path_, {{"HammerB1", WDT_BOMB, 227.0f}, {"Kestrel AM-3", WDT_MISSILE, 85.4f}});
  }

  // What the document looks like from outside.
  struct State {
    std::string path, title, caption, target, cwd;
    bool hasFile, modified;
    Names rows;
    bool operator==(const State&) const = default;
  };
  State Now(CStowmasterDlg& w, DialogDriver& d) {
    return State{w.FilePath(), w.Title(), d.Title(), w.TargetDirectory(), CurrentDirectory(),
                 w.HasFile(), w.IsModified(), RowNames(d.List(kList))};
  }

  std::string path_;
};

// Yes in the save-changes question, then no save: the command stops and
// the changes stay.
TEST_F(StowmasterFaults, YesWhoseSaveFailsStopsTheCommand) {
  dlg::GTestHost host;
  CStowmasterDlg window;
  host.OnDialog("Stowmaster", [&](DialogDriver& d) {
    d.Click(kOpen).Click(kDelete);
    const State before = Now(window, d);
    for (int command : {kNew, kOpen, kClose}) {
      platFaultFailNth(PLAT_FAULT_RENAME, 1);
      d.Click(command);
      EXPECT_TRUE(d.IsOpen());
      EXPECT_EQ(Now(window, d), before) << command;
    }
    platFaultClear();
    d.Click(kClose);
  });
  host.PickFile(path_);
  for (int i = 0; i < 3; ++i) {
    host.ExpectBox("Save changes to weapons.ini?", dlg::IDYES);
    host.OnMessageBox([&](dlg::MessageBoxDriver& b) {
      EXPECT_EQ(b.caption, "ERROR!");
      EXPECT_EQ(b.text.rfind("Unable to create ", 0), 0u) << b.text;
      b.Answer(dlg::IDOK);
    });
  }
  host.ExpectBox("Save changes to weapons.ini?", dlg::IDNO);
  window.DoModal();
  EXPECT_TRUE(host.Finished());
  EXPECT_EQ(NamesIn(path_), (Names{"HammerB1", "Kestrel AM-3"}));
}

TEST_F(StowmasterFaults, AFailedSaveLeavesTheDocumentAsItWas) {
  // A directory stands where the binary file of "blocked.ini" must go.
  std::filesystem::create_directory(Data("blocked.dat"));
  const std::string elsewhere = root_ + "/elsewhere";
  std::filesystem::create_directory(elsewhere);
  std::filesystem::create_directory(elsewhere + "/blocked.dat");
  dlg::GTestHost host;
  CStowmasterDlg window;
  host.OnDialog("Stowmaster", [&](DialogDriver& d) {
    d.Click(kOpen).Click(kCopy);
    const State before = Now(window, d);
    d.Click(kSaveAs);  // into the blocked name beside it
    EXPECT_EQ(Now(window, d), before);
    d.Click(kSaveAs);  // into another directory
    EXPECT_EQ(Now(window, d), before);
    platFaultFailNth(PLAT_FAULT_WRITE, 1);
    d.Click(kSave);  // its own file, failing
    EXPECT_EQ(Now(window, d), before);
    platFaultDiskFullAfter(100);
    d.Click(kSave);  // the disk is full
    EXPECT_EQ(Now(window, d), before);
    platFaultClear();
    d.Press(Key::Escape);  // the question still guards the changes
    EXPECT_TRUE(d.IsOpen());
    d.Click(kSave);
    EXPECT_FALSE(window.IsModified());
    d.Press(Key::Escape);
  });
  host.PickFile(path_);
  host.PickFile(Data("blocked.ini"));
  // The system's reason on a second line.
  host.ExpectBox("Unable to create " + Data("blocked.dat") + " for writing!\nIs a directory", dlg::IDOK);
  host.PickFile(elsewhere + "/blocked.ini");
  host.ExpectBox("Unable to create " + elsewhere + "/blocked.dat for writing!\nIs a directory", dlg::IDOK);
  host.ExpectBox("Unable to create " + Data("weapons.dat") + " for writing!\nInput/output error", dlg::IDOK);
  host.ExpectBox("Unable to create " + Data("weapons.dat") + " for writing!\nNo space left on device", dlg::IDOK);
  host.ExpectBox("Save changes to weapons.ini?", dlg::IDCANCEL);
  window.DoModal();
  EXPECT_TRUE(host.Finished());
  EXPECT_EQ(host.Boxes().at(2).caption, "ERROR!");
  EXPECT_EQ(NamesIn(path_), (Names{"HammerB1", "Kestrel AM-3", "Copy of HammerB1"}));
  EXPECT_FALSE(Exists(Data("blocked.ini")));
}

TEST_F(StowmasterFaults, AFileThatCannotBeReadIsNotOpened) {
  dlg::GTestHost host;
  CStowmasterDlg window;
  host.OnDialog("Stowmaster", [&](DialogDriver& d) {
    d.Click(kOpen).Click(kDelete);
    const State before = Now(window, d);
    platFaultFailNth(PLAT_FAULT_READ, 1);
    d.Click(kOpen);
    EXPECT_EQ(Now(window, d), before);
    d.Click(kSave);  // the document's own file gets the document, not an empty list
    platFaultClear();
    d.Press(Key::Escape);
  });
  host.PickFile(path_);
  host.ExpectBox("Save changes to weapons.ini?", dlg::IDNO);
  host.PickFile(path_);
  host.OnMessageBox([&](dlg::MessageBoxDriver& b) {
    EXPECT_EQ(b.text, "Unable to open " + path_ + " for reading!");
    EXPECT_EQ(b.caption, "ERROR!");
    EXPECT_EQ(b.style, dlg::MB_OK | dlg::MB_ICONEXCLAMATION);
    b.Answer(dlg::IDOK);
  });
  window.DoModal();
  EXPECT_TRUE(host.Finished());
  EXPECT_EQ(NamesIn(path_), Names{"Kestrel AM-3"});
}

TEST_F(StowmasterFaults, SectionsThatWillNotBeKeptAreAnnounced) {
  const std::string mixed = Data("mixed.ini");
  WriteWeapons(mixed, {{"HammerB1", WDT_BOMB, 227.0f}, {"Kestrel AM-3", WDT_MISSILE, 85.4f}});
  WriteBytes(mixed, ReadBytes(mixed) + CrLf({"[WeaponData003]", "TypeName=Pylon", "WeaponDataType=4",
                                             "", "[WeaponData005]", "TypeName=Far",
                                             "WeaponDataType=0"}));
  const std::string one = Data("one.ini");
  WriteBytes(one, ReadBytes(path_) + CrLf({"[WeaponData009]", "TypeName=Far", "WeaponDataType=0"}));
  dlg::GTestHost host;
  CStowmasterDlg window;
  host.OnDialog("Stowmaster", [&](DialogDriver& d) {
    d.Click(kOpen);  // the document opens with what could be read
    EXPECT_EQ(RowNames(d.List(kList)), (Names{"HammerB1", "Kestrel AM-3"}));
    EXPECT_EQ(d.Title(), "mixed.ini - Stowmaster");
    EXPECT_FALSE(window.IsModified());
    d.Click(kOpen);
    d.Click(kOpen);  // a complete file: no warning
    d.Press(Key::Escape);
  });
  host.PickFile(mixed);
  host.OnMessageBox([](dlg::MessageBoxDriver& b) {
    EXPECT_EQ(b.caption, "Warning");
    EXPECT_EQ(b.text,
              "2 sections of mixed.ini were not read: saving this file will not keep them.\n"
              "WeaponData003 (type 4)\nWeaponData005 (after a gap)");
    b.Answer(dlg::IDOK);
  });
  host.PickFile(one);
  host.ExpectBox("1 section of one.ini was not read: saving this file will not keep it.\nWeaponData009 (after a gap)",
                 dlg::IDOK);
  host.PickFile(path_);
  window.DoModal();
  EXPECT_TRUE(host.Finished());
}

// A key or section written twice is read once: the warning names each one
// dropped, where it is, before a save can lose it.
TEST_F(StowmasterFaults, SectionsAndKeysWrittenTwiceAreAnnounced) {
  const std::string twice = Data("twice.ini");
  WriteBytes(twice, CrLf({"[WeaponData001]", "TypeName=HammerB1", "WeaponDataType=0", "Mass=227", "MASS=250", "",
                          "[weapondata001]", "TypeName=Other"}));
  dlg::GTestHost host;
  CStowmasterDlg window;
  host.OnDialog("Stowmaster", [&](DialogDriver& d) {
    d.Click(kOpen);
    EXPECT_EQ(RowNames(d.List(kList)), Names{"HammerB1"});
    d.Press(Key::Escape);
  });
  host.PickFile(twice);
  host.ExpectBox(
      "2 sections or keys of twice.ini are written twice: only the first of each was read, and saving this file will "
      "not keep the others.\nMASS in [WeaponData001] (line 5 of twice.ini)\n[weapondata001] (line 7 of twice.ini)",
      dlg::IDOK);
  window.DoModal();
  EXPECT_TRUE(host.Finished());
}

TEST(DocumentNotesWarningTest, DuplicatesBeyondThoseListedAreCounted) {
  DocumentReadNotes notes;
  notes.duplicates = {"[A] (line 3 of a.ini)"};
  EXPECT_EQ(DocumentNotesWarning(notes, "a.ini"),
            "1 section or key of a.ini is written twice: only the first was read, and saving this file will not keep "
            "the other.\n[A] (line 3 of a.ini)");
  for (int i = 0; i < 11; ++i) notes.duplicates.push_back("k in [A] (line " + std::to_string(5 + i) + " of a.ini)");
  notes.duplicatesNotListed = 4;
  const std::string text = DocumentNotesWarning(notes, "a.ini");
  EXPECT_EQ(text.rfind("16 sections or keys of a.ini are written twice", 0), 0u) << text;
  const std::string end = "(line 13 of a.ini)\n...and 6 more.";  // ten shown, two not shown, four not listed
  EXPECT_EQ(text.substr(text.size() - end.size()), end) << text;
}

TEST_F(StowmasterFaults, ALongTitleIsAskedAboutInFull) {
  const std::string name = std::string(240, 'w') + ".ini";
  std::filesystem::copy_file(path_, Data(name));
  dlg::GTestHost host;
  CStowmasterDlg window;
  host.OnDialog("Stowmaster", [&](DialogDriver& d) {
    d.Click(kOpen).Click(kDelete).Press(Key::Escape);
    EXPECT_TRUE(d.IsOpen());
    d.Close();
  });
  host.PickFile(Data(name));
  host.ExpectBox("Save changes to " + name + "?", dlg::IDCANCEL);
  host.ExpectBox("Save changes to " + name + "?", dlg::IDNO);
  window.DoModal();
  EXPECT_TRUE(host.Finished());
}

// The file named on the command line (taken from the start directory) opens
// as a confirmed Open would; one that cannot be read leaves the document
// untitled. The program's current directory stays the start directory.
TEST_F(StowmasterFaults, CommandLineFile) {
  dlg::GTestHost host;
  {
    CStowmasterDlg window;
    window.SetCommandLineFile("../data/weapons.ini");
    host.OnDialog("Stowmaster", [&](DialogDriver& d) {
      EXPECT_EQ(d.Title(), "weapons.ini - Stowmaster");
      EXPECT_EQ(RowNames(d.List(kList)), (Names{"HammerB1", "Kestrel AM-3"}));
      EXPECT_EQ(d.List(kList).GetSelected(), 0);
      EXPECT_EQ(window.FilePath(), path_);
      EXPECT_EQ(window.TargetDirectory(), data_);
      EXPECT_EQ(CurrentDirectory(), start_);
      EXPECT_TRUE(window.HasFile());
      d.Press(Key::Escape);
    });
    window.DoModal();
  }
  {
    CStowmasterDlg window;
    window.SetCommandLineFile(Data("missing.ini"));
    host.ExpectBox("Unable to open " + Data("missing.ini") + " for reading!", dlg::IDOK);
    host.OnDialog("Stowmaster", [&](DialogDriver& d) {
      EXPECT_EQ(d.Title(), "Untitled - Stowmaster");
      EXPECT_FALSE(window.HasFile());
      EXPECT_EQ(window.TargetDirectory(), data_);  // the directory the settings remembered
      d.Press(Key::Escape);
    });
    window.DoModal();
  }
  {
    // A path longer than a path buffer is refused, never cut.
    CStowmasterDlg window;
    const std::string tooLong = data_ + "/" + std::string(PLAT_MAX_PATH, 'x') + ".ini";
    window.SetCommandLineFile(tooLong);
    host.ExpectBox("The path " + tooLong + " is too long!", dlg::IDOK);
    host.OnDialog("Stowmaster", [&](DialogDriver& d) {
      EXPECT_EQ(d.Title(), "Untitled - Stowmaster");
      d.Press(Key::Escape);
    });
    window.DoModal();
  }
  {
    // A FIFO is refused at once, never waited on for a writer.
    CStowmasterDlg window;
    ASSERT_EQ(::mkfifo(Data("pipe.ini").c_str(), 0600), 0);
    window.SetCommandLineFile(Data("pipe.ini"));
    host.ExpectBox("pipe.ini is not a regular file (a FIFO, a device or a folder): it is not read.", dlg::IDOK);
    host.OnDialog("Stowmaster", [&](DialogDriver& d) {
      EXPECT_EQ(d.Title(), "Untitled - Stowmaster");
      d.Press(Key::Escape);
    });
    window.DoModal();
  }
  EXPECT_TRUE(host.Finished());
}

// A settings file that holds a document (Stowmaster.ini of a folder of weapon
// data) is not rewritten when the program starts; when it ends, its settings
// go into it and every line it held stays, comments and #include lines
// included, and nothing its include holds is copied in.
TEST_F(StowmasterFaults, ASettingsFileThatHoldsADocumentKeepsItsText) {
  const std::string document = CrLf({"; the squadron's weapons", "#include more.ini", "[WeaponData001]",
                                     "TypeName=HammerB1", "WeaponDataType=0", "; heavy", "Mass=227"});
  WriteBytes(Start("Stowmaster.ini"), document);
  WriteBytes(Start("more.ini"), CrLf({"[WeaponData002]", "TypeName=Included", "WeaponDataType=0"}));
  dlg::GTestHost host;
  CStowmasterDlg window;
  host.OnDialog("Stowmaster", [&](DialogDriver& d) {
    EXPECT_EQ(ReadBytes(Start("Stowmaster.ini")), document);
    d.Press(Key::Escape);
  });
  window.DoModal();
  EXPECT_TRUE(host.Finished());
  const std::string after = ReadBytes(Start("Stowmaster.ini"));
  EXPECT_EQ(after.substr(0, document.size()), document);
  EXPECT_NE(after.find("\r\n[Stowmaster]\r\nTargetDirectory="), std::string::npos) << after;
  EXPECT_EQ(after.find("Included"), std::string::npos) << after;
}

TEST_F(StowmasterFaults, SettingsAcrossRuns) {
  // Other sections and keys of the settings file stay.
  WriteBytes(Start("Stowmaster.ini"),
             CrLf({"[Other]", "Key=1", "", "[Stowmaster]", "Extra=yes", "PositionX=40"}));
  dlg::GTestHost host;
  {
    CStowmasterDlg window;
    host.OnDialog("Stowmaster", [&](DialogDriver& d) {
      EXPECT_EQ(d.Placement().normal.left, 40);
      EXPECT_EQ(d.Placement().normal.top, 0);
      d.Click(kOpen);
      d.MoveTo(300, 200).SetShow(dlg::ShowState::Maximized);
      d.Press(Key::Escape);
    });
    host.PickFile(path_);
    window.DoModal();
  }
  const std::string settings = ReadBytes(Start("Stowmaster.ini"));
  EXPECT_NE(settings.find("[Other]\r\nKey=1\r\n"), std::string::npos) << settings;
  EXPECT_NE(settings.find("Extra=yes\r\n"), std::string::npos) << settings;
  EXPECT_NE(settings.find("TargetDirectory=" + data_ + "\r\n"), std::string::npos) << settings;
  EXPECT_NE(settings.find("PositionX=300\r\n"), std::string::npos) << settings;
  EXPECT_NE(settings.find("PositionY=200\r\n"), std::string::npos) << settings;
  EXPECT_NE(settings.find("Maximized=1\r\n"), std::string::npos) << settings;

  // The remembered directory is gone (an unmounted drive): the program stays
  // in its start directory, where Open starts, and the setting is kept.
  std::filesystem::remove_all(data_);
  {
    CStowmasterDlg window;
    host.OnDialog("Stowmaster", [&](DialogDriver& d) {
      EXPECT_EQ(d.Placement().normal.left, 300);
      EXPECT_EQ(d.Placement().normal.top, 200);
      EXPECT_EQ(d.Placement().show, dlg::ShowState::Maximized);  // back as it was left
      EXPECT_EQ(CurrentDirectory(), start_);
      d.Click(kOpen);
      d.Press(Key::Escape);
    });
    host.CancelFile();
    window.DoModal();
    EXPECT_EQ(host.Transcript().back(), "open: " + start_);
  }
  EXPECT_TRUE(host.Finished());
  EXPECT_NE(ReadBytes(Start("Stowmaster.ini")).find("TargetDirectory=" + data_ + "\r\n"), std::string::npos);
}

// A stored place on no screen (a monitor removed) comes back onto the
// nearest one; a place that is partly off a screen but can be grabbed stays.
TEST_F(StowmasterFaults, APlaceOffEveryScreenComesBackOntoTheNearest) {
  struct Case {
    int x, y;        // stored
    int left, top;   // shown (the headless screen is 1920 x 1080, the window 555 x 384)
  };
  const Case cases[] = {
      {5000, 300, 1365, 300}, {-2500, -400, 0, 0}, {200, 1070, 200, 696},
      {1800, 100, 1800, 100},  // 120 pixels of its title bar on the screen
      {-480, 20, -480, 20}, {100, -10, 100, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
    WriteBytes(Start("Stowmaster.ini"), CrLf({"[Stowmaster]", "PositionX=" + std::to_string(c.x),
                                              "PositionY=" + std::to_string(c.y), "Width=555", "Height=384"}));
    dlg::GTestHost host;
    CStowmasterDlg window;
    host.OnDialog("Stowmaster", [&](DialogDriver& d) {
      EXPECT_EQ(d.Placement().normal, (dlg::Rect{c.left, c.top, c.left + 555, c.top + 384}));
      d.Press(Key::Escape);
    });
    window.DoModal();
    EXPECT_TRUE(host.Finished());
  }
}

}  // namespace
