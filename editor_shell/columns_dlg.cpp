/*
 * Runs the Columns dialog over its own copies of the offered fields and the shown keys.
 * OnInitDialog lists every field and puts a check mark in the first column when the field's key is
 * in shown_. Toggle is reached from the Show/Hide button or a double-click: it adds the selected
 * row's key to the end of shown_, or removes it, and then redraws that row's mark. OK only ends
 * the dialog, and the caller reads Shown() afterwards.
 */
#include "editor_shell/columns_dlg.h"

#include <algorithm>

namespace {
// Shared by every Columns dialog, so a dialog opened again comes back where the last one was
// closed.
dlg::PlacementMemory s_columnsPlace;
constexpr const char* kShownMark = "\u2713";  // a check mark
}  // namespace

CColumnsDlg::CColumnsDlg(std::vector<ListFieldColumn> fields, std::vector<std::string> shown)
    : dlg::Dialog(MakeTemplate()), fields_(std::move(fields)), shown_(std::move(shown)) {
  MapCommand(IDC_COL_OK, [this] { OnOK(); });
  MapCommand(IDC_COL_TOGGLE, [this] { Toggle(); });
  MapNotify(IDC_COL_LIST, dlg::Notify::DoubleClick, [this] { Toggle(); });
}

dlg::Template CColumnsDlg::MakeTemplate() {
  using namespace dlg;
  Template t("Columns", 220, 220);
  t.Add(Label("Double-click a field to show or hide its column:").At(0, 0));
  t.Add(ListView(IDC_COL_LIST).At(1, 0).Width(210).Height(170).Stretch());
  t.Add(Button(IDC_COL_TOGGLE, "&Show/Hide").Footer());
  t.Add(Button(IDC_COL_OK, "&OK").Default().Footer());
  t.Add(Button(IDCANCEL, "&Cancel").Footer());
  return t;
}

bool CColumnsDlg::IsShown(const std::string& key) const {
  return std::find(shown_.begin(), shown_.end(), key) != shown_.end();
}

bool CColumnsDlg::OnInitDialog() {
  dlg::Dialog::OnInitDialog();
  dlg::ListCtrl& list = List(IDC_COL_LIST);
  list.SetWholeRowHits(true);
  list.InsertColumn(0, "Shown", dlg::Align::Center, 40);
  list.InsertColumn(1, "Field", dlg::Align::Left, 180);
  for (size_t i = 0; i < fields_.size(); ++i) {
    const int row = list.InsertItem(static_cast<int>(i), IsShown(fields_[i].key) ? kShownMark : "");
    list.SetItemText(row, 1, fields_[i].label);
  }
  // The first row is selected so that Show/Hide acts without a click first.
  list.SelectRow(0);
  s_columnsPlace.Restore(*this);
  SetFocusTo(IDC_COL_LIST);
  return false;
}

void CColumnsDlg::OnDestroy() { s_columnsPlace.Save(*this); }

void CColumnsDlg::Toggle() {
  dlg::ListCtrl& list = List(IDC_COL_LIST);
  const int row = list.GetSelected();
  // With no selection the row is negative and nothing changes.
  if (row < 0 || row >= static_cast<int>(fields_.size())) return;
  const std::string& key = fields_[static_cast<size_t>(row)].key;
  auto at = std::find(shown_.begin(), shown_.end(), key);
  // The list keeps one column at least.
  if (at != shown_.end() && shown_.size() > 1) shown_.erase(at);
  else if (at == shown_.end()) shown_.push_back(key);
  list.SetItemText(row, 0, IsShown(key) ? kShownMark : "");
  SetFocusTo(IDC_COL_LIST);
}

void CColumnsDlg::OnOK() { EndDialog(dlg::IDOK); }
