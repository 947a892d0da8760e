#include "weapon_editor/dialogs/weapon_edit_dlg.h"

#include <cstdio>
#include <cstring>

#include "engine/kernel/str_util.h"
#include "platform/dialog/dialog_text.h"

namespace {
constexpr int kTextWidthDu = 110;

int16_t Low16(int32_t value) { return static_cast<int16_t>(static_cast<uint16_t>(value & 0xFFFF)); }
}  // namespace

// ---- The frame ----

CWeaponEditDlg::CWeaponEditDlg(dlg::Template tpl, dlg::PlacementMemory& placement, bool commonBlocks)
    : dlg::Dialog(std::move(tpl)), placement_(placement), commonBlocks_(commonBlocks) {
  MapCommand(IDC_OK_BUTTON, [this] { OnOK(); });
  if (commonBlocks_) MapRuleTrigger(IDC_EXPORTED);
}

dlg::ControlTemplate CWeaponEditDlg::TextField(int id, std::string label, int bytes) {
  return dlg::Edit(id, std::move(label)).Limit(bytes).Width(kTextWidthDu);
}

void CWeaponEditDlg::AddIdentityBlock(dlg::Template& t, std::string caption, int row, int col,
                                      int rowSpan, int colSpan) {
  using namespace dlg;
  t.Add(GroupBox(IDC_WEAPON_GROUP, std::move(caption)).At(row, col).Span(rowSpan, colSpan));
  t.Add(TextField(IDC_TYPE_NAME, "Type").In(IDC_WEAPON_GROUP).At(0, 0));
  t.Add(TextField(IDC_FULL_NAME, "Full Name", kFullNameBytes).In(IDC_WEAPON_GROUP).At(1, 0));
  t.Add(TextField(IDC_MODEL_NAME, "3D Model Name").In(IDC_WEAPON_GROUP).At(2, 0));
  t.Add(Edit(IDC_MASS, "Mass (kg)").In(IDC_WEAPON_GROUP).At(3, 0));
  t.Add(Edit(IDC_DIAMETER, "Diameter (m)").In(IDC_WEAPON_GROUP).At(4, 0));
  t.Add(Edit(IDC_LENGTH, "Length (m)").In(IDC_WEAPON_GROUP).At(5, 0));
}

void CWeaponEditDlg::AddAttachmentBlock(dlg::Template& t, int row, int col, int rowSpan, int colSpan,
                                        int perRow) {
  using namespace dlg;
  if (perRow < 1) perRow = 1;
  t.Add(GroupBox(IDC_ATTACH_GROUP, "Attachment Type").At(row, col).Span(rowSpan, colSpan));
  const std::pair<int, const char*> boxes[] = {
      {IDC_NATO, "NATO"}, {IDC_WARSAW_PACT, "Warsaw Pact"}, {IDC_USAF, "USAF"}, {IDC_USN, "USN"}};
  for (int i = 0; i < 4; ++i)
    t.Add(CheckBox(boxes[i].first, boxes[i].second).In(IDC_ATTACH_GROUP).At(i / perRow, i % perRow));
}

void CWeaponEditDlg::AddMissionBlock(dlg::Template& t, int row, int col, int rowSpan, int colSpan,
                                     bool wide) {
  using namespace dlg;
  const int g = IDC_MISSION_GROUP;
  t.Add(GroupBox(g, "Mission Data").At(row, col).Span(rowSpan, colSpan));
  if (wide) {
    t.Add(TextField(IDC_NATION_NAME, "Nation Name:").In(g).At(0, 0));
    t.Add(Edit(IDC_START_YEAR, "Start Year").In(g).At(1, 0));
    t.Add(Edit(IDC_END_YEAR, "End Year").In(g).At(1, 2));
    t.Add(DropDown(IDC_AVAILABILITY, "Availability").In(g).At(2, 0));
    t.Add(Edit(IDC_BASE_QUANTITY, "Base Quantity").In(g).At(2, 2));
    t.Add(CheckBox(IDC_EXPORTED, "Exported").In(g).At(3, 1));
    t.Add(Edit(IDC_EXPORT_START_YEAR, "Export Start Year").In(g).At(3, 2));
    t.Add(DropDown(IDC_EXPORT_AVAILABILITY, "Export Availability").In(g).At(4, 2));
  } else {
    t.Add(TextField(IDC_NATION_NAME, "Nation Name:").In(g).At(0, 0));
    t.Add(Edit(IDC_START_YEAR, "Start Year").In(g).At(1, 0));
    t.Add(Edit(IDC_END_YEAR, "End Year").In(g).At(2, 0));
    t.Add(DropDown(IDC_AVAILABILITY, "Availability").In(g).At(3, 0));
    t.Add(Edit(IDC_BASE_QUANTITY, "Base Quantity").In(g).At(4, 0));
    t.Add(CheckBox(IDC_EXPORTED, "Exported").In(g).At(5, 1));
    t.Add(Edit(IDC_EXPORT_START_YEAR, "Export Start Year").In(g).At(6, 0));
    t.Add(DropDown(IDC_EXPORT_AVAILABILITY, "Export Availability").In(g).At(7, 0));
  }
}

