// The settings file functions and the save-changes prompt on their own.
#include <gtest/gtest.h>

#include <string>

#include "editor_shell/editor_settings.h"
#include "editor_shell/list_window_dlg.h"
#include "editor_shell/save_changes_prompt.h"
#include "tests/editor_shell/list_window_support.h"

namespace {

using namespace shelltest;

const EditorSettingsFile kSettings{".\\Bolttrace.ini", "Bolttrace"};

class SettingsTest : public ListWindowTest {};

TEST_F(SettingsTest, LoadCreatesMissingKeysWithDefaultsAndKeepsTheRest) {
  std::string target;
  int x = -1, y = -1;
  LoadEditorSettings(kSettings, start_.c_str(), &target, &x, &y);
  EXPECT_EQ(target, start_);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(ReadBytes(Start("Bolttrace.ini")),
            CrLf({"[Bolttrace]", "TargetDirectory=" + start_, "PositionX=0", "PositionY=0", ""}));

  WriteBytes(Start("Bolttrace.ini"),
             CrLf({"[Bolttrace]", "PositionY=-20", "Mine=1", "[Guns]", "Last=M61"}));
  LoadEditorSettings(kSettings, start_.c_str(), &target, &x, &y);
  EXPECT_EQ(target, start_);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, -20);  // a position off the screen is used as it is
  SaveEditorSettings(kSettings, data_.c_str(), 7, 9);
  LoadEditorSettings(kSettings, start_.c_str(), &target, &x, &y);
  EXPECT_EQ(target, data_);
  EXPECT_EQ(x, 7);
  EXPECT_EQ(y, 9);
  const std::string text = ReadBytes(Start("Bolttrace.ini"));
  EXPECT_NE(text.find("Mine=1\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("[Guns]\r\nLast=M61\r\n"), std::string::npos) << text;
}

TEST_F(SettingsTest, PromptAsksOnlyAboutChangesAndNeverCutsTheTitle) {
  dlg::GTestHost host;
  SaveChangesPrompt prompt;
  prompt.Prepare(nullptr, "Bolttrace");
  EXPECT_EQ(prompt.Ask("guns.ini"), dlg::IDNO);  // nothing modified: no box
  EXPECT_TRUE(host.Boxes().empty());

  prompt.modified = 1;
  const std::string longTitle(300, 't');
  host.ExpectBox("Save changes to guns.ini?", dlg::IDCANCEL);
  host.ExpectBox("Save changes to " + longTitle + "?", dlg::IDYES);
  EXPECT_EQ(prompt.Ask("guns.ini"), dlg::IDCANCEL);
  EXPECT_EQ(prompt.Ask(longTitle.c_str()), dlg::IDYES);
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
