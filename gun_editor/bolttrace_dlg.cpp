/*
 * Makes the shared record list window into Bolttrace's gun list window: one static profile
 * supplies the labels, columns, file filter and icon, each gun becomes a four-cell row, and
 * reading and writing a document go to the gun file reader and writer.
 */
#include "gun_editor/bolttrace_dlg.h"

#include "gun_editor/bolttrace_icon.h"

const ListWindowProfile& CBolttraceDlg::Profile() {
  // A function-local static, built once on the first call, so the reference handed to the base
  // class constructor stays valid.
  static const ListWindowProfile profile{
      "Bolttrace",
      "Quorvant Productions, Inc.",
      ".\\Bolttrace.ini",
      "New &Gun",
      "&Edit Gun",
      "&Copy Gun",
      "&Delete Gun",
      {{"Type", dlg::Align::Left, 125},
       {"size (mm)", dlg::Align::Center, 90},
       {"ROF (rpm)", dlg::Align::Center, 90},
       {"muzzle vel (m/s)", dlg::Align::Center, 90}},
      "Gun Data Files (*.ini)\0*.ini\0All Files (*.*)\0*.*\0",
      "ini",
      BolttraceIcon(),
  };
  return profile;
}

CBolttraceDlg::CBolttraceDlg() : CRecordListDlg(Profile()) {}

CBolttraceDlg::~CBolttraceDlg() = default;

void CBolttraceDlg::AddGunRow(int row, GunData* record) {
  // Calibre keeps one decimal; rate of fire and muzzle velocity have none.
  m_list.InsertRow(row, {FieldText(record->TypeName), FormatListNumber(record->Caliber, 1),
                         FormatListNumber(record->ROF, 0), FormatListNumber(record->MuzzleVel, 0)});
}

int CBolttraceDlg::ReadDocument(const char* path, DocumentReadNotes* notes) {
  GunReadReport report;
  const int read = ReadGunFile(*this, path, &report);
  *notes = report;
  return read;
}

int CBolttraceDlg::WriteDocument(const char* path) { return WriteGunFile(records_, path, this); }
