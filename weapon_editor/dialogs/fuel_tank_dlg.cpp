/*
 * Lays out the fuel tank edit dialog: identity, capacity and the asymmetry group. It passes
 * records through the shared Load and Store and keeps the attachment groups.
 */
#include "weapon_editor/dialogs/fuel_tank_dlg.h"

CFuelTankDlg::CFuelTankDlg() : CWeaponEditDlg(MakeTemplate(), Placement(), FinishFuelTankData, WF_ALL_GROUPS) {}

FieldTemplate CFuelTankDlg::MakeTemplate() {
  using namespace dlg;
  FieldTemplate t = WeaponTemplate("Edit Fuel Tank Data", 407, 181, WDT_FUEL_TANK);
  AddIdentityBlock(t, "Weapon Data", 0, 0, 1, /*colSpan=*/2);
  // Below the dimensions, in their column.
  t.Field(IDC_CAPACITY, "MaxFuelAmount").In(IDC_WEAPON_GROUP).At(6, 0);
  t.Add(GroupBox(IDC_ASYMMETRY_GROUP, "").At(0, 2));
  t.Field(IDC_ASYMMETRICAL, "Asymmetrical").In(IDC_ASYMMETRY_GROUP).At(0, 0).Span(1, 2);
  // Starts disabled, matching the key table, which holds RightModelName only while Asymmetrical is
  // set.
  TextField(t, IDC_RIGHT_MODEL_NAME, "RightModelName").In(IDC_ASYMMETRY_GROUP).At(1, 0).Disabled();
  AddButtons(t, /*okDefault=*/true);
  return t;
}

void FuelTankToDialog(CFuelTankDlg& d, const WeaponData* r) { d.Load(r); }

void DialogToFuelTank(WeaponData* r, const CFuelTankDlg& d) { d.Store(r); }
