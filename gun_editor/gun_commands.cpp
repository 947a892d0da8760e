// New Gun and Edit Gun: the gun edit dialog run for the list window.
#include "gun_editor/gun_commands.h"

#include "gun_editor/gun_dlg.h"
#include "platform/dialog/dialog.h"

void NewGun(GunCommandHost& host) {
  CGunDlg dialog;
  if (dialog.DoModal() != dlg::IDOK) return;
  GunData* record = CreateGunData();
  if (record == nullptr) return;
  GunDialogToRecord(*record, dialog);
  AppendNewRecord(host, record, "Gun Type %s already exists!");
}

void EditGun(GunCommandHost& host) {
  RecordId id = kNoRecord;
  const GunData* record = SelectedRecord(host, &id);
  if (record == nullptr) return;

  CGunDlg dialog;
  GunRecordToDialog(dialog, *record);
  if (dialog.DoModal() != dlg::IDOK) return;

  // No name check: an edit may give a gun the name of another one.
  StoreEditedRecord(host, id, [&](GunData* edited) { GunDialogToRecord(*edited, dialog); });
}
