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
#include "weapon_editor/dialogs/new_weapon_dlg.h"

namespace {

namespace fs = std::filesystem;

using N = CNewWeaponDlg;

const std::string kCheck = Ui("expect-fits") + Ui("expect-good-layout");

// New Weapon, then each edit dialog through it (the radio button of its
// type), each checked and cancelled.
std::string WeaponWindowsScript() {
  std::string s = Ui("wait Untitled[*] - Stowmaster") + kCheck +
                  Ui("key Alt+W") +
                  Ui("wait New Weapon Dialog") + kCheck +
                  Ui("key Escape") +
                  Ui("wait Untitled[*] - Stowmaster");
  const struct {
    int radio;
    const char* caption;
  } types[] = {{N::IDC_BOMB, "Edit Bomb Data"},         {N::IDC_MISSILE, "Edit Missile Data"},
               {N::IDC_ROCKET_POD, "Edit Rocket Pod Data"}, {N::IDC_GUN_POD, "Edit Gun Pod Data"},
               {N::IDC_FUEL_TANK, "Edit Fuel Tank Data"},   {N::IDC_WEAPONS_RACK, "Edit Weapons Rack Data"}};
  for (const auto& t : types) {
    s += Ui("key Alt+W") +
         Ui("wait New Weapon Dialog") +
         Ui("click", t.radio) +
         Ui("key Alt+O") +
         Ui("wait", t.caption) + kCheck +
         Ui("key Alt+C") +
         Ui("wait Untitled[*] - Stowmaster");
  }
  return s + Ui("key Escape");
}

std::string GunWindowsScript() {
  return Ui("wait Untitled[*] - Bolttrace") + kCheck +
         Ui("key Alt+G") +
         Ui("wait Edit Gun Data") + kCheck +
         Ui("key Escape") +
         Ui("wait Untitled[*] - Bolttrace") +
         Ui("key Escape");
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
