// Undo and redo with their keys in the real Stowmaster window, on a real X
// display with a window manager (Xvfb and openbox): Delete, Ctrl+Z brings the
// record back in its place and selected, Ctrl+Y deletes it again, Ctrl+Z once
// more, and Close asks nothing because the document is as it was opened.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/e2e/desktop_story.h"
#include "tests/editor_shell/list_window_ids.h"

namespace {

namespace fs = std::filesystem;
using namespace shelltest;  // the list window's controls

TEST(UndoKeys, CtrlZAndCtrlYInTheWeaponListWindow) {
  ASSERT_TRUE(fs::exists(e2e::ProgramPath("Stowmaster"))) << "Stowmaster is not built";
  e2e::DesktopStory desktop;
  std::string why;
  ASSERT_TRUE(desktop.Start(&why)) << why;
  const fs::path start = desktop.StartDir(), aside = desktop.Aside();
  const std::string weapons =
      "[WeaponData001]\r\nTypeName=Hammer B-1\r\nWeaponDataType=0\r\nMass=227.000000\r\n\r\n"
      "[WeaponData002]\r\nTypeName=Kestrel AM-3\r\nWeaponDataType=1\r\nMass=85.000000\r\n\r\n"
      "[WeaponData003]\r\nTypeName=Tank 370\r\nWeaponDataType=5\r\nMass=1000.000000\r\n\r\n";
  const fs::path file = start / "weapons.ini";
  WriteBytes(file.string(), weapons);

  const e2e::ProgramRun run = e2e::RunProgram("Stowmaster", start, aside,
                                              Ui("wait weapons.ini[*] - Stowmaster") +
                                              Ui("wait-framed") +
                                              Ui("expect-rows", kList, 3) +
                                              Ui("click-row", kList, 1) +
                                              Ui("click", kDelete) +
                                              Ui("expect-rows", kList, 2) +
                                              Ui("expect-cell", kList, 1, 0, "Tank 370") +
                                              Ui("key Ctrl+Z") +
                                              Ui("expect-rows", kList, 3) +
                                              Ui("expect-cell", kList, 1, 0, "Kestrel AM-3") +
                                              Ui("expect-selected", kList, 1) +
                                              Ui("key Ctrl+Y") +
                                              Ui("expect-rows", kList, 2) +
                                              Ui("expect-selected", kList, 1) +
                                              Ui("key Ctrl+Shift+Z") +  // nothing left to redo
                                              Ui("expect-rows", kList, 2) +
                                              Ui("key Ctrl+Z") +
                                              Ui("expect-cell", kList, 1, 0, "Kestrel AM-3") +
                                              Ui("key Alt+L"),          // unmodified: closes at once
                                              "undo", desktop.Options(file));
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(ReadBytes(file.string()), weapons);  // never saved
}

}  // namespace
