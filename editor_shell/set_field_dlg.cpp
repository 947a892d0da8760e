/*
 * A modal dialog over set_field. The constructor works out the offered choices once and maps the
 * OK, field, value and mode events. Each change runs Refresh, which enables Add and Multiply only
 * for number fields and redraws the preview. OK stores a plan and closes the dialog only when
 * PlanSetField accepts the value; the caller then reads Plan(). The window's placement is kept at
 * file level between runs.
 */
#include "editor_shell/set_field_dlg.h"

namespace {
// This is shared by every CSetFieldDlg, so each new one opens where the last one was closed.
dlg::PlacementMemory s_setFieldPlace;
}

CSetFieldDlg::CSetFieldDlg(RecordKeys keys, std::vector<SetFieldRecord> records, std::vector<std::string> names,
                           std::string count)
    : dlg::Dialog(MakeTemplate()),
      keys_(keys),
      records_(std::move(records)),
      names_(std::move(names)),
      count_(std::move(count)) {
  // The choices and their "(n of m)" counts are worked out once, from the records given here, and
  // are not worked out again while the dialog is open.
  choices_ = SetFieldChoices(keys_, records_);
  MapCommand(IDC_SF_OK, [this] { OnOK(); });
  MapNotify(IDC_SF_FIELD, dlg::Notify::SelChange, [this] { Refresh(); });
  MapNotify(IDC_SF_VALUE, dlg::Notify::Change, [this] { Refresh(); });
  for (int id : {IDC_SF_SET, IDC_SF_ADD, IDC_SF_MULTIPLY}) MapCommand(id, [this] { Refresh(); });
}

dlg::Template CSetFieldDlg::MakeTemplate() {
  using namespace dlg;
  Template t("Set Field", 250, 96);
  // Template order is the Tab order: field, value, mode.
  t.Add(DropDown(IDC_SF_FIELD, "&Field:").At(0, 0).Width(170));
  t.Add(Edit(IDC_SF_VALUE, "&Value:").At(1, 0).Width(170));
  t.Add(GroupBox(IDC_SF_MODE_GROUP, "").At(2, 0).Span(1, 2));
  t.Add(RadioButton(IDC_SF_SET, "&Set to").In(IDC_SF_MODE_GROUP).At(0, 0).GroupStart());
  t.Add(RadioButton(IDC_SF_ADD, "A&dd").In(IDC_SF_MODE_GROUP).At(0, 1));
  t.Add(RadioButton(IDC_SF_MULTIPLY, "&Multiply by").In(IDC_SF_MODE_GROUP).At(0, 2));
  t.Add(Label(IDC_SF_PREVIEW, "").At(3, 0).Span(1, 2).Width(240));
  t.Add(Button(IDC_SF_OK, "&OK").Default().Footer());
  t.Add(Button(IDCANCEL, "&Cancel").Footer());
  return t;
}

bool CSetFieldDlg::OnInitDialog() {
  dlg::Dialog::OnInitDialog();
  for (const SetFieldChoice& c : choices_) AddEntry(IDC_SF_FIELD, c.label);
  // With no choices nothing is selected, so Refresh blanks the preview and OK does nothing.
  if (!choices_.empty()) SetSelection(IDC_SF_FIELD, 0);
  CheckRadio(IDC_SF_SET, IDC_SF_MULTIPLY, IDC_SF_SET);
  s_setFieldPlace.Restore(*this);
  Refresh();
  SetFocusTo(IDC_SF_FIELD);
  return false;
}

void CSetFieldDlg::OnDestroy() { s_setFieldPlace.Save(*this); }

SetFieldMode CSetFieldDlg::Mode() const {
  if (GetCheck(IDC_SF_ADD)) return SetFieldMode::kAdd;
  if (GetCheck(IDC_SF_MULTIPLY)) return SetFieldMode::kMultiply;
  return SetFieldMode::kSetTo;
}

void CSetFieldDlg::Refresh() {
  const int at = GetSelection(IDC_SF_FIELD);
  if (at < 0 || at >= static_cast<int>(choices_.size())) {
    SetItemText(IDC_SF_PREVIEW, "");
    return;
  }
  const SetFieldChoice& field = choices_[static_cast<size_t>(at)];
  const bool numbers = ModeFits(field.Part(), SetFieldMode::kAdd);
  EnableItem(IDC_SF_ADD, numbers);
  EnableItem(IDC_SF_MULTIPLY, numbers);
  // A field that is not a number cannot keep Add or Multiply checked, so the mode falls back to
  // Set to before the preview is built.
  if (!numbers && Mode() != SetFieldMode::kSetTo) CheckRadio(IDC_SF_SET, IDC_SF_MULTIPLY, IDC_SF_SET);
  SetItemText(IDC_SF_PREVIEW, SetFieldPreview(field, Mode(), ItemText(IDC_SF_VALUE), records_, count_));
}

void CSetFieldDlg::OnOK() {
  const int at = GetSelection(IDC_SF_FIELD);
  if (at < 0 || at >= static_cast<int>(choices_.size())) return;
  std::string message;
  if (!PlanSetField(choices_[static_cast<size_t>(at)], Mode(), ItemText(IDC_SF_VALUE), records_, names_,
                    &plan_, &message)) {
    dlg::MessageBox(this, message, "Set Field", dlg::MB_OK | dlg::MB_ICONEXCLAMATION);
    SetFocusTo(IDC_SF_VALUE);
    return;
  }
  EndDialog(dlg::IDOK);
}
