// The gun list window, main window of Bolttrace: one row per gun record
// (type, calibre, rate of fire, muzzle velocity) and every list and
// document command of the shared list window.
#pragma once
#include "editor_shell/record_list_dlg.h"
#include "gun_editor/data/gun_data.h"
#include "gun_editor/data/gun_file.h"
#include "gun_editor/gun_commands.h"

struct GunListTraits {
  using List = GunList;
  using Record = GunData;
  using CommandHost = GunCommandHost;
  using FileOwner = GunFileOwner;
  using Messages = GunFileMessages;
  static GunData* Copy(const GunData* record) { return CopyGunData(record); }
  static void Destroy(GunData* record) { DestroyGunData(record); }
};

class CBolttraceDlg : public CRecordListDlg<GunListTraits> {
 public:
  CBolttraceDlg();
  ~CBolttraceDlg() override;

  static const ListWindowProfile& Profile();

  // The list, the reader's owner and the commands' host.
  GunList& Guns() override { return records_; }
  void ClearGunList() override { ClearRecords(); }
  void AddGunRow(int row, GunData* record) override;

  void OnNewGun() { NewGun(*this); }
  void OnEditGun() { EditGun(*this); }

 protected:
  void AddRecordRow(int row, GunData* record) override { AddGunRow(row, record); }
  int ReadDocument(const char* path, DocumentReadNotes* notes) override;
  int WriteDocument(const char* path) override;
  void OnNewRecord() override { OnNewGun(); }
  void OnEditRecord() override { OnEditGun(); }
};
