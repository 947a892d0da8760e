// "Edit Weapons Rack Data" (dialog 135): a rack's type (which decides the
// station classes it accepts), its load, and the position and orientation of
// up to six attachment points, with the common blocks of every edit dialog.
#pragma once
#include "weapon_editor/dialogs/weapon_edit_dlg.h"

class CWeaponsRackDlg : public CWeaponEditDlg {
 public:
  enum : int {
    IDD = 135,
    IDC_RACK_GROUP = kFirstTypeId,
    IDC_RACK_TYPE,
    IDC_NUM_WEAPONS,
    IDC_LOAD_LIMIT,
    IDC_LENGTH_LIMIT,
    IDC_POINTS_GROUP = kFirstTypeId + 10,
    IDC_FIRST_POSITION = kFirstTypeId + 100,  // point n, axis a (x, y, z): + 3n + a
    IDC_FIRST_ANGLE = kFirstTypeId + 130,     // point n, column c (Yaw, Pitch, Roll): + 3n + c
  };
  enum AngleColumn { kYaw = 0, kPitch = 1, kRoll = 2 };
  static constexpr int PositionId(int point, int axis) { return IDC_FIRST_POSITION + 3 * point + axis; }
  static constexpr int AngleId(int point, int column) { return IDC_FIRST_ANGLE + 3 * point + column; }
  // The component of a record's angle triple (pitch, yaw, roll) that a
  // column shows: "Yaw" the second, "Pitch" the first, "Roll" the third.
  static constexpr int AngleComponent(int column) { return column == kYaw ? 1 : column == kPitch ? 0 : 2; }

  // A new rack starts as a "Twin Bomb Rack".
  CWeaponsRackDlg();
  static FieldTemplate MakeTemplate();
  static dlg::PlacementMemory& Placement() { return KindPlacement<CWeaponsRackDlg>(); }
};

void WeaponsRackToDialog(CWeaponsRackDlg& dlg, const WeaponData* record);
// A rack type list left without a choice keeps the record's StationClass;
// ends with FinishWeaponsRackData.
void DialogToWeaponsRack(WeaponData* record, const CWeaponsRackDlg& dlg);
