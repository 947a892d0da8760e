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
#include "gun_editor/gun_dlg.h"
#include "tests/editor_shell/list_window_ids.h"
#include "weapon_editor/data/weapon_data.h"
#include "weapon_editor/data/weapon_kind.h"
#include "weapon_editor/dialogs/new_weapon_dlg.h"
#include "weapon_editor/dialogs/weapon_edit_dlg.h"

namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;
using namespace shelltest;  // the list window's controls and status fields
using G = CGunDlg;
using N = CNewWeaponDlg;
using W = CWeaponEditDlg;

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
  WriteWeapons(weapons, {{"HammerB1", 227.0f}, {"Kestrel AM-3", 85.4f}, {"Lance GB-2", 230.0f}});

  ProgramRun first = RunProgram("Stowmaster", start_, aside_,
                         Ui("wait Untitled[*] - Stowmaster") +
                         Ui("expect-rows", kList, 0) +
                         Ui("key Enter") +               // swallowed
                         Ui("expect-caption Untitled[*] - Stowmaster") +
                         Ui("click", kOpen) +
                         Ui("file " + weapons.string()) +
                         Ui("wait weapons.ini[*] - Stowmaster") +
                         Ui("expect-rows", kList, 3) +
                         Ui("expect-selected", kList, 0) +
                         Ui("expect-cell", kList, 1, 1, "Missile") +
                         Ui("expect-cell", kList, 1, 3, "85") +
                         Ui("click-row", kList, 1, 3) +  // the weight cell selects the row
                         Ui("expect-selected", kList, 1) +
                         Ui("click", kCopy) +
                         Ui("expect-rows", kList, 4) +
                         Ui("expect-cell", kList, 3, 0, "Copy of Kestrel AM-3") +
                         Ui("expect-selected", kList, 3) +
                         Ui("click", kUp) +
                         Ui("expect-cell", kList, 2, 0, "Copy of Kestrel AM-3") +
                         Ui("expect-selected", kList, 2) +
                         Ui("click-row", kList, 0) +
                         Ui("click", kDelete) +
                         Ui("expect-rows", kList, 3) +
                         Ui("expect-cell", kList, 0, 0, "Kestrel AM-3") +
                         Ui("expect-selected", kList, 0) +
                         Ui("click-row", kList, -1) +    // below the rows: the last row
                         Ui("expect-selected", kList, 2) +
                         Ui("move 150 90") +
                         Ui("key Escape") +
                         Ui("expect-box Save changes to weapons.ini?") +
                         Ui("answer Yes"));
  ASSERT_EQ(first.status, 0) << first.errors;
  EXPECT_EQ(WeaponNames(weapons), (Names{"Kestrel AM-3", "Copy of Kestrel AM-3", "Lance GB-2"}));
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
                          Ui("wait Untitled[*] - Stowmaster") +
                          Ui("click", kOpen) +
                          Ui("file weapons.ini") +
                          Ui("wait weapons.ini[*] - Stowmaster") +
                          Ui("expect-rows", kList, 3) +
                          Ui("expect-cell", kList, 1, 0, "Copy of Kestrel AM-3") +
                          Ui("click", kDown) +  // on row 0
                          Ui("expect-cell", kList, 1, 0, "Kestrel AM-3") +
                          Ui("close") +         // the close box: Cancel keeps it open
                          Ui("expect-box Save changes to weapons.ini?") +
                          Ui("answer Cancel") +
                          Ui("expect-caption weapons.ini[*] - Stowmaster") +
                          Ui("click", kClose) +
                          Ui("expect-box Save changes to weapons.ini?") +
                          Ui("answer No"));
  ASSERT_EQ(second.status, 0) << second.errors;
  EXPECT_EQ(WeaponNames(weapons), (Names{"Kestrel AM-3", "Copy of Kestrel AM-3", "Lance GB-2"}));
  EXPECT_EQ(ReadBytes(start_ / "Stowmaster.ini"), settings);  // same place, same directory
}

