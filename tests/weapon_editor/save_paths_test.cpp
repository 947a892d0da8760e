// One weapon document, every way of saving it: the window's Save and Save As
// and both forms of the batch conversion write one .dat file, each record's
// full image as it was read (digits beyond the text's six decimals, a
// denormal, a rocket pod's effect name), and the text file the writer's
// rules give (six decimals, only the keys a record's counts and switches
// let the reader read).
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "dlg_all_types_support.h"
#include "tests/editor_shell/save_paths_support.h"
#include "weapon_editor/stowmaster_editor.h"

namespace {

using savepaths::Lines;

// A field of the one record of a .dat file (count, type word, image).
template <typename T>
T Field(const std::string& dat, size_t offset) {
  return savepaths::NumberAt<T>(dat, 8 + offset);
}

using savepaths::FloatBits;

std::string TextAt(const std::string& dat, size_t offset) { return std::string(dat.c_str() + 8 + offset); }

struct Row {
  const char* what;
  Lines keys;       // the record in the writer's form
  Lines input;      // what the input file says otherwise (added when the key is missing)
  Lines written;    // what the saved text says otherwise
  Lines notWritten;  // prefixes of the input's lines the saved text does not hold
  std::function<void(const std::string& dat)> image;
};

class WeaponSavePaths : public shelltest::ListWindowTest {};

TEST_F(WeaponSavePaths, EveryPathWritesOneDatFileAndTheWritersText) {
  const Row rows[] = {
      {"bomb", dlgtest::BombKeys(),
       {"Mass=0.1234567890123", "Exported=FALSE", "ExportStartYear=1990"},
       {"Mass=0.123457", "Exported=FALSE", "ExportStartYear=0", "ExportAvailability=0"},
       {},
       [](const std::string& dat) {
         EXPECT_EQ(Field<float>(dat, 356), std::strtof("0.1234567890123", nullptr));
         EXPECT_NE(Field<float>(dat, 356), std::strtof("0.123457", nullptr));
         EXPECT_EQ(Field<int16_t>(dat, 264), 0);  // export years of a store not exported are not read
       }},
      {"missile", dlgtest::MissileKeys(),
       {"ReleaseDelay=1e-40", "LockonChance=0.0000004"},
       {"ReleaseDelay=0.000000", "LockonChance=0.000000"},
       {},
       [](const std::string& dat) {
         EXPECT_EQ(FloatBits(Field<float>(dat, 352)), FloatBits(std::strtof("1e-40", nullptr)));  // a denormal
         EXPECT_EQ(Field<float>(dat, 528), 0.0000004f);
       }},
      {"rocket pod", dlgtest::RocketPodKeys(),
       {"ROF=1e-45", "NumRockets=2", "EffectClassName=PodSmoke"},
       {"ROF=0.000000", "NumRockets=2"},
       {"EffectClassName=", "Rocket03", "Rocket04", "Rocket05", "Rocket06", "Rocket07", "Rocket08", "Rocket09",
        "Rocket1", "Rocket2", "Rocket3"},
       [](const std::string& dat) {
         EXPECT_EQ(FloatBits(Field<float>(dat, 552)), 1u);  // the least denormal
         EXPECT_TRUE(std::isinf(Field<float>(dat, 556)));  // FireInterval = 1 / ROF
         EXPECT_EQ(TextAt(dat, 408), "PodSmoke");  // read, never written to the text
         EXPECT_EQ(Field<float>(dat, 696 + 12), 0.02f);  // rocket 2's x
         EXPECT_EQ(Field<float>(dat, 696 + 24), 0.0f);   // rocket 3: beyond the count, not read
       }},
      {"gun pod", dlgtest::GunPodKeys(),
       {"EjectShells=0", "MuzzlePosition=0.12345678,0.2,2.5"},
       {"EjectShells=0", "MuzzlePosition=0.123457,0.200000,2.500000"},
       {"EjectPosition=", "EjectVelocity="},
       [](const std::string& dat) {
         EXPECT_EQ(Field<float>(dat, 552), 0.12345678f);
         EXPECT_EQ(Field<float>(dat, 592), 0.0f);  // no ejection: the vectors are not read
       }},
      {"fuel tank", dlgtest::FuelTankKeys(),
       {"MaxFuelAmount=0.0000001", "Asymmetrical=FALSE"},
       {"MaxFuelAmount=0.000000", "Asymmetrical=FALSE"},
       {"RightModelName="},
       [](const std::string& dat) {
         EXPECT_EQ(Field<float>(dat, 476), 0.0000001f);
         EXPECT_EQ(TextAt(dat, 484), "");
       }},
      {"weapons rack", dlgtest::RackKeys(),
       {"NumWeapons=1", "LoadLimit=12.3456789"},
       {"NumWeapons=1", "LoadLimit=12.345679"},
       {"Attachment02", "Attachment03", "Attachment04", "Attachment05", "Attachment06"},
       [](const std::string& dat) {
         EXPECT_EQ(Field<float>(dat, 484), 12.3456789f);
         EXPECT_EQ(Field<float>(dat, 492), 0.3f);       // point 1's x
         EXPECT_EQ(Field<float>(dat, 492 + 12), 0.0f);  // point 2: beyond the count, not read
       }},
  };
  int n = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const std::string name = "w" + std::to_string(++n);
    // The helpers' Mass has more digits than a float holds: one it holds exactly.
    const Lines input = savepaths::Set(savepaths::Set(row.keys, {"Mass=435.125000"}), row.input);
    // A section of another kind: the window opens the file with a warning,
    // and no save keeps it.
    const std::string text = savepaths::SectionText("[WeaponData001]", input) + "[Notes]\r\nby=hand\r\n";
    const std::string expected =
        savepaths::SectionText("[WeaponData001]", savepaths::Set(savepaths::Drop(input, row.notWritten), row.written));
    const savepaths::Written w =
        savepaths::WriteEveryWay<CStowmasterDlg, WeaponKind>(data_, name, "Stowmaster", text);
    savepaths::ExpectOneResult(w, expected);
    row.image(w.convertedBinary);
  }
}

}  // namespace
