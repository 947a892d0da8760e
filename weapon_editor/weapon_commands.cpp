/*
 * Routes the New Weapon and Edit Weapon commands to the dialog class of a weapon type. A table
 * indexed by WeaponDataType holds each type's pair of New and Edit functions. Each function builds
 * that type's dialog on the stack and hands it, with the host, to the generic NewRecordCommand or
 * EditRecordCommand. New Weapon first runs the type chooser and reads the chosen type from
 * g_nNewWeaponType once it closes with OK, while Edit Weapon takes the selected record and its id
 * from the host. A type outside the table, or one whose entry has no New function, makes either
 * command do nothing.
 */
#include "weapon_editor/weapon_commands.h"

#include "platform/dialog/dialog.h"
#include "weapon_editor/dialogs/bomb_dlg.h"
#include "weapon_editor/dialogs/fuel_tank_dlg.h"
#include "weapon_editor/dialogs/gun_pod_dlg.h"
#include "weapon_editor/dialogs/missile_dlg.h"
#include "weapon_editor/dialogs/new_weapon_dlg.h"
#include "weapon_editor/dialogs/rocket_pod_dlg.h"
#include "weapon_editor/dialogs/weapon_type_ops.h"
#include "weapon_editor/dialogs/weapons_rack_dlg.h"

namespace {

// The New and Edit operations of a type: its dialog run by the generic
// record commands.
template <class Dlg>
void NewWith(WeaponCommandHost& host) {
  // The dialog exists only for the length of the command; kDuplicateWeaponName is handed to the
  // generic command along with it.
  Dlg dialog;
  NewRecordCommand(host, dialog, kDuplicateWeaponName);
}

template <class Dlg>
void EditWith(WeaponCommandHost& host, RecordId id, const WeaponData* record) {
  Dlg dialog;
  EditRecordCommand(host, dialog, id, record);
}

// Entry i of kOperations holds the functions of WeaponDataType i, so the table order must follow
// the type numbering.
struct TypeOperations {
  void (*newOp)(WeaponCommandHost&);
  void (*editOp)(WeaponCommandHost&, RecordId, const WeaponData*);
};
// By WeaponDataType; Misc. Store has no dialog.
const TypeOperations kOperations[WEAPON_TYPE_COUNT] = {
    {NewBomb, EditBomb},           {NewMissile, EditMissile},     {NewRocketPod, EditRocketPod},
    {NewGunPod, EditGunPod},       {nullptr, nullptr},            {NewFuelTank, EditFuelTank},
    {NewWeaponsRack, EditWeaponsRack},
};

// For example, type 4 hits the null pair and gives nullptr, as do -1 and WEAPON_TYPE_COUNT. Only
// newOp is tested, so an entry must set both functions or neither.
const TypeOperations* OperationsOf(int32_t type) {
  return type >= 0 && type < WEAPON_TYPE_COUNT && kOperations[type].newOp != nullptr ? &kOperations[type] : nullptr;
}

}  // namespace

void NewBomb(WeaponCommandHost& host) { NewWith<CBombDlg>(host); }
void EditBomb(WeaponCommandHost& host, RecordId id, const WeaponData* r) { EditWith<CBombDlg>(host, id, r); }
void NewMissile(WeaponCommandHost& host) { NewWith<CMissileDlg>(host); }
void EditMissile(WeaponCommandHost& host, RecordId id, const WeaponData* r) { EditWith<CMissileDlg>(host, id, r); }
void NewRocketPod(WeaponCommandHost& host) { NewWith<CRocketPodDlg>(host); }
void EditRocketPod(WeaponCommandHost& host, RecordId id, const WeaponData* r) { EditWith<CRocketPodDlg>(host, id, r); }
void NewGunPod(WeaponCommandHost& host) { NewWith<CGunPodDlg>(host); }
void EditGunPod(WeaponCommandHost& host, RecordId id, const WeaponData* r) { EditWith<CGunPodDlg>(host, id, r); }
void NewFuelTank(WeaponCommandHost& host) { NewWith<CFuelTankDlg>(host); }
void EditFuelTank(WeaponCommandHost& host, RecordId id, const WeaponData* r) { EditWith<CFuelTankDlg>(host, id, r); }
void NewWeaponsRack(WeaponCommandHost& host) { NewWith<CWeaponsRackDlg>(host); }
void EditWeaponsRack(WeaponCommandHost& host, RecordId id, const WeaponData* r) {
  EditWith<CWeaponsRackDlg>(host, id, r);
}

void NewWeaponCommand(WeaponCommandHost& host) {
  CNewWeaponDlg chooser;
  // Cancelling the chooser leaves the list untouched, and g_nNewWeaponType is read only after OK.
  if (chooser.DoModal() != dlg::IDOK) return;
  if (const TypeOperations* ops = OperationsOf(g_nNewWeaponType)) ops->newOp(host);
}

void EditWeaponCommand(WeaponCommandHost& host) {
  RecordId id = kNoRecord;
  // With no selected row the command ends here; id is filled in beside the record and passed on to
  // the type's Edit operation.
  const WeaponData* record = SelectedRecord(host, &id);
  if (record == nullptr) return;
  // A record whose type has no operations is not opened at all.
  if (const TypeOperations* ops = OperationsOf(record->WeaponDataType)) ops->editOp(host, id, record);
}
