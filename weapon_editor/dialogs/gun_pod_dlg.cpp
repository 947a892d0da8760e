#include "weapon_editor/dialogs/gun_pod_dlg.h"

#include <utility>

#include "weapon_editor/dialogs/weapon_type_ops.h"

namespace {
constexpr int kVectorWidthDu = 40;
constexpr const char* kAxisHeads[3] = {"X", "Y", "Z"};

void CopyVector(float (&to)[3], const float (&from)[3]) {
  for (int axis = 0; axis < 3; ++axis) to[axis] = from[axis];
}
}  // namespace

CGunPodDlg::CGunPodDlg() : CWeaponEditDlg(MakeTemplate(), Placement(), /*commonBlocks=*/true) {
  MapRuleTrigger(IDC_EJECT_SHELLS);
}

dlg::PlacementMemory& CGunPodDlg::Placement() {
  static dlg::PlacementMemory placement;
  return placement;
}

dlg::Template CGunPodDlg::MakeTemplate() {
  using namespace dlg;
  Template t("Edit Gun Pod Data", 437, 295);
  // Identity over the attachment groups, the gun data beside both, the
  // mission data below across the whole width; read (and tabbed through) in
  // that order.
  AddIdentityBlock(t, "Weapon Data", 0, 0);
  AddAttachmentBlock(t, 1, 0, 1, 1, /*perRow=*/2);

  const int g = IDC_GUN_GROUP;
  t.Add(GroupBox(g, "Gun Data").At(0, 1).Span(2, 1));
  t.Add(TextField(IDC_GUN_NAME, "Gun Name").In(g).At(0, 0).Span(1, 3));
  t.Add(Edit(IDC_MAX_ROUNDS, "Ammo").In(g).At(1, 0));
  t.Add(CheckBox(IDC_EJECT_SHELLS, "Eject Shells").In(g).At(2, 1).Span(1, 3));
  for (int axis = 0; axis < 3; ++axis)
    t.Add(Label(kAxisHeads[axis]).AlignText(Align::Center).In(g).At(3, 1 + axis));
  // The vectors in the table's order, each three boxes in a row.
  const std::pair<int, const char*> vectors[] = {{IDC_MUZZLE_POSITION, "Muzzle Position"},
                                                 {IDC_AIM_DIRECTION, "Aim Direction"},
                                                 {IDC_EJECT_POSITION, "Eject Shell Position"},
                                                 {IDC_LIGHT_POSITION, "Light Position"},
                                                 {IDC_EJECT_VELOCITY, "Eject Shell Velocity"}};
  int row = 4;
  for (const auto& [first, label] : vectors) {
    const std::string name = label;
    t.Add(Edit(first, label).In(g).At(row, 0).Width(kVectorWidthDu).Named(name + " (X)"));
    t.Add(Edit(first + 1).In(g).At(row, 2).Width(kVectorWidthDu).Named(name + " (Y)"));
    t.Add(Edit(first + 2).In(g).At(row, 3).Width(kVectorWidthDu).Named(name + " (Z)"));
    ++row;
  }

  AddMissionBlock(t, 2, 0, 1, /*colSpan=*/2, /*wide=*/true);
  AddButtons(t, /*okDefault=*/true);
  return t;
}

void CGunPodDlg::DoDataExchange(dlg::DataExchange& dx) {
  CWeaponEditDlg::DoDataExchange(dx);
  dx.Text(IDC_GUN_NAME, m_gunTypeName);
  DxInt(dx, IDC_MAX_ROUNDS, m_maxRounds);
  dx.Check(IDC_EJECT_SHELLS, m_ejectShells);
  for (int axis = 0; axis < 3; ++axis) {
    DxReal(dx, IDC_MUZZLE_POSITION + axis, m_muzzlePosition[axis]);
    DxReal(dx, IDC_AIM_DIRECTION + axis, m_aimDirection[axis]);
    DxReal(dx, IDC_EJECT_POSITION + axis, m_ejectPosition[axis]);
    DxReal(dx, IDC_LIGHT_POSITION + axis, m_lightPosition[axis]);
    DxReal(dx, IDC_EJECT_VELOCITY + axis, m_ejectVelocity[axis]);
  }
}

void CGunPodDlg::OfferNames(WeaponCommandHost& host) { OfferCompletions(IDC_GUN_NAME, host.ReferencedNames()); }

void CGunPodDlg::ApplyRules() {
  CWeaponEditDlg::ApplyRules();
  // Both eject vectors are stored only with "Eject Shells", so both follow it.
  const bool eject = GetCheck(IDC_EJECT_SHELLS) != 0;
  for (int id : kEjectFields) EnableField(id, eject);
}

void GunPodToDialog(CGunPodDlg& d, const WeaponData* r) {
  d.CommonToDialog(r);
  const WeaponGunPodPart& pod = r->GunPod;
  d.m_gunTypeName = FixedText(pod.GunTypeName);
  d.m_maxRounds = pod.MaxRounds;
  CopyVector(d.m_muzzlePosition, pod.MuzzlePosition);
  CopyVector(d.m_lightPosition, pod.LightPosition);
  CopyVector(d.m_aimDirection, pod.AimDirection);
  d.m_ejectShells = pod.EjectShells != 0;
  if (pod.EjectShells != 0) {
    CopyVector(d.m_ejectPosition, pod.EjectPosition);
    CopyVector(d.m_ejectVelocity, pod.EjectVelocity);
  }
}

void DialogToGunPod(WeaponData* r, const CGunPodDlg& d) {
  r->WeaponFlags = d.AttachmentBits();
  d.DialogToCommon(r);
  WeaponGunPodPart& pod = r->GunPod;
  StoreFixedText(pod.GunTypeName, d.m_gunTypeName);
  pod.MaxRounds = d.m_maxRounds;
  CopyVector(pod.MuzzlePosition, d.m_muzzlePosition);
  CopyVector(pod.LightPosition, d.m_lightPosition);
  CopyVector(pod.AimDirection, d.m_aimDirection);
  pod.EjectShells = d.m_ejectShells != 0 ? 1 : 0;
  if (pod.EjectShells == 1) {
    CopyVector(pod.EjectPosition, d.m_ejectPosition);
    CopyVector(pod.EjectVelocity, d.m_ejectVelocity);
  }
  FinishGunPodData(r);
}

void NewGunPod(WeaponCommandHost& host) { RunNewWeapon<CGunPodDlg>(host, WDT_GUN_POD, DialogToGunPod); }

void EditGunPod(WeaponCommandHost& host, RecordId id, const WeaponData* record) {
  RunEditWeapon<CGunPodDlg>(host, id, record, GunPodToDialog, DialogToGunPod);
}
