// "Edit Missile Data" (dialog 131): a missile's or rocket's shape, warhead,
// guidance and propulsion, with the common blocks of every edit dialog.
#pragma once
#include "weapon_editor/dialogs/weapon_edit_dlg.h"

class CMissileDlg : public CWeaponEditDlg {
 public:
  enum : int {
    IDD = 131,
    IDC_RELEASE_DELAY = kFirstTypeId,
    IDC_RETARDED,
    IDC_STREAMLINED,
    IDC_FIN_STABILIZED,
    IDC_RAIL_LAUNCHED,
    IDC_SPIN_STABILIZED,
    IDC_ROCKET_POD,
    IDC_WARHEAD_GROUP = kFirstTypeId + 10,
    IDC_WARHEAD_TYPE,
    IDC_EXPLOSIVES,
    IDC_EFFECT_CLASS_NAME,
    IDC_FUSING_DISTANCE,
    IDC_GUIDANCE_GROUP = kFirstTypeId + 20,
    IDC_GUIDANCE_TYPE,
    IDC_ACCURACY,
    IDC_MAX_TURN_RATE,
    IDC_MAX_LAUNCH_G,
    IDC_SEEKER_FOV,
    IDC_LAUNCH_RELIABILITY,
    IDC_SEEKER_GIMBLE_LIMIT,
    IDC_LOCKON_CHANCE,
    IDC_SEEKER_TRACK_RATE,
    IDC_ARMING_TIME,
    IDC_SEEKER_RANGE,
    IDC_NOISE_REJECTION,
    IDC_MIN_LAUNCH_RANGE,
    IDC_CM_REJECTION,
    IDC_MAX_LAUNCH_RANGE,
    IDC_DURATION,
    IDC_FREQUENCY,
    IDC_ASPECT,
    IDC_CAPABILITY_FIRST,  // the eight capability boxes, CapabilityFlags bits 0-7 in order
    IDC_CAPABILITY_LAST = IDC_CAPABILITY_FIRST + 7,
    IDC_SEEKER_GROWL,
    IDC_PROPULSION_GROUP = kFirstTypeId + 60,
    IDC_BOOSTER_START,
    IDC_BOOSTER_DURATION,
    IDC_BOOSTER_ACCEL,
    IDC_BOOSTER_EFFECT_NAME,
    IDC_BOOSTER_SOUND_NAME,
    IDC_SUSTAINER,
    IDC_SUSTAINER_DURATION,
    IDC_SUSTAINER_ACCEL,
    IDC_SUSTAINER_EFFECT_NAME,
    IDC_SUSTAINER_SOUND_NAME,
    IDC_EFFECT_POS_X,
    IDC_EFFECT_POS_Y,
    IDC_EFFECT_POS_Z,
    IDC_INFLIGHT_EFFECT_NAME,
    IDC_INFLIGHT_SOUND_NAME,
  };
  static constexpr int kCapabilityCount = 8;
  static constexpr int kGuidanceEntries = GUIDANCE_TYPE_COUNT;
  static constexpr int kAntiRadiation = 9;
  static constexpr int kHeatSeeking = 10;
  // Enabled exactly when a guidance is chosen (the guidance rule).
  static constexpr int kGuidedFields[] = {
      IDC_ACCURACY,         IDC_MAX_LAUNCH_G,      IDC_LOCKON_CHANCE,       IDC_LAUNCH_RELIABILITY,
      IDC_MAX_TURN_RATE,    IDC_SEEKER_FOV,        IDC_SEEKER_GIMBLE_LIMIT, IDC_SEEKER_TRACK_RATE,
      IDC_SEEKER_RANGE,     IDC_ARMING_TIME,       IDC_NOISE_REJECTION,     IDC_CM_REJECTION,
      IDC_MIN_LAUNCH_RANGE, IDC_MAX_LAUNCH_RANGE};
  // Enabled exactly when "Sustainer Motor" is checked.
  static constexpr int kSustainerFields[] = {IDC_SUSTAINER_DURATION, IDC_SUSTAINER_ACCEL,
                                             IDC_SUSTAINER_EFFECT_NAME, IDC_SUSTAINER_SOUND_NAME};

  float m_releaseDelay = 0;
  int m_retarded = 0, m_streamlined = 0, m_finStabilized = 0;
  int m_railLaunched = 0, m_spinStabilized = 0, m_rocketPod = 0;

  int m_warheadType = 0;  // entry index = WarheadType (0-2)
  float m_explosives = 0, m_fusingDistance = 0;
  std::string m_effectClassName;

  int m_guidanceType = 0;  // entry index = GuidanceType
  float m_accuracy = 0, m_maxTurnRate = 0, m_maxLaunchG = 0, m_seekerFOV = 0;
  float m_launchReliability = 0, m_seekerGimbleLimit = 0, m_lockonChance = 0;
  float m_seekerTrackRate = 0, m_armingTime = 0, m_seekerRangeKm = 0, m_noiseRejection = 0;
  float m_minLaunchRangeKm = 0, m_counterCountermeasure = 0, m_maxLaunchRangeKm = 0;
  float m_duration = 0;
  int m_frequency = 0, m_aspect = 0;
  int m_capabilities[kCapabilityCount] = {};
  int m_seekerGrowl = 0;

  float m_boosterStart = 0, m_boosterDuration = 0, m_boosterAccel = 0;
  std::string m_boosterEffectName, m_boosterSoundName;
  int m_sustainer = 0;
  float m_sustainerDuration = 0, m_sustainerAccel = 0;
  std::string m_sustainerEffectName, m_sustainerSoundName;
  float m_effectPosition[3] = {};
  std::string m_inFlightEffectName, m_inFlightSoundName;

  CMissileDlg();
  static dlg::Template MakeTemplate();
  static dlg::PlacementMemory& Placement();

 protected:
  void DoDataExchange(dlg::DataExchange& dx) override;
  void ApplyRules() override;
};

void MissileToDialog(CMissileDlg& dlg, const WeaponData* record);
// Ends with FinishMissileData.
void DialogToMissile(WeaponData* record, const CMissileDlg& dlg);
