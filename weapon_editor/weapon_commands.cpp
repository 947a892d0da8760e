// Placeholder until the weapon dialogs land: New Weapon and Edit Weapon do nothing.
#include "weapon_editor/weapon_commands.h"

void NewWeaponCommand(WeaponCommandHost&) {}
void EditWeaponCommand(WeaponCommandHost&) {}
