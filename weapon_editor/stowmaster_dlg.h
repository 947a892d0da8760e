// The weapon list window, main window of Stowmaster: one row per weapon
// record (name, data type, station, weight) and every list and document
// command of the shared list window.
#pragma once
#include "editor_shell/record_list_dlg.h"
#include "weapon_editor/data/weapon_data.h"
#include "weapon_editor/data/weapon_file.h"
#include "weapon_editor/weapon_commands.h"

struct WeaponListTraits {
  using List = WeaponList;
  using Record = WeaponData;
  using CommandHost = WeaponCommandHost;
  using FileOwner = WeaponFileOwner;
  using Messages = WeaponFileMessages;
  static WeaponData* Copy(const WeaponData* record) { return CopyWeaponData(record); }
  static void Destroy(WeaponData* record) { DestroyWeaponData(record); }
};

class CStowmasterDlg : public CRecordListDlg<WeaponListTraits> {
 public:
  CStowmasterDlg();
  ~CStowmasterDlg() override;

  static const ListWindowProfile& Profile();
  // The text of column 1 for a data type; empty outside 0-6.
  static const char* DataTypeName(int32_t type);

  // The list, the reader's owner and the commands' host.
  WeaponList& Weapons() override { return records_; }
  void ClearWeaponList() override { ClearRecords(); }
  void AddWeaponRow(int row, WeaponData* record) override;

  void OnNewWeapon() { NewWeaponCommand(*this); }
  void OnEditWeapon() { EditWeaponCommand(*this); }

 protected:
  void AddRecordRow(int row, WeaponData* record) override { AddWeaponRow(row, record); }
  int ReadDocument(const char* path, DocumentReadNotes* notes) override;
  int WriteDocument(const char* path) override;
  void OnNewRecord() override { OnNewWeapon(); }
  void OnEditRecord() override { OnEditWeapon(); }
};
