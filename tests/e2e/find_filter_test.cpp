// Find in the real Stowmaster window, on a real X display with a window
// manager (Xvfb and openbox): Ctrl+F puts the focus in the filter box, typed
// letters leave the matching rows, a double-click on the second shown row
// opens that record's edit dialog, and a header click sorts the rows.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/e2e/desktop_story.h"

namespace {

namespace fs = std::filesystem;

TEST(FindFilter, CtrlFTypeAndDoubleClickAShownRowInTheWeaponListWindow) {
  ASSERT_TRUE(fs::exists(e2e::ProgramPath("Stowmaster"))) << "Stowmaster is not built";
  e2e::DesktopStory desktop;
  std::string why;
  ASSERT_TRUE(desktop.Start(&why)) << why;
  const fs::path start = desktop.StartDir(), aside = desktop.Aside();
  const std::string weapons =
      "[WeaponData001]\r\nTypeName=Mk 82\r\nWeaponDataType=0\r\nMass=227.000000\r\n\r\n"
      "[WeaponData002]\r\nTypeName=AIM-9\r\nWeaponDataType=1\r\nMass=85.000000\r\n\r\n"
      "[WeaponData003]\r\nTypeName=Tank 370\r\nWeaponDataType=5\r\nMass=1000.000000\r\n\r\n"
      "[WeaponData004]\r\nTypeName=aim-120\r\nWeaponDataType=1\r\nMass=152.000000\r\n\r\n";
  const fs::path file = start / "weapons.ini";
  WriteBytes(file.string(), weapons);

  const e2e::ProgramRun run = e2e::RunProgram("Stowmaster", start, aside,
                                              "wait weapons.ini[*] - Stowmaster\n"
                                              "wait-framed\n"
                                              "expect-rows 1000 4\n"
                                              "key Ctrl+F\n"
                                              "expect-focus 1016\n"
                                              "key A\n"
                                              "key I\n"
                                              "key M\n"
                                              "expect-rows 1000 2\n"
                                              "expect-cell 1000 0 0 AIM-9\n"
                                              "expect-cell 1000 1 0 aim-120\n"
                                              "expect-enabled 1004 0\n"  // Move Up is off while filtered
                                              "expect-status 1 2 of 4 weapons shown\n"
                                              "expect-status 3 Move Up/Down off while filtered\n"
                                              "dblclick-row 1000 1\n"
                                              "wait Edit Missile Data\n"
                                              "expect-text 1001 aim-120\n"
                                              "key Escape\n"
                                              "wait weapons.ini[*] - Stowmaster\n"
                                              "click-header 1000 3\n"  // by weight
                                              "expect-sort 1000 3 up\n"
                                              "expect-cell 1000 0 0 AIM-9\n"
                                              "click-header 1000 3\n"
                                              "expect-sort 1000 3 down\n"
                                              "expect-cell 1000 0 0 aim-120\n"
                                              "key Ctrl+F\n"
                                              "key Escape\n"  // clears the filter
                                              "expect-rows 1000 4\n"
                                              "expect-cell 1000 0 0 Tank 370\n"
                                              "key Alt+L\n",  // unmodified: closes at once
                                              "find", desktop.Options(file));
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(ReadBytes(file.string()), weapons);  // never saved
}

}  // namespace
