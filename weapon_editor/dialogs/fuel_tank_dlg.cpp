#include "weapon_editor/dialogs/fuel_tank_dlg.h"

#include "weapon_editor/dialogs/weapon_type_ops.h"

CFuelTankDlg::CFuelTankDlg() : CWeaponEditDlg(MakeTemplate(), Placement(), /*commonBlocks=*/false) {
  MapRuleTrigger(IDC_ASYMMETRICAL);
}

dlg::PlacementMemory& CFuelTankDlg::Placement() {
  static dlg::PlacementMemory placement;
  return placement;
}

dlg::Template CFuelTankDlg::MakeTemplate() {
  using namespace dlg;
  Template t("Edit Fuel Tank Data", 407, 181);
  AddIdentityBlock(t, "Weapon Data", 0, 0, 1, /*colSpan=*/2);
  // Below the dimensions, in their column.
  t.Add(Edit(IDC_CAPACITY, "Capacity (kg)").In(IDC_WEAPON_GROUP).At(6, 0));
  t.Add(GroupBox(IDC_ASYMMETRY_GROUP, "").At(0, 2));
  t.Add(CheckBox(IDC_ASYMMETRICAL, "Asymmetrical").In(IDC_ASYMMETRY_GROUP).At(0, 0).Span(1, 2));
  t.Add(TextField(IDC_RIGHT_MODEL_NAME, "Right 3D Model Name").In(IDC_ASYMMETRY_GROUP).At(1, 0).Disabled());
  AddButtons(t, /*okDefault=*/true);
  return t;
}

void CFuelTankDlg::DoDataExchange(dlg::DataExchange& dx) {
  CWeaponEditDlg::DoDataExchange(dx);
  DxReal(dx, IDC_CAPACITY, m_maxFuelAmount);
  dx.Check(IDC_ASYMMETRICAL, m_asymmetrical);
  dx.Text(IDC_RIGHT_MODEL_NAME, m_rightModelName);
}

void CFuelTankDlg::ApplyRules() {
  CWeaponEditDlg::ApplyRules();
  EnableField(IDC_RIGHT_MODEL_NAME, GetCheck(IDC_ASYMMETRICAL) != 0);
}

void FuelTankToDialog(CFuelTankDlg& d, const WeaponData* r) {
  d.CommonToDialog(r);
  const WeaponFuelTankPart& tank = r->FuelTank;
  d.m_maxFuelAmount = tank.MaxFuelAmount;
  d.m_asymmetrical = tank.Asymmetrical != 0;
  if (tank.Asymmetrical != 0) d.m_rightModelName = FixedText(tank.RightModelName);
}

void DialogToFuelTank(WeaponData* r, const CFuelTankDlg& d) {
  d.DialogToCommon(r);
  // The dialog has no Attachment Type block, so the groups the tank was read
  // with stay; every other bit is rebuilt (a tank sets none).
  r->WeaponFlags &= WF_ALL_GROUPS;
  WeaponFuelTankPart& tank = r->FuelTank;
  tank.MaxFuelAmount = d.m_maxFuelAmount;
  tank.Asymmetrical = d.m_asymmetrical != 0 ? 1 : 0;
  if (tank.Asymmetrical == 1) StoreFixedText(tank.RightModelName, d.m_rightModelName);
  FinishFuelTankData(r);
}

void NewFuelTank(WeaponCommandHost& host) { RunNewWeapon<CFuelTankDlg>(host, WDT_FUEL_TANK, DialogToFuelTank); }

void EditFuelTank(WeaponCommandHost& host, RecordId id, const WeaponData* record) {
  RunEditWeapon<CFuelTankDlg>(host, id, record, FuelTankToDialog, DialogToFuelTank);
}
