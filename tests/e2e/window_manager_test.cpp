// Stowmaster on a real X display with a real window manager (Xvfb and
// openbox), as a user meets it: the frame and title bar on the screen at first
// start, the window moved and closed, its frame back at the same place and
// size after a restart, maximised and closed, back maximised and restored to
// the same normal rectangle; and the keyboard through one edit dialog. The
// offscreen platform has no window manager and cannot show any of this.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/e2e/e2e_support.h"
#include "tests/e2e/virtual_display.h"
#include "tests/editor_shell/list_window_ids.h"
#include "weapon_editor/dialogs/new_weapon_dlg.h"
#include "weapon_editor/dialogs/weapon_edit_dlg.h"

namespace {

namespace fs = std::filesystem;
using namespace shelltest;  // the list window's controls
using N = CNewWeaponDlg;
using W = CWeaponEditDlg;

// The value of a key in the settings file's text ("" when absent).
std::string Value(const std::string& settings, const std::string& key) {
  const size_t at = settings.find("\r\n" + key + "=");
  if (at == std::string::npos) return "";
  const size_t from = at + key.size() + 3;
  return settings.substr(from, settings.find("\r\n", from) - from);
}

TEST(WindowManager, FramePlaceSizeAndMaximisedStateAcrossRestarts) {
  ASSERT_TRUE(fs::exists(e2e::ProgramPath("Stowmaster"))) << "Stowmaster is not built";
  e2e::TempDir temp;
  ASSERT_FALSE(temp.path().empty());
  const fs::path start = fs::path(temp.path()) / "start", aside = fs::path(temp.path()) / "aside";
  fs::create_directory(start);
  fs::create_directory(aside);
  e2e::VirtualDisplay display;
  std::string why;
  ASSERT_TRUE(display.Start(aside, 1280, 800, &why)) << why;

  e2e::RunOptions desktop;
  desktop.env = {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", display.Name()}};
  auto run = [&](const std::string& script, const std::string& tag) {
    return e2e::RunProgram("Stowmaster", start, aside, script, tag, desktop);
  };
  const fs::path settingsFile = start / "Stowmaster.ini";

  // First start: the whole frame on the screen, its corner at (0, 0). The
  // keyboard through the bomb dialog; then the window moved and closed.
  e2e::ProgramRun first = run(Ui("wait Untitled[*] - Stowmaster") +
                              Ui("wait-framed") +
                              Ui("wait-frame 0 0") +
                              Ui("expect-focus", kList) +
                              Ui("key Alt+W") +
                              Ui("wait New Weapon Dialog") +
                              Ui("wait-framed") +
                              Ui("expect-focus", N::IDC_BOMB) +
                              Ui("key Enter") +
                              Ui("wait Edit Bomb Data") +
                              Ui("wait-framed") +
                              Ui("expect-focus", W::IDC_TYPE_NAME) +
                              Ui("expect-tab-order", W::IDC_FULL_NAME, W::IDC_MODEL_NAME, W::IDC_MASS,
                                 W::IDC_DIAMETER, W::IDC_LENGTH) +
                              Ui("expect-tab-cycle") +
                              Ui("key Alt+C") +
                              Ui("wait Untitled[*] - Stowmaster") +
                              Ui("expect-focus", kList) +
                              Ui("move 300 200") +
                              Ui("wait-frame 300 200") +
                              Ui("key Alt+L"),
                              "first");
  ASSERT_EQ(first.status, 0) << first.errors;
  const std::string moved = ReadBytes(settingsFile);
  EXPECT_EQ(Value(moved, "PositionX"), "300") << moved;
  EXPECT_EQ(Value(moved, "PositionY"), "200") << moved;
  EXPECT_EQ(Value(moved, "Maximized"), "0") << moved;
  const std::string width = Value(moved, "Width"), height = Value(moved, "Height");
  ASSERT_GT(std::atoi(width.c_str()), 0) << moved;
  ASSERT_GT(std::atoi(height.c_str()), 0) << moved;

  // The restart: the frame where it was left, of the same size; maximised
  // and closed, it keeps that normal rectangle.
  e2e::ProgramRun second = run(Ui("wait Untitled[*] - Stowmaster") +
                               Ui("wait-framed") +
                               Ui("wait-frame 300 200 " + width + " " + height) +
                               Ui("maximize") +
                               Ui("wait-maximized 1") +
                               Ui("key Alt+L"),
                               "second");
  ASSERT_EQ(second.status, 0) << second.errors;
  std::string maximised = moved;
  maximised.replace(maximised.find("Maximized=0"), 11, "Maximized=1");
  EXPECT_EQ(ReadBytes(settingsFile), maximised);

  // Back maximised; restored, it takes that normal rectangle again.
  e2e::ProgramRun third = run(Ui("wait Untitled[*] - Stowmaster") +
                              Ui("wait-maximized 1") +
                              Ui("restore") +
                              Ui("wait-maximized 0") +
                              Ui("wait-frame 300 200 " + width + " " + height) +
                              Ui("key Alt+L"),
                              "third");
  ASSERT_EQ(third.status, 0) << third.errors;
  EXPECT_EQ(ReadBytes(settingsFile), moved);
}

// At 1.5 times the size (QT_SCALE_FACTOR) the main window's list keeps its
// frame all round, as at the normal size.
TEST(WindowManager, TheListKeepsItsFrameAtOneAndAHalfTimesTheSize) {
  ASSERT_TRUE(fs::exists(e2e::ProgramPath("Bolttrace"))) << "Bolttrace is not built";
  e2e::TempDir temp;
  ASSERT_FALSE(temp.path().empty());
  e2e::VirtualDisplay display;
  std::string why;
  ASSERT_TRUE(display.Start(temp.path(), 1280, 800, &why)) << why;
  for (const char* scale : {"1", "1.5"}) {
    e2e::RunOptions desktop;
    desktop.env = {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", display.Name()}, {"QT_SCALE_FACTOR", scale}};
    e2e::ProgramRun run = e2e::RunProgram("Bolttrace", temp.path(), temp.path(),
                                          Ui("wait Untitled[*] - Bolttrace") +
                                          Ui("wait-framed") +
                                          Ui("expect-list-border", kList) +
                                          Ui("key Alt+L"),
                                          std::string("scale-") + scale, desktop);
    EXPECT_EQ(run.status, 0) << scale << ": " << run.errors;
  }
}

}  // namespace
