// Both list windows end to end through their real Qt windows (offscreen):
// the built programs run as separate processes (a restart is a new
// process), driven by UI scripts of key and mouse input. Stories: open,
// copy, move, delete, close with the question answered, restart where the
// settings left off; a FILE on the command line; a save under a
// decimal-comma locale that changes no byte.
#include <gtest/gtest.h>

#include "tests/e2e/e2e_support.h"
#include <locale.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "editor_shell/app_engine.h"
#include "gun_editor/data/gun_data.h"
#include "gun_editor/data/gun_kind.h"
#include "weapon_editor/data/weapon_data.h"
#include "weapon_editor/data/weapon_kind.h"

namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

using e2e::ProgramRun;

std::string Program(const char* name) { return e2e::ProgramPath(name); }

// Runs a program in `dir` with its UI script, offscreen. `env` adds
// environment variables; `arg` is the one command-line argument.
ProgramRun RunProgram(const char* name, const fs::path& dir, const fs::path& aside, const std::string& script,
                      const std::string& arg = {},
                      std::initializer_list<std::pair<const char*, const char*>> env = {}) {
  static int runs = 0;
  e2e::RunOptions options;
  options.arg = arg;
  for (const auto& [key, value] : env) options.env.emplace_back(key, value);
  return e2e::RunProgram(name, dir, aside, script, std::string(name) + "-" + std::to_string(++runs), options);
}

// A fresh directory with "start" (where the program starts), "data" and
// "aside" (scripts and messages), and the engine up for reading and writing
// documents in the test itself.
class QtListWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(temp_.path().empty());
    root_ = temp_.path();
    for (const char* d : {"start", "data", "aside"}) fs::create_directory(root_ / d);
    start_ = root_ / "start";
    data_ = root_ / "data";
    aside_ = root_ / "aside";
    ASSERT_EQ(appStartEngine(), 1);
  }
  void TearDown() override {
    appStopEngine();
  }

  void WriteWeapons(const fs::path& path, std::initializer_list<std::pair<const char*, float>> weapons) {
    WeaponList list;
    int type = 0;
    for (const auto& [name, mass] : weapons) {
      WeaponData* r = CreateWeaponData(type++ % 2 == 0 ? WDT_BOMB : WDT_MISSILE);
      std::strncpy(r->TypeName, name, sizeof r->TypeName - 1);
      r->Mass = mass;
      FinishWeaponData(r);
      list.Append(r);
    }
    ASSERT_EQ(WriteRecordFile(list, path.c_str(), nullptr), 1);
  }
  Names WeaponNames(const fs::path& path) {
    WeaponListOwner owner;
    if (!ReadRecordFile(owner, path.c_str())) return {"<unreadable>"};
    Names names;
    for (WeaponData* r = owner.list.First(); r; r = owner.list.Next()) names.emplace_back(r->TypeName);
    return names;
  }
  void WriteGuns(const fs::path& path, std::initializer_list<GunData> guns) {
    GunList list;
    for (const GunData& g : guns) {
      GunData* r = CreateGunData();
      std::memcpy(r, &g, sizeof g);
      FinishGunData(r);
      list.Append(r);
    }
    ASSERT_EQ(WriteRecordFile(list, path.c_str(), nullptr), 1);
  }
  static GunData Gun(const char* name, float caliber, float rof, float muzzleVel) {
    GunData g{};
    std::strncpy(g.TypeName, name, sizeof g.TypeName - 1);
    g.Caliber = caliber;
    g.ROF = rof;
    g.MuzzleVel = muzzleVel;
    g.AmmoWt = 0.102f;
    g.FireColor[0] = 1.0f;
    g.FireColor[1] = 0.75f;
    g.TracerSize = 0.35f;
    return g;
  }

  e2e::TempDir temp_{"list-e2e"};
  fs::path root_, start_, data_, aside_;
};

