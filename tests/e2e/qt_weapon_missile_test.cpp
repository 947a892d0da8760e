// Stowmaster end to end through its real Qt windows (offscreen): a new
// missile with every field typed, saved, and after a restart opened in the
// missile dialog and checked field by field, then cancelled. The program runs
// as its own process, driven by a UI script.
#include <gtest/gtest.h>

#include "tests/e2e/e2e_support.h"
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "editor_shell/list_window_dlg.h"
#include "weapon_editor/dialogs/missile_dlg.h"
#include "weapon_editor/dialogs/new_weapon_dlg.h"

namespace {

namespace fs = std::filesystem;
using L = CListWindowDlg;
using M = CMissileDlg;

using e2e::ProgramRun;
using e2e::TempDir;

// Full path of the built Stowmaster binary; the test asserts that it exists before doing anything
// else, so a missing build fails with a clear message.
std::string ProgramPath() { return e2e::ProgramPath("Stowmaster"); }

// Runs Stowmaster offscreen.
ProgramRun RunStowmaster(const fs::path& dir, const fs::path& aside, const std::string& script,
                 const std::string& name) {
  // The name is "first" or "second" here, which tells the two runs apart. Each run's status and
  // errors come back in the ProgramRun, and the test checks them.
  return e2e::RunProgram("Stowmaster", dir, aside, script, name);
}

// Every field typed, as the dialog shows it again after the file was saved
// and read: at most six decimals, ranges in whole metres.
struct Field {
  // Control id in the missile dialog, used both to type into it and to read it back.
  int id;
  // Text typed in the first run and expected verbatim in the second. For example, "18" for seeker
  // range is stored as 18000.000000, yet it reads back as "18".
  const char* typed;
};
// One table drives both runs, so adding a row here types the field and checks it after restart.
const Field kFields[] = {
    {M::IDC_TYPE_NAME, "Kestrel AM-3M"}, {M::IDC_FULL_NAME, "Kestrel AM-3M Kestrel short-range air-to-air missile"},
    {M::IDC_MODEL_NAME, "kestrel3m"}, {M::IDC_MASS, "86.5"}, {M::IDC_DIAMETER, "0.127"}, {M::IDC_LENGTH, "2.87"},
    {M::IDC_RELEASE_DELAY, "0.25"}, {M::IDC_EXPLOSIVES, "9.4"}, {M::IDC_EFFECT_CLASS_NAME, "MissileHit"},
    {M::IDC_FUSING_DISTANCE, "3"}, {M::IDC_ACCURACY, "0.9"}, {M::IDC_MAX_TURN_RATE, "35"},
    {M::IDC_MAX_LAUNCH_G, "7.5"}, {M::IDC_SEEKER_FOV, "27.5"}, {M::IDC_LAUNCH_RELIABILITY, "0.95"},
    {M::IDC_SEEKER_GIMBLE_LIMIT, "40"}, {M::IDC_LOCKON_CHANCE, "0.85"}, {M::IDC_SEEKER_TRACK_RATE, "20"},
    {M::IDC_ARMING_TIME, "0.5"}, {M::IDC_SEEKER_RANGE, "18"}, {M::IDC_NOISE_REJECTION, "0.4"},
    {M::IDC_MIN_LAUNCH_RANGE, "0.3"}, {M::IDC_CM_REJECTION, "0.35"}, {M::IDC_MAX_LAUNCH_RANGE, "17.5"},
    {M::IDC_DURATION, "60"}, {M::IDC_BOOSTER_START, "0.1"}, {M::IDC_BOOSTER_DURATION, "5.2"},
    {M::IDC_BOOSTER_ACCEL, "25"}, {M::IDC_BOOSTER_EFFECT_NAME, "SmokeTrail"},
    {M::IDC_BOOSTER_SOUND_NAME, "Rocket"}, {M::IDC_EFFECT_POS_X, "0.01"}, {M::IDC_EFFECT_POS_Y, "-0.02"},
    {M::IDC_EFFECT_POS_Z, "-1.5"}, {M::IDC_INFLIGHT_EFFECT_NAME, "Glow"}, {M::IDC_INFLIGHT_SOUND_NAME, "Whoosh"},
    {M::IDC_NATION_NAME, "USA"}, {M::IDC_START_YEAR, "1982"}, {M::IDC_END_YEAR, "2030"},
    {M::IDC_BASE_QUANTITY, "400"},
};
// Typed once the sustainer and export boxes are ticked.
const Field kLateFields[] = {
    {M::IDC_SUSTAINER_DURATION, "3"}, {M::IDC_SUSTAINER_ACCEL, "8"},
    {M::IDC_SUSTAINER_EFFECT_NAME, "Trail"}, {M::IDC_SUSTAINER_SOUND_NAME, "Motor"},
    {M::IDC_EXPORT_START_YEAR, "1990"},
};
// A drop-down list and the entry picked in it; the same entry is expected back after reopening.
struct Choice {
  int id;
  const char* entry;
};
// The export availability list is skipped in the first pass and chosen only after the boxes are
// ticked.
const Choice kChoices[] = {
    {M::IDC_WARHEAD_TYPE, "HEAT"},   {M::IDC_GUIDANCE_TYPE, "Heat Seeking"}, {M::IDC_ASPECT, "All Aspect"},
    {M::IDC_AVAILABILITY, "Common"}, {M::IDC_EXPORT_AVAILABILITY, "Rare"},
};
// Boxes ticked; every other box stays clear.
const int kTicked[] = {M::IDC_STREAMLINED,        M::IDC_FIN_STABILIZED,     M::IDC_RAIL_LAUNCHED,
                       M::IDC_CAPABILITY_FIRST + 0, M::IDC_CAPABILITY_FIRST + 2, M::IDC_CAPABILITY_FIRST + 6,
                       M::IDC_SEEKER_GROWL,       M::IDC_SUSTAINER,          M::IDC_NATO,
                       M::IDC_USAF,               M::IDC_EXPORTED};
// Together with kTicked this covers capability boxes FIRST+0 to FIRST+7 exactly once, so a stray
// bit after reopening shows up as a checked box here.
const int kClear[] = {M::IDC_RETARDED, M::IDC_SPIN_STABILIZED, M::IDC_ROCKET_POD,
                      M::IDC_CAPABILITY_FIRST + 1, M::IDC_CAPABILITY_FIRST + 3, M::IDC_CAPABILITY_FIRST + 4,
                      M::IDC_CAPABILITY_FIRST + 5, M::IDC_CAPABILITY_FIRST + 7, M::IDC_WARSAW_PACT, M::IDC_USN};


// The first process writes the file and a second, fresh process reads it, so the checks cover the
// saved file, not state left in memory.
TEST(QtWeaponMissile, NewMissileSavedThenReopenedAndCheckedAfterRestart) {
  ASSERT_TRUE(fs::exists(ProgramPath())) << ProgramPath() << " is not built";
  TempDir temp;
  ASSERT_FALSE(temp.path().empty());
  // A separate work subdirectory keeps the saved files apart from the temp root that is passed as
  // the second path.
  const fs::path work = fs::path(temp.path()) / "work";
  // create_directory returns true only if it made a new directory, so a leftover directory fails
  // here.
  ASSERT_TRUE(fs::create_directory(work));
  const std::string weapons = (work / "weapons.ini").string();

  // First run: New Weapon, Missile, every field, OK, Save As, close.
  std::string first = "wait Untitled[*] - Stowmaster\n" + Ui("click", L::IDC_NEW_RECORD) + "wait New Weapon Dialog\n" +
                      Ui("expect-checked", CNewWeaponDlg::IDC_BOMB, "1") +
                      Ui("click", CNewWeaponDlg::IDC_MISSILE) + Ui("click", CNewWeaponDlg::IDC_OK_BUTTON) +
                      "wait Edit Missile Data\n" + Ui("expect-focus", M::IDC_TYPE_NAME) +
                      Ui("expect-enabled", M::IDC_ACCURACY, "0") +
                      Ui("expect-enabled", M::IDC_SUSTAINER_DURATION, "0");
  // The lists first (the guidance enables its fields), then the fields, the
  // boxes, and what the boxes enable.
  for (const Choice& c : kChoices) {
    // Deferred, because the export list is chosen only after its box is ticked, below.
    if (c.id == M::IDC_EXPORT_AVAILABILITY) continue;
    first += Ui("choose", c.id, c.entry);
    // Picking the guidance must enable the aspect list. Checking it straight away shows the order
    // of lists before fields matters.
    if (c.id == M::IDC_GUIDANCE_TYPE) first += Ui("expect-enabled", M::IDC_ASPECT, "1");
  }
  // Typed only after the lists are set, because the guidance choice is what enables some of these
  // fields.
  for (const Field& f : kFields) first += Ui("type", f.id, f.typed);
  for (int id : kTicked) first += Ui("click", id);
  // These fields are typed only after the sustainer and export boxes are ticked.
  for (const Field& f : kLateFields) first += Ui("type", f.id, f.typed);
  first += Ui("choose", M::IDC_EXPORT_AVAILABILITY, "Rare");
  // Enter must leave the dialog open. OK must then return to the list with exactly one row, named
  // Kestrel AM-3M, of type Missile.
  first += "key Enter\n" + Ui("expect-text", M::IDC_TYPE_NAME, "Kestrel AM-3M") +  // Enter does not close it
           Ui("click", M::IDC_OK_BUTTON) + "wait Untitled[*] - Stowmaster\n" + Ui("expect-rows", L::IDC_LIST, "1") +
           Ui("expect-cell", L::IDC_LIST, "0 0 Kestrel AM-3M") + Ui("expect-cell", L::IDC_LIST, "0 1 Missile") +
           Ui("click", L::IDC_FILE_SAVE_AS) + "file " + weapons + "\nwait weapons.ini[*] - Stowmaster\nclose\n";
  // The script drives the whole session, ending with close, so status 0 means the program exited
  // normally.
  ProgramRun r1 = RunStowmaster(work, temp.path(), first, "first");
  EXPECT_EQ(r1.status, 0) << r1.errors;
  ASSERT_TRUE(fs::exists(weapons)) << r1.errors;
  // Kept so that the second run can be compared against it byte for byte.
  const std::string text = ReadBytes(weapons);
  // Each key must appear with a CRLF ending. Ranges typed in kilometres are stored in metres: 0.3
  // becomes 300.000000 and 17.5 becomes 17500.000000.
  for (const char* line : {"TypeName=Kestrel AM-3M", "WeaponDataType=1", "GuidanceType=10", "WarheadType=2",
                           "SeekerRange=18000.000000", "MinLaunchRange=300.000000", "MaxLaunchRange=17500.000000",
                           "CapabilityFlags=0x10000445", "SustainerSoundName=Motor", "AttachmentType=NATO,USAF",
                           "HasGrowl=TRUE", "Availability=2", "ExportAvailability=1", "ExportStartYear=1990"})
    EXPECT_NE(text.find(std::string(line) + "\r\n"), std::string::npos) << line << "\n" << text;
  // Saving also leaves weapons.dat in the work directory. Its exact size, 1020 bytes, is pinned,
  // so any change in record size fails here. file_size throws if the file is absent.
  EXPECT_EQ(fs::file_size(work / "weapons.dat"), 4u + 4u + 1012u);

  // Second run: Open, Edit, every field as typed, Cancel, close.
  std::string second = "wait Untitled[*] - Stowmaster\n" + Ui("click", L::IDC_FILE_OPEN) + "file " + weapons +
                       "\nwait weapons.ini[*] - Stowmaster\n" + Ui("expect-rows", L::IDC_LIST, "1") +
                       Ui("click-row", L::IDC_LIST, "0") + Ui("click", L::IDC_EDIT_RECORD) +
                       "wait Edit Missile Data\n" + Ui("expect-focus", M::IDC_TYPE_NAME);
  // After reopening, every typed field must read back exactly as it was typed.
  for (const Field& f : kFields) second += Ui("expect-text", f.id, f.typed);
  for (const Field& f : kLateFields) second += Ui("expect-text", f.id, f.typed);
  for (const Choice& c : kChoices) second += Ui("expect-entry", c.id, c.entry);
  // Frequency was never chosen, yet it must show this entry and, as checked below, stay disabled.
  second += Ui("expect-entry", M::IDC_FREQUENCY, "Low Freq.");
  for (int id : kTicked) second += Ui("expect-checked", id, "1");
  for (int id : kClear) second += Ui("expect-checked", id, "0");
  // The mass is changed to 99 and then Cancel is pressed, so the edit must be discarded.
  second += Ui("expect-enabled", M::IDC_ASPECT, "1") + Ui("expect-enabled", M::IDC_FREQUENCY, "0") +
            Ui("expect-enabled", M::IDC_SUSTAINER_ACCEL, "1") + Ui("type", M::IDC_MASS, "99") +
            Ui("click", dlg::IDCANCEL) + "wait weapons.ini[*] - Stowmaster\n" + Ui("expect-cell", L::IDC_LIST, "0 0 Kestrel AM-3M") +
            "close\n";
  ProgramRun r2 = RunStowmaster(work, temp.path(), second, "second");
  EXPECT_EQ(r2.status, 0) << r2.errors;
  // The file bytes match the first run, so Cancel wrote nothing and no save happened on close.
  EXPECT_EQ(ReadBytes(weapons), text);  // Cancel changed nothing, nothing was saved
}

}  // namespace
