// What the weapon list window does with files that are not weapon documents:
// they are refused with a message and the open document stays; a file with
// weapon records and other sections opens with a warning that names the
// sections a save will not keep (ten of them, then how many more), the
// includes that were not read and the zero bytes read as line ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/weapon_editor/list_support.h"
#include "weapon_editor/stowmaster_editor.h"

namespace {

using namespace shelltest;
using namespace weaponlist;

class StowmasterForeign : public ListWindowTest {
 protected:
  void SetUp() override {
    ListWindowTest::SetUp();
    path_ = Data("weapons.ini");
    WriteWeapons(path_, {{"HammerB1", WDT_BOMB, 227.0f}});
  }
  std::string path_;
};

TEST_F(StowmasterForeign, FilesWithoutWeaponRecordsAreRefusedAndTheDocumentStays) {
  const std::string guns = Data("guns.ini"), settings = Start("Stowmaster.ini"), binary = Data("weapons.dat");
  WriteBytes(guns, CrLf({"[GunData001]", "TypeName=Cannon C-20"}));
  const std::string gunBytes = ReadBytes(guns), datBytes = ReadBytes(binary);
  dlg::GTestHost host;
  CStowmasterDlg window;
  host.OnDialog("Stowmaster", [&](DialogDriver& d) {
    d.Click(kOpen);
    EXPECT_EQ(RowNames(d.List(kList)), Names{"HammerB1"});
    for (int i = 0; i < 3; ++i) {
      d.Click(kOpen);  // refused: the weapons stay, bound to their file
      EXPECT_EQ(RowNames(d.List(kList)), Names{"HammerB1"});
      EXPECT_EQ(window.FilePath(), path_);
      EXPECT_EQ(d.Title(), "weapons.ini - Stowmaster");
    }
    d.Press(Key::Escape);
  });
  host.PickFile(path_);
  host.PickFile(guns);
  host.ExpectBox("guns.ini holds no weapon records (its first section is [GunData001]).", dlg::IDOK);
  host.PickFile(settings);  // the settings file, written as the first file opened went into Open Recent
  host.ExpectBox("Stowmaster.ini holds no weapon records (its first section is [RecentFiles]).", dlg::IDOK);
  host.PickFile(binary);
  host.ExpectBox("weapons.dat has the extension \"dat\" of a binary data file: a text data file needs another "
                 "extension.",
                 dlg::IDOK);
  window.DoModal();
  EXPECT_TRUE(host.Finished());
  EXPECT_EQ(host.Boxes().at(0).caption, "ERROR!");
  EXPECT_EQ(ReadBytes(guns), gunBytes);
  EXPECT_EQ(ReadBytes(binary), datBytes);
}

TEST_F(StowmasterForeign, TheWarningNamesTenSectionsAndCountsTheRestAndNamesIncludes) {
  std::string more = "#include missing.ini\r\n";
  for (int i = 1; i <= 12; ++i) more += "[Other" + std::to_string(i) + "]\r\n";
  WriteBytes(path_, ReadBytes(path_) + more);
  dlg::GTestHost host;
  CStowmasterDlg window;
  host.OnDialog("Stowmaster", [&](DialogDriver& d) {
    d.Click(kOpen);
    EXPECT_EQ(RowNames(d.List(kList)), Names{"HammerB1"});
    EXPECT_FALSE(window.IsModified());
    d.Press(Key::Escape);
  });
  host.PickFile(path_);
  std::string expected = "12 sections of weapons.ini were not read: saving this file will not keep them.";
  for (int i = 1; i <= 10; ++i) expected += "\nOther" + std::to_string(i) + " (not a weapon record)";
  expected += "\n...and 2 more.\n\n1 include was not read:\n#include missing.ini in weapons.ini was not read: no such file.";
  host.OnMessageBox([&](dlg::MessageBoxDriver& b) {
    EXPECT_EQ(b.caption, "Warning");
    EXPECT_EQ(b.text, expected);
    b.Answer(dlg::IDOK);
  });
  window.DoModal();
  EXPECT_TRUE(host.Finished());
}

// A file zero-filled at its tail (a crash) opens with its records and a
// warning that says where the zero bytes begin; Save writes it clean.
// Random bytes with zero bytes yield no record: refused as not text.
TEST_F(StowmasterForeign, ZeroBytesAfterTheRecordsOpenWithAWarningAndSaveClean) {
  const std::string clean = ReadBytes(path_), random = Data("random.ini");
  WriteBytes(path_, clean + std::string(4096, '\0'));
  WriteBytes(random, std::string("\x13\xF7\0[x\0\x81", 7));
  dlg::GTestHost host;
  CStowmasterDlg window;
  host.OnDialog("Stowmaster", [&](DialogDriver& d) {
    d.Click(kOpen);
    EXPECT_EQ(RowNames(d.List(kList)), Names{"HammerB1"});
    EXPECT_FALSE(window.IsModified());
    d.Click(kSave);
    d.Click(kOpen);  // refused: the document stays
    EXPECT_EQ(RowNames(d.List(kList)), Names{"HammerB1"});
    d.Press(Key::Escape);
  });
  host.PickFile(path_);
  host.OnMessageBox([&](dlg::MessageBoxDriver& b) {
    EXPECT_EQ(b.caption, "Warning");
    EXPECT_EQ(b.text, "weapons.ini holds zero bytes, the first at offset " + std::to_string(clean.size()) +
                          ": each was read as the end of a line, and saving this file writes it without them.");
    b.Answer(dlg::IDOK);
  });
  host.PickFile(random);
  host.ExpectBox("random.ini holds binary data, not text (a zero byte at offset 2).", dlg::IDOK);
  window.DoModal();
  EXPECT_TRUE(host.Finished());
  EXPECT_EQ(ReadBytes(path_), clean);
}

// A text without any section (a list, a letter) is not a document: refused
// as foreign files are. Keys after a # line, which the read ignores, and key
// lines before the first section are named in the warning.
TEST_F(StowmasterForeign, TextWithoutSectionsIsRefusedAndIgnoredKeysAreNamed) {
  const std::string notes = Data("notes.txt");
  WriteBytes(notes, "milk\neggs\nbread\n");
  const std::string saved = ReadBytes(path_);
  const std::string directive = std::to_string(std::count(saved.begin(), saved.end(), '\n') + 2);
  WriteBytes(path_, "Author=me\r\n" + saved + "# the heavy one\r\nDiameter=0.4\r\n");
  dlg::GTestHost host;
  CStowmasterDlg window;
  host.OnDialog("Stowmaster", [&](DialogDriver& d) {
    d.Click(kOpen);
    d.Click(kOpen);
    EXPECT_EQ(window.FilePath(), path_);
    d.Press(Key::Escape);
  });
  host.PickFile(path_);
  host.ExpectBox("2 keys of weapons.ini follow a # line or come before the first section: the read ignores them, and "
                 "saving this file will not keep them.\nAuthor (line 1 of weapons.ini, before the first section)\n"
                 "Diameter in [WeaponData001] (line " + std::to_string(std::stoi(directive) + 1) +
                     " of weapons.ini, after the # line on line " + directive + ")",
                 dlg::IDOK);
  host.PickFile(notes);
  host.ExpectBox("notes.txt holds no weapon records (it has no sections).", dlg::IDOK);
  window.DoModal();
  EXPECT_TRUE(host.Finished());
  EXPECT_EQ(ReadBytes(notes), "milk\neggs\nbread\n");
}

}  // namespace

