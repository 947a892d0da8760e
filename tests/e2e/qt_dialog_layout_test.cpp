// Every window of both programs as it opens on a 1920 x 1080 screen, at the
// normal font and at 1.5 times it (QT_FONT_DPI=144): a dialog scrolls
// sideways only when even its least widths exceed the screen, otherwise
// every column is visible; every field has room for a six-digit real;
// fields of one column share one left edge and one width and do not
// stretch beyond what their column holds. The programs run offscreen as
// their own processes and check their own windows (expect-good-layout).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/e2e/e2e_support.h"

namespace {

namespace fs = std::filesystem;

// New Weapon, then each edit dialog through it (the radio button of its
// type), each checked and cancelled.
std::string WeaponWindowsScript() {
  std::string s = "wait Untitled[*] - Stowmaster\n"
                  "expect-good-layout\n"
                  "key Alt+W\n"
                  "wait New Weapon Dialog\n"
                  "expect-good-layout\n"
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
         "wait " + std::string(t.caption) + "\n"
         "expect-good-layout\n"
         "key Alt+C\n"
         "wait Untitled[*] - Stowmaster\n";
  }
  return s + "key Escape\n";
}

TEST(QtDialogLayout, EveryWindowAtTheNormalFontAndAtOneAndAHalfTimesIt) {
  ASSERT_TRUE(fs::exists(e2e::ProgramPath("Stowmaster"))) << "Stowmaster is not built";
  ASSERT_TRUE(fs::exists(e2e::ProgramPath("Bolttrace"))) << "Bolttrace is not built";
  e2e::TempDir temp;
  ASSERT_FALSE(temp.path().empty());
  for (const char* dpi : {"96", "144"}) {
    SCOPED_TRACE(dpi);
    e2e::RunOptions desktop;
    desktop.env = {{"QT_FONT_DPI", dpi}};
    desktop.screenWidth = 1920;
    desktop.screenHeight = 1080;
    e2e::ProgramRun weapons = e2e::RunProgram("Stowmaster", temp.path(), temp.path(), WeaponWindowsScript(),
                                              std::string("weapons-") + dpi, desktop);
    EXPECT_EQ(weapons.status, 0) << weapons.errors;
    e2e::ProgramRun guns = e2e::RunProgram("Bolttrace", temp.path(), temp.path(),
                                           "wait Untitled[*] - Bolttrace\n"
                                           "expect-good-layout\n"
                                           "key Alt+G\n"
                                           "wait Edit Gun Data\n"
                                           "expect-good-layout\n"
                                           "key Escape\n"
                                           "wait Untitled[*] - Bolttrace\n"
                                           "key Escape\n",
                                           std::string("guns-") + dpi, desktop);
    EXPECT_EQ(guns.status, 0) << guns.errors;
  }
}

}  // namespace
