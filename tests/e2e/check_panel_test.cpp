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

namespace {

namespace fs = std::filesystem;

std::string Example(const char* file) { return ReadBytes(std::string(EDITORS_SOURCE_DIR) + "/examples/" + file); }

// A desktop with the examples in the start directory, the gun file set in
// the settings; `gunName` replaces the gun pod's gun.
struct CheckDesktop {
  explicit CheckDesktop(const std::string& gunName) {
    if (!desktop.Start(&why)) return;
    std::string weapons = Example("weapons.ini");
    const size_t at = weapons.find("GunTypeName=GAU-4\r\n");
    if (at == std::string::npos) {
      why = "the example's gun pod names no GAU-4";
      return;
    }
    weapons.replace(at, 17, "GunTypeName=" + gunName);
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
  CheckDesktop d("GAU-44");  // the examples are clean; the gun pod's gun misspelt
  ASSERT_TRUE(d.ready) << d.why;
  const e2e::ProgramRun run = d.Run("wait weapons.ini[*] - Stowmaster\n"
                                    "wait-framed\n"
                                    "expect-visible 1052 0\n"
                                    "type 1016 Mk\n"  // the gun pod hidden
                                    "expect-status 5 Gun file: guns.ini\n"
                                    "key F7\n"
                                    "expect-visible 1052 1\n"
                                    "expect-rows 1052 1\n"
                                    "expect-cell 1052 0 1 SUU-23\n"
                                    "expect-cell 1052 0 2 GunTypeName\n"
                                    "expect-status 4 1 problem\n"
                                    "expect-focus 1052\n"
                                    "expect-selected 1052 0\n"
                                    // Its record selected, shown under the filter, which stays.
                                    "expect-text 1016 Mk\n"
                                    "expect-rows 1000 2\n"
                                    "expect-cell 1000 1 0 SUU-23\n"
                                    "expect-selected 1000 1\n"
                                    "expect-all-shown\n"
                                    "key Enter\n"
                                    "wait Edit Gun Pod Data\n"
                                    "expect-text 1101 GAU-44\n"
                                    "type 1101 ga\n"  // letter case ignored
                                    "pick-completion 1101 GAU-4\n"
                                    "expect-text 1101 GAU-4\n"
                                    "key Enter\n"  // OK
                                    "wait weapons.ini[*] - Stowmaster\n"
                                    // Checked again at once: no stale problem.
                                    "expect-rows 1052 0\n"
                                    "expect-status 4 No problems\n"
                                    "key Ctrl+S\n"
                                    "key Alt+L\n",
                                    "check");
  ASSERT_EQ(run.status, 0) << run.errors;
  const std::string saved = ReadBytes(d.file.string());
  EXPECT_NE(saved.find("GunTypeName=GAU-4\r\n"), std::string::npos);
  EXPECT_EQ(saved.find("GAU-44"), std::string::npos);
  // The gun file is kept in the settings file for the next start.
  EXPECT_NE(ReadBytes((d.desktop.StartDir() / "Stowmaster.ini").string()).find("GunFile="), std::string::npos);
}

TEST(CheckPanel, CtrlZAfterAMendedFaultLeavesNoStaleProblem) {
  ASSERT_TRUE(fs::exists(e2e::ProgramPath("Stowmaster"))) << "Stowmaster is not built";
  CheckDesktop d("GAU-4");  // clean
  ASSERT_TRUE(d.ready) << d.why;
  // The gun pod's gun changed to one the gun file lacks, Check lists it;
  // Ctrl+Z takes the change back and the panel with it.
  const e2e::ProgramRun run = d.Run("wait weapons.ini[*] - Stowmaster\n"
                                    "wait-framed\n"
                                    "key F7\n"
                                    "expect-rows 1052 0\n"
                                    "expect-status 4 No problems\n"
                                    "click-row 1000 3\n"
                                    "key F2\n"
                                    "wait Edit Gun Pod Data\n"
                                    "type 1101 XYZ-99\n"
                                    "key Enter\n"
                                    "wait weapons.ini[*] - Stowmaster\n"
                                    "expect-rows 1052 1\n"
                                    "expect-cell 1052 0 3 no gun \"XYZ-99\" in guns.ini\n"
                                    "expect-status 4 1 problem\n"
                                    "key Ctrl+Z\n"
                                    "wait weapons.ini[*] - Stowmaster\n"
                                    "expect-rows 1052 0\n"
                                    "expect-status 4 No problems\n"
                                    "key Ctrl+Y\n"
                                    "expect-rows 1052 1\n"
                                    "expect-status 4 1 problem\n"
                                    "key Ctrl+Z\n"
                                    "key Alt+L\n",
                                    "undo");
  ASSERT_EQ(run.status, 0) << run.errors;
}

}  // namespace