TEST_F(QtListWindow, StowmasterOpenCopyMoveDeleteCloseAndRestart) {
  ASSERT_TRUE(fs::exists(Program("Stowmaster"))) << "Stowmaster is not built";
  const fs::path weapons = data_ / "weapons.ini";
  WriteWeapons(weapons, {{"Mk82", 227.0f}, {"AIM-9", 85.4f}, {"GBU-12", 230.0f}});

  ProgramRun first = RunProgram("Stowmaster", start_, aside_,
                         "wait Untitled[*] - Stowmaster\n"
                         "expect-rows 1000 0\n"
                         "key Enter\n"                  // swallowed
                         "expect-caption Untitled[*] - Stowmaster\n"
                         "click 1007\n"                 // Open
                         "file " + weapons.string() + "\n"
                         "wait weapons.ini[*] - Stowmaster\n"
                         "expect-rows 1000 3\n"
                         "expect-selected 1000 0\n"
                         "expect-cell 1000 1 1 Missile\n"
                         "expect-cell 1000 1 3 85\n"
                         "click-row 1000 1 3\n"         // the weight cell selects the row
                         "expect-selected 1000 1\n"
                         "click 1010\n"                 // Copy Weapon
                         "expect-rows 1000 4\n"
                         "expect-cell 1000 3 0 Copy of AIM-9\n"
                         "expect-selected 1000 3\n"
                         "click 1004\n"                 // Move Up
                         "expect-cell 1000 2 0 Copy of AIM-9\n"
                         "expect-selected 1000 2\n"
                         "click-row 1000 0\n"
                         "click 1003\n"                 // Delete Weapon
                         "expect-rows 1000 3\n"
                         "expect-cell 1000 0 0 AIM-9\n"
                         "expect-selected 1000 0\n"
                         "click-row 1000 -1\n"          // below the rows: the last row
                         "expect-selected 1000 2\n"
                         "move 150 90\n"
                         "key Escape\n"
                         "expect-box Save changes to weapons.ini?\n"
                         "answer Yes\n");
  ASSERT_EQ(first.status, 0) << first.errors;
  EXPECT_EQ(WeaponNames(weapons), (Names{"AIM-9", "Copy of AIM-9", "GBU-12"}));
  EXPECT_TRUE(fs::exists(data_ / "weapons.dat"));
  const std::string settings = ReadBytes(start_ / "Stowmaster.ini");
  EXPECT_NE(settings.find("TargetDirectory=" + data_.string() + "\r\n"), std::string::npos) << settings;
  // The script moved the window's frame; the stored position is its normal
  // rectangle, which may sit inside the frame by the frame's border.
  auto position = [&](const char* key) {
    size_t at = settings.find(std::string(key) + "=");
    return at == std::string::npos ? -1 : std::atoi(settings.c_str() + at + std::strlen(key) + 1);
  };
  EXPECT_GE(position("PositionX"), 150) << settings;
  EXPECT_LE(position("PositionX"), 160) << settings;
  EXPECT_GE(position("PositionY"), 90) << settings;
  EXPECT_LE(position("PositionY"), 130) << settings;

  // The restart: the Open dialog starts in the data directory, so the bare
  // name finds the file; the window came back where it was left.
  ProgramRun second = RunProgram("Stowmaster", start_, aside_,
                          "wait Untitled[*] - Stowmaster\n"
                          "click 1007\n"
                          "file weapons.ini\n"
                          "wait weapons.ini[*] - Stowmaster\n"
                          "expect-rows 1000 3\n"
                          "expect-cell 1000 1 0 Copy of AIM-9\n"
                          "click 1005\n"                // Move Down on row 0
                          "expect-cell 1000 1 0 AIM-9\n"
                          "close\n"                      // the close box: Cancel keeps it open
                          "expect-box Save changes to weapons.ini?\n"
                          "answer Cancel\n"
                          "expect-caption weapons.ini[*] - Stowmaster\n"
                          "click 2\n"                    // Close: No
                          "expect-box Save changes to weapons.ini?\n"
                          "answer No\n");
  ASSERT_EQ(second.status, 0) << second.errors;
  EXPECT_EQ(WeaponNames(weapons), (Names{"AIM-9", "Copy of AIM-9", "GBU-12"}));
  EXPECT_EQ(ReadBytes(start_ / "Stowmaster.ini"), settings);  // same place, same directory
}

