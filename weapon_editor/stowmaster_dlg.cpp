#include "weapon_editor/stowmaster_dlg.h"

#include "weapon_editor/stowmaster_icon.h"

const ListWindowProfile& CStowmasterDlg::Profile() {
  static const ListWindowProfile profile{
      "Stowmaster",
      "Quorvant Productions, Inc.",
      ".\\Stowmaster.ini",
      "New &Weapon",
      "&Edit Weapon",
      "&Copy Weapon",
      "&Delete Weapon",
      {{"Name", dlg::Align::Left, 125},
       {"Data Type", dlg::Align::Center, 90},
       {"Station", dlg::Align::Center, 90},
       {"Weight (kg)", dlg::Align::Center, 90}},
      "Weapon Data Files (*.ini)\0*.ini\0All Files (*.*)\0*.*\0",
      "ini",
      StowmasterIcon(),
  };
  return profile;
}

CStowmasterDlg::CStowmasterDlg() : CRecordListDlg(Profile()) {}

CStowmasterDlg::~CStowmasterDlg() = default;

const char* CStowmasterDlg::DataTypeName(int32_t type) {
  static const char* const names[WEAPON_TYPE_COUNT] = {
      "Bomb", "Missile", "Rocket Pod", "Gun Pod", "Misc. Store", "Fuel Tank", "Weapons Rack"};
  return type >= 0 && type < WEAPON_TYPE_COUNT ? names[type] : "";
}

void CStowmasterDlg::AddWeaponRow(int row, WeaponData* record) {
  m_list.InsertRow(row, {FieldText(record->TypeName), DataTypeName(record->WeaponDataType),
                         std::string(), FormatListNumber(record->Mass, 0)});
}

int CStowmasterDlg::ReadDocument(const char* path, DocumentReadNotes* notes) {
  WeaponReadReport report;
  const int read = ReadWeaponFile(*this, path, &report);
  *notes = report;
  return read;
}

int CStowmasterDlg::WriteDocument(const char* path) { return WriteWeaponFile(records_, path, this); }
