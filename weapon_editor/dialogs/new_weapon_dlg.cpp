/*
 * Builds the "New Weapon Dialog" as a group of radio buttons, one for each weapon type, plus OK
 * and Cancel. Each button's command writes its type index into g_nNewWeaponType. Opening checks
 * "Bomb", resets that global to match, and restores the saved placement; closing saves it.
 */
#include "weapon_editor/dialogs/new_weapon_dlg.h"

#include "weapon_editor/data/weapon_data.h"

int g_nNewWeaponType = 0;

namespace {
dlg::PlacementMemory s_newWeaponPlace;
}

CNewWeaponDlg::CNewWeaponDlg() : dlg::Dialog(MakeTemplate()) {
  MapCommand(IDC_OK_BUTTON, [this] { OnOK(); });
  for (int type = 0; type < WEAPON_TYPE_COUNT; ++type)
    MapCommand(IDC_BOMB + type, [type] { g_nNewWeaponType = type; });
}

dlg::Template CNewWeaponDlg::MakeTemplate() {
  using namespace dlg;
  Template t("New Weapon Dialog", 186, 95);
  t.Add(GroupBox(IDC_TYPE_GROUP, "Weapon Data Type").At(0, 0));
  // "Bomb" to "Gun Pod" in the left column, "Misc. Store" to "Weapons Rack" in the right.
  for (int type = 0; type < WEAPON_TYPE_COUNT; ++type) {
    ControlTemplate r = RadioButton(IDC_BOMB + type, WeaponTypeLabel(type))
                            .In(IDC_TYPE_GROUP)
                            .At(type < 4 ? type : type - 4, type < 4 ? 0 : 1);
    if (type == 0) r.GroupStart();
    t.Add(r);
  }
  t.Add(Button(IDC_OK_BUTTON, "&OK").Default().Footer());
  t.Add(Button(IDCANCEL, "&Cancel").Footer());
  return t;
}

dlg::PlacementMemory& CNewWeaponDlg::Placement() { return s_newWeaponPlace; }

bool CNewWeaponDlg::OnInitDialog() {
  bool defaultFocus = dlg::Dialog::OnInitDialog();
  CheckRadio(IDC_BOMB, IDC_WEAPONS_RACK, IDC_BOMB);
  // Keeps the global in step with the checked "Bomb" button, so a choice from an earlier opening
  // does not carry over.
  g_nNewWeaponType = 0;
  s_newWeaponPlace.Restore(*this);
  return defaultFocus;
}

void CNewWeaponDlg::OnDestroy() { s_newWeaponPlace.Save(*this); }