void CWeaponEditDlg::AddButtons(dlg::Template& t, bool okDefault) {
  dlg::ControlTemplate ok = dlg::Button(IDC_OK_BUTTON, "&OK").Footer();
  if (okDefault) ok.Default();
  t.Add(ok);
  t.Add(dlg::Button(dlg::IDCANCEL, "&Cancel").Footer());
}

// ---- Transfers ----

void CWeaponEditDlg::CommonToDialog(const WeaponData* r) {
  m_typeName = FixedText(r->TypeName);
  m_fullName = FixedText(r->FullName);
  m_modelName = FixedText(r->ModelName);
  m_mass = r->Mass;
  m_diameter = r->Diameter;
  m_length = r->Length;
  if (!commonBlocks_) return;
  m_nato = (r->WeaponFlags & WF_NATO) != 0;
  m_warsawPact = (r->WeaponFlags & WF_WP) != 0;
  m_usaf = (r->WeaponFlags & WF_USAF) != 0;
  m_usn = (r->WeaponFlags & WF_USN) != 0;
  m_nationName = FixedText(r->NationName);
  m_startYear = r->StartYear;
  m_endYear = r->EndYear;
  m_availability = r->Availability;
  m_baseQuantity = r->BaseQuantity;
  m_exported = r->Exported != 0;
  m_exportStartYear = r->ExportStartYear;
  m_exportAvailability = r->ExportAvailability;
}

void CWeaponEditDlg::DialogToCommon(WeaponData* r) const {
  StoreFixedText(r->TypeName, m_typeName);
  StoreFixedText(r->FullName, m_fullName);
  StoreFixedText(r->ModelName, m_modelName);
  r->Mass = m_mass;
  r->Diameter = m_diameter;
  r->Length = m_length;
  if (!commonBlocks_) return;
  StoreFixedText(r->NationName, m_nationName);
  // The exchange refused values outside 16 bits; the cut only guards a
  // caller that set the members directly.
  r->StartYear = Low16(m_startYear);
  r->EndYear = Low16(m_endYear);
  r->Availability = Low16(m_availability);
  r->BaseQuantity = Low16(m_baseQuantity);
  r->Exported = m_exported != 0 ? 1 : 0;
  r->ExportStartYear = Low16(m_exportStartYear);
  r->ExportAvailability = Low16(m_exportAvailability);
}

uint32_t CWeaponEditDlg::AttachmentBits() const {
  uint32_t bits = 0;
  if (m_nato) bits |= WF_NATO;
  if (m_warsawPact) bits |= WF_WP;
  if (m_usaf) bits |= WF_USAF;
  if (m_usn) bits |= WF_USN;
  return bits;
}

void CWeaponEditDlg::StoreKm(int id, float km, float& metres) const {
  if (IsUserChanged(id)) metres = km * 1000.0f;
}

// ---- Behaviour ----

void CWeaponEditDlg::DoDataExchange(dlg::DataExchange& dx) {
  dx.Text(IDC_TYPE_NAME, m_typeName);
  dx.Text(IDC_FULL_NAME, m_fullName);
  dx.Text(IDC_MODEL_NAME, m_modelName);
  DxReal(dx, IDC_MASS, m_mass);
  DxReal(dx, IDC_DIAMETER, m_diameter);
  DxReal(dx, IDC_LENGTH, m_length);
  if (!commonBlocks_) return;
  dx.Check(IDC_NATO, m_nato);
  dx.Check(IDC_WARSAW_PACT, m_warsawPact);
  dx.Check(IDC_USAF, m_usaf);
  dx.Check(IDC_USN, m_usn);
  dx.Text(IDC_NATION_NAME, m_nationName);
  DxInt16(dx, IDC_START_YEAR, m_startYear);
  DxInt16(dx, IDC_END_YEAR, m_endYear);
  DxInt16(dx, IDC_BASE_QUANTITY, m_baseQuantity);
  dx.Check(IDC_EXPORTED, m_exported);
  DxInt16(dx, IDC_EXPORT_START_YEAR, m_exportStartYear);
}

void CWeaponEditDlg::DxReal(dlg::DataExchange& dx, int id, float& value) {
  numbers_[id] = NumberField{true, 0, 0};
  dx.Real(id, value);
}

