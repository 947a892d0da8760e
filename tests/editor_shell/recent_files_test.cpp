// The recent-files list: its order and limit, and its section of the
// settings file beside the program's other keys.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor_shell/editor_settings.h"
#include "editor_shell/recent_files.h"
#include "tests/editor_shell/list_window_support.h"

namespace {

using namespace shelltest;
using Paths = std::vector<std::string>;

TEST(RecentFilesList, MostRecentFirstWithoutRepeatsAndAtMostTen) {
  RecentFiles recent;
  recent.Add("/d/a.ini");
  recent.Add("/d/b.ini");
  recent.Add("/d/a.ini");  // opened again: moves up
  recent.Add("");          // no file: nothing
  EXPECT_EQ(recent.Paths(), (Paths{"/d/a.ini", "/d/b.ini"}));
  for (int n = 0; n < 12; ++n) recent.Add("/d/" + std::to_string(n) + ".ini");
  ASSERT_EQ(recent.Paths().size(), 10u);
  EXPECT_EQ(recent.Paths().front(), "/d/11.ini");
  EXPECT_EQ(recent.Paths().back(), "/d/2.ini");  // a.ini, b.ini, 0 and 1 fell off
  EXPECT_EQ(recent.Remove("/d/5.ini"), 1);
  EXPECT_EQ(recent.Remove("/d/5.ini"), 0);
  EXPECT_EQ(recent.Paths().size(), 9u);
}

class RecentFilesFile : public ListWindowTest {};

// A FIFO where the settings file should be (a folder from elsewhere may hold
// one) reads as empty at once, and nothing is written into it.
TEST_F(RecentFilesFile, ASettingsFileThatIsAFifoReadsAsEmptyAndIsLeftAlone) {
  const std::string settings = Start("Stowmaster.ini");
  ASSERT_EQ(::mkfifo(settings.c_str(), 0600), 0);
  RecentFiles recent;
  recent.Load(settings.c_str());
  EXPECT_TRUE(recent.Paths().empty());
  EditorSettings values;
  LoadEditorSettings(EditorSettingsFile{settings.c_str(), "Stowmaster"}, "/start", &values);
  EXPECT_EQ(values.targetDirectory, "/start");
  recent.Add("/d/a.ini");
  recent.Save(settings.c_str());
  EXPECT_TRUE(std::filesystem::is_fifo(settings));
}

TEST_F(RecentFilesFile, KeptInItsOwnSectionBesideEverythingElse) {
  const std::string settings = Start("Stowmaster.ini");
  WriteBytes(settings, CrLf({"[Stowmaster]", "TargetDirectory=/x", "PositionX=3", "[Other]", "Keep=1", ""}));
  RecentFiles recent;
  recent.Load(settings.c_str());
  EXPECT_TRUE(recent.Paths().empty());
  recent.Add("/d/old.ini");
  recent.Add("/d/new.ini");
  ASSERT_EQ(recent.Save(settings.c_str()), 1);
  EXPECT_EQ(ReadBytes(settings), CrLf({"[Stowmaster]", "TargetDirectory=/x", "PositionX=3", "[Other]", "Keep=1", "",
                                       "[RecentFiles]", "File1=/d/new.ini", "File2=/d/old.ini", ""}));

  RecentFiles again;
  again.Load(settings.c_str());
  EXPECT_EQ(again.Paths(), (Paths{"/d/new.ini", "/d/old.ini"}));
  // An entry that leaves the list leaves no empty key behind; Clear Menu
  // takes the section out with its last key.
  again.Remove("/d/new.ini");
  ASSERT_EQ(again.Save(settings.c_str()), 1);
  EXPECT_EQ(ReadBytes(settings), CrLf({"[Stowmaster]", "TargetDirectory=/x", "PositionX=3", "[Other]", "Keep=1", "",
                                       "[RecentFiles]", "File1=/d/old.ini", ""}));
  RecentFiles third;
  third.Load(settings.c_str());
  EXPECT_EQ(third.Paths(), (Paths{"/d/old.ini"}));
  third.Clear();
  ASSERT_EQ(third.Save(settings.c_str()), 1);
  EXPECT_EQ(ReadBytes(settings), CrLf({"[Stowmaster]", "TargetDirectory=/x", "PositionX=3", "[Other]", "Keep=1", ""}));
  third.Load(settings.c_str());
  EXPECT_TRUE(third.Paths().empty());
}

// A section in the middle of the file, its keys in any letter case, and
// keys of its own beside the entries: only the entries that left go.
TEST_F(RecentFilesFile, ClearTakesOutOnlyTheEntriesWhereverTheSectionStands) {
  const std::string settings = Start("Bolttrace.ini");
  WriteBytes(settings, CrLf({"[RecentFiles]", "file1=/d/a.ini", "FILE2=/d/b.ini", "Pinned=yes", "", "[Bolttrace]",
                             "PositionX=3", ""}));
  RecentFiles recent;
  recent.Load(settings.c_str());
  ASSERT_EQ(recent.Paths(), (Paths{"/d/a.ini", "/d/b.ini"}));
  recent.Clear();
  ASSERT_EQ(recent.Save(settings.c_str()), 1);
  EXPECT_EQ(ReadBytes(settings), CrLf({"[RecentFiles]", "Pinned=yes", "", "[Bolttrace]", "PositionX=3", ""}));
  WriteBytes(settings, CrLf({"[RecentFiles]", "File1=/d/a.ini", "", "[Bolttrace]", "PositionX=3", ""}));
  recent.Load(settings.c_str());
  recent.Clear();
  ASSERT_EQ(recent.Save(settings.c_str()), 1);
  EXPECT_EQ(ReadBytes(settings), CrLf({"[Bolttrace]", "PositionX=3", ""}));
}

TEST_F(RecentFilesFile, EmptyValuesAndRepeatsInTheFileAreSkipped) {
  const std::string settings = Start("Bolttrace.ini");
  WriteBytes(settings, CrLf({"[RecentFiles]", "File1=/d/a.ini", "File2=", "File3=/d/a.ini", "File4=/d/b.ini",
                             "File11=/d/c.ini", ""}));
  RecentFiles recent;
  recent.Load(settings.c_str());
  EXPECT_EQ(recent.Paths(), (Paths{"/d/a.ini", "/d/b.ini"}));
  recent.Load(Start("missing.ini").c_str());
  EXPECT_TRUE(recent.Paths().empty());
}

}  // namespace
