// What makes the shared list window Stowmaster's weapon list window: the
// weapon editor's traits (labels, columns, one row per weapon record: name,
// data type, station, weight; the New and Edit commands; the gun file), and
// CStowmasterDlg, the window itself.
#pragma once
#include <string>
#include <vector>

#include "editor_shell/record_list_dlg.h"
#include "weapon_editor/data/weapon_kind.h"
#include "weapon_editor/weapon_commands.h"

struct StowmasterEditor {
  using Kind = WeaponKind;
  static constexpr const char* kProgramName = "Stowmaster";
  static const ListWindowProfile& Profile();
  // Name, data type label (empty outside 0-6), no station, weight in whole kilograms.
  static std::vector<std::string> RowTexts(const WeaponData& record);
  static void NewRecord(WeaponCommandHost& host) { NewWeaponCommand(host); }
  static void EditRecord(WeaponCommandHost& host) { EditWeaponCommand(host); }
  // What every confirmed weapon dialog derives: its type's finishing rule,
  // then the attachment groups (none checked: all).
  static void FinishConfirmed(WeaponData* record) {
    FinishWeaponData(record);
    FinishAttachmentGroups(record);
  }
  // The gun file the gun pods name (--guns, the setting GunFile), for the
  // batch check and the window's Check and completions. The program gives
  // the reader of its names (the gun records are a layer beside this one).
  using ReadNamesFn = bool (*)(const char* path, const std::string& fileName, CheckNameSet* names,
                               std::string* failure);
  static const BatchDocumentKind::Referenced& GunFile();
  static void SetGunNameReader(ReadNamesFn read);
};

using CStowmasterDlg = CRecordListDlg<StowmasterEditor>;
