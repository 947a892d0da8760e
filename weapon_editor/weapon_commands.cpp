#include "weapon_editor/weapon_commands.h"

#include "platform/dialog/dialog.h"
#include "weapon_editor/dialogs/new_weapon_dlg.h"
#include "weapon_editor/dialogs/weapon_type_ops.h"

void NewWeaponCommand(WeaponCommandHost& host) {
  CNewWeaponDlg chooser;
  if (chooser.DoModal() != dlg::IDOK) return;
  switch (g_nNewWeaponType) {
    case WDT_BOMB: NewBomb(host); break;
    case WDT_MISSILE: NewMissile(host); break;
    case WDT_ROCKET_POD: NewRocketPod(host); break;
    case WDT_GUN_POD: NewGunPod(host); break;
    case WDT_FUEL_TANK: NewFuelTank(host); break;
    case WDT_WEAPONS_RACK: NewWeaponsRack(host); break;
    default: break;  // Misc. Store has no dialog
  }
}

void EditWeaponCommand(WeaponCommandHost& host) {
  RecordId id = kNoRecord;
  const WeaponData* record = SelectedRecord(host, &id);
  if (record == nullptr) return;
  switch (record->WeaponDataType) {
    case WDT_BOMB: EditBomb(host, id, record); break;
    case WDT_MISSILE: EditMissile(host, id, record); break;
    case WDT_ROCKET_POD: EditRocketPod(host, id, record); break;
    case WDT_GUN_POD: EditGunPod(host, id, record); break;
    case WDT_FUEL_TANK: EditFuelTank(host, id, record); break;
    case WDT_WEAPONS_RACK: EditWeaponsRack(host, id, record); break;
    default: break;  // Misc. Store and unknown types have no dialog
  }
}
