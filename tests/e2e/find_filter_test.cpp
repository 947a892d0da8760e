// Find in the real Stowmaster window, on a real X display with a window
// manager (Xvfb and openbox): Ctrl+F puts the focus in the filter box, typed
// letters leave the matching rows, a double-click on the second shown row
// opens that record's edit dialog, and a header click sorts the rows.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/e2e/desktop_story.h"
#include "tests/editor_shell/list_window_ids.h"
#include "weapon_editor/dialogs/weapon_edit_dlg.h"

namespace {

namespace fs = std::filesystem;
using namespace shelltest;  // the list window's controls and status fields
using L = CListWindowDlg;
using W = CWeaponEditDlg;

TEST(FindFilter, CtrlFTypeAndDoubleClickAShownRowInTheWeaponListWindow) {
  ASSERT_TRUE(fs::exists(e2e::ProgramPath("Stowmaster"))) << "Stowmaster is not built";
  e2e::DesktopStory desktop;
  std::string why;
  ASSERT_TRUE(desktop.Start(&why)) << why;
  const fs::path start = desktop.StartDir(), aside = desktop.Aside();
  const std::string weapons =
      "[WeaponData001]\r\nTypeName=Hammer B-1\r\nWeaponDataType=0\r\nMass=227.000000\r\n\r\n"
      "[WeaponData002]\r\nTypeName=Heron AM-3\r\nWeaponDataType=1\r\nMass=85.000000\r\n\r\n"
      "[WeaponData003]\r\nTypeName=Tank 370\r\nWeaponDataType=5\r\nMass=1000.000000\r\n\r\n"
      "[WeaponData004]\r\nTypeName=heron am-7\r\nWeaponDataType=1\r\nMass=152.000000\r\n\r\n";
  const fs::path file = start / "weapons.ini";
  WriteBytes(file.string(), weapons);

  const e2e::ProgramRun run = e2e::RunProgram("Stowmaster", start, aside,
                                              Ui("wait weapons.ini[*] - Stowmaster") +
                                              Ui("wait-framed") +
                                              Ui("expect-rows", kList, 4) +
                                              Ui("key Ctrl+F") +
                                              Ui("expect-focus", kFilter) +
                                              Ui("key E") +
                                              Ui("key R") +
                                              Ui("key O") +
                                              Ui("expect-rows", kList, 2) +
                                              Ui("expect-cell", kList, 0, 0, "Heron AM-3") +
                                              Ui("expect-cell", kList, 1, 0, "heron am-7") +
                                              Ui("expect-enabled", kUp, 0) +  // Move Up is off while filtered
                                              Ui("expect-status", kCount, "2 of 4 weapons shown") +
                                              Ui("expect-status", L::kStatusView, "Move Up/Down off while filtered") +
                                              Ui("dblclick-row", kList, 1) +
                                              Ui("wait Edit Missile Data") +
                                              Ui("expect-text", W::IDC_TYPE_NAME, "heron am-7") +
                                              Ui("key Escape") +
                                              Ui("wait weapons.ini[*] - Stowmaster") +
                                              Ui("click-header", kList, 3) +  // by weight
                                              Ui("expect-sort", kList, 3, "up") +
                                              Ui("expect-cell", kList, 0, 0, "Heron AM-3") +
                                              Ui("click-header", kList, 3) +
                                              Ui("expect-sort", kList, 3, "down") +
                                              Ui("expect-cell", kList, 0, 0, "heron am-7") +
                                              Ui("key Ctrl+F") +
                                              Ui("key Escape") +              // clears the filter
                                              Ui("expect-rows", kList, 4) +
                                              Ui("expect-cell", kList, 0, 0, "Tank 370") +
                                              Ui("key Alt+L"),                // unmodified: closes at once
                                              "find", desktop.Options(file));
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(ReadBytes(file.string()), weapons);  // never saved
}

}  // namespace
