// Helpers of the rocket pod, gun pod, fuel tank and weapons rack dialog
// tests: a stand-in for the weapon list window, weapon files with every
// field set, and reading them as the list window does.
#pragma once
#include <gtest/gtest.h>
#include <strings.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "data_support.h"
#include "platform/testing/dialog/test_host_gtest.h"
#include "weapon_editor/data/weapon_data.h"
#include "weapon_editor/data/weapon_kind.h"
#include "weapon_editor/dialogs/weapon_edit_dlg.h"
#include "weapon_editor/weapon_commands.h"

namespace dlgtest {

// The weapon list window as the New and Edit operations see it: a weapon
// document viewed as rows of names and type texts, the selection and the
// modified flag.
class ListWindow : public WeaponCommandHost, public RecordView<WeaponKind> {
 public:
  struct Row {
    std::string name, type;
  };

  ListWindow() { document.SetView(this); }
  ~ListWindow() override { document.SetView(nullptr); }

  dlg::Dialog* OwnerWindow() override { return nullptr; }
  RecordDocument<WeaponKind>& Document() override { return document; }
  WeaponList& Records() { return document.Records(); }

  void ShowCleared() override { rows.clear(); }
  void ShowInserted(int row, const WeaponData& r) override {
    const char* type = WeaponTypeLabel(r.WeaponDataType);
    rows.insert(rows.begin() + row, Row{FixedText(r.TypeName), type != nullptr ? type : ""});
  }
  void ShowRemoved(int row) override { rows.erase(rows.begin() + row); }
  void ShowMoved(int from, int to) override {
    const Row moved = rows[static_cast<size_t>(from)];
    rows.erase(rows.begin() + from);
    rows.insert(rows.begin() + to, moved);
  }
  void ShowReplaced(int row, const WeaponData& r) override {
    ShowRemoved(row);
    ShowInserted(row, r);
  }
  int SelectedRow() override { return selected; }
  void ShowSelectedRow(int row) override { selected = row; }
  void ShowModified(bool m) override { modified = m; }

  // Reads a weapon file as Open does: rows rebuilt, row 0 selected, not modified.
  bool Open(const std::string& path) {
    if (!document.Read(path.c_str(), nullptr)) return false;
    selected = rows.empty() ? -1 : 0;
    modified = false;
    return true;
  }
  WeaponData* Record(int row) { return Records().At(row); }
  int RowCount() const { return static_cast<int>(rows.size()); }