TEST_F(QtListWindow, BolttraceOpensTheFileNamedOnTheCommandLine) {
  ASSERT_TRUE(fs::exists(Program("Bolttrace"))) << "Bolttrace is not built";
  const fs::path elsewhere = data_ / "guns.ini";
  WriteGuns(elsewhere, {Gun("Cannon R-30", 30.0f, 1400.0f, 790.0f)});
  WriteGuns(start_ / "guns.ini", {Gun("Cannon C-20", 20.0f, 6000.0f, 1050.0f), Gun("M2", 12.7f, 1200.4f, 890.0f)});

  // A first run leaves the data directory in the settings.
  ProgramRun first = RunProgram("Bolttrace", start_, aside_,
                         Ui("wait Untitled[*] - Bolttrace") +
                         Ui("click", kOpen) +
                         Ui("file " + elsewhere.string()) +
                         Ui("wait guns.ini[*] - Bolttrace") +
                         Ui("expect-cell", kList, 0, 0, "Cannon R-30") +
                         Ui("key Escape"));
  ASSERT_EQ(first.status, 0) << first.errors;

  // "guns.ini" names the file of the start directory, not the one where the
  // settings move the program.
  const std::string before = ReadBytes(start_ / "guns.ini");
  ProgramRun second = RunProgram("Bolttrace", start_, aside_,
                          Ui("wait guns.ini[*] - Bolttrace") +
                          Ui("expect-rows", kList, 2) +
                          Ui("expect-selected", kList, 0) +
                          Ui("expect-cell", kList, 1, 1, "12.7") +
                          Ui("expect-cell", kList, 1, 2, "1200") +
                          Ui("click-row", kList, 1, 2) +
                          Ui("click", kCopy) +
                          Ui("expect-cell", kList, 2, 0, "Copy of M2") +
                          Ui("click", kDelete) +
                          Ui("expect-rows", kList, 2) +
                          Ui("key Escape") +
                          Ui("expect-box Save changes to guns.ini?") +
                          Ui("answer No"),
                          "guns.ini");
  ASSERT_EQ(second.status, 0) << second.errors;
  EXPECT_EQ(ReadBytes(start_ / "guns.ini"), before);
  EXPECT_NE(ReadBytes(start_ / "Bolttrace.ini").find("TargetDirectory=" + start_.string() + "\r\n"),
            std::string::npos);

  // A file that cannot be read: the message, and an untitled document.
  ProgramRun third = RunProgram("Bolttrace", start_, aside_,
                         Ui("expect-box Unable to open " + (start_ / "missing.ini").string() + " for reading!") +
                         Ui("answer OK") +
                         Ui("wait Untitled[*] - Bolttrace") +
                         Ui("expect-rows", kList, 0) +
                         Ui("key Escape"),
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
  WriteGuns(start_ / "guns.ini", {Gun("M2", 12.7f, 1200.4f, 890.0f), Gun("Cannon C-30", 30.0f, 3900.5f, 1070.25f)});

  auto saveAs = [&](const char* name, std::initializer_list<std::pair<const char*, const char*>> env) {
    return RunProgram("Bolttrace", start_, aside_,
                      Ui("wait guns.ini[*] - Bolttrace") +
                      Ui("expect-cell", kList, 0, 1, "12.7") +  // a point, whatever the locale
                      Ui("expect-cell", kList, 1, 2, "3900") +
                      Ui("click", kSaveAs) +
                      Ui("file", name) +
                      Ui("wait", std::string(name) + "[*] - Bolttrace") +
                      Ui("key Escape"),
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
                              Ui("wait Untitled[*] - Bolttrace") +
                              Ui("click", kNewRecord) +
                              Ui("wait Edit Gun Data") +
                              Ui("type", G::IDC_TYPENAME, "M2") +
                              Ui("type", G::IDC_AMMOWT, "0,9") +  // as the locale writes it
                              Ui("click", G::IDC_OKBTN) +
                              Ui("expect-box Ammo Wt (g): enter a number with a decimal point: 0.9, not 0,9.") +
                              Ui("answer OK") +
                              Ui("expect-focus", G::IDC_AMMOWT) +
                              Ui("type", G::IDC_AMMOWT, "0.9") +
                              Ui("click", G::IDC_OKBTN) +
                              Ui("wait Untitled[*] - Bolttrace") +
                              Ui("click", kSaveAs) +
                              Ui("file guns.ini") +
                              Ui("wait guns.ini[*] - Bolttrace") +
                              Ui("key Escape"),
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
  WriteWeapons(data_ / "weapons.ini", {{"HammerB1", 227.0f}, {"Kestrel AM-3", 85.4f}, {"Lance GB-2", 230.0f}});
  // Opens the New Weapon dialog, chooses the type `downs` steps down from
  // "Bomb" (Up: round to "Weapons Rack") and walks the edit dialog's Tab stops.
  auto editDialog = [](const std::string& caption, const std::string& keys) {
    return Ui("key Alt+W") +
           Ui("wait New Weapon Dialog") + keys +
           Ui("key Enter") +
           Ui("wait " + caption) +
           Ui("expect-focus", W::IDC_TYPE_NAME) +
           Ui("expect-tab-cycle") +
           Ui("key Alt+C") +  // Cancel
           Ui("wait weapons.ini[*] - Stowmaster") +
           Ui("expect-focus", kList);
  };
  ProgramRun stow = RunProgram("Stowmaster", start_, aside_,
                               Ui("wait Untitled[*] - Stowmaster") +
                               Ui("expect-focus", kList) +
                               // The filter box and type drop-down above the list, then the list.
                               Ui("expect-tab-order", kNewRecord, kEdit, kCopy, kDelete, kUp, kDown, kNew, kOpen, kSave,
                                  kSaveAs, kClose, kFilter, kType, kList) +
                               Ui("expect-tab-cycle") +
                               Ui("expect-text", kSaveAs, "Save As") +  // the caption as before
                               Ui("key Alt+O") +                        // Open
                               Ui("file " + (data_ / "weapons.ini").string()) +
                               Ui("wait weapons.ini[*] - Stowmaster") +
                               Ui("expect-focus", kList) +
                               Ui("expect-selected", kList, 0) +
                               Ui("key Down") +
                               Ui("expect-selected", kList, 1) +
                               Ui("key Alt+C") +                        // Copy Weapon
                               Ui("expect-rows", kList, 4) +
                               Ui("expect-selected", kList, 3) +
                               Ui("expect-focus", kList) +
                               Ui("key Up") +
                               Ui("expect-selected", kList, 2) +
                               Ui("key Alt+U") +                        // Move Up
                               Ui("expect-cell", kList, 1, 0, "Lance GB-2") +
                               Ui("expect-focus", kList) +
                               Ui("key Alt+M") +                        // Move Down
                               Ui("expect-cell", kList, 2, 0, "Lance GB-2") +
                               Ui("key Alt+D") +                        // Delete Weapon
                               Ui("expect-rows", kList, 3) +
                               Ui("expect-focus", kList) +
                               Ui("expect-selected", kList, 2) +
                               Ui("key Home") +
                               Ui("expect-selected", kList, 0) +
                               // The radio group: Down moves the choice, round at the ends.
                               Ui("key Alt+W") +
                               Ui("wait New Weapon Dialog") +
                               Ui("expect-focus", N::IDC_BOMB) +
                               Ui("expect-tab-cycle") +  // the group is one stop
                               Ui("key Down") +
                               Ui("expect-checked", N::IDC_MISSILE, 1) +
                               Ui("expect-checked", N::IDC_BOMB, 0) +
                               Ui("expect-focus", N::IDC_MISSILE) +
                               Ui("key Up") +
                               Ui("key Up") +
                               Ui("expect-checked", N::IDC_WEAPONS_RACK, 1) +
                               Ui("key Right") +
                               Ui("expect-checked", N::IDC_BOMB, 1) +
                               Ui("key Down") +
                               Ui("expect-tab-order", N::IDC_OK_BUTTON, dlg::IDCANCEL, N::IDC_MISSILE) +
                               Ui("key Enter") +         // OK: the missile dialog
                               Ui("wait Edit Missile Data") +
                               Ui("key Alt+C") +
                               Ui("wait weapons.ini[*] - Stowmaster") +
                               Ui("expect-focus", kList) +
                               Ui("expect-selected", kList, 0) +
                               Ui("key Alt+W") +         // Cancel in the New Weapon dialog
                               Ui("wait New Weapon Dialog") +
                               Ui("key Alt+C") +
                               Ui("wait weapons.ini[*] - Stowmaster") +
                               Ui("expect-focus", kList) +
                               editDialog("Edit Bomb Data", "") +
                               editDialog("Edit Missile Data", Ui("key Down")) +
                               editDialog("Edit Rocket Pod Data", Ui("key Down") + Ui("key Down")) +
                               editDialog("Edit Gun Pod Data", Ui("key Up") + Ui("key Up") + Ui("key Up") + Ui("key Up")) +
                               editDialog("Edit Fuel Tank Data", Ui("key Up") + Ui("key Up")) +
                               editDialog("Edit Weapons Rack Data", Ui("key Up")) +
                               Ui("key Alt+S") +         // Save
                               Ui("expect-focus", kList) +
                               Ui("key Alt+A") +         // Save As
                               Ui("cancel-file") +
                               Ui("expect-focus", kList) +
                               Ui("key Alt+N") +         // New
                               Ui("wait Untitled[*] - Stowmaster") +
                               Ui("expect-focus", kList) +
                               Ui("key Alt+L"));         // Close
  ASSERT_EQ(stow.status, 0) << stow.errors;
  EXPECT_EQ(WeaponNames(data_ / "weapons.ini"), (Names{"HammerB1", "Kestrel AM-3", "Copy of Kestrel AM-3"}));  // saved by Alt+S

  ProgramRun bolt = RunProgram("Bolttrace", start_, aside_,
                               Ui("wait Untitled[*] - Bolttrace") +
                               Ui("expect-tab-cycle") +
                               Ui("key Alt+G") +  // New Gun
                               Ui("wait Edit Gun Data") +
                               Ui("expect-focus", G::IDC_TYPENAME) +
                               Ui("expect-tab-cycle") +
                               Ui("type", G::IDC_TYPENAME, "Cannon C-20") +
                               Ui("key Alt+O") +  // OK
                               Ui("wait Untitled[*] - Bolttrace") +
                               Ui("expect-rows", kList, 1) +
                               Ui("expect-focus", kList) +
                               Ui("key Alt+E") +  // Edit Gun
                               Ui("wait Edit Gun Data") +
                               Ui("key Escape") +
                               Ui("wait Untitled[*] - Bolttrace") +
                               Ui("expect-focus", kList) +
                               Ui("key Alt+L") +
                               Ui("expect-box Save changes to Untitled?") +
                               Ui("answer No"));
  ASSERT_EQ(bolt.status, 0) << bolt.errors;
}

// The main window's size, its column widths and its maximised state come
// back in the next run; a maximised window keeps its normal rectangle, which
// it takes again when restored.
TEST_F(QtListWindow, SizeColumnsAndMaximisedStateComeBack) {
  ASSERT_TRUE(fs::exists(Program("Bolttrace"))) << "Bolttrace is not built";
  ProgramRun first = RunProgram("Bolttrace", start_, aside_,
                                Ui("wait Untitled[*] - Bolttrace") +
                                Ui("move 40 30") +
                                Ui("resize 700 500") +
                                Ui("resize-column", kList, 0, 200) +
                                Ui("maximize") +
                                Ui("wait-maximized 1") +
                                Ui("key Alt+L"));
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
                                 Ui("wait Untitled[*] - Bolttrace") +
                                 Ui("wait-maximized 1") +
                                 Ui("expect-column-width", kList, 0, 200) +
                                 Ui("restore") +
                                 Ui("wait-maximized 0") +
                                 Ui("wait-frame 40 30 704 504") +
                                 Ui("key Alt+L"));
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
  const std::string longWeapon = "Lance GB-4 glide bomb with a name far longer than its column";
  WriteWeapons(data_ / name, {{"HammerB1", 227.0f}, {longWeapon.c_str(), 129.0f}});
  ProgramRun run = RunProgram("Stowmaster", start_, aside_,
                              Ui("wait Untitled[*] - Stowmaster") +
                              Ui("click", kOpen) +
                              Ui("file " + (data_ / name).string()) +
                              Ui("wait " + name + "[*] - Stowmaster") +
                              Ui("expect-tooltip", kList, 1, 0, longWeapon) +
                              Ui("expect-tooltip", kList, 0, 0, "") +  // "HammerB1" fits: none
                              Ui("expect-tooltip", kList, 1, 1, "") +
                              Ui("click", kCopy) +  // Copy: modified
                              Ui("click", kNew) +   // New asks
                              Ui("expect-box Save changes to " + name + "?") +
                              Ui("expect-box-readable") +
                              Ui("answer No") +
                              Ui("key Escape"));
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
                                Ui("wait Untitled[*] - Stowmaster") +
                                Ui("expect-all-shown") +
                                Ui("expect-columns-fill", kList) +
                                Ui("resize 90 90") +
                                Ui("expect-all-shown") +
                                Ui("resize 400 300") +
                                Ui("expect-all-shown") +
                                Ui("resize 1400 900") +
                                Ui("expect-all-shown") +
                                Ui("expect-columns-fill", kList) +
                                Ui("key Escape"),
                                std::string("buttons-") + dpi, desktop);
    EXPECT_EQ(run.status, 0) << dpi << ": " << run.errors;
  }
}

