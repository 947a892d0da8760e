// New Gun and Edit Gun: the gun edit dialog run for the list window.
#include "gun_editor/gun_commands.h"

#include <cstdio>

#include "gun_editor/gun_dlg.h"
#include "platform/dialog/dialog.h"

void NewGun(GunCommandHost& host) {
  CGunDlg dialog;
  if (dialog.DoModal() != dlg::IDOK) return;

  GunData* record = CreateGunData();
  if (record == nullptr) return;
  GunDialogToRecord(*record, dialog);

  // The name is checked as the record holds it, against column 0 of every
  // row, whole text, letter case ignored.
  const int rows = host.RowCount();
  if (host.FindRow(record->TypeName) >= 0) {
    char text[1024];
    std::snprintf(text, sizeof text, "Gun Type %s already exists!", record->TypeName);
    dlg::MessageBox(host.OwnerWindow(), text, "ERROR!", dlg::MB_OK | dlg::MB_ICONEXCLAMATION);
    DestroyGunData(record);
    return;
  }
  if (!host.Guns().Append(record)) {
    DestroyGunData(record);
    return;
  }
  host.AddGunRow(rows, record);
  host.SelectRow(rows);
  host.SetModified();
}

void EditGun(GunCommandHost& host) {
  const int row = host.SelectedRow();
  if (row < 0) return;
  GunData* record = host.Guns().GoTo(row);
  if (record == nullptr) return;

  CGunDlg dialog;
  GunRecordToDialog(dialog, *record);
  if (dialog.DoModal() != dlg::IDOK) return;

  // No name check: an edit may give a gun the name of another one.
  GunDialogToRecord(*record, dialog);
  host.DeleteRow(row);
  host.AddGunRow(row, record);
  host.SelectRow(row);
  host.SetModified();
}