TEST_F(QtListWindow, BolttraceOpensTheFileNamedOnTheCommandLine) {
  ASSERT_TRUE(fs::exists(Program("Bolttrace"))) << "Bolttrace is not built";
  const fs::path elsewhere = data_ / "guns.ini";
  WriteGuns(elsewhere, {Gun("ADEN", 30.0f, 1400.0f, 790.0f)});
  WriteGuns(start_ / "guns.ini", {Gun("M61", 20.0f, 6000.0f, 1050.0f), Gun("M2", 12.7f, 1200.4f, 890.0f)});

  // A first run leaves the data directory in the settings.
  ProgramRun first = RunProgram("Bolttrace", start_, aside_,
                         "wait Untitled[*] - Bolttrace\n"
                         "click 1007\n"
                         "file " + elsewhere.string() + "\n"
                         "wait guns.ini[*] - Bolttrace\n"
                         "expect-cell 1000 0 0 ADEN\n"
                         "key Escape\n");
  ASSERT_EQ(first.status, 0) << first.errors;

  // "guns.ini" names the file of the start directory, not the one where the
  // settings move the program.
  const std::string before = ReadBytes(start_ / "guns.ini");
  ProgramRun second = RunProgram("Bolttrace", start_, aside_,
                          "wait guns.ini[*] - Bolttrace\n"
                          "expect-rows 1000 2\n"
                          "expect-selected 1000 0\n"
                          "expect-cell 1000 1 1 12.7\n"
                          "expect-cell 1000 1 2 1200\n"
                          "click-row 1000 1 2\n"
                          "click 1010\n"                  // Copy Gun
                          "expect-cell 1000 2 0 Copy of M2\n"
                          "click 1003\n"                  // Delete Gun
                          "expect-rows 1000 2\n"
                          "key Escape\n"
                          "expect-box Save changes to guns.ini?\n"
                          "answer No\n",
                          "guns.ini");
  ASSERT_EQ(second.status, 0) << second.errors;
  EXPECT_EQ(ReadBytes(start_ / "guns.ini"), before);
  EXPECT_NE(ReadBytes(start_ / "Bolttrace.ini").find("TargetDirectory=" + start_.string() + "\r\n"),
            std::string::npos);

  // A file that cannot be read: the message, and an untitled document.
  ProgramRun third = RunProgram("Bolttrace", start_, aside_,
                         "expect-box Unable to open " + (start_ / "missing.ini").string() + " for reading!\n"
                         "answer OK\n"
                         "wait Untitled[*] - Bolttrace\n"
                         "expect-rows 1000 0\n"
                         "key Escape\n",
                         "missing.ini");
  ASSERT_EQ(third.status, 0) << third.errors;
}

// Makes sure de_DE.UTF-8 exists (building it with localedef when missing).
bool GermanLocale() {
  auto usable = [] {
    locale_t l = newlocale(LC_ALL_MASK, "de_DE.UTF-8", static_cast<locale_t>(0));
    if (l == static_cast<locale_t>(0)) return false;
    freelocale(l);
    return true;
  };
  if (usable()) return true;
  if (std::system("localedef -i de_DE -f UTF-8 de_DE.UTF-8 >/dev/null 2>&1") != 0) return false;
  return usable();
}

