// Check in the real Stowmaster window, on a real X display with a window
// manager (Xvfb and openbox): Tools > Set Gun File... picks the gun file, F7
// shows the problems panel, a double-click on the problem selects its record
// (clearing the filter that hid it), Enter opens its edit dialog, where the
// gun file's names are offered; the name picked there clears the problem.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/e2e/e2e_support.h"
#include "tests/e2e/virtual_display.h"

namespace {

namespace fs = std::filesystem;

std::string Example(const char* file) {
  std::ifstream in(std::string(EDITORS_SOURCE_DIR) + "/examples/" + file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(CheckPanel, F7ListsABrokenGunNameAndTheCompletionMendsIt) {
  ASSERT_TRUE(fs::exists(e2e::ProgramPath("Stowmaster"))) << "Stowmaster is not built";
  e2e::TempDir temp;
  ASSERT_FALSE(temp.path().empty());
  const fs::path start = fs::path(temp.path()) / "start", aside = fs::path(temp.path()) / "aside";
  fs::create_directory(start);
  fs::create_directory(aside);
  // The examples are clean; the gun pod's gun misspelt.
  std::string weapons = Example("weapons.ini");
  const size_t at = weapons.find("GunTypeName=GAU-4");
  ASSERT_NE(at, std::string::npos);
  weapons.replace(at, 17, "GunTypeName=GAU-44");
  const fs::path file = start / "weapons.ini", guns = start / "guns.ini";
  {
    std::ofstream out(file, std::ios::binary);
    out << weapons;
    std::ofstream(guns, std::ios::binary) << Example("guns.ini");
  }
  e2e::VirtualDisplay display;
  std::string why;
  ASSERT_TRUE(display.Start(aside, 1280, 800, &why)) << why;
  e2e::RunOptions desktop;
  desktop.env = {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", display.Name()}};
  desktop.arg = file.string();

  const e2e::ProgramRun run = e2e::RunProgram("Stowmaster", start, aside,
                                              "wait weapons.ini[*] - Stowmaster\n"
                                              "wait-framed\n"
                                              "expect-visible 1052 0\n"
                                              "type 1016 Mk\n"  // the gun pod hidden
                                              "menu Tools\n"
                                              "menu-item Set Gun File...\n"
                                              "file " + guns.string() + "\n"
                                              "wait weapons.ini[*] - Stowmaster\n"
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
                                              "check", desktop);
  ASSERT_EQ(run.status, 0) << run.errors;
  const std::string saved = ReadBytes(file.string());
  EXPECT_NE(saved.find("GunTypeName=GAU-4\r\n"), std::string::npos);
  EXPECT_EQ(saved.find("GAU-44"), std::string::npos);
  // The gun file is kept in the settings file for the next start.
  EXPECT_NE(ReadBytes((start / "Stowmaster.ini").string()).find("GunFile=" + guns.string()), std::string::npos);
}

}  // namespace
