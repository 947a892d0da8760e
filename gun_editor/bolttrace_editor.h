// What makes the shared list window Bolttrace's gun list window: the gun
// editor's traits (labels, columns, one row per gun record: type, calibre,
// rate of fire, muzzle velocity; the New and Edit commands), and
// CBolttraceDlg, the window itself.
#pragma once
#include <string>
#include <vector>

#include "editor_shell/record_list_dlg.h"
#include "gun_editor/data/gun_kind.h"
#include "gun_editor/gun_commands.h"
#include "gun_editor/gun_dlg.h"

struct BolttraceEditor {
  using Kind = GunKind;
  static constexpr const char* kProgramName = "Bolttrace";
  static const ListWindowProfile& Profile();
  // Type, calibre "%.1f", rate of fire "%.0f", muzzle velocity "%.0f".
  static std::vector<std::string> RowTexts(const GunData& record);
  static void NewRecord(GunCommandHost& host) { NewGun(host); }
  static void EditRecord(GunCommandHost& host) { EditGun(host); }
  // What the confirmed gun dialog derives (CGunDlg::Finish).
  static void FinishConfirmed(GunData* record) { FinishGunDialog(record); }
};

using CBolttraceDlg = CRecordListDlg<BolttraceEditor>;
