// A confirmed dialog changes only what the user changed. Stories through the
// weapon list window: a record opened, one field changed in its dialog, OK,
// Save; the saved text differs from the file opened in exactly the changed
// key (and the keys its count or switch governs), and the binary file still
// holds the values the text no longer does. Then values typed in every
// dialog: the record holds them as typed, the binary file too, and the text
// its six decimals.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "dlg_all_types_support.h"
#include "tests/weapon_editor/list_support.h"
#include "weapon_editor/dialogs/bomb_dlg.h"
#include "weapon_editor/dialogs/fuel_tank_dlg.h"
#include "weapon_editor/dialogs/gun_pod_dlg.h"
#include "weapon_editor/dialogs/missile_dlg.h"
#include "weapon_editor/dialogs/rocket_pod_dlg.h"
#include "weapon_editor/dialogs/weapon_type_ops.h"
#include "weapon_editor/dialogs/weapons_rack_dlg.h"
#include "weapon_editor/stowmaster_editor.h"

namespace {

using dlg::DialogDriver;
using W = CWeaponEditDlg;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  for (size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2) lines.push_back(text.substr(at, end - at));
  return lines;
}

bool StartsWith(const std::string& line, const std::string& prefix) { return line.rfind(prefix, 0) == 0; }

// Bytes of a record's image in a binary file of one record.
template <typename T>
T At(const std::string& dat, size_t offset) {
  T value;
  std::memcpy(&value, dat.data() + 8 + offset, sizeof value);
  return value;
}

float FloatAt(const std::string& dat, size_t offset) { return At<float>(dat, offset); }

struct Story {
  const char* what;
  std::vector<std::string> keys;  // the record's section
  const char* caption;            // of its edit dialog
  std::function<void(DialogDriver&)> change;
  std::vector<std::string> changed;  // the keys whose lines now read so: "Exported=FALSE"
  std::vector<std::string> dropped;  // prefixes of the lines the text no longer holds
  std::function<void(const std::string& dat)> kept;  // what the binary file still holds
};

class StoredValuesStory : public shelltest::ListWindowTest {
 protected:
  // `text` written as the program writes it: the story compares whole files.
  std::string WriteNormalised(const std::string& text) {
    const std::string hand = Data("hand.ini"), path = Data("w.ini");
    WriteBytes(hand, text);
    WeaponListOwner owner;
    EXPECT_EQ(ReadRecordFile(owner, hand.c_str()), 1);
    EXPECT_EQ(WriteRecordFile(owner.list, path.c_str(), nullptr), 1);
    return path;
  }
};

