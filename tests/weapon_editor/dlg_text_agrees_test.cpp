// The record a dialog makes, its text data file and its binary data file
// agree: for every type, a record typed in the dialog and saved gives the
// same binary file as a conversion of the text file just written, and the
// record in memory is the one that text reads back as. So do the two files
// of any save of a document read from a hand-written file.
#include <functional>
#include <string>

#include "dlg_all_types_support.h"
#include "weapon_editor/dialogs/bomb_dlg.h"
#include "weapon_editor/dialogs/fuel_tank_dlg.h"
#include "weapon_editor/dialogs/gun_pod_dlg.h"
#include "weapon_editor/dialogs/missile_dlg.h"
#include "weapon_editor/dialogs/rocket_pod_dlg.h"
#include "weapon_editor/dialogs/weapon_type_ops.h"
#include "weapon_editor/dialogs/weapons_rack_dlg.h"

namespace {

using dlg::DialogDriver;
using namespace dlgtest;
using W = CWeaponEditDlg;

class TextAgreesTest : public DialogStory {
 protected:
  // Saves the list as `name`, converts the text file just written into a
  // binary file of its own, and checks that both binary files and the
  // records in memory agree with it.
  void ExpectSaveAgreesWithItsText(const std::string& name) {
    const std::string text = dir_ / (name + ".ini");
    ASSERT_EQ(WriteRecordFile(window.Records(), text.c_str(), nullptr), 1);
    WeaponListOwner converted;
    ASSERT_EQ(ReadRecordFile(converted, text.c_str()), 1);
    const std::string binary = dir_ / (name + "-converted.dat");
    ASSERT_EQ(WriteRecordBinaryFile(converted.list, binary.c_str(), nullptr), 1);
    EXPECT_EQ(datatest::ReadBytes(dir_ / (name + ".dat")), datatest::ReadBytes(binary));
    ASSERT_EQ(converted.list.Count(), window.Records().Count());
    for (int i = 0; i < converted.list.Count(); ++i) {
      WeaponData* memory = window.Records().At(i);
      ComputeAeroCoefficients(converted.list.At(i));
      EXPECT_TRUE(SameBytes(*memory, *converted.list.At(i)))
          << "record " << i << " differs at " << DiffOffsets(*memory, *converted.list.At(i));
    }
  }
  // Texts with blanks at their ends and numbers with more decimals than the
  // file keeps, in the frame every dialog has.
  static void TypeFrame(DialogDriver& d, const char* name) {
    d.Type(W::IDC_TYPE_NAME, std::string("  ") + name + " ").Type(W::IDC_FULL_NAME, "\tFull name ");
    d.Type(W::IDC_MODEL_NAME, " model").Type(W::IDC_MASS, "0.1234567").Type(W::IDC_DIAMETER, "1e-7");
    d.Type(W::IDC_LENGTH, "3.0000004");
  }
  static void TypeMission(DialogDriver& d) {
    d.Type(W::IDC_NATION_NAME, "Sweden  ");
    // Typed while exported, kept by the disabled field after the box is cleared:
    // the file reads export values only for an exported store.
    d.Click(W::IDC_EXPORTED).Type(W::IDC_EXPORT_START_YEAR, "1990").Click(W::IDC_EXPORTED);
  }
};

TEST_F(TextAgreesTest, ANewFuelTankGetsEveryAttachmentGroupAsItsTextReadsBack) {
  host.OnDialog("Edit Fuel Tank Data", [](DialogDriver& d) {
    d.Type(W::IDC_TYPE_NAME, "Tank").Type(CFuelTankDlg::IDC_CAPACITY, "1200").Click(W::IDC_OK_BUTTON);
  });
  NewFuelTank(window);
  ASSERT_TRUE(host.Finished());
  EXPECT_EQ(window.Record(0)->WeaponFlags & 0xFF000000u, 0xFF000000u);
  ExpectSaveAgreesWithItsText("tank");
}

TEST_F(TextAgreesTest, EveryTypeTypedInItsDialogSavesAsItsTextReadsBack) {
  const struct {
    const char* caption;
    void (*run)(WeaponCommandHost&);
    std::function<void(DialogDriver&)> type;
  } cases[] = {
      {"Edit Bomb Data", NewBomb,
       [](DialogDriver& d) {
         TypeFrame(d, "Bomb");
         TypeMission(d);
         d.Choose(CBombDlg::IDC_GUIDANCE_TYPE, "Laser Guided").Type(CBombDlg::IDC_ACCURACY, "0.00000049");
         d.Type(CBombDlg::IDC_SEEKER_RANGE, "1.2345678").Type(CBombDlg::IDC_EFFECT_CLASS_NAME, " Boom ");
       }},
      {"Edit Missile Data", NewMissile,
       [](DialogDriver& d) {
         TypeFrame(d, "Missile");
         TypeMission(d);
         d.Choose(CMissileDlg::IDC_GUIDANCE_TYPE, "Heat Seeking");
         d.Type(CMissileDlg::IDC_RELEASE_DELAY, "0.3333333").Type(CMissileDlg::IDC_MIN_LAUNCH_RANGE, "0.0000001");
         d.Type(CMissileDlg::IDC_BOOSTER_EFFECT_NAME, "Smoke ");
       }},
      {"Edit Rocket Pod Data", NewRocketPod,
       [](DialogDriver& d) {
         TypeFrame(d, "Pod");
         TypeMission(d);
         d.Type(CRocketPodDlg::IDC_NUM_ROCKETS, "2").Type(CRocketPodDlg::IDC_ROF, "7.1234567");
         d.Type(CRocketPodDlg::PositionId(0, 0), "0.0000002");
         d.Type(CRocketPodDlg::PositionId(4, 1), "5");  // beyond the rockets the file keeps
       }},
      {"Edit Gun Pod Data", NewGunPod,
       [](DialogDriver& d) {
         TypeFrame(d, "Gun pod");
         TypeMission(d);
         d.Type(CGunPodDlg::IDC_MUZZLE_POSITION, "0.12345678");
         d.Click(CGunPodDlg::IDC_EJECT_SHELLS).Type(CGunPodDlg::IDC_EJECT_VELOCITY, "3").Click(CGunPodDlg::IDC_EJECT_SHELLS);
       }},
      {"Edit Fuel Tank Data", NewFuelTank,
       [](DialogDriver& d) {
         TypeFrame(d, "Tank");
         d.Type(CFuelTankDlg::IDC_CAPACITY, "999.9999999");
       }},
      {"Edit Weapons Rack Data", NewWeaponsRack,
       [](DialogDriver& d) {
         TypeFrame(d, "Rack");
         TypeMission(d);
         d.Type(CWeaponsRackDlg::IDC_NUM_WEAPONS, "1").Type(CWeaponsRackDlg::AngleId(0, 1), "0.00001");
         d.Type(CWeaponsRackDlg::AngleId(2, 0), "1");  // beyond the points the file keeps
         d.Type(CWeaponsRackDlg::IDC_LOAD_LIMIT, "12.3456789");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    host.OnDialog(c.caption, [&](DialogDriver& d) {
      c.type(d);
      d.Click(W::IDC_OK_BUTTON);
      EXPECT_FALSE(d.IsOpen());
    });
    c.run(window);
    ASSERT_TRUE(host.Finished());
  }
  ASSERT_EQ(window.Records().Count(), 6);
  EXPECT_STREQ(window.Record(0)->TypeName, "Bomb");  // as the text keeps it
  EXPECT_EQ(window.rows[0].name, "Bomb");
  ExpectSaveAgreesWithItsText("typed");

  // A second New of the same name with other blanks is a duplicate.
  host.OnDialog("Edit Bomb Data", [](DialogDriver& d) { d.Type(W::IDC_TYPE_NAME, " bomb").Click(W::IDC_OK_BUTTON); });
  host.ExpectBox("Weapon Name bomb already exists!", dlg::IDOK);
  NewBomb(window);
  EXPECT_TRUE(host.Finished());
}

TEST_F(TextAgreesTest, ASaveOfAHandWrittenFileAgreesWithItsText) {
  OpenText(Section(1, With(RocketPodKeys("Pod"), {"EffectClassName=NotWrittenForPods", "Mass=1.23456789"})) +
           Section(2, With(FuelTankKeys("Tank"), {"Length=0.00000012"})) + Section(3, BombKeys()) +
           Section(4, MissileKeys()));
  const std::string text = dir_ / "hand.ini";
  ASSERT_EQ(WriteRecordFile(window.Records(), text.c_str(), nullptr), 1);
  WeaponListOwner converted;
  ASSERT_EQ(ReadRecordFile(converted, text.c_str()), 1);
  const std::string binary = dir_ / "hand-converted.dat";
  ASSERT_EQ(WriteRecordBinaryFile(converted.list, binary.c_str(), nullptr), 1);
  EXPECT_EQ(datatest::ReadBytes(dir_ / "hand.dat"), datatest::ReadBytes(binary));
}

}  // namespace
