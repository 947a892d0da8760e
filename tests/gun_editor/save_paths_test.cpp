// One gun document, every way of saving it: the window's Save and Save As
// and both forms of the batch conversion write one .dat file, each gun's
// image as it was read (digits beyond the text's six decimals, denormals),
// and the text file the writer's rules give.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "gun_editor/bolttrace_editor.h"
#include "gun_editor/data/gun_kind.h"
#include "tests/editor_shell/save_paths_support.h"

namespace {

using savepaths::Lines;

// A gun in the writer's form: its 22 keys in order.
const Lines kGun = {"TypeName=Cannon C-24",          "FullName=Twenty millimetre rotary cannon",
                    "Caliber=20.000000",       "ROF=6000.000000",
                    "MuzzleVel=1030.000000",   "AmmoWt=0.258000",
                    "WarheadWt=0.102000",      "Reliability=0.980000",
                    "Accuracy=0.750000",       "AddLight=TRUE",
                    "MaxLightRange=25.000000", "FireColor=1.000000,0.800000,0.300000",
                    "GunFireEffect=Flash",     "GunFireSound=Brrt",
                    "EffectClassName=GunHit",  "EffectTime=0.050000",
                    "TracerTexture=tracer",    "TracerSize=0.400000",
                    "TracerDistFactor=2.000000", "TracerLength=10.000000",
                    "MaxVisibleDist=3000.000000", "MaxStreakVisibleDist=1500.000000"};

template <typename T>
T Field(const std::string& dat, size_t offset) {  // of the one gun of a .dat file
  return savepaths::NumberAt<T>(dat, 4 + offset);
}

using savepaths::FloatBits;

class GunSavePaths : public shelltest::ListWindowTest {};

TEST_F(GunSavePaths, EveryPathWritesOneDatFileAndTheWritersText) {
  const struct {
    const char* what;
    Lines input, written;
    std::function<void(const std::string& dat)> image;
  } rows[] = {
      {"a calibre beyond six decimals",
       {"Caliber=0.0000005", "AmmoWt=0.1234567890123"},
       {"Caliber=0.000000", "AmmoWt=0.123457"},
       [](const std::string& dat) {
         EXPECT_EQ(Field<float>(dat, 192), 0.0000005f);
         EXPECT_EQ(Field<float>(dat, 204), std::strtof("0.1234567890123", nullptr));
         EXPECT_EQ(Field<float>(dat, 220), -(0.0000005f * 0.001f) * (0.0000005f * 0.001f));  // CaliberTerm
       }},
      {"denormals",
       {"ROF=1e-45", "WarheadWt=1e-40"},
       {"ROF=0.000000", "WarheadWt=0.000000"},
       [](const std::string& dat) {
         EXPECT_EQ(FloatBits(Field<float>(dat, 196)), 1u);
         EXPECT_TRUE(std::isinf(Field<float>(dat, 224)));  // FireInterval = 60 / ROF
         EXPECT_EQ(FloatBits(Field<float>(dat, 208)), FloatBits(std::strtof("1e-40", nullptr)));
       }},
  };
  int n = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    const std::string name = "g" + std::to_string(++n);
    const Lines input = savepaths::Set(kGun, row.input);
    const std::string text = savepaths::SectionText("[GunData001]", input) + "[GunData003]\r\nTypeName=lost\r\n";
    const std::string expected = savepaths::SectionText("[GunData001]", savepaths::Set(input, row.written));
    const savepaths::Written w = savepaths::WriteEveryWay<CBolttraceDlg, GunKind>(data_, name, "Bolttrace", text);
    savepaths::ExpectOneResult(w, expected);
    ASSERT_EQ(w.convertedBinary.size(), 4u + GUN_RECORD_SIZE);
    row.image(w.convertedBinary);
  }
}

}  // namespace
