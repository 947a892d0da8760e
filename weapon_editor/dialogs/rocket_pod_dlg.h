// "Edit Rocket Pod Data" (dialog 132): the rocket a pod fires, its load and
// rate of fire, its cover nodes, its firing effect and the positions of up
// to 32 rockets, with the common blocks of every edit dialog.
#pragma once
#include "weapon_editor/dialogs/weapon_edit_dlg.h"

class CRocketPodDlg : public CWeaponEditDlg {
 public:
  enum : int {
    IDD = 132,
    IDC_FIRE_GROUP = kFirstTypeId,
    IDC_FIRE_EFFECT_NAME,
    IDC_FIRE_EFFECT_TIME,
    IDC_ROCKET_GROUP = kFirstTypeId + 10,
    IDC_ROCKET_NAME,
    IDC_NUM_ROCKETS,
    IDC_ROF,
    IDC_COVER_GROUP = kFirstTypeId + 20,
    IDC_FRONT_COVER_NODE,
    IDC_REAR_COVER_NODE,
    IDC_POSITIONS_GROUP = kFirstTypeId + 30,
    IDC_SHOW_ROCKETS,
    IDC_FIRST_POSITION = kFirstTypeId + 100,  // rocket n, axis a: + 3n + a
  };
  // The field of rocket `rocket` (0-31), axis 0 x, 1 y, 2 z.
  static constexpr int PositionId(int rocket, int axis) { return IDC_FIRST_POSITION + 3 * rocket + axis; }

  CRocketPodDlg();
  static FieldTemplate MakeTemplate();
  static dlg::PlacementMemory& Placement() { return KindPlacement<CRocketPodDlg>(); }
};

// Loads and stores every rocket's position, whatever NumRockets says.
void RocketPodToDialog(CRocketPodDlg& dlg, const WeaponData* record);
// Ends with FinishRocketPodData.
void DialogToRocketPod(WeaponData* record, const CRocketPodDlg& dlg);