TEST_F(QtListWindow, ASaveUnderADecimalCommaLocaleChangesNoByte) {
  ASSERT_TRUE(fs::exists(Program("Bolttrace"))) << "Bolttrace is not built";
  ASSERT_TRUE(GermanLocale()) << "the de_DE.UTF-8 locale cannot be set (package locales, localedef)";
  WriteGuns(start_ / "guns.ini", {Gun("M2", 12.7f, 1200.4f, 890.0f), Gun("GAU-8", 30.0f, 3900.5f, 1070.25f)});

  auto saveAs = [&](const char* name, std::initializer_list<std::pair<const char*, const char*>> env) {
    return RunProgram("Bolttrace", start_, aside_,
                      "wait guns.ini[*] - Bolttrace\n"
                      "expect-cell 1000 0 1 12.7\n"    // a point, whatever the locale
                      "expect-cell 1000 1 2 3900\n"
                      "click 1009\n"                   // Save As
                      "file " + std::string(name) + "\n"
                      "wait " + name + "[*] - Bolttrace\n"
                      "key Escape\n",
                      "guns.ini", env);
  };
  ProgramRun plain = saveAs("plain.ini", {{"LC_ALL", "C"}});
  ASSERT_EQ(plain.status, 0) << plain.errors;
  ProgramRun german = saveAs("german.ini", {{"LC_ALL", "de_DE.UTF-8"}, {"LANG", "de_DE.UTF-8"}});
  ASSERT_EQ(german.status, 0) << german.errors;
  const std::string text = ReadBytes(start_ / "german.ini");
  ASSERT_FALSE(text.empty());
  EXPECT_NE(text.find("12.7"), std::string::npos) << text;
  EXPECT_EQ(text, ReadBytes(start_ / "plain.ini"));
  EXPECT_EQ(ReadBytes(start_ / "german.dat"), ReadBytes(start_ / "plain.dat"));
  EXPECT_EQ(text, ReadBytes(start_ / "guns.ini"));  // and the same bytes the test wrote
}

TEST_F(QtListWindow, ADecimalCommaIsRefusedWithAHintUnderACommaLocale) {
  ASSERT_TRUE(fs::exists(Program("Bolttrace"))) << "Bolttrace is not built";
  ASSERT_TRUE(GermanLocale()) << "the de_DE.UTF-8 locale cannot be set (package locales, localedef)";
  ProgramRun run = RunProgram("Bolttrace", start_, aside_,
                              "wait Untitled[*] - Bolttrace\n"
                              "click 1001\n"                 // New Gun
                              "wait Edit Gun Data\n"
                              "type 1011 M2\n"
                              "type 1016 0,9\n"              // as the locale writes it
                              "click 1010\n"
                              "expect-box Ammo Wt (g): enter a number with a decimal point: 0.9, not 0,9.\n"
                              "answer OK\n"
                              "expect-focus 1016\n"
                              "type 1016 0.9\n"
                              "click 1010\n"
                              "wait Untitled[*] - Bolttrace\n"
                              "click 1009\n"                 // Save As
                              "file guns.ini\n"
                              "wait guns.ini[*] - Bolttrace\n"
                              "key Escape\n",
                              {}, {{"LC_ALL", "de_DE.UTF-8"}, {"LANG", "de_DE.UTF-8"}});
  ASSERT_EQ(run.status, 0) << run.errors;
  const std::string text = ReadBytes(start_ / "guns.ini");
  EXPECT_NE(text.find("AmmoWt=0.000900\r\n"), std::string::npos) << text;  // the file keeps the point
}