// The Open dialog's "All Files (*.*)" lists every file, names without a dot
// too; such a file picked is read as picked and saved as itself.
TEST_F(QtListWindow, AllFilesListsNamesWithoutADotAndOpenReadsThePickedFile) {
  ASSERT_TRUE(fs::exists(Program("Stowmaster"))) << "Stowmaster is not built";
  WriteWeapons(data_ / "made.ini", {{"HammerB1", 227.0f}});
  fs::rename(data_ / "made.ini", data_ / "weaponsnoext");
  WriteWeapons(data_ / "weaponsnoext.ini", {{"Lance GB-2", 230.0f}});  // another file
  const std::string other = ReadBytes(data_ / "weaponsnoext.ini");
  ProgramRun run = RunProgram("Stowmaster", start_, aside_,
                              Ui("wait Untitled[*] - Stowmaster") +
                              Ui("click", kOpen) +
                              Ui("file " + data_.string()) +  // into the folder
                              Ui("expect-file-listed weaponsnoext.ini") +
                              Ui("expect-file-unlisted weaponsnoext") +  // "Weapon Data Files (*.ini)"
                              Ui("file-filter All Files (*.*)") +
                              Ui("expect-file-listed weaponsnoext") +
                              Ui("expect-file-listed made.dat") +
                              Ui("file weaponsnoext") +
                              Ui("wait weaponsnoext[*] - Stowmaster") +
                              Ui("expect-cell", kList, 0, 0, "HammerB1") +
                              Ui("key Alt+C") +
                              Ui("key Alt+S") +
                              Ui("key Escape"));
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(WeaponNames(data_ / "weaponsnoext"), (Names{"HammerB1", "Copy of HammerB1"}));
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
  WriteWeapons(weapons, {{"HammerB1", 227.0f}, {"Kestrel AM-3", 85.4f}, {"Lance GB-2", 230.0f}});
  WriteWeapons(dropped, {{"Lance GB-1", 940.0f}});

  ProgramRun first = RunProgram("Stowmaster", start_, aside_,
                                Ui("wait Untitled[*] - Stowmaster") +
                                Ui("expect-title Untitled - Stowmaster") +
                                Ui("expect-status", kPath, "not saved") +
                                Ui("expect-status", kCount, "0 weapons") +
                                Ui("key Ctrl+O") +
                                Ui("file " + weapons.string()) +
                                Ui("wait weapons.ini[*] - Stowmaster") +
                                Ui("expect-status", kPath, weapons.string()) +
                                Ui("expect-status", kCount, "3 weapons") +
                                Ui("expect-status", kRow, "row 1") +
                                Ui("click-row", kList, 1) +
                                Ui("expect-status", kRow, "row 2") +
                                Ui("key Delete") +
                                Ui("expect-rows", kList, 2) +
                                Ui("expect-title weapons.ini* - Stowmaster") +
                                Ui("expect-status", kCount, "2 weapons") +
                                Ui("key Ctrl+Z") +
                                Ui("expect-rows", kList, 3) +
                                Ui("expect-cell", kList, 1, 0, "Kestrel AM-3") +
                                Ui("expect-title weapons.ini - Stowmaster") +
                                Ui("menu Edit") +
                                Ui("expect-menu-keys Undo\tCtrl+Z") +
                                Ui("expect-menu-item Undo 0") +
                                Ui("expect-menu-keys Redo Delete Kestrel AM-3\tCtrl+Shift+Z") +
                                Ui("menu-item Redo Delete Kestrel AM-3") +
                                Ui("expect-rows", kList, 2) +
                                Ui("key Ctrl+Z") +
                                Ui("click-row", kList, 2) +
                                Ui("key Delete") +
                                Ui("expect-title weapons.ini* - Stowmaster") +
                                Ui("key Ctrl+S") +
                                Ui("expect-title weapons.ini - Stowmaster") +
                                Ui("key Ctrl+W"));  // saved: nothing to ask
  ASSERT_EQ(first.status, 0) << first.errors;
  EXPECT_EQ(WeaponNames(weapons), (Names{"HammerB1", "Kestrel AM-3"}));
  EXPECT_NE(ReadBytes(start_ / "Stowmaster.ini").find("[RecentFiles]\r\nFile1=" + weapons.string() + "\r\n"),
            std::string::npos);

  ProgramRun second = RunProgram("Stowmaster", start_, aside_,
                                 Ui("wait Untitled[*] - Stowmaster") +
                                 Ui("menu File") +
                                 Ui("menu-item Open Recent") +
                                 Ui("menu-item 1 " + weapons.string()) +
                                 Ui("wait weapons.ini[*] - Stowmaster") +
                                 Ui("expect-rows", kList, 2) +
                                 Ui("drop " + dropped.string()) +
                                 Ui("wait dropped.ini[*] - Stowmaster") +
                                 Ui("expect-cell", kList, 0, 0, "Lance GB-1") +
                                 Ui("key Ctrl+Q"));
  ASSERT_EQ(second.status, 0) << second.errors;
  const std::string settings = ReadBytes(start_ / "Stowmaster.ini");
  EXPECT_NE(settings.find("File1=" + dropped.string() + "\r\nFile2=" + weapons.string() + "\r\n"), std::string::npos)
      << settings;
}

}  // namespace