TEST_F(StoredValuesStory, OneFieldChangedInItsDialogChangesOnlyItsKey) {
  const Story stories[] = {
      {"untick Exported", dlgtest::BombKeys(), "Edit Bomb Data",
       [](DialogDriver& d) { d.Click(W::IDC_EXPORTED); },
       {"Exported=FALSE"},
       {},
       [](const std::string& dat) {
         EXPECT_EQ(At<int16_t>(dat, 256), 0);     // Exported
         EXPECT_EQ(At<int16_t>(dat, 264), 1965);  // ExportStartYear
         EXPECT_EQ(At<int16_t>(dat, 268), 3);     // ExportAvailability
       }},
      {"lower NumRockets", dlgtest::RocketPodKeys(), "Edit Rocket Pod Data",
       [](DialogDriver& d) { d.Type(CRocketPodDlg::IDC_NUM_ROCKETS, "4"); },
       {"NumRockets=4"},
       {"Rocket05", "Rocket06", "Rocket07", "Rocket08", "Rocket09", "Rocket1", "Rocket2", "Rocket3"},
       [](const std::string& dat) {
         EXPECT_EQ(At<int32_t>(dat, 548), 4);
         EXPECT_EQ(FloatAt(dat, 696 + 31 * 12), 0.32f);  // rocket 32's x
         EXPECT_EQ(FloatAt(dat, 696 + 4 * 12 + 8), 0.2f);  // rocket 5's z
       }},
      {"clear Eject Shells", dlgtest::GunPodKeys(), "Edit Gun Pod Data",
       [](DialogDriver& d) { d.Click(CGunPodDlg::IDC_EJECT_SHELLS); },
       {"EjectShells=0"},
       {"EjectPosition=", "EjectVelocity="},
       [](const std::string& dat) {
         EXPECT_EQ(At<int32_t>(dat, 588), 0);
         EXPECT_EQ(FloatAt(dat, 592), 0.25f);   // EjectPosition x
         EXPECT_EQ(FloatAt(dat, 604), 3.5f);    // EjectVelocity x
         EXPECT_EQ(FloatAt(dat, 612), 0.123457f);
       }},
      {"clear Asymmetrical", dlgtest::FuelTankKeys("Tank 370", ""), "Edit Fuel Tank Data",
       [](DialogDriver& d) { d.Click(CFuelTankDlg::IDC_ASYMMETRICAL); },
       {"Asymmetrical=FALSE"},
       {"RightModelName="},
       [](const std::string& dat) {
         EXPECT_EQ(At<int32_t>(dat, 480), 0);
         EXPECT_STREQ(dat.data() + 8 + 484, "tank370_right");
       }},
      {"lower NumWeapons", dlgtest::RackKeys(), "Edit Weapons Rack Data",
       [](DialogDriver& d) { d.Type(CWeaponsRackDlg::IDC_NUM_WEAPONS, "2"); },
       {"NumWeapons=2"},
       {"Attachment03", "Attachment04", "Attachment05", "Attachment06"},
       [](const std::string& dat) {
         EXPECT_EQ(At<int32_t>(dat, 480), 2);
         EXPECT_EQ(FloatAt(dat, 492 + 5 * 12), 1.8f);  // point 6's x
         EXPECT_NE(FloatAt(dat, 564 + 5 * 12), 0.0f);  // point 6's pitch
       }},
      {"a Mass beyond six decimals", dlgtest::BombKeys(), "Edit Bomb Data",
       [](DialogDriver& d) { d.Type(W::IDC_MASS, "0.1234567"); },
       {"Mass=0.123457"},
       {},
       [](const std::string& dat) { EXPECT_EQ(FloatAt(dat, 356), 0.1234567f); }},
  };
  for (const Story& story : stories) {
    SCOPED_TRACE(story.what);
    const std::string path = WriteNormalised(dlgtest::Section(1, story.keys));
    const std::vector<std::string> before = Lines(ReadBytes(path));
    dlg::GTestHost host;
    CStowmasterDlg window;
    host.OnDialog("Stowmaster", [&](DialogDriver& d) {
      d.Click(shelltest::kOpen);
      d.ClickRow(shelltest::kList, 0).Click(shelltest::kEdit);
      d.Click(shelltest::kSave);
      d.Press(dlg::Key::Escape);
    });
    host.PickFile(path);
    host.OnDialog(story.caption, [&](DialogDriver& d) {
      story.change(d);
      d.Click(W::IDC_OK_BUTTON);
      EXPECT_FALSE(d.IsOpen());
    });
    window.DoModal();
    ASSERT_TRUE(host.Finished());

    std::vector<std::string> expected;
    for (const std::string& line : before) {
      bool drop = false;
      for (const std::string& prefix : story.dropped) drop = drop || StartsWith(line, prefix);
      if (drop) continue;
      std::string now = line;
      for (const std::string& c : story.changed) {
        if (StartsWith(line, c.substr(0, c.find('=') + 1))) now = c;
      }
      expected.push_back(now);
    }
    ASSERT_NE(expected, before);
    EXPECT_EQ(Lines(ReadBytes(path)), expected);
    const std::string dat = ReadBytes(Data("w.dat"));
    ASSERT_GT(dat.size(), 8u);
    story.kept(dat);
  }
}

// What is typed is stored as typed: texts with their blanks, numbers with
// every digit the field took, rows beyond the counts, a disabled field's
// value. The binary file holds the records so; the text its six decimals.
class TypedValuesTest : public dlgtest::DialogStory {
 protected:
  static void TypeFrame(DialogDriver& d, const char* name) {
    d.Type(W::IDC_TYPE_NAME, std::string("  ") + name + " ").Type(W::IDC_FULL_NAME, "\tFull name ");
    d.Type(W::IDC_MASS, "0.1234567").Type(W::IDC_DIAMETER, "1e-7");
  }
  static void TypeMission(DialogDriver& d) {
    // Typed while exported, kept by the disabled field after the box is cleared.
    d.Click(W::IDC_EXPORTED).Type(W::IDC_EXPORT_START_YEAR, "1990").Click(W::IDC_EXPORTED);
  }
};