namespace {

// Save As never replaces another document's binary file without asking:
// saving "weapons.ini" as "guns.v2" beside "guns.ini" would replace
// "guns.dat", the binary file of that other document.
TEST_F(StowmasterForeign, SaveAsAsksBeforeReplacingAnotherDocumentsBinaryFile) {
  const std::string guns = Data("guns.ini"), gunsDat = Data("guns.dat");
  WriteWeapons(guns, {{"Other", WDT_BOMB, 1.0f}});
  const std::string theirs = ReadBytes(gunsDat);
  dlg::GTestHost host;
  CStowmasterDlg window;
  host.OnDialog("Stowmaster", [&](DialogDriver& d) {
    d.Click(kOpen);
    d.Click(CListWindowDlg::IDC_FILE_SAVE_AS);  // No: nothing written, still weapons.ini
    EXPECT_FALSE(Exists(Data("guns.v2")));
    EXPECT_EQ(ReadBytes(gunsDat), theirs);
    EXPECT_EQ(d.Title(), "weapons.ini - Stowmaster");
    d.Click(CListWindowDlg::IDC_FILE_SAVE_AS);  // Yes
    EXPECT_EQ(d.Title(), "guns.v2 - Stowmaster");
    EXPECT_NE(ReadBytes(gunsDat), theirs);
    d.Click(CListWindowDlg::IDC_FILE_SAVE_AS);  // its own binary file now: no question
    d.Press(Key::Escape);
  });
  host.PickFile(path_);
  host.PickFile(Data("guns.v2"));
  host.OnMessageBox([](dlg::MessageBoxDriver& b) {
    EXPECT_EQ(b.text, "guns.dat already exists. Do you want to replace it?");
    EXPECT_EQ(b.caption, "Save As");
    b.Answer(dlg::IDNO);
  });
  host.PickFile(Data("guns.v2"));
  host.ExpectBox("guns.dat already exists. Do you want to replace it?", dlg::IDYES);
  host.PickFile(Data("guns.v2"));
  host.ExpectBox("guns.v2 already exists.\nDo you want to replace it?", dlg::IDYES);
  window.DoModal();
  EXPECT_TRUE(host.Finished());
  EXPECT_EQ(NamesIn(Data("guns.v2")), Names{"HammerB1"});
}

// The question names the binary file the save would replace as it stands:
// S.DAT for s.ini.
TEST_F(StowmasterForeign, SaveAsNamesTheBinaryFileAsItStands) {
  WriteBytes(Data("S.DAT"), "another document's");
  dlg::GTestHost host;
  CStowmasterDlg window;
  host.OnDialog("Stowmaster", [&](DialogDriver& d) {
    d.Click(kOpen);
    d.Click(CListWindowDlg::IDC_FILE_SAVE_AS);
    d.Press(Key::Escape);
  });
  host.PickFile(path_);
  host.PickFile(Data("s.ini"));
  host.ExpectBox("S.DAT already exists. Do you want to replace it?", dlg::IDNO);
  window.DoModal();
  EXPECT_TRUE(host.Finished());
  EXPECT_EQ(ReadBytes(Data("S.DAT")), "another document's");
}

}  // namespace