  RecordDocument<WeaponKind> document{"New Weapon"};
  std::vector<Row> rows;
  int selected = -1;
  bool modified = false;
};

// ---- weapon files ------------------------------------------------------------

inline std::string Join(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  return text;
}

inline std::string Section(int number, const std::vector<std::string>& keys) {
  char name[32];
  std::snprintf(name, sizeof name, "[WeaponData%03d]", number);
  std::vector<std::string> lines{name};
  lines.insert(lines.end(), keys.begin(), keys.end());
  lines.push_back("");
  return Join(lines);
}

// The keys every section starts with, in the writer's order.
inline std::vector<std::string> CommonKeys(const std::string& name, const std::string& groups,
                                           int type) {
  return {"TypeName=" + name,
          "FullName=" + name + " full name of more than sixty-three characters, kept whole by Edit",
          "ModelName=" + name + "_model",
          "Mass=435.123456",
          "Diameter=0.406000",
          "Length=2.590000",
          "AttachmentType=" + groups,
          "NationName=Sweden",
          "StartYear=1957",
          "EndYear=1999",
          "Availability=2",
          "BaseQuantity=24",
          "Exported=TRUE",
          "ExportStartYear=1965",
          "ExportAvailability=3",
          "WeaponDataType=" + std::to_string(type)};
}

inline std::vector<std::string> With(std::vector<std::string> keys, const std::vector<std::string>& more) {
  keys.insert(keys.end(), more.begin(), more.end());
  return keys;
}

inline std::string Vec(double x, double y, double z) {
  char text[96];
  std::snprintf(text, sizeof text, "%f,%f,%f", x, y, z);
  return text;
}

// A rocket pod with 32 rockets, each at its own position.
inline std::vector<std::string> RocketPodKeys(const std::string& name = "Quiver RP-7",
                                              const std::string& groups = "NATO,USN") {
  std::vector<std::string> keys = With(CommonKeys(name, groups, 2),
                                       {"RocketTypeName=FFAR Mk 4", "NumRockets=32", "ROF=12.345678",
                                        "FireEffectName=RocketLaunch", "FireEffectTime=0.350000",
                                        "FrontCoverNodeName=cover_front", "RearCoverNodeName=cover_rear",
                                        "ShowRockets=TRUE"});
  for (int n = 1; n <= 32; ++n) {
    char key[32];
    std::snprintf(key, sizeof key, "Rocket%02dPosition=", n);
    keys.push_back(key + Vec(0.01 * n, -0.123457 * n, 1.0 / n));
  }
  return keys;
}

inline std::vector<std::string> GunPodKeys(const std::string& name = "Sleeve GP-23",
                                           const std::string& groups = "WP,USAF", bool eject = true) {
  std::vector<std::string> keys = With(CommonKeys(name, groups, 3),
                                       {"GunTypeName=Cannon C-20A", "MaxRounds=1200", "MuzzlePosition=" + Vec(0.1, 0.2, 2.5),
                                        "LightPosition=" + Vec(0.3, -0.4, 2.7),
                                        "AimDirection=" + Vec(0.0, 0.017452, 0.999848),
                                        std::string("EjectShells=") + (eject ? "1" : "0")});
  if (eject) {
    keys.push_back("EjectPosition=" + Vec(0.25, -0.1, 1.333333));
    keys.push_back("EjectVelocity=" + Vec(3.5, -2.25, 0.123457));
  }
  return keys;
}

inline std::vector<std::string> FuelTankKeys(const std::string& name = "Tank 370",
                                             const std::string& groups = "NATO") {
  return With(CommonKeys(name, groups, 5),
              {"MaxFuelAmount=1123.456789", "Asymmetrical=TRUE", "RightModelName=tank370_right"});
}

// A rack with six attachment points, each with its own position and angles.
inline std::vector<std::string> RackKeys(const std::string& name = "Trident TR-9",
                                         const std::string& groups = "USAF,USN",
                                         const std::string& rackType = "TRIPLE_EOGR") {
  std::vector<std::string> keys = With(CommonKeys(name, groups, 6),
                                       {"WeaponsRackType=" + rackType, "NumWeapons=6", "LoadLimit=340.500000",
                                        "LengthLimit=3.333333"});
  for (int n = 1; n <= 6; ++n) {
    char key[40];
    std::snprintf(key, sizeof key, "Attachment%02dPosition=", n);
    keys.push_back(key + Vec(0.3 * n, -0.05 * n, 1.0 / (n + 2)));
    std::snprintf(key, sizeof key, "Attachment%02dAngle=", n);
    keys.push_back(key + Vec(15.0 * n, -7.5 * n, 2.2 * n));
  }
  return keys;
}

// A bomb and a missile in the form their dialogs write: list values in
// range, only the aspect bit the guidance implies.
inline std::vector<std::string> BombKeys(const std::string& name = "Hammer B-1", const std::string& groups = "NATO,USAF") {
  return With(CommonKeys(name, groups, 0),
              {"Retarded=FALSE", "Streamlined=TRUE", "FinStabilized=TRUE", "SpinStabilized=FALSE",
               "EffectClassName=BombExplosion", "WarheadType=0", "Explosives=87.000000",
               "FusingDistance=0.500000", "GuidanceType=4", "Accuracy=0.500000", "MaxTurnRate=2.000000",
               "MaxLaunchG=4.000000", "LaunchReliability=0.980000", "ArmingTime=2.500000", "SeekerFOV=12.000000",
               "SeekerTrackRate=5.000000", "SeekerRange=12345.678711"});
}

inline std::vector<std::string> MissileKeys(const std::string& name = "Kestrel AM-3L", const std::string& groups = "WP") {
  return With(CommonKeys(name, groups, 1),
              {"RailLaunched=TRUE", "RocketPod=FALSE", "Retarded=FALSE", "Streamlined=FALSE",
               "FinStabilized=TRUE", "SpinStabilized=FALSE", "HasGrowl=TRUE", "EffectClassName=MissileExplosion",
               "ReleaseDelay=0.250000", "WarheadType=2", "Explosives=9.400000", "FusingDistance=3.000000",
               "GuidanceType=10", "Accuracy=0.900000", "MaxTurnRate=35.000000", "MaxLaunchG=7.000000",
               "LockonChance=0.850000", "LaunchReliability=0.950000", "ArmingTime=0.500000",
               "SeekerFOV=27.500000", "SeekerGimbleLimit=40.000000", "SeekerTrackRate=20.000000",
               "SeekerRange=18000.000000", "MinLaunchRange=300.000000", "MaxLaunchRange=18000.000000",
               "Duration=60.000000", "CounterCountermeasure=0.300000", "NoiseRejection=0.400000",
               "CapabilityFlags=0x10000405", "BoosterStart=0.000000", "BoosterDuration=5.200000",
               "BoosterAccel=25.000000", "BoosterEffectName=SmokeTrail", "BoosterSoundName=Rocket",
               "BoosterPosition=" + Vec(0.0, 0.0, -1.5), "SustainerDuration=3.000000",
               "SustainerAccel=8.000000", "SustainerEffectName=Trail", "SustainerSoundName=Motor",
               "InFlightEffectName=Glow", "InFlightSoundName=MissileFlight"});
}

// ---- the blocks every dialog shares -----------------------------------------------------

// The identity block and the attachment and mission blocks as a New test
// types them (the ids are the frame's, the same in every weapon dialog), and
// what the record then holds of them.
struct CommonBlocks {
  std::string name, fullName, model, mass, diameter, length;
  uint32_t groups = 0;  // the attachment boxes ticked: WF_NATO ... WF_USN
  // Mission Data; an empty text leaves its field alone, and a dialog without
  // the block (the fuel tank's) is given none of them.
  std::string nation{}, startYear{}, endYear{}, availability{}, baseQuantity{};
  bool exported = false;
  std::string exportStartYear{}, exportAvailability{};  // availabilities by their entries
};

inline void TypeIdentity(dlg::DialogDriver& d, const CommonBlocks& c) {
  using W = CWeaponEditDlg;
  d.Type(W::IDC_TYPE_NAME, c.name)
      .Type(W::IDC_FULL_NAME, c.fullName)
      .Type(W::IDC_MODEL_NAME, c.model)
      .Type(W::IDC_MASS, c.mass)
      .Type(W::IDC_DIAMETER, c.diameter)
      .Type(W::IDC_LENGTH, c.length);
}

inline void TypeGroupsAndMission(dlg::DialogDriver& d, const CommonBlocks& c) {
  using W = CWeaponEditDlg;
  for (int i = 0; i < ATTACHMENT_GROUP_COUNT; ++i)
    if (c.groups & kAttachmentGroups[i].value) d.Tick(W::IDC_NATO + i, true);
  const std::pair<int, const std::string*> texts[] = {{W::IDC_NATION_NAME, &c.nation},
                                                      {W::IDC_START_YEAR, &c.startYear},
                                                      {W::IDC_END_YEAR, &c.endYear},
                                                      {W::IDC_BASE_QUANTITY, &c.baseQuantity}};
  for (const auto& [id, text] : texts)
    if (!text->empty()) d.Type(id, *text);
  if (!c.availability.empty()) d.Choose(W::IDC_AVAILABILITY, c.availability);
  if (c.exported) d.Tick(W::IDC_EXPORTED, true);
  if (!c.exportStartYear.empty()) d.Type(W::IDC_EXPORT_START_YEAR, c.exportStartYear);
  if (!c.exportAvailability.empty()) d.Choose(W::IDC_EXPORT_AVAILABILITY, c.exportAvailability);
}

// The entry of an availability list (0 for one left alone: a new dialog's first).
inline int16_t AvailabilityOf(const std::string& entry) {
  for (int i = 0; i < AVAILABILITY_COUNT; ++i)
    if (entry == kAvailabilities[i].label) return static_cast<int16_t>(i);
  return 0;
}

// Puts what the blocks give into `want` (the group bits OR-ed into its
// WeaponFlags), for a record compared byte for byte.
inline void PutCommon(WeaponData& want, const CommonBlocks& c) {
  std::snprintf(want.TypeName, sizeof want.TypeName, "%s", c.name.c_str());
  std::snprintf(want.FullName, sizeof want.FullName, "%s", c.fullName.c_str());
  std::snprintf(want.ModelName, sizeof want.ModelName, "%s", c.model.c_str());
  want.Mass = std::strtof(c.mass.c_str(), nullptr);
  want.Diameter = std::strtof(c.diameter.c_str(), nullptr);
  want.Length = std::strtof(c.length.c_str(), nullptr);
  want.WeaponFlags |= c.groups;
  std::snprintf(want.NationName, sizeof want.NationName, "%s", c.nation.c_str());
  want.StartYear = static_cast<int16_t>(std::atoi(c.startYear.c_str()));
  want.EndYear = static_cast<int16_t>(std::atoi(c.endYear.c_str()));
  want.Availability = AvailabilityOf(c.availability);
  want.BaseQuantity = static_cast<int16_t>(std::atoi(c.baseQuantity.c_str()));
  want.Exported = c.exported ? 1 : 0;
  want.ExportStartYear = static_cast<int16_t>(std::atoi(c.exportStartYear.c_str()));
  want.ExportAvailability = AvailabilityOf(c.exportAvailability);
}

// Each value of the blocks as the record holds it (the groups among its
// WeaponFlags; the type's own bits are the test's).
inline void ExpectCommon(const WeaponData& r, const CommonBlocks& c) {
  WeaponData want{};
  PutCommon(want, c);
  EXPECT_STREQ(r.TypeName, want.TypeName);
  EXPECT_STREQ(r.FullName, want.FullName);
  EXPECT_STREQ(r.ModelName, want.ModelName);
  EXPECT_EQ(r.Mass, want.Mass);
  EXPECT_EQ(r.Diameter, want.Diameter);
  EXPECT_EQ(r.Length, want.Length);
  EXPECT_EQ(r.WeaponFlags & WF_GROUP_BITS, c.groups == 0 ? WF_GROUP_BITS : c.groups);
  EXPECT_STREQ(r.NationName, want.NationName);
  EXPECT_EQ(r.StartYear, want.StartYear);
  EXPECT_EQ(r.EndYear, want.EndYear);
  EXPECT_EQ(r.Availability, want.Availability);
  EXPECT_EQ(r.BaseQuantity, want.BaseQuantity);
  EXPECT_EQ(r.Exported, want.Exported);
  EXPECT_EQ(r.ExportStartYear, want.ExportStartYear);
  EXPECT_EQ(r.ExportAvailability, want.ExportAvailability);
}

// ---- records -------------------------------------------------------------------

inline void ExpectVector(const float (&v)[3], float x, float y, float z) {
  EXPECT_EQ(v[0], x);
  EXPECT_EQ(v[1], y);
  EXPECT_EQ(v[2], z);
}

// The bytes a record holds: its type's image.
inline size_t RecordBytes(const WeaponData& r) { return static_cast<size_t>(WeaponRecordSize(r.WeaponDataType)); }

// Two records are the same when they are of one type and every byte of it is.
inline bool SameBytes(const WeaponData& a, const WeaponData& b) {
  return RecordBytes(a) == RecordBytes(b) && std::memcmp(&a, &b, RecordBytes(a)) == 0;
}

// The offsets of the bytes in which two records differ (for the failure message).
inline std::string DiffOffsets(const WeaponData& a, const WeaponData& b) {
  const auto* pa = reinterpret_cast<const unsigned char*>(&a);
  const auto* pb = reinterpret_cast<const unsigned char*>(&b);
  std::string out;
  for (size_t i = 0; i < std::min(RecordBytes(a), RecordBytes(b)); ++i)
    if (pa[i] != pb[i]) out += std::to_string(i) + " ";
  return out;
}

// Test fixture: the engine up, a fresh directory, the headless host and a
// list window.
class DialogStory : public datatest::EngineTest {
 protected:
  // The records live on the engine's heap: they go before the engine does.
  void TearDown() override {
    window.document.DestroyRecords();
    datatest::EngineTest::TearDown();
  }
  // Writes `text` as a weapon file and opens it in the list window.
  void OpenText(const std::string& text, const std::string& name = "weapons.ini") {
    const std::string path = dir_ / name;
    datatest::WriteBytes(path, text);
    ASSERT_TRUE(window.Open(path));
  }
  // The record's bytes as they are now (kept until the test ends; the rest of
  // the full-size struct is zero).
  const WeaponData& Snapshot(const WeaponData* r) {
    snapshots_.push_back(std::make_unique<WeaponData>());
    std::memcpy(static_cast<void*>(snapshots_.back().get()), r, RecordBytes(*r));
    return *snapshots_.back();
  }
  std::vector<std::unique_ptr<WeaponData>> snapshots_;
  std::string Saved(const std::string& name) {
    datatest::CapturedMessages<DocumentFileMessages> messages;
    const std::string path = dir_ / name;
    EXPECT_EQ(WriteRecordFile(window.Records(), path.c_str(), &messages), 1);
    return datatest::ReadBytes(path);
  }

  dlg::GTestHost host;
  ListWindow window;
};

// The value a field shows for a float, as the dialogs format it.
inline std::string Shown(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
  return text;
}

}  // namespace dlgtest