// Both programs from the keyboard alone: every window's Tab stops are its
// controls and nothing else; the arrow keys choose in the New Weapon
// dialog's radio group; every button has its Alt mnemonic; after each
// command the focus is back on the list, so the arrow keys work at once.
TEST_F(QtListWindow, EveryWindowWorksFromTheKeyboard) {
  ASSERT_TRUE(fs::exists(Program("Stowmaster"))) << "Stowmaster is not built";
  WriteWeapons(data_ / "weapons.ini", {{"Mk82", 227.0f}, {"AIM-9", 85.4f}, {"GBU-12", 230.0f}});
  // Opens the New Weapon dialog, chooses the type `downs` steps down from
  // "Bomb" (Up: round to "Weapons Rack") and walks the edit dialog's Tab stops.
  auto editDialog = [](const std::string& caption, const std::string& keys) {
    return "key Alt+W\n"
           "wait New Weapon Dialog\n" + keys +
           "key Enter\n"
           "wait " + caption + "\n"
           "expect-focus 1001\n"
           "expect-tab-cycle\n"
           "key Alt+C\n"                      // Cancel
           "wait weapons.ini[*] - Stowmaster\n"
           "expect-focus 1000\n";
  };
  ProgramRun stow = RunProgram("Stowmaster", start_, aside_,
                               "wait Untitled[*] - Stowmaster\n"
                               "expect-focus 1000\n"
                               "expect-tab-order 1001 1002 1010 1003 1004 1005 1006 1007 1008 1009 2 1016 1017 1000\n"  // the filter box and type drop-down above the list, then the list
                               "expect-tab-cycle\n"
                               "expect-text 1009 Save As\n"     // the caption as before
                               "key Alt+O\n"                    // Open
                               "file " + (data_ / "weapons.ini").string() + "\n"
                               "wait weapons.ini[*] - Stowmaster\n"
                               "expect-focus 1000\n"
                               "expect-selected 1000 0\n"
                               "key Down\n"
                               "expect-selected 1000 1\n"
                               "key Alt+C\n"                    // Copy Weapon
                               "expect-rows 1000 4\n"
                               "expect-selected 1000 3\n"
                               "expect-focus 1000\n"
                               "key Up\n"
                               "expect-selected 1000 2\n"
                               "key Alt+U\n"                    // Move Up
                               "expect-cell 1000 1 0 GBU-12\n"
                               "expect-focus 1000\n"
                               "key Alt+M\n"                    // Move Down
                               "expect-cell 1000 2 0 GBU-12\n"
                               "key Alt+D\n"                    // Delete Weapon
                               "expect-rows 1000 3\n"
                               "expect-focus 1000\n"
                               "expect-selected 1000 2\n"
                               "key Home\n"
                               "expect-selected 1000 0\n"
                               // The radio group: Down moves the choice, round at the ends.
                               "key Alt+W\n"
                               "wait New Weapon Dialog\n"
                               "expect-focus 1201\n"
                               "expect-tab-cycle\n"             // the group is one stop
                               "key Down\n"
                               "expect-checked 1202 1\n"
                               "expect-checked 1201 0\n"
                               "expect-focus 1202\n"
                               "key Up\n"
                               "key Up\n"
                               "expect-checked 1207 1\n"
                               "key Right\n"
                               "expect-checked 1201 1\n"
                               "key Down\n"
                               "expect-tab-order 1210 2 1202\n"
                               "key Enter\n"                    // OK: the missile dialog
                               "wait Edit Missile Data\n"
                               "key Alt+C\n"
                               "wait weapons.ini[*] - Stowmaster\n"
                               "expect-focus 1000\n"
                               "expect-selected 1000 0\n"
                               "key Alt+W\n"                    // Cancel in the New Weapon dialog
                               "wait New Weapon Dialog\n"
                               "key Alt+C\n"
                               "wait weapons.ini[*] - Stowmaster\n"
                               "expect-focus 1000\n" +
                               editDialog("Edit Bomb Data", "") +
                               editDialog("Edit Missile Data", "key Down\n") +
                               editDialog("Edit Rocket Pod Data", "key Down\nkey Down\n") +
                               editDialog("Edit Gun Pod Data", "key Up\nkey Up\nkey Up\nkey Up\n") +
                               editDialog("Edit Fuel Tank Data", "key Up\nkey Up\n") +
                               editDialog("Edit Weapons Rack Data", "key Up\n") +
                               "key Alt+S\n"                    // Save
                               "expect-focus 1000\n"
                               "key Alt+A\n"                    // Save As
                               "cancel-file\n"
                               "expect-focus 1000\n"
                               "key Alt+N\n"                    // New
                               "wait Untitled[*] - Stowmaster\n"
                               "expect-focus 1000\n"
                               "key Alt+L\n");                  // Close
  ASSERT_EQ(stow.status, 0) << stow.errors;
  EXPECT_EQ(WeaponNames(data_ / "weapons.ini"), (Names{"Mk82", "AIM-9", "Copy of AIM-9"}));  // saved by Alt+S

  ProgramRun bolt = RunProgram("Bolttrace", start_, aside_,
                               "wait Untitled[*] - Bolttrace\n"
                               "expect-tab-cycle\n"
                               "key Alt+G\n"                    // New Gun
                               "wait Edit Gun Data\n"
                               "expect-focus 1011\n"
                               "expect-tab-cycle\n"
                               "type 1011 M61\n"
                               "key Alt+O\n"                    // OK
                               "wait Untitled[*] - Bolttrace\n"
                               "expect-rows 1000 1\n"
                               "expect-focus 1000\n"
                               "key Alt+E\n"                    // Edit Gun
                               "wait Edit Gun Data\n"
                               "key Escape\n"
                               "wait Untitled[*] - Bolttrace\n"
                               "expect-focus 1000\n"
                               "key Alt+L\n"
                               "expect-box Save changes to Untitled?\n"
                               "answer No\n");
  ASSERT_EQ(bolt.status, 0) << bolt.errors;
}

