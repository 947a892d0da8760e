// The settings file functions and the save-changes prompt on their own.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "editor_shell/editor_settings.h"
#include "editor_shell/list_window_dlg.h"
#include "editor_shell/save_changes_prompt.h"
#include "tests/editor_shell/list_window_support.h"

namespace {

using namespace shelltest;

const EditorSettingsFile kSettings{".\\Bolttrace.ini", "Bolttrace"};

class SettingsTest : public ListWindowTest {};

TEST_F(SettingsTest, LoadGivesDefaultsAndSaveKeepsTheRestOfTheFile) {
  EditorSettings s;
  s.x = s.y = -1;
  LoadEditorSettings(kSettings, start_.c_str(), &s);
  EXPECT_EQ(s.targetDirectory, start_);
  EXPECT_EQ(s.x, 0);
  EXPECT_EQ(s.y, 0);
  EXPECT_EQ(s.width, 0);  // nothing stored: the window keeps its own size
  EXPECT_FALSE(s.maximized);
  EXPECT_TRUE(s.columnWidths.empty());
  EXPECT_FALSE(Exists(Start("Bolttrace.ini")));  // the start writes nothing
  SaveEditorSettings(kSettings, s);
  EXPECT_EQ(ReadBytes(Start("Bolttrace.ini")),
            CrLf({"[Bolttrace]", "TargetDirectory=" + start_, "PositionX=0", "PositionY=0", "Maximized=0", ""}));

  // The keys are set where they stand, new ones after the section's last
  // key; every other line stays as it was.
  const std::string others = CrLf({"; kept", "[Guns]", "Last=Cannon C-20"});
  WriteBytes(Start("Bolttrace.ini"), CrLf({"[Bolttrace]", "PositionY=-20", "Mine=1"}) + others);
  s = EditorSettings{};
  LoadEditorSettings(kSettings, start_.c_str(), &s);
  EXPECT_EQ(s.targetDirectory, start_);
  EXPECT_EQ(s.x, 0);
  EXPECT_EQ(s.y, -20);  // the window puts such a position back onto a screen
  EditorSettings saved;
  saved.targetDirectory = data_;
  saved.x = 7;
  saved.y = 9;
  saved.width = 640;
  saved.height = 480;
  saved.maximized = true;
  saved.columnWidths = {125, 90, 200, 90};
  SaveEditorSettings(kSettings, saved);
  s = EditorSettings{};
  LoadEditorSettings(kSettings, start_.c_str(), &s);
  EXPECT_EQ(s.targetDirectory, data_);
  EXPECT_EQ(s.x, 7);
  EXPECT_EQ(s.y, 9);
  EXPECT_EQ(s.width, 640);
  EXPECT_EQ(s.height, 480);
  EXPECT_TRUE(s.maximized);
  EXPECT_EQ(s.columnWidths, (std::vector<int>{125, 90, 200, 90}));
  EXPECT_EQ(ReadBytes(Start("Bolttrace.ini")),
            CrLf({"[Bolttrace]", "PositionY=9", "Mine=1", "TargetDirectory=" + data_, "PositionX=7", "Width=640",
                  "Height=480", "Maximized=1", "ColumnWidths=125,90,200,90"}) +
                others);
}

// The file is written only when a setting in it changes, and then only the
// lines of the settings that changed: keys written otherwise than the
// program writes them stay so.
TEST_F(SettingsTest, TheFileIsWrittenOnlyWhenASettingChanges) {
  const std::string path = Start("Bolttrace.ini");
  const auto old = std::filesystem::file_time_type(std::chrono::seconds(1000000000));
  const std::string text = "[Bolttrace]\nTargetDirectory = " + data_ + "\nPositionX=3\nPositionY=4\nMaximized=0\n";
  WriteBytes(path, text);
  std::filesystem::last_write_time(path, old);
  EditorSettings s;
  LoadEditorSettings(kSettings, start_.c_str(), &s);
  EXPECT_EQ(s.targetDirectory, data_);
  SaveEditorSettings(kSettings, s);
  EXPECT_EQ(std::filesystem::last_write_time(path), old) << "not written";
  EXPECT_EQ(ReadBytes(path), text);

  s.targetDirectory = start_;
  SaveEditorSettings(kSettings, s);
  EXPECT_EQ(ReadBytes(path), "[Bolttrace]\nTargetDirectory = " + start_ + "\nPositionX=3\nPositionY=4\nMaximized=0\n");
}

TEST_F(SettingsTest, PlacementKeysThatMakeNoSenseAreLeftOut) {
  struct Case {
    std::vector<std::string> lines;
    int width, height;
    std::vector<int> columns;
  };
  const Case cases[] = {
      {{"Width=800"}, 0, 0, {}},                                  // no height
      {{"Width=800", "Height=-5"}, 0, 0, {}},
      {{"Width=800", "Height=600", "ColumnWidths=100,x,90"}, 800, 600, {}},
      {{"ColumnWidths=100,0,90"}, 0, 0, {}},
      {{"ColumnWidths=100,,90"}, 0, 0, {}},
      {{"ColumnWidths=99999"}, 0, 0, {}},
      {{"ColumnWidths=100,90"}, 0, 0, {100, 90}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = {"[Bolttrace]"};
    lines.insert(lines.end(), c.lines.begin(), c.lines.end());
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    WriteBytes(Start("Bolttrace.ini"), text);
    EditorSettings s;
    LoadEditorSettings(kSettings, start_.c_str(), &s);
    EXPECT_EQ(s.width, c.width) << text;
    EXPECT_EQ(s.height, c.height) << text;
    EXPECT_EQ(s.columnWidths, c.columns) << text;
  }
}

TEST_F(SettingsTest, PromptAsksOnlyAboutChangesAndNeverCutsTheTitle) {
  dlg::GTestHost host;
  SaveChangesPrompt prompt;
  prompt.Prepare(nullptr, "Bolttrace");
  EXPECT_EQ(prompt.Ask("guns.ini", false), dlg::IDNO);  // nothing modified: no box
  EXPECT_TRUE(host.Boxes().empty());

  const std::string longTitle(300, 't');
  host.ExpectBox("Save changes to guns.ini?", dlg::IDCANCEL);
  host.ExpectBox("Save changes to " + longTitle + "?", dlg::IDYES);
  EXPECT_EQ(prompt.Ask("guns.ini", true), dlg::IDCANCEL);
  EXPECT_EQ(prompt.Ask(longTitle.c_str(), true), dlg::IDYES);
  EXPECT_TRUE(host.Finished());
  EXPECT_EQ(host.Boxes().at(0).caption, "Bolttrace");
  EXPECT_EQ(host.Boxes().at(0).style, dlg::MB_YESNOCANCEL | dlg::MB_ICONEXCLAMATION);
}

TEST(ListNumbers, FixedDecimalsWithAPoint) {
  EXPECT_EQ(FormatListNumber(12.7f, 1), "12.7");
  EXPECT_EQ(FormatListNumber(1200.4f, 0), "1200");
  EXPECT_EQ(FormatListNumber(0.5, 0), "0");  // rounds half to even, as "%.0f"
  EXPECT_EQ(FormatListNumber(-3.25, 1), "-3.2");
  // Nothing that rounds to zero shows a minus sign.
  EXPECT_EQ(FormatListNumber(-0.0f, 0), "0");
  EXPECT_EQ(FormatListNumber(-0.4, 0), "0");
  EXPECT_EQ(FormatListNumber(-0.04, 1), "0.0");
  EXPECT_EQ(FormatListNumber(-0.6, 0), "-1");
}

}  // namespace
