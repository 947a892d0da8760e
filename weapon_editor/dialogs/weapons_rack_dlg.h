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

  // Entry k of the rack type list stands for StationClass 0x1000000 << k.
  static constexpr int kRackTypeCount = RACK_TYPE_COUNT;
  static const char* const kRackTypeLabels[kRackTypeCount];
  // The entry of a StationClass, -1 when it is none of the six rack codes.
  static int RackTypeIndex(uint32_t stationClass);

  int m_rackType = 0;  // a new rack: "Twin Bomb Rack"
  int32_t m_numWeapons = 0;
  float m_loadLimit = 0, m_lengthLimit = 0;
  float m_attachmentPositions[MAX_RACK_WEAPONS][3] = {};
  float m_attachmentAngles[MAX_RACK_WEAPONS][3] = {};  // as the record: pitch, yaw, roll (radians)

  CWeaponsRackDlg();
  static dlg::Template MakeTemplate();
  static dlg::PlacementMemory& Placement();

 protected:
  void DoDataExchange(dlg::DataExchange& dx) override;
};

void WeaponsRackToDialog(CWeaponsRackDlg& dlg, const WeaponData* record);
// A rack type index outside 0-5 (no selection) keeps the record's
// StationClass; ends with FinishWeaponsRackData.
void DialogToWeaponsRack(WeaponData* record, const CWeaponsRackDlg& dlg);