// The main window's size, its column widths and its maximised state come
// back in the next run; a maximised window keeps its normal rectangle, which
// it takes again when restored.
TEST_F(QtListWindow, SizeColumnsAndMaximisedStateComeBack) {
  ASSERT_TRUE(fs::exists(Program("Bolttrace"))) << "Bolttrace is not built";
  ProgramRun first = RunProgram("Bolttrace", start_, aside_,
                                "wait Untitled[*] - Bolttrace\n"
                                "move 40 30\n"
                                "resize 700 500\n"
                                "resize-column 1000 0 200\n"
                                "maximize\n"
                                "wait-maximized 1\n"
                                "key Alt+L\n");
  ASSERT_EQ(first.status, 0) << first.errors;
  const std::string settings = ReadBytes(start_ / "Bolttrace.ini");
  auto value = [](const std::string& text, const std::string& key) {
    const size_t at = text.find("\r\n" + key + "=");
    if (at == std::string::npos) return std::string("<none>");
    const size_t from = at + key.size() + 3;
    return text.substr(from, text.find("\r\n", from) - from);
  };
  // The normal rectangle with the frame (the offscreen frame is 2 pixels).
  EXPECT_EQ(value(settings, "PositionX"), "40") << settings;
  EXPECT_EQ(value(settings, "PositionY"), "30") << settings;
  EXPECT_EQ(value(settings, "Width"), "704") << settings;
  EXPECT_EQ(value(settings, "Height"), "504") << settings;
  EXPECT_EQ(value(settings, "Maximized"), "1") << settings;
  const std::string columns = value(settings, "ColumnWidths");
  EXPECT_NE(columns.substr(0, 4), "125,") << settings;  // the first column as the user made it
  EXPECT_EQ(columns.substr(columns.find(',')), ",90,90,90") << settings;

  ProgramRun second = RunProgram("Bolttrace", start_, aside_,
                                 "wait Untitled[*] - Bolttrace\n"
                                 "wait-maximized 1\n"
                                 "expect-column-width 1000 0 200\n"
                                 "restore\n"
                                 "wait-maximized 0\n"
                                 "wait-frame 40 30 704 504\n"
                                 "key Alt+L\n");
  ASSERT_EQ(second.status, 0) << second.errors;
  std::string restored = settings;
  restored.replace(restored.find("Maximized=1"), 11, "Maximized=0");
  EXPECT_EQ(ReadBytes(start_ / "Bolttrace.ini"), restored);
}

