// Bolttrace end to end through its real Qt windows (offscreen): a new gun is
// typed into the gun edit dialog, saved, and after a restart opened and
// checked field by field. The program runs as its own process, driven by a
// UI script.
#include <gtest/gtest.h>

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

#include "gun_editor/gun_dlg.h"
#include "tests/e2e/e2e_support.h"
#include "tests/editor_shell/list_window_ids.h"

namespace {

namespace fs = std::filesystem;
using namespace shelltest;  // the list window's controls
using G = CGunDlg;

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
    {G::IDC_TYPENAME, "Cannon C-20A Whirlwind"}, {G::IDC_FULLNAME, "Northfield Arms Cannon C-20A 20 mm rotary cannon"},
    {G::IDC_CALIBER, "20"}, {G::IDC_ROF, "6000"}, {G::IDC_MUZZLEVEL, "1050"}, {G::IDC_AMMOWT, "102.5"},
    {G::IDC_WARHEADWT, "10.125"}, {G::IDC_ACCURACY, "0.85"}, {G::IDC_RELIABILITY, "0.98"},
    {G::IDC_FIREEFFECT, "MuzzleFlash20"}, {G::IDC_FIRESOUND, "VulcanLoop"}, {G::IDC_EFFECTCLASS, "GunFx20"},
    {G::IDC_COLOR_R, "1"}, {G::IDC_COLOR_G, "0.75"}, {G::IDC_COLOR_B, "0.25"}, {G::IDC_LIGHTRANGE, "40"},
    {G::IDC_EFFECTTIME, "0.05"}, {G::IDC_TRACERTEXTURE, "TracerRed"}, {G::IDC_TRACERSIZE, "0.4"},
    {G::IDC_TRACERLENGTH, "18"}, {G::IDC_TRACERDISTFACTOR, "1.5"}, {G::IDC_MAXVISIBLEDIST, "3000"},
    {G::IDC_MAXSTREAKDIST, "2000"},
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
      Ui("wait Untitled[*] - Bolttrace") +
      Ui("click", kNewRecord) +
      Ui("wait Edit Gun Data") +
      Ui("expect-focus", G::IDC_TYPENAME);
  for (const Field& f : kFields)
    first += Ui("type", f.id, f.typed);
  first +=
      Ui("click", G::IDC_ADDLIGHT) +
      Ui("expect-checked", G::IDC_ADDLIGHT, 1) +
      Ui("click", G::IDC_OKBTN) +
      Ui("wait Untitled[*] - Bolttrace") +
      Ui("expect-rows", kList, 1) +
      Ui("expect-cell", kList, 0, 0, "Cannon C-20A Whirlwind") +
      Ui("expect-cell", kList, 0, 1, "20.0") +
      Ui("expect-cell", kList, 0, 2, "6000") +
      Ui("expect-cell", kList, 0, 3, "1050") +
      Ui("click", kSaveAs) +
      Ui("file " + guns) +
      Ui("wait guns.ini[*] - Bolttrace") +
      Ui("close");
  ProgramRun r1 = RunBolttrace(work, temp.path(), first, "first");
  EXPECT_EQ(r1.status, 0) << r1.errors;
  ASSERT_TRUE(fs::exists(guns)) << r1.errors;

  const std::string text = ReadBytes(guns);
  for (const char* line :
       {"TypeName=Cannon C-20A Whirlwind", "FullName=Northfield Arms Cannon C-20A 20 mm rotary cannon",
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
      Ui("wait Untitled[*] - Bolttrace") +
      Ui("click", kOpen) +
      Ui("file " + guns) +
      Ui("wait guns.ini[*] - Bolttrace") +
      Ui("expect-rows", kList, 1) +
      Ui("dblclick-row", kList, 0, 2) +
      Ui("wait Edit Gun Data") +
      Ui("expect-focus", G::IDC_TYPENAME);
  for (const Field& f : kFields)
    second += Ui("expect-text", f.id, f.typed);
  second +=
      Ui("expect-checked", G::IDC_ADDLIGHT, 1) +
      Ui("type", G::IDC_CALIBER, "99") +
      Ui("click", dlg::IDCANCEL) +
      Ui("wait guns.ini[*] - Bolttrace") +
      Ui("expect-cell", kList, 0, 1, "20.0") +
      Ui("close");
  const std::string before = ReadBytes(guns);
  ProgramRun r2 = RunBolttrace(work, temp.path(), second, "second");
  EXPECT_EQ(r2.status, 0) << r2.errors;
  EXPECT_EQ(ReadBytes(guns), before);  // nothing asked to save, nothing written
}

}  // namespace
