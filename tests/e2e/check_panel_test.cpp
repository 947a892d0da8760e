// Check in the real Stowmaster window, on a real X display with a window
// manager (Xvfb and openbox), with the gun file set in the settings: F7
// shows the problems panel, a double-click on the problem selects its record
// (clearing the filter that hid it), Enter opens its edit dialog, where the
// gun file's names are offered; the name picked there clears the problem.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/e2e/desktop_story.h"

namespace {

namespace fs = std::filesystem;

std::string Example(const char* file) { return ReadBytes(std::string(EDITORS_SOURCE_DIR) + "/examples/" + file); }

TEST(CheckPanel, F7ListsABrokenGunNameAndTheCompletionMendsIt) {
  ASSERT_TRUE(fs::exists(e2e::ProgramPath("Stowmaster"))) << "Stowmaster is not built";
  e2e::DesktopStory desktop;
  std::string why;
  ASSERT_TRUE(desktop.Start(&why)) << why;
  const fs::path start = desktop.StartDir(), aside = desktop.Aside();
  // The examples are clean; the gun pod's gun misspelt.
  std::string weapons = Example("weapons.ini");
  const size_t at = weapons.find("GunTypeName=GAU-4");
  ASSERT_NE(at, std::string::npos);
  weapons.replace(at, 17, "GunTypeName=GAU-44");
  const fs::path file = start / "weapons.ini", guns = start / "guns.ini";
  WriteBytes(file.string(), weapons);
  WriteBytes(guns.string(), Example("guns.ini"));
  // The gun file as "Set Gun File..." keeps it (its menu and dialog are told
  // by the headless stories; here the window starts with it set).
  WriteBytes((start / "Stowmaster.ini").string(), "[Stowmaster]\r\nGunFile=" + guns.string() + "\r\n");

  const e2e::ProgramRun run = e2e::RunProgram("Stowmaster", start, aside,
                                              "wait weapons.ini[*] - Stowmaster\n"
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
                                              "expect-all-shown\n"
                                              "dblclick-row 1052 0\n"
                                              "expect-text 1016 \n"
                                              "expect-selected 1000 3\n"
                                              "key Enter\n"
                                              "wait Edit Gun Pod Data\n"
                                              "expect-text 1101 GAU-44\n"
                                              "type 1101 ga\n"  // letter case ignored
                                              "pick-completion 1101 GAU-4\n"
                                              "expect-text 1101 GAU-4\n"
                                              "key Enter\n"  // OK
                                              "wait weapons.ini[*] - Stowmaster\n"
                                              "key F7\n"
                                              "expect-rows 1052 0\n"
                                              "expect-status 4 No problems\n"
                                              "key Ctrl+S\n"
                                              "key Alt+L\n",
                                              "check", desktop.Options(file));
  ASSERT_EQ(run.status, 0) << run.errors;
  const std::string saved = ReadBytes(file.string());
  EXPECT_NE(saved.find("GunTypeName=GAU-4\r\n"), std::string::npos);
  EXPECT_EQ(saved.find("GAU-44"), std::string::npos);
  // The gun file is kept in the settings file for the next start.
  EXPECT_NE(ReadBytes((start / "Stowmaster.ini").string()).find("GunFile=" + guns.string()), std::string::npos);
}

}  // namespace
