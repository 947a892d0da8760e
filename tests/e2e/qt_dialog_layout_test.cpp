// Every window of both programs as it opens on the screens users have, at the
// normal font and at 1.5 times it (QT_FONT_DPI=144): each fits the screen
// (its size hint within the screen's room, no scroll bar either way), and
// its layout holds: every field has room for a six-digit real, fields of one
// column share one left edge and one width and do not stretch beyond what
// their column holds. The programs run offscreen as their own processes and
// check their own windows (expect-fits, expect-good-layout).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/e2e/e2e_support.h"

namespace {

namespace fs = std::filesystem;

const char kCheck[] = "expect-fits\nexpect-good-layout\n";

// New Weapon, then each edit dialog through it (the radio button of its
// type), each checked and cancelled.
std::string WeaponWindowsScript() {
  std::string s = std::string("wait Untitled[*] - Stowmaster\n") + kCheck +
                  "key Alt+W\n"
                  "wait New Weapon Dialog\n" + kCheck +
                  "key Escape\n"
                  "wait Untitled[*] - Stowmaster\n";
  const struct {
    int radio;
    const char* caption;
  } types[] = {{1201, "Edit Bomb Data"},    {1202, "Edit Missile Data"},   {1203, "Edit Rocket Pod Data"},
               {1204, "Edit Gun Pod Data"}, {1206, "Edit Fuel Tank Data"}, {1207, "Edit Weapons Rack Data"}};
  for (const auto& t : types) {
    s += "key Alt+W\nwait New Weapon Dialog\nclick " + std::to_string(t.radio) +
         "\nkey Alt+O\n"
         "wait " + std::string(t.caption) + "\n" + kCheck +
         "key Alt+C\n"
         "wait Untitled[*] - Stowmaster\n";
  }
  return s + "key Escape\n";
}

std::string GunWindowsScript() {
  return std::string("wait Untitled[*] - Bolttrace\n") + kCheck +
         "key Alt+G\n"
         "wait Edit Gun Data\n" + kCheck +
         "key Escape\n"
         "wait Untitled[*] - Bolttrace\n"
         "key Escape\n";
}

TEST(QtDialogLayout, EveryWindowFitsEachScreenAtTheNormalFontAndAtOneAndAHalfTimesIt) {
  ASSERT_TRUE(fs::exists(e2e::ProgramPath("Stowmaster"))) << "Stowmaster is not built";
  ASSERT_TRUE(fs::exists(e2e::ProgramPath("Bolttrace"))) << "Bolttrace is not built";
  e2e::TempDir temp;
  ASSERT_FALSE(temp.path().empty());
  const struct {
    int width, height;
    const char* dpi;
  } screens[] = {{1366, 768, "96"}, {1600, 1000, "144"}, {1920, 1080, "96"}, {1920, 1080, "144"}};
  for (const auto& screen : screens) {
    const std::string tag = std::to_string(screen.width) + "x" + std::to_string(screen.height) + "-" + screen.dpi;
    SCOPED_TRACE(tag);
    e2e::RunOptions desktop;
    desktop.env = {{"QT_FONT_DPI", screen.dpi}};
    desktop.screenWidth = screen.width;
    desktop.screenHeight = screen.height;
    e2e::ProgramRun weapons =
        e2e::RunProgram("Stowmaster", temp.path(), temp.path(), WeaponWindowsScript(), "weapons-" + tag, desktop);
    EXPECT_EQ(weapons.status, 0) << weapons.errors;
    e2e::ProgramRun guns =
        e2e::RunProgram("Bolttrace", temp.path(), temp.path(), GunWindowsScript(), "guns-" + tag, desktop);
    EXPECT_EQ(guns.status, 0) << guns.errors;
  }
}

}  // namespace