// Long texts stay readable: the question about a 246-character file name
// wraps it on the screen instead of cutting off its end; a list cell too
// narrow for its text shows it whole as a tooltip.
TEST_F(QtListWindow, LongTextsAreReadable) {
  ASSERT_TRUE(fs::exists(Program("Stowmaster"))) << "Stowmaster is not built";
  const std::string name = std::string(239, 'a') + "end.ini";
  const std::string longWeapon = "GBU-39/B Small Diameter Bomb with a name longer than its column";
  WriteWeapons(data_ / name, {{"Mk82", 227.0f}, {longWeapon.c_str(), 129.0f}});
  ProgramRun run = RunProgram("Stowmaster", start_, aside_,
                              "wait Untitled[*] - Stowmaster\n"
                              "click 1007\n"
                              "file " + (data_ / name).string() + "\n"
                              "wait " + name + "[*] - Stowmaster\n"
                              "expect-tooltip 1000 1 0 " + longWeapon + "\n"
                              "expect-tooltip 1000 0 0 \n"          // "Mk82" fits: none
                              "expect-tooltip 1000 1 1 \n"
                              "click 1010\n"                        // Copy: modified
                              "click 1006\n"                        // New asks
                              "expect-box Save changes to " + name + "?\n"
                              "expect-box-readable\n"
                              "answer No\n"
                              "key Escape\n");
  ASSERT_EQ(run.status, 0) << run.errors;
}

// The main window cannot be made so small that a button or the header
// goes; made larger, the list takes the room and its last column reaches
// the right edge.
TEST_F(QtListWindow, TheMainWindowKeepsItsButtons) {
  ASSERT_TRUE(fs::exists(Program("Stowmaster"))) << "Stowmaster is not built";
  for (const char* dpi : {"96", "144"}) {
    e2e::RunOptions desktop;  // a 1920 x 1080 screen at the normal font and at 1.5 times it
    desktop.env = {{"QT_FONT_DPI", dpi}};
    desktop.screenWidth = 1920;
    desktop.screenHeight = 1080;
    ProgramRun run = e2e::RunProgram("Stowmaster", start_, aside_,
                                "wait Untitled[*] - Stowmaster\n"
                                "expect-all-shown\n"
                                "expect-columns-fill 1000\n"
                                "resize 90 90\n"
                                "expect-all-shown\n"
                                "resize 400 300\n"
                                "expect-all-shown\n"
                                "resize 1400 900\n"
                                "expect-all-shown\n"
                                "expect-columns-fill 1000\n"
                                "key Escape\n",
                                std::string("buttons-") + dpi, desktop);
    EXPECT_EQ(run.status, 0) << dpi << ": " << run.errors;
  }
}

// The Open dialog's "All Files (*.*)" lists every file, names without a dot
// too; such a file picked is read as picked and saved as itself.
TEST_F(QtListWindow, AllFilesListsNamesWithoutADotAndOpenReadsThePickedFile) {
  ASSERT_TRUE(fs::exists(Program("Stowmaster"))) << "Stowmaster is not built";
  WriteWeapons(data_ / "made.ini", {{"Mk82", 227.0f}});
  fs::rename(data_ / "made.ini", data_ / "weaponsnoext");
  WriteWeapons(data_ / "weaponsnoext.ini", {{"GBU-12", 230.0f}});  // another file
  const std::string other = ReadBytes(data_ / "weaponsnoext.ini");
  ProgramRun run = RunProgram("Stowmaster", start_, aside_,
                              "wait Untitled[*] - Stowmaster\n"
                              "click 1007\n"
                              "file " + data_.string() + "\n"  // into the folder
                              "expect-file-listed weaponsnoext.ini\n"
                              "expect-file-unlisted weaponsnoext\n"  // "Weapon Data Files (*.ini)"
                              "file-filter All Files (*.*)\n"
                              "expect-file-listed weaponsnoext\n"
                              "expect-file-listed made.dat\n"
                              "file weaponsnoext\n"
                              "wait weaponsnoext[*] - Stowmaster\n"
                              "expect-cell 1000 0 0 Mk82\n"
                              "key Alt+C\n"
                              "key Alt+S\n"
                              "key Escape\n");
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(WeaponNames(data_ / "weaponsnoext"), (Names{"Mk82", "Copy of Mk82"}));
  EXPECT_TRUE(fs::exists(data_ / "weaponsnoext.dat"));
  EXPECT_EQ(ReadBytes(data_ / "weaponsnoext.ini"), other);
}

