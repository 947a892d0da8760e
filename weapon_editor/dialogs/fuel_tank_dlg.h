// "Edit Fuel Tank Data" (dialog 134): a tank's identity and dimensions, its
// fuel capacity and an optional model for the right-hand tank of an
// asymmetrical pair. It has neither the Attachment Type nor the Mission Data
// block: a tank keeps the attachment groups, nation and years it was read with.
#pragma once
#include "weapon_editor/dialogs/weapon_edit_dlg.h"

class CFuelTankDlg : public CWeaponEditDlg {
 public:
  enum : int {
    IDD = 134,
    IDC_CAPACITY = kFirstTypeId,
    IDC_ASYMMETRY_GROUP = kFirstTypeId + 10,
    IDC_ASYMMETRICAL,
    IDC_RIGHT_MODEL_NAME,
  };

  // Keeps WeaponFlags bits 24-31 (the attachment groups the tank was read
  // with); every other bit is rebuilt, and a tank sets none.
  CFuelTankDlg();
  static FieldTemplate MakeTemplate();
  static dlg::PlacementMemory& Placement() { return KindPlacement<CFuelTankDlg>(); }
};

// Loads the right model name only when the record is asymmetrical.
void FuelTankToDialog(CFuelTankDlg& dlg, const WeaponData* record);
// Keeps WeaponFlags bits 24-31 and the Mission Data of the record; stores the
// right model name only when "Asymmetrical" is checked; ends with
// FinishFuelTankData.
void DialogToFuelTank(WeaponData* record, const CFuelTankDlg& dlg);
