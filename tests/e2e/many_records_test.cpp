// Set Field with its keys in the real Stowmaster window, on a real X display
// with a window manager (Xvfb and openbox): three rows selected with
// Shift+Down, Ctrl+Shift+E, "Mass (kg)" chosen by typing its first letters,
// Tab, 100, Enter; the three records hold Mass=100.000000 in the saved text
// and the fourth is unchanged; Ctrl+Z gives all three back (saved as another
// file to be read).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "editor_shell/set_field_dlg.h"
#include "tests/e2e/desktop_story.h"
#include "tests/editor_shell/list_window_ids.h"

namespace {

namespace fs = std::filesystem;
using namespace shelltest;  // the list window's controls

TEST(ManyRecords, ShiftDownSetFieldByTypingThenUndo) {
  ASSERT_TRUE(fs::exists(e2e::ProgramPath("Stowmaster"))) << "Stowmaster is not built";
  e2e::DesktopStory desktop;
  std::string why;
  ASSERT_TRUE(desktop.Start(&why)) << why;
  const fs::path start = desktop.StartDir(), aside = desktop.Aside();
  const std::string weapons =
      "[WeaponData001]\r\nTypeName=Hammer B-1\r\nWeaponDataType=0\r\nMass=227.000000\r\n\r\n"
      "[WeaponData002]\r\nTypeName=Kestrel AM-3\r\nWeaponDataType=1\r\nMass=85.000000\r\n\r\n"
      "[WeaponData003]\r\nTypeName=Drum T-40\r\nWeaponDataType=5\r\nMass=1000.000000\r\n\r\n"
      "[WeaponData004]\r\nTypeName=Hammer B-4\r\nWeaponDataType=0\r\nMass=907.000000\r\n\r\n";
  const fs::path file = start / "weapons.ini";
  WriteBytes(file.string(), weapons);
  const int field = CSetFieldDlg::IDC_SF_FIELD, value = CSetFieldDlg::IDC_SF_VALUE;

  const e2e::ProgramRun run = e2e::RunProgram(
      "Stowmaster", start, aside,
      Ui("wait weapons.ini[*] - Stowmaster") + Ui("wait-framed") + Ui("expect-rows", kList, 4) +
          Ui("click-row", kList, 0) + Ui("key Shift+Down") + Ui("key Shift+Down") +
          Ui("expect-status", kRow, "3 of 4 weapons selected") +
          Ui("screenshot", (aside / "selected.png").string()) +
          Ui("key Ctrl+Shift+E") + Ui("wait Set Field") + Ui("expect-focus", field) +
          Ui("key M") + Ui("key A") + Ui("expect-entry", field, "Mass (kg)") +
          Ui("key Tab") + Ui("expect-focus", value) + Ui("key 1") + Ui("key 0") + Ui("key 0") +
          Ui("screenshot", (aside / "set-field.png").string()) +
          Ui("key Enter") + Ui("wait weapons.ini[*] - Stowmaster") +
          Ui("expect-cell", kList, 0, 3, "100") + Ui("expect-cell", kList, 2, 3, "100") +
          Ui("expect-cell", kList, 3, 3, "907") + Ui("key Ctrl+S") +
          Ui("key Ctrl+Z") + Ui("expect-cell", kList, 0, 3, "227") + Ui("expect-cell", kList, 1, 3, "85") +
          Ui("expect-cell", kList, 2, 3, "1000") + Ui("expect-cell", kList, 3, 3, "907") +
          // Undone past the save: closing asks, and No keeps the saved file.
          Ui("key Alt+L") + Ui("expect-box Save changes to weapons.ini?") + Ui("answer No"),
      "many", desktop.Options(file));
  ASSERT_EQ(run.status, 0) << run.errors;
  // The save after Set Field: the three records hold 100, the fourth is as it was.
  auto massOf = [](const std::string& saved, const std::string& section) {
    const size_t at = saved.find("[" + section + "]");
    const size_t m = saved.find("Mass=", at);
    return at == std::string::npos || m == std::string::npos ? std::string() : saved.substr(m, saved.find('\r', m) - m);
  };
  const std::string saved = ReadBytes(file.string());
  EXPECT_EQ(massOf(saved, "WeaponData001"), "Mass=100.000000");
  EXPECT_EQ(massOf(saved, "WeaponData002"), "Mass=100.000000");
  EXPECT_EQ(massOf(saved, "WeaponData003"), "Mass=100.000000");
  EXPECT_EQ(massOf(saved, "WeaponData004"), "Mass=907.000000");
}

}  // namespace
