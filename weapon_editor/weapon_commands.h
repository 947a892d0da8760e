// The weapon list commands that run dialogs: New Weapon (the type choice,
// then the type's New operation) and Edit Weapon (the type's Edit operation).
// The list window hands itself over as the command host.
#pragma once
#include "editor_shell/record_commands.h"
#include "weapon_editor/data/weapon_kind.h"

using WeaponCommandHost = RecordCommandHost<WeaponKind>;

// New Weapon: the New Weapon dialog, then the chosen type's New operation.
void NewWeaponCommand(WeaponCommandHost& host);
// Edit Weapon: the selected row's record through its type's Edit operation.
void EditWeaponCommand(WeaponCommandHost& host);
