// Check in the real Stowmaster window, on a real X display with a window
// manager (Xvfb and openbox), with the gun file set in the settings. F7 shows
// the problems panel with the first problem chosen and its record selected
// (shown though the filter hides it), so that F7 then Enter opens the first
// faulty record's dialog, where the gun file's names are offered; the name
// picked there clears the problem at once. And Ctrl+Z after a mended fault
// leaves no stale problem in the panel or the status bar.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/e2e/desktop_story.h"
#include "tests/editor_shell/list_window_ids.h"
#include "weapon_editor/dialogs/gun_pod_dlg.h"

namespace {

namespace fs = std::filesystem;
using namespace shelltest;  // the list window's controls and status fields
using L = CListWindowDlg;
using P = CGunPodDlg;

std::string Example(const char* file) { return ReadBytes(std::string(EDITORS_SOURCE_DIR) + "/examples/" + file); }

// A desktop with the examples in the start directory, the gun file set in
// the settings; `gunName` replaces the gun pod's gun.
struct CheckDesktop {
  explicit CheckDesktop(const std::string& gunName) {
    if (!desktop.Start(&why)) return;
    std::string weapons = Example("weapons.ini");
    const size_t at = weapons.find("GunTypeName=Cannon C-24\r\n");
    if (at == std::string::npos) {
      why = "the example's gun pod names no Cannon C-24";
      return;
    }
    weapons.replace(at, std::string("GunTypeName=Cannon C-24").size(), "GunTypeName=" + gunName);
    file = desktop.StartDir() / "weapons.ini";
    const fs::path guns = desktop.StartDir() / "guns.ini";
    WriteBytes(file.string(), weapons);
    WriteBytes(guns.string(), Example("guns.ini"));
    WriteBytes((desktop.StartDir() / "Stowmaster.ini").string(), "[Stowmaster]\r\nGunFile=" + guns.string() + "\r\n");
    ready = true;
  }
  e2e::ProgramRun Run(const std::string& script, const std::string& tag) {
    return e2e::RunProgram("Stowmaster", desktop.StartDir(), desktop.Aside(), script, tag, desktop.Options(file));
  }
  e2e::DesktopStory desktop;
  fs::path file;
  std::string why;
  bool ready = false;
};

TEST(CheckPanel, F7ThenEnterOpensTheFirstFaultyRecordWhoseCompletionMendsIt) {
  ASSERT_TRUE(fs::exists(e2e::ProgramPath("Stowmaster"))) << "Stowmaster is not built";
  CheckDesktop d("Cannon C-44");  // the examples are clean; the gun pod's gun misspelt
  ASSERT_TRUE(d.ready) << d.why;
  const e2e::ProgramRun run = d.Run(Ui("wait weapons.ini[*] - Stowmaster") +
                                    Ui("wait-framed") +
                                    Ui("expect-visible", kProblems, 0) +
                                    Ui("type", kFilter, "Hammer") +  // the gun pod hidden
                                    Ui("expect-status", L::kStatusReferenced, "Gun file: guns.ini") +
                                    Ui("key F7") +
                                    Ui("expect-visible", kProblems, 1) +
                                    Ui("expect-rows", kProblems, 1) +
                                    Ui("expect-cell", kProblems, 0, 1, "Sleeve GP-23") +
                                    Ui("expect-cell", kProblems, 0, 2, "GunTypeName") +
                                    Ui("expect-status", L::kStatusCheck, "1 problem") +
                                    Ui("expect-focus", kProblems) +
                                    Ui("expect-selected", kProblems, 0) +
                                    // Its record selected, shown under the filter, which stays.
                                    Ui("expect-text", kFilter, "Hammer") +
                                    Ui("expect-rows", kList, 2) +
                                    Ui("expect-cell", kList, 1, 0, "Sleeve GP-23") +
                                    Ui("expect-selected", kList, 1) +
                                    Ui("expect-all-shown") +
                                    Ui("key Enter") +
                                    Ui("wait Edit Gun Pod Data") +
                                    Ui("expect-text", P::IDC_GUN_NAME, "Cannon C-44") +
                                    Ui("type", P::IDC_GUN_NAME, "ca") +  // letter case ignored
                                    Ui("pick-completion", P::IDC_GUN_NAME, "Cannon C-24") +
                                    Ui("expect-text", P::IDC_GUN_NAME, "Cannon C-24") +
                                    Ui("key Enter") +                    // OK
                                    Ui("wait weapons.ini[*] - Stowmaster") +
                                    // Checked again at once: no stale problem.
                                    Ui("expect-rows", kProblems, 0) +
                                    Ui("expect-status", L::kStatusCheck, "No problems") +
                                    Ui("key Ctrl+S") +
                                    Ui("key Alt+L"),
                                    "check");
  ASSERT_EQ(run.status, 0) << run.errors;
  const std::string saved = ReadBytes(d.file.string());
  EXPECT_NE(saved.find("GunTypeName=Cannon C-24\r\n"), std::string::npos);
  EXPECT_EQ(saved.find("Cannon C-44"), std::string::npos);
  // The gun file is kept in the settings file for the next start.
  EXPECT_NE(ReadBytes((d.desktop.StartDir() / "Stowmaster.ini").string()).find("GunFile="), std::string::npos);
}

TEST(CheckPanel, CtrlZAfterAMendedFaultLeavesNoStaleProblem) {
  ASSERT_TRUE(fs::exists(e2e::ProgramPath("Stowmaster"))) << "Stowmaster is not built";
  CheckDesktop d("Cannon C-24");  // clean
  ASSERT_TRUE(d.ready) << d.why;
  // The gun pod's gun changed to one the gun file lacks, Check lists it;
  // Ctrl+Z takes the change back and the panel with it.
  const e2e::ProgramRun run = d.Run(Ui("wait weapons.ini[*] - Stowmaster") +
                                    Ui("wait-framed") +
                                    Ui("key F7") +
                                    Ui("expect-rows", kProblems, 0) +
                                    Ui("expect-status", L::kStatusCheck, "No problems") +
                                    Ui("click-row", kList, 3) +
                                    Ui("key F2") +
                                    Ui("wait Edit Gun Pod Data") +
                                    Ui("type", P::IDC_GUN_NAME, "XYZ-99") +
                                    Ui("key Enter") +
                                    Ui("wait weapons.ini[*] - Stowmaster") +
                                    Ui("expect-rows", kProblems, 1) +
                                    Ui("expect-cell", kProblems, 0, 3, "no gun \"XYZ-99\" in guns.ini") +
                                    Ui("expect-status", L::kStatusCheck, "1 problem") +
                                    Ui("key Ctrl+Z") +
                                    Ui("wait weapons.ini[*] - Stowmaster") +
                                    Ui("expect-rows", kProblems, 0) +
                                    Ui("expect-status", L::kStatusCheck, "No problems") +
                                    Ui("key Ctrl+Y") +
                                    Ui("expect-rows", kProblems, 1) +
                                    Ui("expect-status", L::kStatusCheck, "1 problem") +
                                    Ui("key Ctrl+Z") +
                                    Ui("key Alt+L"),
                                    "undo");
  ASSERT_EQ(run.status, 0) << run.errors;
}

}  // namespace
