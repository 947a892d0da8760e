// "Edit Bomb Data" (dialog 129): a bomb's shape, warhead and guidance, with
// the common blocks of every edit dialog.
#pragma once
#include "weapon_editor/dialogs/weapon_edit_dlg.h"

class CBombDlg : public CWeaponEditDlg {
 public:
  enum : int {
    IDD = 129,
    IDC_RETARDED = kFirstTypeId,
    IDC_STREAMLINED,
    IDC_FIN_STABILIZED,
    IDC_WARHEAD_GROUP = kFirstTypeId + 10,
    IDC_WARHEAD_TYPE,
    IDC_EXPLOSIVES,
    IDC_FUSING_DISTANCE,
    IDC_EFFECT_CLASS_NAME,
    IDC_GUIDANCE_GROUP = kFirstTypeId + 20,
    IDC_GUIDANCE_TYPE,
    IDC_ACCURACY,
    IDC_MAX_TURN_RATE,
    IDC_MAX_LAUNCH_G,
    IDC_SEEKER_FOV,
    IDC_LAUNCH_RELIABILITY,
    IDC_SEEKER_TRACK_RATE,
    IDC_ARMING_TIME,
    IDC_SEEKER_RANGE,
  };
  // The fields the guidance rule enables exactly when a guidance is chosen.
  static constexpr int kGuidedFields[] = {IDC_ACCURACY,   IDC_MAX_LAUNCH_G,      IDC_LAUNCH_RELIABILITY,
                                          IDC_MAX_TURN_RATE, IDC_SEEKER_FOV,     IDC_SEEKER_TRACK_RATE,
                                          IDC_SEEKER_RANGE, IDC_ARMING_TIME};

  int m_retarded = 0, m_streamlined = 0, m_finStabilized = 0;
  int m_warheadType = 0;  // entry index = WarheadType
  float m_explosives = 0, m_fusingDistance = 0;
  std::string m_effectClassName;
  int32_t m_guidanceType = 0;  // the GuidanceType number (0, 4, 5, 6 or 8), not the entry
  float m_accuracy = 0, m_maxTurnRate = 0, m_maxLaunchG = 0, m_seekerFOV = 0;
  float m_launchReliability = 0, m_seekerTrackRate = 0, m_armingTime = 0;
  float m_seekerRangeKm = 0;

  CBombDlg();
  static dlg::Template MakeTemplate();
  static dlg::PlacementMemory& Placement();

  // The guidance list's entry for a GuidanceType number ("None" for any
  // number the list does not offer) and the number an entry stores.
  static int GuidanceEntry(int32_t guidanceType);
  static int32_t GuidanceNumber(int entry);

 protected:
  void DoDataExchange(dlg::DataExchange& dx) override;
  void ApplyRules() override;
};

void BombToDialog(CBombDlg& dlg, const WeaponData* record);
// Ends with FinishBombData.
void DialogToBomb(WeaponData* record, const CBombDlg& dlg);
