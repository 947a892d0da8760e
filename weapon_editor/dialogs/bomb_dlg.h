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

  // SpinStabilized has no box: a bomb keeps the bit it had (a new bomb
  // starts without it).
  CBombDlg();
  static FieldTemplate MakeTemplate();
  static dlg::PlacementMemory& Placement() { return KindPlacement<CBombDlg>(); }
};

void BombToDialog(CBombDlg& dlg, const WeaponData* record);
// Ends with FinishBombData.
void DialogToBomb(WeaponData* record, const CBombDlg& dlg);