// The menus and their keys in the real window: Ctrl+O, Delete, Ctrl+Z,
// Redo from the Edit menu, Ctrl+S; the title's mark and the status bar
// follow. A second run opens the file from Open Recent (kept in the start
// directory's settings file) and then a file dropped on the window.
TEST_F(QtListWindow, StowmasterKeysMenusTitleStatusRecentAndDrop) {
  ASSERT_TRUE(fs::exists(Program("Stowmaster"))) << "Stowmaster is not built";
  const fs::path weapons = data_ / "weapons.ini";
  const fs::path dropped = data_ / "dropped.ini";
  WriteWeapons(weapons, {{"Mk82", 227.0f}, {"AIM-9", 85.4f}, {"GBU-12", 230.0f}});
  WriteWeapons(dropped, {{"GBU-10", 940.0f}});

  ProgramRun first = RunProgram("Stowmaster", start_, aside_,
                                "wait Untitled[*] - Stowmaster\n"
                                "expect-title Untitled - Stowmaster\n"
                                "expect-status 0 not saved\n"
                                "expect-status 1 0 weapons\n"
                                "key Ctrl+O\n"
                                "file " + weapons.string() + "\n"
                                "wait weapons.ini[*] - Stowmaster\n"
                                "expect-status 0 " + weapons.string() + "\n"
                                "expect-status 1 3 weapons\n"
                                "expect-status 2 row 1\n"
                                "click-row 1000 1\n"
                                "expect-status 2 row 2\n"
                                "key Delete\n"
                                "expect-rows 1000 2\n"
                                "expect-title weapons.ini* - Stowmaster\n"
                                "expect-status 1 2 weapons\n"
                                "key Ctrl+Z\n"
                                "expect-rows 1000 3\n"
                                "expect-cell 1000 1 0 AIM-9\n"
                                "expect-title weapons.ini - Stowmaster\n"
                                "menu Edit\n"
                                "expect-menu-keys Undo\tCtrl+Z\n"
                                "expect-menu-item Undo 0\n"
                                "expect-menu-keys Redo Delete AIM-9\tCtrl+Shift+Z\n"
                                "menu-item Redo Delete AIM-9\n"
                                "expect-rows 1000 2\n"
                                "key Ctrl+Z\n"
                                "click-row 1000 2\n"
                                "key Delete\n"
                                "expect-title weapons.ini* - Stowmaster\n"
                                "key Ctrl+S\n"
                                "expect-title weapons.ini - Stowmaster\n"
                                "key Ctrl+W\n");  // saved: nothing to ask
  ASSERT_EQ(first.status, 0) << first.errors;
  EXPECT_EQ(WeaponNames(weapons), (Names{"Mk82", "AIM-9"}));
  EXPECT_NE(ReadBytes(start_ / "Stowmaster.ini").find("[RecentFiles]\r\nFile1=" + weapons.string() + "\r\n"),
            std::string::npos);

  ProgramRun second = RunProgram("Stowmaster", start_, aside_,
                                 "wait Untitled[*] - Stowmaster\n"
                                 "menu File\n"
                                 "menu-item Open Recent\n"
                                 "menu-item 1 " + weapons.string() + "\n"
                                 "wait weapons.ini[*] - Stowmaster\n"
                                 "expect-rows 1000 2\n"
                                 "drop " + dropped.string() + "\n"
                                 "wait dropped.ini[*] - Stowmaster\n"
                                 "expect-cell 1000 0 0 GBU-10\n"
                                 "key Ctrl+Q\n");
  ASSERT_EQ(second.status, 0) << second.errors;
  const std::string settings = ReadBytes(start_ / "Stowmaster.ini");
  EXPECT_NE(settings.find("File1=" + dropped.string() + "\r\nFile2=" + weapons.string() + "\r\n"), std::string::npos)
      << settings;
}

}  // namespace
