// The weapon list commands that run dialogs: New Weapon (the type choice,
// then the type's New operation) and Edit Weapon (the type's Edit operation).
// The list window hands itself over as a WeaponCommandHost.
#pragma once
#include "weapon_editor/data/weapon_data.h"

namespace dlg {
class Dialog;
}

// What the weapon commands need of the weapon list window.
class WeaponCommandHost {
 public:
  virtual ~WeaponCommandHost() = default;
  virtual dlg::Dialog* OwnerWindow() = 0;  // owner of message boxes
  virtual WeaponList& Weapons() = 0;
  virtual int RowCount() = 0;
  virtual int SelectedRow() = 0;  // -1: none
  // First row whose column-0 text equals `name`, letter case ignored
  // (Unicode simple case folding); -1: none.
  virtual int FindRow(const char* name) = 0;
  virtual void AddWeaponRow(int row, WeaponData* record) = 0;
  virtual void DeleteRow(int row) = 0;
  virtual void SelectRow(int row) = 0;  // selected and focused
  virtual void SetModified() = 0;
};

// New Weapon: the New Weapon dialog, then the chosen type's New operation.
void NewWeaponCommand(WeaponCommandHost& host);
// Edit Weapon: the selected row's record through its type's Edit operation.
void EditWeaponCommand(WeaponCommandHost& host);