namespace {

// Includes are looked for in the folder of the opened document, nested ones
// too (with a folder part of their own or not): never beside the file that
// names them, nor in the program's current directory, which Open leaves as
// it was. Check reads the file the same way.
TEST_F(StowmasterForeign, IncludesAreLookedForInTheFolderOfTheOpenedDocument) {
  const std::string other = root_ + "/other";
  std::filesystem::create_directories(other + "/parts");
  std::filesystem::create_directories(Start("parts"));
  auto record = [](int n, const std::string& name) {
    return CrLf({"[WeaponData00" + std::to_string(n) + "]", "TypeName=" + name, "WeaponDataType=5", ""});
  };
  WriteBytes(other + "/main.ini", ReadBytes(path_) + "#include parts/extra.ini\r\n");
  WriteBytes(other + "/parts/extra.ini", record(2, "Extra") + "#include deep.ini\r\n");
  WriteBytes(other + "/deep.ini", record(3, "Deep"));
  WriteBytes(other + "/parts/deep.ini", record(3, "BesideTheIncluder"));
  WriteBytes(Start("parts/extra.ini"), record(2, "InTheStartDirectory"));
  dlg::GTestHost host;
  CStowmasterDlg window;
  host.OnDialog("Stowmaster", [&](DialogDriver& d) {
    d.Click(kOpen);
    EXPECT_EQ(window.TargetDirectory(), other);
    EXPECT_EQ(RowNames(d.List(kList)), (Names{"HammerB1", "Extra", "Deep"}));
    EXPECT_EQ(CurrentDirectory(), start_);
    d.Keys("F7");  // the unchanged document is checked as its file, includes found
    for (const CheckProblem& p : window.Problems()) EXPECT_NE(p.code, CHECK_INCLUDE_MISSING) << p.message;
    d.Click(kOpen);  // refused: the document and its folder stay
    EXPECT_EQ(window.TargetDirectory(), other);
    d.Press(Key::Escape);
  });
  host.PickFile(other + "/main.ini");  // no warning: every include was found
  host.PickFile(Data("weapons.dat"));
  host.ExpectBox("weapons.dat has the extension \"dat\" of a binary data file: a text data file needs another "
                 "extension.",
                 dlg::IDOK);
  window.DoModal();
  EXPECT_TRUE(host.Finished());
}

}  // namespace
