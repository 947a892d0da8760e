// New Gun and Edit Gun: the gun edit dialog run by the generic record commands.
#include "gun_editor/gun_commands.h"

#include "gun_editor/gun_dlg.h"

void NewGun(GunCommandHost& host) {
  CGunDlg dialog;
  NewRecordCommand(host, dialog, "Gun Type %s already exists!");
}

void EditGun(GunCommandHost& host) {
  RecordId id = kNoRecord;
  const GunData* record = SelectedRecord(host, &id);
  CGunDlg dialog;
  EditRecordCommand(host, dialog, id, record);
}
