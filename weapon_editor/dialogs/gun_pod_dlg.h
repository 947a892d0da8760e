// "Edit Gun Pod Data" (dialog 133): the gun a pod carries, its ammunition
// and five points or directions in the pod's model, with the common blocks
// of every edit dialog.
#pragma once
#include "weapon_editor/dialogs/weapon_edit_dlg.h"

class CGunPodDlg : public CWeaponEditDlg {
 public:
  enum : int {
    IDD = 133,
    IDC_GUN_GROUP = kFirstTypeId,
    IDC_GUN_NAME,
    IDC_MAX_ROUNDS,
    IDC_EJECT_SHELLS,
    // Each vector: x, then y, then z.
    IDC_MUZZLE_POSITION = kFirstTypeId + 10,
    IDC_AIM_DIRECTION = kFirstTypeId + 13,
    IDC_EJECT_POSITION = kFirstTypeId + 16,
    IDC_LIGHT_POSITION = kFirstTypeId + 19,
    IDC_EJECT_VELOCITY = kFirstTypeId + 22,
  };
  // The six fields that "Eject Shells" enables.
  static constexpr int kEjectFields[] = {IDC_EJECT_POSITION, IDC_EJECT_POSITION + 1, IDC_EJECT_POSITION + 2,
                                         IDC_EJECT_VELOCITY, IDC_EJECT_VELOCITY + 1, IDC_EJECT_VELOCITY + 2};

  CGunPodDlg();
  static FieldTemplate MakeTemplate();
  static dlg::PlacementMemory& Placement() { return KindPlacement<CGunPodDlg>(); }
};

// Loads the eject vectors only when the record ejects shells (else 0).
void GunPodToDialog(CGunPodDlg& dlg, const WeaponData* record);
// Stores the eject vectors only when "Eject Shells" is checked; ends with
// FinishGunPodData.
void DialogToGunPod(WeaponData* record, const CGunPodDlg& dlg);
