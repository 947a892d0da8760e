// The New and Edit operations of the six weapon types that have an edit
// dialog (weapon_commands.cpp runs each type's dialog through the generic
// record commands). New runs the type's dialog with empty fields and appends
// the record on OK, refusing a name the document has ("Weapon Name %s
// already exists!"); Edit runs it filled from `record` (the document's
// record `id`) and stores the dialog back into the same record on OK.
#pragma once
#include "weapon_editor/data/weapon_data.h"
#include "weapon_editor/weapon_commands.h"

// "Weapon Name %s already exists!"
constexpr const char* kDuplicateWeaponName = "Weapon Name %s already exists!";

void NewBomb(WeaponCommandHost& host);
void EditBomb(WeaponCommandHost& host, RecordId id, const WeaponData* record);
void NewMissile(WeaponCommandHost& host);
void EditMissile(WeaponCommandHost& host, RecordId id, const WeaponData* record);
void NewRocketPod(WeaponCommandHost& host);
void EditRocketPod(WeaponCommandHost& host, RecordId id, const WeaponData* record);
void NewGunPod(WeaponCommandHost& host);
void EditGunPod(WeaponCommandHost& host, RecordId id, const WeaponData* record);
void NewFuelTank(WeaponCommandHost& host);
void EditFuelTank(WeaponCommandHost& host, RecordId id, const WeaponData* record);
void NewWeaponsRack(WeaponCommandHost& host);
void EditWeaponsRack(WeaponCommandHost& host, RecordId id, const WeaponData* record);
