// Bolttrace end to end through its real Qt windows (offscreen): a new gun is
// typed into the gun edit dialog, saved, and after a restart opened and
// checked field by field. The program runs as its own process, driven by a
// UI script.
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

namespace {

namespace fs = std::filesystem;

using e2e::ProgramRun;
using e2e::TempDir;

std::string ProgramPath() { return e2e::ProgramPath("Bolttrace"); }

// Runs Bolttrace offscreen.
ProgramRun RunBolttrace(const fs::path& dir, const fs::path& aside, const std::string& script,
                 const std::string& name) {
  return e2e::RunProgram("Bolttrace", dir, aside, script, name);
}

// Every field of the dialog with what is typed; weights in grams with at
// most three decimals and colour components from 0 to 1, so the file's six
// decimals keep them all.
struct Field {
  int id;
  const char* typed;
};
const Field kFields[] = {
    {1011, "M61A1 Vulcan"}, {1012, "General Electric M61A1 20 mm rotary cannon"},
    {1013, "20"}, {1014, "6000"}, {1015, "1050"}, {1016, "102.5"}, {1017, "10.125"},
    {1018, "0.85"}, {1041, "0.98"}, {1026, "MuzzleFlash20"}, {1024, "VulcanLoop"},
    {1028, "GunFx20"}, {1038, "1"}, {1039, "0.75"}, {1040, "0.25"}, {1042, "40"},
    {1043, "0.05"}, {1023, "TracerRed"}, {1021, "0.4"}, {1020, "18"}, {1033, "1.5"},
    {1022, "3000"}, {1034, "2000"},
};

TEST(QtGunDialog, NewGunSavedThenReopenedAndCheckedAfterRestart) {
  ASSERT_TRUE(fs::exists(ProgramPath())) << ProgramPath() << " is not built";
  TempDir temp;
  ASSERT_FALSE(temp.path().empty());
  const fs::path work = fs::path(temp.path()) / "work";  // starts empty
  ASSERT_TRUE(fs::create_directory(work));
  const std::string guns = (work / "guns.ini").string();

  // First run: New Gun, every field, OK, Save As, close.
  std::string first =
      "wait Untitled[*] - Bolttrace\n"
      "click 1001\n"
      "wait Edit Gun Data\n"
      "expect-focus 1011\n";
  for (const Field& f : kFields)
    first += "type " + std::to_string(f.id) + " " + f.typed + "\n";
  first +=
      "click 1025\n"
      "expect-checked 1025 1\n"
      "click 1010\n"
      "wait Untitled[*] - Bolttrace\n"
      "expect-rows 1000 1\n"
      "expect-cell 1000 0 0 M61A1 Vulcan\n"
      "expect-cell 1000 0 1 20.0\n"
      "expect-cell 1000 0 2 6000\n"
      "expect-cell 1000 0 3 1050\n"
      "click 1009\n"
      "file " + guns + "\n"
      "wait guns.ini[*] - Bolttrace\n"
      "close\n";
  ProgramRun r1 = RunBolttrace(work, temp.path(), first, "first");
  EXPECT_EQ(r1.status, 0) << r1.errors;
  ASSERT_TRUE(fs::exists(guns)) << r1.errors;

  const std::string text = ReadBytes(guns);
  for (const char* line :
       {"TypeName=M61A1 Vulcan", "FullName=General Electric M61A1 20 mm rotary cannon",
        "Caliber=20.000000", "ROF=6000.000000", "MuzzleVel=1050.000000",
        "AmmoWt=0.102500", "WarheadWt=0.010125", "Reliability=0.980000",
        "Accuracy=0.850000", "AddLight=TRUE", "MaxLightRange=40.000000",
        "FireColor=1.000000,0.750000,0.250000", "GunFireEffect=MuzzleFlash20",
        "GunFireSound=VulcanLoop", "EffectClassName=GunFx20", "EffectTime=0.050000",
        "TracerTexture=TracerRed", "TracerSize=0.400000", "TracerDistFactor=1.500000",
        "TracerLength=18.000000", "MaxVisibleDist=3000.000000",
        "MaxStreakVisibleDist=2000.000000"})
    EXPECT_NE(text.find(std::string(line) + "\r\n"), std::string::npos) << line << "\n" << text;
  EXPECT_EQ(fs::file_size(work / "guns.dat"), 4u + 560u);

  // Second run: Open, Edit (a double-click), every field as typed, Cancel, close.
  std::string second =
      "wait Untitled[*] - Bolttrace\n"
      "click 1007\n"
      "file " + guns + "\n"
      "wait guns.ini[*] - Bolttrace\n"
      "expect-rows 1000 1\n"
      "dblclick-row 1000 0 2\n"
      "wait Edit Gun Data\n"
      "expect-focus 1011\n";
  for (const Field& f : kFields)
    second += "expect-text " + std::to_string(f.id) + " " + f.typed + "\n";
  second +=
      "expect-checked 1025 1\n"
      "type 1013 99\n"
      "click 2\n"
      "wait guns.ini[*] - Bolttrace\n"
      "expect-cell 1000 0 1 20.0\n"
      "close\n";
  const std::string before = ReadBytes(guns);
  ProgramRun r2 = RunBolttrace(work, temp.path(), second, "second");
  EXPECT_EQ(r2.status, 0) << r2.errors;
  EXPECT_EQ(ReadBytes(guns), before);  // nothing asked to save, nothing written
}

}  // namespace
