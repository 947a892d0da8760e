// Stowmaster end to end through its real Qt windows (offscreen): a new
// weapons rack with six attachment points typed into the rack dialog, saved,
// and after a restart opened in the rack dialog and checked field by field,
// then cancelled. The program runs as its own process, driven by a UI script.
#include <gtest/gtest.h>

#include "tests/e2e/e2e_support.h"
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "editor_shell/list_window_dlg.h"
#include "weapon_editor/dialogs/new_weapon_dlg.h"
#include "weapon_editor/dialogs/weapons_rack_dlg.h"

namespace {

namespace fs = std::filesystem;
using L = CListWindowDlg;
using R = CWeaponsRackDlg;

using e2e::ProgramRun;
using e2e::TempDir;

std::string ProgramPath() { return e2e::ProgramPath("Stowmaster"); }

// Runs Stowmaster on an offscreen screen of 1600 x 1000.
ProgramRun RunStowmaster(const fs::path& dir, const fs::path& aside, const std::string& script,
                 const std::string& name) {
  return e2e::RunProgram("Stowmaster", dir, aside, script, name, {"", {}, 1600, 1000});
}


// What is typed, and shown again after the file was saved and opened.
struct Field {
  int id;
  std::string text;
};
std::vector<Field> Fields() {
  std::vector<Field> f = {{R::IDC_TYPE_NAME, "Trident TR-9"},
                          {R::IDC_FULL_NAME, "Trident TR-9 triple ejector rack"},
                          {R::IDC_MODEL_NAME, "trident9"},
                          {R::IDC_MASS, "40.5"},
                          {R::IDC_DIAMETER, "0.25"},
                          {R::IDC_LENGTH, "2.75"},
                          {R::IDC_NUM_WEAPONS, "6"},
                          {R::IDC_LOAD_LIMIT, "340.5"},
                          {R::IDC_LENGTH_LIMIT, "3.25"},
                          {R::IDC_NATION_NAME, "USA"},
                          {R::IDC_START_YEAR, "1970"},
                          {R::IDC_END_YEAR, "2020"},
                          {R::IDC_BASE_QUANTITY, "200"}};
  for (int point = 0; point < 6; ++point) {
    const std::string n = std::to_string(point + 1);
    for (int axis = 0; axis < 3; ++axis) f.push_back({R::PositionId(point, axis), n + "." + std::to_string(axis + 1)});
    // Radians, as the dialog shows the angles.
    f.push_back({R::AngleId(point, R::kYaw), "0." + n + "1"});
    f.push_back({R::AngleId(point, R::kPitch), "0." + n + "2"});
    f.push_back({R::AngleId(point, R::kRoll), "-0." + n + "3"});
  }
  return f;
}

// The three numbers of a saved "x,y,z" value.
std::vector<double> Triple(const std::string& text, const std::string& key) {
  size_t at = text.find("\r\n" + key + "=");
  if (at == std::string::npos) return {};
  const char* p = text.c_str() + at + key.size() + 3;
  std::vector<double> v;
  for (int i = 0; i < 3; ++i) {
    char* end = nullptr;
    v.push_back(std::strtod(p, &end));
    p = end + 1;
  }
  return v;
}

TEST(QtWeaponRack, NewRackWithSixPointsSavedThenReopenedAndCheckedAfterRestart) {
  ASSERT_TRUE(fs::exists(ProgramPath())) << ProgramPath() << " is not built";
  TempDir temp;
  ASSERT_FALSE(temp.path().empty());
  const fs::path work = fs::path(temp.path()) / "work";  // starts empty
  ASSERT_TRUE(fs::create_directory(work));
  const std::string racks = (work / "racks.ini").string();
  const char* shots = std::getenv("EDITORS_SCREENSHOT_DIR");
  auto screenshot = [&](const std::string& name) {
    return shots && *shots ? "screenshot " + std::string(shots) + "/" + name + "\n" : std::string();
  };

  // First run: New Weapon, Weapons Rack, every field, OK, Save As, close.
  std::string first = "wait Untitled[*] - Stowmaster\n" + Ui("click", L::IDC_NEW_RECORD) + "wait New Weapon Dialog\n" +
                      Ui("click", CNewWeaponDlg::IDC_WEAPONS_RACK) +
                      Ui("click", CNewWeaponDlg::IDC_OK_BUTTON) + "wait Edit Weapons Rack Data\n" +
                      Ui("expect-focus", R::IDC_TYPE_NAME) +
                      Ui("expect-entry", R::IDC_RACK_TYPE, "Twin Bomb Rack") +
                      Ui("choose", R::IDC_RACK_TYPE, "Triple Bomb Rack");
  for (const Field& f : Fields()) first += Ui("type", f.id, f.text);
  first += Ui("click", R::IDC_NATO) + Ui("click", R::IDC_USN) +
           Ui("choose", R::IDC_AVAILABILITY, "Common") + Ui("click", R::IDC_EXPORTED) +
           Ui("expect-enabled", R::IDC_EXPORT_START_YEAR, "1") + Ui("type", R::IDC_EXPORT_START_YEAR, "1975") +
           Ui("choose", R::IDC_EXPORT_AVAILABILITY, "Rare") + screenshot("rack_e2e_typed.png") +
           "key Enter\n"  // "OK" is the default button
           "wait Untitled[*] - Stowmaster\n" +
           Ui("expect-rows", L::IDC_LIST, "1") + Ui("expect-cell", L::IDC_LIST, "0 0 Trident TR-9") +
           Ui("expect-cell", L::IDC_LIST, "0 1 Weapons Rack") + Ui("click", L::IDC_FILE_SAVE_AS) + "file " +
           racks + "\nwait racks.ini[*] - Stowmaster\nclose\n";
  ProgramRun r1 = RunStowmaster(work, temp.path(), first, "first");
  EXPECT_EQ(r1.status, 0) << r1.errors;
  ASSERT_TRUE(fs::exists(racks)) << r1.errors;

  const std::string text = ReadBytes(racks);
  for (const char* line : {"TypeName=Trident TR-9\r\n", "AttachmentType=NATO,USN\r\n", "WeaponDataType=6\r\n",
                           "WeaponsRackType=TRIPLE_BOMB\r\n", "NumWeapons=6\r\n", "LoadLimit=340.500000\r\n",
                           "LengthLimit=3.250000\r\n", "Attachment06Position=6.100000,6.200000,6.300000\r\n",
                           "ExportStartYear=1975\r\n", "ExportAvailability=1\r\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line;
  // The file holds degrees in the order yaw, pitch, roll.
  for (int n = 1; n <= 6; ++n) {
    char key[24];
    std::snprintf(key, sizeof key, "Attachment%02dAngle", n);
    std::vector<double> deg = Triple(text, key);
    ASSERT_EQ(deg.size(), 3u) << key;
    const double rad = M_PI / 180.0;
    EXPECT_NEAR(deg[0] * rad, 0.01 + 0.1 * n, 1e-6) << key;
    EXPECT_NEAR(deg[1] * rad, 0.02 + 0.1 * n, 1e-6) << key;
    EXPECT_NEAR(deg[2] * rad, -(0.03 + 0.1 * n), 1e-6) << key;
  }

  // Second run: Open, Edit by double-click, every field as typed, Cancel, close.
  std::string second = "wait Untitled[*] - Stowmaster\n" + Ui("click", L::IDC_FILE_OPEN) + "file " + racks +
                       "\nwait racks.ini[*] - Stowmaster\n" + Ui("expect-rows", L::IDC_LIST, "1") +
                       Ui("dblclick-row", L::IDC_LIST, "0") + "wait Edit Weapons Rack Data\n" +
                       Ui("expect-focus", R::IDC_TYPE_NAME) +
                       Ui("expect-entry", R::IDC_RACK_TYPE, "Triple Bomb Rack");
  for (const Field& f : Fields()) second += Ui("expect-text", f.id, f.text);
  second += Ui("expect-checked", R::IDC_NATO, "1") + Ui("expect-checked", R::IDC_WARSAW_PACT, "0") +
            Ui("expect-checked", R::IDC_USAF, "0") + Ui("expect-checked", R::IDC_USN, "1") +
            Ui("expect-entry", R::IDC_AVAILABILITY, "Common") + Ui("expect-checked", R::IDC_EXPORTED, "1") +
            Ui("expect-text", R::IDC_EXPORT_START_YEAR, "1975") +
            Ui("expect-entry", R::IDC_EXPORT_AVAILABILITY, "Rare") + screenshot("rack_e2e_reopened.png") +
            Ui("type", R::IDC_NUM_WEAPONS, "2") + Ui("click", dlg::IDCANCEL) + "wait racks.ini[*] - Stowmaster\n" +
            Ui("expect-rows", L::IDC_LIST, "1") + "close\n";
  ProgramRun r2 = RunStowmaster(work, temp.path(), second, "second");
  EXPECT_EQ(r2.status, 0) << r2.errors;
  EXPECT_EQ(ReadBytes(racks), text);  // Cancel changed nothing, nothing asked to save
}

}  // namespace
