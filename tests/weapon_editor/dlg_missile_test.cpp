// The missile dialog driven as a person would: New with every field, Edit
// that changes nothing, the four lists both ways, the guidance and sustainer
// rules, the capability word and the three kilometre fields.
#include <cmath>
#include <cstring>
#include <string>

#include "dlg_all_types_support.h"
#include "weapon_editor/dialogs/missile_dlg.h"
#include "weapon_editor/dialogs/new_weapon_dlg.h"
#include "weapon_editor/dialogs/weapon_type_ops.h"

namespace {

using dlg::DialogDriver;
using D = CMissileDlg;
using namespace dlgtest;

// Caption the host matches to hand queued steps to the missile dialog.
constexpr const char* kCaption = "Edit Missile Data";

// `keys` with the value of `key` replaced.
std::vector<std::string> Set(std::vector<std::string> keys, const std::string& key, const std::string& value) {
  for (std::string& k : keys)
    if (k.compare(0, key.size() + 1, key + "=") == 0) k = key + "=" + value;
  return keys;
}

// Loads a missile section as text and drives Edit or New through queued steps that always end with
// OK.
class MissileDlgTest : public DialogStory {
 protected:
  // Checks that the text gave exactly one row before handing back record 0.
  WeaponData* OpenMissile(const std::vector<std::string>& keys) {
    OpenText(Section(1, keys));
    EXPECT_EQ(window.RowCount(), 1);
    return window.Record(0);
  }
  // After the step, OK is always clicked and the dialog must have closed. A step that leaves a
  // field invalid therefore shows up as a failure here, not as a silent cancel.
  void EditWith(const std::function<void(DialogDriver&)>& step) {
    host.OnDialog(kCaption, [&](DialogDriver& d) {
      step(d);
      d.Click(D::IDC_OK_BUTTON);
      EXPECT_FALSE(d.IsOpen());
    });
    EditMissile(window, window.document.IdAt(0), window.Record(0));
    EXPECT_TRUE(host.Finished());
  }
  // New Missile with a name and the step, then OK; the new record.
  const WeaponData* NewWith(const std::string& name, const std::function<void(DialogDriver&)>& step) {
    // The name is typed first, because a dialog with an empty name refuses OK and would stay open.
    host.OnDialog(kCaption, [&](DialogDriver& d) {
      d.Type(D::IDC_TYPE_NAME, name);
      step(d);
      d.Click(D::IDC_OK_BUTTON);
      EXPECT_FALSE(d.IsOpen());
    });
    NewMissile(window);
    EXPECT_TRUE(host.Finished());
    // The new record is taken from the last row.
    return window.Record(window.RowCount() - 1);
  }
};

TEST_F(MissileDlgTest, NewWithEveryFieldTypedStoresWhatTheTransferAndFinishingRuleGive) {
  host.OnDialog("New Weapon Dialog", [](DialogDriver& d) {
    d.Click(CNewWeaponDlg::IDC_MISSILE).Click(CNewWeaponDlg::IDC_OK_BUTTON);
  });
  CommonBlocks common{"Kestrel AM-3M", "Kestrel AM-3M Kestrel", "kestrel3m", "86", "0.127", "2.87", WF_WP | WF_USAF, "USA", "1982",
                      "32767", "Very Common", "400", true, "-32768", "Common"};
  host.OnDialog(kCaption, [&](DialogDriver& d) {
    EXPECT_EQ(d.FocusId(), D::IDC_TYPE_NAME);
    // Defaults of a new missile: the first entry of the warhead, aspect and frequency lists,
    // "None" guidance, and a sustainer duration disabled because Sustainer starts cleared.
    EXPECT_EQ(d.SelectedEntry(D::IDC_WARHEAD_TYPE), "High Explosives");
    EXPECT_EQ(d.SelectedEntry(D::IDC_GUIDANCE_TYPE), "None");
    EXPECT_EQ(d.SelectedEntry(D::IDC_ASPECT), "Rear 60 Aspect");
    EXPECT_EQ(d.SelectedEntry(D::IDC_FREQUENCY), "Low Freq.");
    EXPECT_EQ(d.SelectedEntry(D::IDC_AVAILABILITY), "Very Rare");
    EXPECT_FALSE(d.Enabled(D::IDC_SUSTAINER_DURATION));
    TypeIdentity(d, common);
    d.Type(D::IDC_RELEASE_DELAY, "0.25")
        .Tick(D::IDC_RETARDED, true)
        .Tick(D::IDC_STREAMLINED, true)
        .Tick(D::IDC_FIN_STABILIZED, true)
        .Tick(D::IDC_RAIL_LAUNCHED, true)
        .Tick(D::IDC_SPIN_STABILIZED, true)
        .Tick(D::IDC_ROCKET_POD, true)
        .Choose(D::IDC_WARHEAD_TYPE, "HEAT")
        .Type(D::IDC_EXPLOSIVES, "9.4")
        .Type(D::IDC_EFFECT_CLASS_NAME, "MissileHit")
        .Type(D::IDC_FUSING_DISTANCE, "3")
        .Choose(D::IDC_GUIDANCE_TYPE, "Heat Seeking")
        .Type(D::IDC_ACCURACY, "0.9")
        .Type(D::IDC_MAX_TURN_RATE, "35")
        .Type(D::IDC_MAX_LAUNCH_G, "7")
        .Type(D::IDC_SEEKER_FOV, "27.5")
        .Type(D::IDC_LAUNCH_RELIABILITY, "0.95")
        .Type(D::IDC_SEEKER_GIMBLE_LIMIT, "40")
        .Type(D::IDC_LOCKON_CHANCE, "0.85")
        .Type(D::IDC_SEEKER_TRACK_RATE, "20")
        .Type(D::IDC_ARMING_TIME, "0.5")
        .Type(D::IDC_SEEKER_RANGE, "18")
        .Type(D::IDC_NOISE_REJECTION, "0.4")
        .Type(D::IDC_MIN_LAUNCH_RANGE, "0.3")
        .Type(D::IDC_CM_REJECTION, "0.35")
        .Type(D::IDC_MAX_LAUNCH_RANGE, "17.5")
        .Type(D::IDC_DURATION, "60")
        .Choose(D::IDC_ASPECT, "Rear 180 Aspect");
    for (int c = 0; c < D::kCapabilityCount; c += 2) d.Tick(D::IDC_CAPABILITY_FIRST + c, true);
    d.Tick(D::IDC_SEEKER_GROWL, true)
        .Type(D::IDC_BOOSTER_START, "0.1")
        .Type(D::IDC_BOOSTER_DURATION, "5.2")
        .Type(D::IDC_BOOSTER_ACCEL, "25")
        .Type(D::IDC_BOOSTER_EFFECT_NAME, "SmokeTrail")
        .Type(D::IDC_BOOSTER_SOUND_NAME, "Rocket")
        .Tick(D::IDC_SUSTAINER, true)
        .Type(D::IDC_SUSTAINER_DURATION, "3")
        .Type(D::IDC_SUSTAINER_ACCEL, "8")
        .Type(D::IDC_SUSTAINER_EFFECT_NAME, "Trail")
        .Type(D::IDC_SUSTAINER_SOUND_NAME, "Motor")
        .Type(D::IDC_EFFECT_POS_X, "0.01")
        .Type(D::IDC_EFFECT_POS_Y, "-0.02")
        .Type(D::IDC_EFFECT_POS_Z, "-1.5")
        .Type(D::IDC_INFLIGHT_EFFECT_NAME, "Glow")
        .Type(D::IDC_INFLIGHT_SOUND_NAME, "Whoosh");
    TypeGroupsAndMission(d, common);
    d.Click(D::IDC_OK_BUTTON);
    EXPECT_FALSE(d.IsOpen());
  });
  NewWeaponCommand(window);
  ASSERT_TRUE(host.Finished());
  ASSERT_EQ(window.RowCount(), 1);
  EXPECT_EQ(window.rows[0].name, "Kestrel AM-3M");
  EXPECT_EQ(window.rows[0].type, "Missile");
  EXPECT_EQ(window.selected, 0);
  EXPECT_TRUE(window.modified);

  WeaponData want{};
  PutCommon(want, common);
  want.ReleaseDelay = 0.25f;
  // Growl maps to WF_HAS_GROWL. Heat Seeking adds only the air-to-air role.
  want.WeaponFlags |= WF_RETARDED | WF_STREAMLINED | WF_FIN_STABILIZED | WF_RAIL_LAUNCHED | WF_SPIN_STABILIZED |
                      WF_ROCKET_POD | WF_HAS_GROWL | WF_AIR_TO_AIR;
  WeaponGuidedPart& g = want.Guided;
  g.WarheadType = 2;
  g.Explosives = 9.4f;
  // The scale is derived, not typed: the fourth root of explosives times 8400. For 9.4 that is
  // about 16.76. It is computed in double and rounded to float, because the byte comparison needs
  // the exact bits.
  g.ExplosiveScale = static_cast<float>(std::pow(9.4f * 8400.0, 0.25));
  std::strcpy(want.EffectClassName, "MissileHit");
  g.FusingDistance = 3.0f;
  g.GuidanceType = 10;
  g.Accuracy = 0.9f;
  g.MaxTurnRate = 35.0f;
  g.MaxLaunchG = 7.0f;
  g.SeekerFOV = 27.5f;
  g.LaunchReliability = 0.95f;
  g.SeekerGimbleLimit = 40.0f;
  g.LockonChance = 0.85f;
  g.SeekerTrackRate = 20.0f;
  g.ArmingTime = 0.5f;
  // Ranges are typed in kilometres and stored in metres: 18 km becomes 18000.
  g.SeekerRange = 18.0f * 1000.0f;
  g.NoiseRejection = 0.4f;
  g.MinLaunchRange = 0.3f * 1000.0f;
  g.CounterCountermeasure = 0.35f;
  g.MaxLaunchRange = 17.5f * 1000.0f;
  g.Duration = 60.0f;
  g.CapabilityFlags = CAP_TERMINAL_GUIDANCE | CAP_TARGET_MEMORY | CAP_OPTICAL_BACKUP | CAP_SEEKER_UNCAGE |
                      CAP_REAR_180_ASPECT | CAP_SUSTAINER_MOTOR;
  g.BoosterStart = 0.1f;
  g.BoosterDuration = 5.2f;
  g.BoosterAccel = 25.0f;
  std::strcpy(g.BoosterEffectName, "SmokeTrail");
  std::strcpy(g.BoosterSoundName, "Rocket");
  g.SustainerDuration = 3.0f;
  g.SustainerAccel = 8.0f;
  std::strcpy(g.SustainerEffectName, "Trail");
  std::strcpy(g.SustainerSoundName, "Motor");
  g.BoosterPosition[0] = 0.01f;
  g.BoosterPosition[1] = -0.02f;
  g.BoosterPosition[2] = -1.5f;
  std::strcpy(g.InFlightEffectName, "Glow");
  std::strcpy(g.InFlightSoundName, "Whoosh");
  want.WeaponDataType = WDT_MISSILE;
  want.StationClass = SC_MISSILE_HEAT;
  // New writes -1 into these reserved words, so the expected record must hold them too.
  want.Reserved336 = want.Reserved396 = want.Reserved400 = -1;
  g.Reserved712[0] = g.Reserved712[1] = g.Reserved848[0] = g.Reserved848[1] = -1;
  g.Reserved992[0] = g.Reserved992[1] = -1;
  const WeaponData* r = window.Record(0);
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(SameBytes(*r, want)) << "differs at " << DiffOffsets(*r, want);
  // 0.3 km becomes 300 m.
  EXPECT_EQ(r->Guided.MinLaunchRange, 300.0f);
}

TEST_F(MissileDlgTest, EditThatChangesNothingGivesTheSameBytes) {
  const std::vector<std::string> heat = MissileKeys("Kestrel AM-3L", "WP,USN");  // sustainer, all aspect
  const std::vector<std::string> radar =
      Set(Set(MissileKeys("Falcon AG-8", "NATO"), "GuidanceType", "9"), "CapabilityFlags", "0x100040A3");
  // No sustainer: the file's sustainer values stay in the record, unseen.
  const std::vector<std::string> rocket =
      Set(Set(MissileKeys("S-5", "USAF"), "GuidanceType", "0"), "CapabilityFlags", "0x0");
  const std::vector<std::string> command =
      Set(Set(MissileKeys("AT-3", "WP"), "GuidanceType", "1"), "CapabilityFlags", "0x10000082");
  for (const auto* keys : {&heat, &radar, &command, &rocket}) {
    SCOPED_TRACE((*keys)[0]);
    WeaponData* r = OpenMissile(*keys);
    ASSERT_NE(r, nullptr);
    const WeaponData& before = Snapshot(r);
    EditWith([](DialogDriver&) {});
    EXPECT_TRUE(SameBytes(*window.Record(0), before)) << "differs at " << DiffOffsets(*window.Record(0), before);
  }
  EXPECT_EQ(window.Record(0)->Guided.SustainerDuration, 3.0f);
}

TEST_F(MissileDlgTest, ListsHoldTheirEntriesAndMapBothWays) {
  OpenMissile(MissileKeys());
  EditWith([](DialogDriver& d) {
    // Each list is checked in full, order included, because the stored values are list positions.
    EXPECT_EQ(d.Entries(D::IDC_WARHEAD_TYPE), (std::vector<std::string>{"High Explosives", "Armor Piercing", "HEAT"}));
    ASSERT_EQ(d.Entries(D::IDC_GUIDANCE_TYPE).size(), 14u);
    // The guidance list follows kGuidanceTypes, so its positions are the stored GuidanceType
    // values.
    for (int g = 0; g < 14; ++g) EXPECT_EQ(d.Entries(D::IDC_GUIDANCE_TYPE)[g], kGuidanceTypes[g].label);
    EXPECT_EQ(d.Entries(D::IDC_GUIDANCE_TYPE)[12], "Semi-Active Radar Homing");
    EXPECT_EQ(d.Entries(D::IDC_ASPECT),
              (std::vector<std::string>{"Rear 60 Aspect", "Rear 180 Aspect", "All Aspect"}));
    EXPECT_EQ(d.Entries(D::IDC_FREQUENCY), (std::vector<std::string>{"Low Freq.", "Mid Freq.", "High Freq.",
                                                                     "Very High Freq.", "Microwave Freq."}));
    // MissileKeys() loads a HEAT warhead, Heat Seeking and All Aspect, so the loaded values select
    // those entries.
    EXPECT_EQ(d.SelectedEntry(D::IDC_WARHEAD_TYPE), "HEAT");
    EXPECT_EQ(d.SelectedEntry(D::IDC_GUIDANCE_TYPE), "Heat Seeking");
    EXPECT_EQ(d.SelectedEntry(D::IDC_ASPECT), "All Aspect");
  });

  // Aspect and frequency from the capability word, whatever the guidance.
  struct Case {
    const char* caps;
    int aspect, frequency;
  } cases[] = {{"0x0", 0, 0},       {"0x100", 0, 0},  {"0x200", 1, 0},   {"0x600", 2, 0},
               {"0x3000", 0, 1},    {"0x4000", 0, 2}, {"0x9000", 0, 3},  {"0x10200", 1, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caps);
    // Guidance 13 enables neither list, which shows that both selections come from the word alone.
    OpenMissile(Set(Set(MissileKeys(), "GuidanceType", "13"), "CapabilityFlags", c.caps));
    EditWith([&](DialogDriver& d) {
      EXPECT_EQ(d.Selection(D::IDC_ASPECT), c.aspect);
      EXPECT_EQ(d.Selection(D::IDC_FREQUENCY), c.frequency);
    });
    EXPECT_EQ(window.Record(0)->Guided.CapabilityFlags & 0x1FF00u, 0u);  // neither implied by guidance 13
  }

  // Values outside the lists: no selection; OK stores -1.
  OpenMissile(Set(Set(MissileKeys(), "WarheadType", "5"), "GuidanceType", "20"));
  EditWith([](DialogDriver& d) {
    EXPECT_EQ(d.Selection(D::IDC_WARHEAD_TYPE), -1);
    EXPECT_EQ(d.Selection(D::IDC_GUIDANCE_TYPE), -1);
    // Guidance with no selection is not treated as "None", so the guided fields stay enabled.
    // Aspect and Frequency stay disabled.
    for (int id : D::kGuidedFields) EXPECT_TRUE(d.Enabled(id)) << id;
    EXPECT_FALSE(d.Enabled(D::IDC_ASPECT));
    EXPECT_FALSE(d.Enabled(D::IDC_FREQUENCY));
  });
  const WeaponData* r = window.Record(0);
  EXPECT_EQ(r->Guided.WarheadType, -1);
  EXPECT_EQ(r->Guided.GuidanceType, -1);
  // Guidance stored as -1 gives the unguided station class and both roles.
  EXPECT_EQ(r->StationClass, static_cast<uint32_t>(SC_MISSILE_UNGUIDED));
  EXPECT_EQ(r->WeaponFlags & (WF_AIR_TO_AIR | WF_AIR_TO_GROUND), WF_AIR_TO_AIR | WF_AIR_TO_GROUND);
}

TEST_F(MissileDlgTest, GuidanceRuleEnablesByGuidanceAndLeavesGrowlAndDurationAlone) {
  OpenMissile(MissileKeys());
  EditWith([](DialogDriver& d) {
    // Walks every guidance entry. "None" (0) disables the guided fields and every capability box.
    // Frequency is enabled only for 9, Aspect only for 10, and Growl and Duration always.
    for (int g = 0; g < 14; ++g) {
      SCOPED_TRACE(g);
      d.Choose(D::IDC_GUIDANCE_TYPE, g);
      for (int id : D::kGuidedFields) EXPECT_EQ(d.Enabled(id), g != 0) << id;
      for (int c = 0; c < D::kCapabilityCount; ++c) EXPECT_EQ(d.Enabled(D::IDC_CAPABILITY_FIRST + c), g != 0);
      EXPECT_EQ(d.Enabled(D::IDC_FREQUENCY), g == 9);
      EXPECT_EQ(d.Enabled(D::IDC_ASPECT), g == 10);
      EXPECT_TRUE(d.Enabled(D::IDC_SEEKER_GROWL));
      EXPECT_TRUE(d.Enabled(D::IDC_DURATION));
    }
    // Heat Seeking is chosen again before the closing OK, so the record keeps the guidance it was
    // loaded with.
    d.Choose(D::IDC_GUIDANCE_TYPE, "Heat Seeking");
  });
}

TEST_F(MissileDlgTest, CapabilityWordFollowsTheGuidance) {
  // Heat Seeking, All Aspect, Seeker Uncage.
  const WeaponData* r = NewWith("Kestrel AM-3X", [](DialogDriver& d) {
    d.Choose(D::IDC_GUIDANCE_TYPE, "Heat Seeking").Choose(D::IDC_ASPECT, "All Aspect");
    d.Tick(D::IDC_CAPABILITY_FIRST + 6, true);  // "Seeker Uncage"
  });
  // 0x440 is the All Aspect bit plus Seeker Uncage's bit.
  EXPECT_EQ(r->Guided.CapabilityFlags, 0x440u);
  EXPECT_EQ(r->StationClass, static_cast<uint32_t>(SC_MISSILE_HEAT));
  EXPECT_EQ(r->WeaponFlags & (WF_AIR_TO_AIR | WF_AIR_TO_GROUND), static_cast<uint32_t>(WF_AIR_TO_AIR));

  // Anti-Radiation with Microwave, then Mid chosen before OK.
  r = NewWith("Falcon AG-4", [](DialogDriver& d) {
    d.Choose(D::IDC_GUIDANCE_TYPE, "Anti-Radiation").Choose(D::IDC_FREQUENCY, "Microwave Freq.");
  });
  EXPECT_EQ(r->Guided.CapabilityFlags, static_cast<uint32_t>(CAP_MICROWAVE_FREQ));
  EXPECT_EQ(r->StationClass, static_cast<uint32_t>(SC_MISSILE_ANTIRADAR));
  // Only the last frequency chosen is stored, so the Microwave bit does not remain beside Mid.
  r = NewWith("Falcon AG-7", [](DialogDriver& d) {
    d.Choose(D::IDC_GUIDANCE_TYPE, "Anti-Radiation").Choose(D::IDC_FREQUENCY, "Microwave Freq.");
    d.Choose(D::IDC_FREQUENCY, "Mid Freq.");
  });
  EXPECT_EQ(r->Guided.CapabilityFlags, static_cast<uint32_t>(CAP_MID_FREQ));

  // A heat seeker turned into a semi-active radar missile loses its aspect
  // bit; the list still shows the old aspect, disabled.
  OpenMissile(MissileKeys());
  EditWith([](DialogDriver& d) {
    d.Choose(D::IDC_GUIDANCE_TYPE, "Semi-Active Radar Homing");
    EXPECT_EQ(d.SelectedEntry(D::IDC_ASPECT), "All Aspect");
    EXPECT_FALSE(d.Enabled(D::IDC_ASPECT));
  });
  // 0x10000005 keeps the loaded bits that do not belong to aspect or frequency, and drops the All
  // Aspect bit.
  EXPECT_EQ(window.Record(0)->Guided.CapabilityFlags, 0x10000005u);
  EXPECT_EQ(window.Record(0)->StationClass, static_cast<uint32_t>(SC_MISSILE_SEMIACTIVE));

  // Unguided: class 0x20 and both roles; boxes checked before "None" are
  // disabled but still stored.
  EditWith([](DialogDriver& d) {
    d.Tick(D::IDC_CAPABILITY_FIRST + 7, true);  // "Seeker Slave"
    d.Choose(D::IDC_GUIDANCE_TYPE, "None");
    EXPECT_FALSE(d.Enabled(D::IDC_CAPABILITY_FIRST + 7));
    EXPECT_TRUE(d.Checked(D::IDC_CAPABILITY_FIRST + 7));
  });
  r = window.Record(0);
  // 0x10000085 is the previous word plus Seeker Slave's 0x80. A box ticked before choosing "None"
  // is stored even though it is now disabled.
  EXPECT_EQ(r->Guided.CapabilityFlags, 0x10000085u);
  EXPECT_EQ(r->StationClass, static_cast<uint32_t>(SC_MISSILE_UNGUIDED));
  EXPECT_EQ(r->WeaponFlags & (WF_AIR_TO_AIR | WF_AIR_TO_GROUND), WF_AIR_TO_AIR | WF_AIR_TO_GROUND);
}

TEST_F(MissileDlgTest, SustainerFieldsAreUsedOnlyWithTheSustainer) {
  OpenMissile(MissileKeys());  // sustainer 3 s, 8 g, "Trail", "Motor"
  EditWith([](DialogDriver& d) {
    EXPECT_TRUE(d.Checked(D::IDC_SUSTAINER));
    EXPECT_EQ(d.Text(D::IDC_SUSTAINER_DURATION), "3");
    EXPECT_EQ(d.Text(D::IDC_SUSTAINER_EFFECT_NAME), "Trail");
    for (int id : D::kSustainerFields) EXPECT_TRUE(d.Enabled(id));
    d.Type(D::IDC_SUSTAINER_ACCEL, "9");
    d.Click(D::IDC_SUSTAINER);
    for (int id : D::kSustainerFields) EXPECT_FALSE(d.Enabled(id));
  });
  const WeaponData* r = window.Record(0);
  EXPECT_EQ(r->Guided.CapabilityFlags & CAP_SUSTAINER_MOTOR, 0u);
  EXPECT_EQ(r->Guided.SustainerAccel, 8.0f);  // unchanged: not stored without the sustainer
  EXPECT_STREQ(r->Guided.SustainerSoundName, "Motor");

  // Opened again: the fields show empty, disabled; checking enables them.
  EditWith([](DialogDriver& d) {
    EXPECT_FALSE(d.Checked(D::IDC_SUSTAINER));
    EXPECT_EQ(d.Text(D::IDC_SUSTAINER_DURATION), "0");
    EXPECT_EQ(d.Text(D::IDC_SUSTAINER_EFFECT_NAME), "");
    for (int id : D::kSustainerFields) EXPECT_FALSE(d.Enabled(id));
    d.Click(D::IDC_SUSTAINER);
    for (int id : D::kSustainerFields) EXPECT_TRUE(d.Enabled(id));
    d.Type(D::IDC_SUSTAINER_SOUND_NAME, "Hiss");
  });
  r = window.Record(0);
  EXPECT_EQ(r->Guided.CapabilityFlags & CAP_SUSTAINER_MOTOR, static_cast<uint32_t>(CAP_SUSTAINER_MOTOR));
  EXPECT_STREQ(r->Guided.SustainerSoundName, "Hiss");
  EXPECT_STREQ(r->Guided.SustainerEffectName, "");  // the shown empty value is stored now
  // The shown 0 is stored once the sustainer is ticked, replacing the 3 seconds kept in the
  // record.
  EXPECT_EQ(r->Guided.SustainerDuration, 0.0f);

  // A new missile without a sustainer keeps zero and empty sustainer fields.
  r = NewWith("Dart 127", [](DialogDriver&) {});
  EXPECT_EQ(r->Guided.CapabilityFlags, 0u);
  EXPECT_EQ(r->Guided.SustainerDuration, 0.0f);
}

TEST_F(MissileDlgTest, LaunchRangesShowKilometresAndUntouchedOnesKeepTheirMetres) {
  OpenMissile(Set(Set(Set(MissileKeys(), "MaxLaunchRange", "8000.000000"), "MinLaunchRange", "1234.567749"),
                  "SeekerRange", "15000.000000"));
  const WeaponData& before = Snapshot(window.Record(0));
  EditWith([](DialogDriver& d) {
    EXPECT_EQ(d.Text(D::IDC_MAX_LAUNCH_RANGE), "8");
    EXPECT_EQ(d.Text(D::IDC_MIN_LAUNCH_RANGE), "1.23457");
    EXPECT_EQ(d.Text(D::IDC_SEEKER_RANGE), "15");
    // Only Mass changes. The three range fields, shown rounded, must not be written back as their
    // rounded values, so each keeps its exact metres.
    d.Type(D::IDC_MASS, "90");
  });
  const WeaponData* r = window.Record(0);
  EXPECT_EQ(r->Guided.MaxLaunchRange, before.Guided.MaxLaunchRange);
  EXPECT_EQ(r->Guided.MinLaunchRange, before.Guided.MinLaunchRange);
  EXPECT_EQ(r->Guided.SeekerRange, before.Guided.SeekerRange);
  EditWith([](DialogDriver& d) {
    // Typed kilometres replace the metres: 0.5 becomes 500, 12.345 becomes 12345, and 5 becomes
    // 5000.
    d.Type(D::IDC_MIN_LAUNCH_RANGE, "0.5").Type(D::IDC_MAX_LAUNCH_RANGE, "12.345").Type(D::IDC_SEEKER_RANGE, "5");
  });
  EXPECT_EQ(r->Guided.MinLaunchRange, 500.0f);
  EXPECT_EQ(r->Guided.MaxLaunchRange, 12345.0f);
  EXPECT_EQ(r->Guided.SeekerRange, 5000.0f);
}

}  // namespace
