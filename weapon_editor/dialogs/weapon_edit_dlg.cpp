/*
 * Supplies the frame shared by the weapon edit dialogs. The constructor binds the dialog to
 * WeaponData records and keeps the type's finishing function. The static builders add the
 * identity, attachment, mission and button blocks to a type's template. Load and Store move record
 * bytes through FieldDialog.
 */
#include "weapon_editor/dialogs/weapon_edit_dlg.h"

namespace {
constexpr int kTextWidthDu = 110;
}  // namespace

CWeaponEditDlg::CWeaponEditDlg(const FieldTemplate& tpl, dlg::PlacementMemory& placement,
                               void (*finish)(WeaponData*), uint32_t keptFlags)
    : FieldDialog(tpl, sizeof(WeaponData), placement, IDC_OK_BUTTON), finish_(finish) {
  // Every WeaponFlags bit outside keptFlags is rebuilt from the dialog's boxes when a record is
  // stored.
  RebuildFromNothing(offsetof(WeaponData, WeaponFlags), keptFlags);
}

void CWeaponEditDlg::Load(const WeaponData* record) {
  // The byte count comes from the record's own WeaponDataType, so only the bytes of that type's
  // record are loaded.
  LoadRecord(record, static_cast<size_t>(WeaponRecordSize(record->WeaponDataType)));
}

FieldTemplate CWeaponEditDlg::WeaponTemplate(std::string caption, int widthDu, int heightDu, int32_t type) {
  return FieldTemplate(std::move(caption), widthDu, heightDu, WeaponKind::Keys(), type);
}

dlg::ControlTemplate& CWeaponEditDlg::TextField(FieldTemplate& t, int id, const char* key) {
  return t.Field(id, key).Width(kTextWidthDu);
}

void CWeaponEditDlg::AddIdentityBlock(FieldTemplate& t, std::string caption, int row, int col, int rowSpan,
                                      int colSpan) {
  const int g = IDC_WEAPON_GROUP;
  t.Add(dlg::GroupBox(g, std::move(caption)).At(row, col).Span(rowSpan, colSpan));
  TextField(t, IDC_TYPE_NAME, "TypeName").In(g).At(0, 0);
  TextField(t, IDC_FULL_NAME, "FullName").In(g).At(1, 0);
  TextField(t, IDC_MODEL_NAME, "ModelName").In(g).At(2, 0);
  t.Field(IDC_MASS, "Mass").In(g).At(3, 0);
  t.Field(IDC_DIAMETER, "Diameter").In(g).At(4, 0);
  t.Field(IDC_LENGTH, "Length").In(g).At(5, 0);
}

void CWeaponEditDlg::AddAttachmentBlock(FieldTemplate& t, int row, int col, int rowSpan, int colSpan,
                                        int perRow) {
  // A perRow below 1 is raised to 1, which keeps the divisions below from dividing by zero.
  if (perRow < 1) perRow = 1;
  t.Add(dlg::GroupBox(IDC_ATTACH_GROUP, "Attachment Type").At(row, col).Span(rowSpan, colSpan));
  // With perRow 2, group 3 goes to row 1, column 1.
  for (int i = 0; i < ATTACHMENT_GROUP_COUNT; ++i)
    t.Choice(IDC_NATO + i, "AttachmentType", i).In(IDC_ATTACH_GROUP).At(i / perRow, i % perRow);
}

void CWeaponEditDlg::AddMissionBlock(FieldTemplate& t, int row, int col, int rowSpan, int colSpan, bool wide) {
  // Where each field stands: in two label-field columns, or one under the other.
  struct Place {
    int id;
    const char* key;
    int wideRow, wideCol, row, col;
  };
  static constexpr Place kPlaces[] = {
      {IDC_START_YEAR, "StartYear", 1, 0, 1, 0},
      {IDC_END_YEAR, "EndYear", 1, 2, 2, 0},
      {IDC_AVAILABILITY, "Availability", 2, 0, 3, 0},
      {IDC_BASE_QUANTITY, "BaseQuantity", 2, 2, 4, 0},
      {IDC_EXPORTED, "Exported", 3, 1, 5, 1},
      {IDC_EXPORT_START_YEAR, "ExportStartYear", 3, 2, 6, 0},
      {IDC_EXPORT_AVAILABILITY, "ExportAvailability", 4, 2, 7, 0},
  };
  const int g = IDC_MISSION_GROUP;
  t.Add(dlg::GroupBox(g, "Mission Data").At(row, col).Span(rowSpan, colSpan));
  TextField(t, IDC_NATION_NAME, "NationName").In(g).At(0, 0);
  // NationName takes row 0. "End Year" stands at row 1, column 2 when wide, and at row 2, column 0
  // otherwise.
  for (const Place& p : kPlaces) t.Field(p.id, p.key).In(g).At(wide ? p.wideRow : p.row, wide ? p.wideCol : p.col);
}

void CWeaponEditDlg::AddButtons(dlg::Template& t, bool okDefault) {
  dlg::ControlTemplate ok = dlg::Button(IDC_OK_BUTTON, "&OK").Footer();
  if (okDefault) ok.Default();
  t.Add(ok);
  t.Add(dlg::Button(dlg::IDCANCEL, "&Cancel").Footer());
}

void CWeaponEditDlg::OnCommand(int id) {
  // Enter sends IDOK, so dropping it here means that only IDC_OK_BUTTON can confirm the dialog.
  if (id == dlg::IDOK) return;
  FieldDialog::OnCommand(id);
}