void CWeaponEditDlg::DxInt(dlg::DataExchange& dx, int id, int32_t& value) {
  numbers_[id] = NumberField{false, INT32_MIN, INT32_MAX};
  dx.Int(id, value);
}

void CWeaponEditDlg::DxInt16(dlg::DataExchange& dx, int id, int32_t& value) {
  numbers_[id] = NumberField{false, INT16_MIN, INT16_MAX};
  dx.Int(id, value);
  if (dx.Saving()) dx.IntRange(id, value, INT16_MIN, INT16_MAX, kMissionRangeMessage);
}

std::vector<std::string> CWeaponEditDlg::ChoiceLabels(std::span<const KeyChoice> choices) {
  std::vector<std::string> labels;
  for (const KeyChoice& c : choices) labels.emplace_back(c.label);
  return labels;
}

void CWeaponEditDlg::BindList(int id, std::vector<std::string> entries, int& member) {
  int* m = &member;
  BindList(id, std::move(entries), [m] { return *m; }, [m](int index) { *m = index; });
}

void CWeaponEditDlg::BindList(int id, std::vector<std::string> entries, std::function<int()> select,
                              std::function<void(int)> store) {
  lists_.push_back(ListBinding{id, std::move(entries), std::move(select), std::move(store)});
}

void CWeaponEditDlg::MapRuleTrigger(int checkBoxId) {
  MapCommand(checkBoxId, [this] { RuleTriggered(); });
}

void CWeaponEditDlg::MapRuleList(int listId) {
  MapNotify(listId, dlg::Notify::SelChange, [this] { RuleTriggered(); });
}

void CWeaponEditDlg::RuleTriggered() {
  // A bad number elsewhere shows its message and takes the focus; the rules
  // then follow what the controls show.
  UpdateData(true);
  ApplyRules();
}

void CWeaponEditDlg::ApplyRules() {
  if (!commonBlocks_) return;
  const bool exported = GetCheck(IDC_EXPORTED) != 0;
  EnableField(IDC_EXPORT_START_YEAR, exported);
  EnableField(IDC_EXPORT_AVAILABILITY, exported);
}

bool CWeaponEditDlg::FieldHoldsValidValue(int id) const {
  auto it = numbers_.find(id);
  if (it == numbers_.end()) return true;
  const dlg::Control& c = Item(id);
  if (it->second.real) {
    // An untouched field gives back the value it was filled with.
    return !c.UserChanged() || dlg::ParseFloat(c.Text()).has_value();
  }
  auto v = dlg::ParseInt(c.Text());
  return v && *v >= it->second.lo && *v <= it->second.hi;
}

void CWeaponEditDlg::EnableField(int id, bool enable) {
  if (!enable && !FieldHoldsValidValue(id)) enable = true;
  EnableItem(id, enable);
}

void CWeaponEditDlg::FillList(const ListBinding& b) {
  ClearEntries(b.id);
  for (const std::string& e : b.entries) AddEntry(b.id, e);
  SetSelection(b.id, b.select());
}

void CWeaponEditDlg::OfferCompletions(int id, std::vector<std::string> texts) {
  completions_[id] = std::move(texts);
}

bool CWeaponEditDlg::OnInitDialog() {
  dlg::Dialog::OnInitDialog();
  SetFocusTo(IDC_TYPE_NAME);
  for (const ListBinding& b : lists_) FillList(b);
  for (auto& [id, texts] : completions_) Item(id).SetCompletions(texts);
  if (commonBlocks_) {
    const std::vector<std::string> levels = ChoiceLabels(kAvailabilities);
    FillList(ListBinding{IDC_AVAILABILITY, levels, [this] { return m_availability; }, nullptr});
    FillList(ListBinding{IDC_EXPORT_AVAILABILITY, levels, [this] { return m_exportAvailability; }, nullptr});
  }
  ApplyRules();
  placement_.Restore(*this);
  return false;
}

void CWeaponEditDlg::OnOK() {
  if (RequireText(IDC_TYPE_NAME, kNameMessage)) dlg::Dialog::OnOK();
}

void CWeaponEditDlg::OnCommand(int id) {
  if (id == dlg::IDOK) return;  // Enter without a default button does not close the dialog
  dlg::Dialog::OnCommand(id);
}

void CWeaponEditDlg::OnDestroy() {
  for (const ListBinding& b : lists_) b.store(GetSelection(b.id));
  if (commonBlocks_) {
    m_availability = GetSelection(IDC_AVAILABILITY);
    m_exportAvailability = GetSelection(IDC_EXPORT_AVAILABILITY);
  }
  placement_.Save(*this);
}
