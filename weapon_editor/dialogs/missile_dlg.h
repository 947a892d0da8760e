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
  // Enabled exactly when a guidance is chosen (the guidance rule).
  static constexpr int kGuidedFields[] = {
      IDC_ACCURACY,         IDC_MAX_LAUNCH_G,      IDC_LOCKON_CHANCE,       IDC_LAUNCH_RELIABILITY,
      IDC_MAX_TURN_RATE,    IDC_SEEKER_FOV,        IDC_SEEKER_GIMBLE_LIMIT, IDC_SEEKER_TRACK_RATE,
      IDC_SEEKER_RANGE,     IDC_ARMING_TIME,       IDC_NOISE_REJECTION,     IDC_CM_REJECTION,
      IDC_MIN_LAUNCH_RANGE, IDC_MAX_LAUNCH_RANGE};
  // Enabled exactly when "Sustainer Motor" is checked.
  static constexpr int kSustainerFields[] = {IDC_SUSTAINER_DURATION, IDC_SUSTAINER_ACCEL,
                                             IDC_SUSTAINER_EFFECT_NAME, IDC_SUSTAINER_SOUND_NAME};

  // WeaponFlags and CapabilityFlags are rebuilt from the boxes and lists.
  CMissileDlg();
  static FieldTemplate MakeTemplate();
  static dlg::PlacementMemory& Placement() { return KindPlacement<CMissileDlg>(); }
};

void MissileToDialog(CMissileDlg& dlg, const WeaponData* record);
// Ends with FinishMissileData.
void DialogToMissile(WeaponData* record, const CMissileDlg& dlg);
