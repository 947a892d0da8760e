#include "weapon_editor/dialogs/gun_pod_dlg.h"

#include <string>

namespace {
constexpr int kVectorWidthDu = 40;
}  // namespace

CGunPodDlg::CGunPodDlg() : CWeaponEditDlg(MakeTemplate(), Placement(), FinishGunPodData) {}

FieldTemplate CGunPodDlg::MakeTemplate() {
  using namespace dlg;
  FieldTemplate t = WeaponTemplate("Edit Gun Pod Data", 437, 295, WDT_GUN_POD);
  // Identity over the attachment groups, the gun data beside both, the
  // mission data below across the whole width; read (and tabbed through) in
  // that order.
  AddIdentityBlock(t, "Weapon Data", 0, 0);
  AddAttachmentBlock(t, 1, 0, 1, 1, /*perRow=*/2);

  const int g = IDC_GUN_GROUP;
  t.Add(GroupBox(g, "Gun Data").At(0, 1).Span(2, 1));
  TextField(t, IDC_GUN_NAME, "GunTypeName").In(g).At(0, 0).Span(1, 3);
  t.Field(IDC_MAX_ROUNDS, "MaxRounds").In(g).At(1, 0);
  t.Field(IDC_EJECT_SHELLS, "EjectShells").In(g).At(2, 1).Span(1, 3);
  for (int axis = 0; axis < 3; ++axis)
    t.Add(Label(kVectorComponents[axis]).AlignText(Align::Center).In(g).At(3, 1 + axis));
  // The vectors in the table's order, each three boxes in a row: "Muzzle
  // Position (X)" ...
  const std::pair<int, const char*> vectors[] = {{IDC_MUZZLE_POSITION, "MuzzlePosition"},
                                                 {IDC_AIM_DIRECTION, "AimDirection"},
                                                 {IDC_EJECT_POSITION, "EjectPosition"},
                                                 {IDC_LIGHT_POSITION, "LightPosition"},
                                                 {IDC_EJECT_VELOCITY, "EjectVelocity"}};
  int row = 4;
  for (const auto& [first, key] : vectors) {
    const std::string label = t.Key(key).label;
    for (int axis = 0; axis < 3; ++axis) {
      t.Component(first + axis, key, axis, 0, axis == 0 ? label : std::string())
          .In(g).At(row, axis == 0 ? 0 : axis + 1).Width(kVectorWidthDu)
          .Named(label + " (" + kVectorComponents[axis] + ")");
    }
    ++row;
  }

  AddMissionBlock(t, 2, 0, 1, /*colSpan=*/2, /*wide=*/true);
  AddButtons(t, /*okDefault=*/true);
  return t;
}

void GunPodToDialog(CGunPodDlg& d, const WeaponData* r) { d.Load(r); }

void DialogToGunPod(WeaponData* r, const CGunPodDlg& d) { d.Store(r); }
