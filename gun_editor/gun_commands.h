// The gun list commands that run the gun edit dialog: New Gun and Edit Gun.
// The list window hands itself over as a GunCommandHost.
#pragma once
#include "gun_editor/data/gun_data.h"

namespace dlg {
class Dialog;
}

// What the gun commands need of the gun list window.
class GunCommandHost {
 public:
  virtual ~GunCommandHost() = default;
  virtual dlg::Dialog* OwnerWindow() = 0;  // owner of message boxes
  virtual GunList& Guns() = 0;
  virtual int RowCount() = 0;
  virtual int SelectedRow() = 0;  // -1: none
  // First row whose column-0 text equals `name`, letter case ignored
  // (Unicode simple case folding); -1: none.
  virtual int FindRow(const char* name) = 0;
  virtual void AddGunRow(int row, GunData* record) = 0;
  virtual void DeleteRow(int row) = 0;
  virtual void SelectRow(int row) = 0;  // selected and focused
  virtual void SetModified() = 0;
};

// New Gun: the gun dialog with empty fields; a name already in column 0
// (case ignored) is refused with "Gun Type %s already exists!".
void NewGun(GunCommandHost& host);
// Edit Gun: the selected row's record in the gun dialog; OK stores it in
// place and refreshes the row. Nothing happens without a selection.
void EditGun(GunCommandHost& host);
