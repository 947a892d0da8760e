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
using e2e::ReadFile;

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
    char pattern[] = "/tmp/list-e2e-XXXXXX";
    const char* made = mkdtemp(pattern);
    ASSERT_NE(made, nullptr);
    root_ = fs::canonical(made);
    for (const char* d : {"start", "data", "aside"}) fs::create_directory(root_ / d);
    start_ = root_ / "start";
    data_ = root_ / "data";
    aside_ = root_ / "aside";
    ASSERT_EQ(appStartEngine(), 1);
  }
  void TearDown() override {
    appStopEngine();
    std::error_code ignored;
    fs::remove_all(root_, ignored);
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

  fs::path root_, start_, data_, aside_;
};

TEST_F(QtListWindow, StowmasterOpenCopyMoveDeleteCloseAndRestart) {
  ASSERT_TRUE(fs::exists(Program("Stowmaster"))) << "Stowmaster is not built";
  const fs::path weapons = data_ / "weapons.ini";
  WriteWeapons(weapons, {{"Mk82", 227.0f}, {"AIM-9", 85.4f}, {"GBU-12", 230.0f}});

  ProgramRun first = RunProgram("Stowmaster", start_, aside_,
                         "wait Untitled\n"
                         "expect-rows 1000 0\n"
                         "key Enter\n"                  // swallowed
                         "expect-caption Untitled\n"
                         "click 1007\n"                 // Open
                         "file " + weapons.string() + "\n"
                         "wait weapons.ini\n"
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
  const std::string settings = ReadFile(start_ / "Stowmaster.ini");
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
                          "wait Untitled\n"
                          "click 1007\n"
                          "file weapons.ini\n"
                          "wait weapons.ini\n"
                          "expect-rows 1000 3\n"
                          "expect-cell 1000 1 0 Copy of AIM-9\n"
                          "click 1005\n"                // Move Down on row 0
                          "expect-cell 1000 1 0 AIM-9\n"
                          "close\n"                      // the close box: Cancel keeps it open
                          "expect-box Save changes to weapons.ini?\n"
                          "answer Cancel\n"
                          "expect-caption weapons.ini\n"
                          "click 2\n"                    // Close: No
                          "expect-box Save changes to weapons.ini?\n"
                          "answer No\n");
  ASSERT_EQ(second.status, 0) << second.errors;
  EXPECT_EQ(WeaponNames(weapons), (Names{"AIM-9", "Copy of AIM-9", "GBU-12"}));
  EXPECT_EQ(ReadFile(start_ / "Stowmaster.ini"), settings);  // same place, same directory
}

TEST_F(QtListWindow, BolttraceOpensTheFileNamedOnTheCommandLine) {
  ASSERT_TRUE(fs::exists(Program("Bolttrace"))) << "Bolttrace is not built";
  const fs::path elsewhere = data_ / "guns.ini";
  WriteGuns(elsewhere, {Gun("ADEN", 30.0f, 1400.0f, 790.0f)});
  WriteGuns(start_ / "guns.ini", {Gun("M61", 20.0f, 6000.0f, 1050.0f), Gun("M2", 12.7f, 1200.4f, 890.0f)});

  // A first run leaves the data directory in the settings.
  ProgramRun first = RunProgram("Bolttrace", start_, aside_,
                         "wait Untitled\n"
                         "click 1007\n"
                         "file " + elsewhere.string() + "\n"
                         "wait guns.ini\n"
                         "expect-cell 1000 0 0 ADEN\n"
                         "key Escape\n");
  ASSERT_EQ(first.status, 0) << first.errors;

  // "guns.ini" names the file of the start directory, not the one where the
  // settings move the program.
  const std::string before = ReadFile(start_ / "guns.ini");
  ProgramRun second = RunProgram("Bolttrace", start_, aside_,
                          "wait guns.ini\n"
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
  EXPECT_EQ(ReadFile(start_ / "guns.ini"), before);
  EXPECT_NE(ReadFile(start_ / "Bolttrace.ini").find("TargetDirectory=" + start_.string() + "\r\n"),
            std::string::npos);

  // A file that cannot be read: the message, and an untitled document.
  ProgramRun third = RunProgram("Bolttrace", start_, aside_,
                         "expect-box Unable to open " + (start_ / "missing.ini").string() + " for reading!\n"
                         "answer OK\n"
                         "wait Untitled\n"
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
                      "wait guns.ini\n"
                      "expect-cell 1000 0 1 12.7\n"    // a point, whatever the locale
                      "expect-cell 1000 1 2 3900\n"
                      "click 1009\n"                   // Save As
                      "file " + std::string(name) + "\n"
                      "wait " + name + "\n"
                      "key Escape\n",
                      "guns.ini", env);
  };
  ProgramRun plain = saveAs("plain.ini", {{"LC_ALL", "C"}});
  ASSERT_EQ(plain.status, 0) << plain.errors;
  ProgramRun german = saveAs("german.ini", {{"LC_ALL", "de_DE.UTF-8"}, {"LANG", "de_DE.UTF-8"}});
  ASSERT_EQ(german.status, 0) << german.errors;
  const std::string text = ReadFile(start_ / "german.ini");
  ASSERT_FALSE(text.empty());
  EXPECT_NE(text.find("12.7"), std::string::npos) << text;
  EXPECT_EQ(text, ReadFile(start_ / "plain.ini"));
  EXPECT_EQ(ReadFile(start_ / "german.dat"), ReadFile(start_ / "plain.dat"));
  EXPECT_EQ(text, ReadFile(start_ / "guns.ini"));  // and the same bytes the test wrote
}

}  // namespace