TEST_F(TypedValuesTest, EveryTypeKeepsWhatWasTypedInItsDialog) {
  const struct {
    const char* caption;
    void (*run)(WeaponCommandHost&);
    std::function<void(DialogDriver&)> type;
    std::function<void(const WeaponData&)> check;
  } cases[] = {
      {"Edit Bomb Data", NewBomb,
       [](DialogDriver& d) {
         TypeFrame(d, "Bomb");
         TypeMission(d);
         d.Choose(CBombDlg::IDC_GUIDANCE_TYPE, "Laser Guided").Type(CBombDlg::IDC_ACCURACY, "0.00000049");
       },
       [](const WeaponData& r) { EXPECT_EQ(r.Guided.Accuracy, 0.00000049f); }},
      {"Edit Missile Data", NewMissile,
       [](DialogDriver& d) {
         TypeFrame(d, "Missile");
         TypeMission(d);
         d.Type(CMissileDlg::IDC_RELEASE_DELAY, "0.3333333");
       },
       [](const WeaponData& r) { EXPECT_EQ(r.ReleaseDelay, 0.3333333f); }},
      {"Edit Rocket Pod Data", NewRocketPod,
       [](DialogDriver& d) {
         TypeFrame(d, "Pod");
         TypeMission(d);
         d.Type(CRocketPodDlg::IDC_NUM_ROCKETS, "2").Type(CRocketPodDlg::IDC_ROF, "7.1234567");
         d.Type(CRocketPodDlg::PositionId(4, 1), "5");  // beyond the rockets the text keeps
       },
       [](const WeaponData& r) {
         EXPECT_EQ(r.RocketPod.ROF, 7.1234567f);
         EXPECT_EQ(r.RocketPod.RocketPositions[4][1], 5.0f);
       }},
      {"Edit Gun Pod Data", NewGunPod,
       [](DialogDriver& d) {
         TypeFrame(d, "Gun pod");
         TypeMission(d);
         d.Click(CGunPodDlg::IDC_EJECT_SHELLS).Type(CGunPodDlg::IDC_EJECT_VELOCITY, "3");
       },
       [](const WeaponData& r) { EXPECT_EQ(r.GunPod.EjectVelocity[0], 3.0f); }},
      {"Edit Fuel Tank Data", NewFuelTank,
       [](DialogDriver& d) {
         TypeFrame(d, "Tank");
         d.Type(CFuelTankDlg::IDC_CAPACITY, "999.9999999");
       },
       [](const WeaponData& r) {
         EXPECT_EQ(r.FuelTank.MaxFuelAmount, 999.9999999f);
         EXPECT_EQ(r.WeaponFlags, static_cast<uint32_t>(WF_ALL_GROUPS));  // names no group: every group
       }},
      {"Edit Weapons Rack Data", NewWeaponsRack,
       [](DialogDriver& d) {
         TypeFrame(d, "Rack");
         TypeMission(d);
         d.Type(CWeaponsRackDlg::IDC_NUM_WEAPONS, "1").Type(CWeaponsRackDlg::AngleId(2, 0), "1");
       },
       [](const WeaponData& r) {
         EXPECT_EQ(r.Rack.AttachmentAngles[2][CWeaponsRackDlg::AngleComponent(0)], 1.0f);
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
    const WeaponData& r = *window.Record(window.RowCount() - 1);
    EXPECT_EQ(std::string(r.TypeName, 2), "  ");
    EXPECT_STREQ(r.FullName, "\tFull name ");
    EXPECT_EQ(r.Mass, 0.1234567f);
    EXPECT_EQ(r.Diameter, 1e-7f);
    if (r.WeaponDataType != WDT_FUEL_TANK) {
      EXPECT_EQ(r.Exported, 0);
      EXPECT_EQ(r.ExportStartYear, 1990);
    }
    c.check(r);
  }

  const std::string text = Saved("typed.ini");
  const std::string dat = datatest::ReadBytes(dir_ / "typed.dat");
  size_t at = 4;
  for (int i = 0; i < window.RowCount(); ++i) {
    WeaponData* r = window.Record(i);
    const size_t size = dlgtest::RecordBytes(*r);
    ASSERT_LE(at + 4 + size, dat.size());
    EXPECT_EQ(std::memcmp(dat.data() + at + 4, r, size), 0) << "record " << i;
    at += 4 + size;
  }
  EXPECT_NE(text.find("TypeName=Bomb\r\n"), std::string::npos);  // the text writes no end blanks
  EXPECT_NE(text.find("Mass=0.123457\r\n"), std::string::npos);
  EXPECT_NE(text.find("Diameter=0.000000\r\n"), std::string::npos);
  EXPECT_NE(text.find("ExportStartYear=1990\r\n"), std::string::npos);
}

}  // namespace
