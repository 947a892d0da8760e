// TEMPORARY: do-nothing New and Edit operations for the weapon types whose
// dialogs have not landed yet. Each entry disappears by itself as soon as the
// type's own weapon_editor/dialogs/<type>_dlg.cpp exists; this file goes once
// all four are there.
#include "weapon_editor/dialogs/weapon_type_ops.h"

#if !__has_include("weapon_editor/dialogs/rocket_pod_dlg.cpp")
void NewRocketPod(WeaponCommandHost&) {}
void EditRocketPod(WeaponCommandHost&, int, WeaponData*) {}
#endif
#if !__has_include("weapon_editor/dialogs/gun_pod_dlg.cpp")
void NewGunPod(WeaponCommandHost&) {}
void EditGunPod(WeaponCommandHost&, int, WeaponData*) {}
#endif
#if !__has_include("weapon_editor/dialogs/fuel_tank_dlg.cpp")
void NewFuelTank(WeaponCommandHost&) {}
void EditFuelTank(WeaponCommandHost&, int, WeaponData*) {}
#endif
#if !__has_include("weapon_editor/dialogs/weapons_rack_dlg.cpp")
void NewWeaponsRack(WeaponCommandHost&) {}
void EditWeaponsRack(WeaponCommandHost&, int, WeaponData*) {}
#endif
