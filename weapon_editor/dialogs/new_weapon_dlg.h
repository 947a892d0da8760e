// "New Weapon Dialog": the choice of the weapon data type that New Weapon
// creates. Its radio buttons set g_nNewWeaponType.
#pragma once
#include "platform/dialog/dialog.h"

// The type chosen in the New Weapon dialog (0 "Bomb" to 6 "Weapons Rack");
// 0 at start and after every opening of the dialog.
extern int g_nNewWeaponType;

class CNewWeaponDlg : public dlg::Dialog {
 public:
  enum : int {
    IDD = 130,
    IDC_TYPE_GROUP = 1200,
    IDC_BOMB = 1201,  // the seven buttons in type order: IDC_BOMB + type
    IDC_MISSILE = 1202,
    IDC_ROCKET_POD = 1203,
    IDC_GUN_POD = 1204,
    IDC_MISC_STORE = 1205,
    IDC_FUEL_TANK = 1206,
    IDC_WEAPONS_RACK = 1207,
    IDC_OK_BUTTON = 1210,
  };

  CNewWeaponDlg();
  static dlg::Template MakeTemplate();
  // The dialog kind's placement memory (for the length of the run).
  static dlg::PlacementMemory& Placement();

 protected:
  bool OnInitDialog() override;
  void OnDestroy() override;
};
