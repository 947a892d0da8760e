// The list window's filter and sort: the filter box, the type drop-down and
// the column headers set the view model (record_view_model.h); the list
// shows its view order. The records and their file order never change here:
// commands act on the selected record by identity, and Move Up and Move Down,
// which work in file order, are off while the view is filtered or sorted.
#include "editor_shell/list_window_dlg.h"

#include <algorithm>

const char* CListWindowDlg::TypeLabel(int type) const {
  for (int i = 0; i < profile_.typeChoiceCount; ++i)
    if (profile_.typeChoices[i].type == type) return profile_.typeChoices[i].label;
  return "";
}

// ---- the document's changes ----

void CListWindowDlg::ViewInserted(int row, std::vector<std::string> cells, const std::string& name,
                                  const std::string& fullName, int type) {
  problemsStale_ = true;
  if (m_list.IsAttached()) m_list.InsertRow(row, cells);
  const RecordId id = Doc().IdAt(row);
  view_.Insert(row, RecordViewModel::MakeRow(id, type, std::move(cells), {name, fullName, TypeLabel(type)}));
  touched_ = id;
}

void CListWindowDlg::ViewRemoved(int row) {
  problemsStale_ = true;
  view_.Remove(row);
  if (!m_list.IsAttached()) return;
  removedAt_ = m_list.Ctrl().ViewRow(row);
  m_list.DeleteItem(row);
}

void CListWindowDlg::ViewMoved(int from, int to) {
  problemsStale_ = true;
  view_.Move(from, to);
  if (!m_list.IsAttached()) return;
  const std::vector<std::string> cells = m_list.GetRowTexts(from);
  m_list.DeleteItem(from);
  m_list.InsertRow(to, cells);
}

void CListWindowDlg::ViewReplaced(int row, std::vector<std::string> cells, const std::string& name,
                                  const std::string& fullName, int type) {
  problemsStale_ = true;
  if (m_list.IsAttached()) {
    // In place: the row keeps its place in the view and its selection.
    for (size_t c = 0; c < cells.size(); ++c) m_list.Ctrl().SetItemText(row, static_cast<int>(c), cells[c]);
  }
  const RecordId id = Doc().IdAt(row);
  view_.Replace(row, RecordViewModel::MakeRow(id, type, std::move(cells), {name, fullName, TypeLabel(type)}));
  touched_ = id;
}

void CListWindowDlg::ViewCleared() {
  problemsStale_ = true;
  if (m_list.IsAttached()) m_list.DeleteAllItems();
  view_.Clear();
}

void CListWindowDlg::ViewSelect(int row) {
  if (!m_list.IsAttached()) return;
  const RecordId id = Doc().IdAt(row);
  // A record the user just made or edited stays in sight under a filter.
  if (id != kNoRecord && id == touched_ && view_.Filtered()) view_.Pin(id);
  const int removedAt = removedAt_;
  ApplyView();
  dlg::ListCtrl& list = m_list.Ctrl();
  if (row >= 0 && list.ViewRow(row) < 0 && removedAt >= 0 && list.ViewCount() > 0) {
    // The row after a deleted one in file order is hidden: the row that now
    // stands where the deleted one stood in the view is selected.
    row = list.ModelRow(std::min(removedAt, list.ViewCount() - 1));
  }
  m_list.SelectRow(list.ViewRow(row) >= 0 ? row : -1);
}

void CListWindowDlg::ViewSelectRows(const std::vector<int>& rows) {
  if (!m_list.IsAttached()) return;
  ApplyView();
  int focus = -1;
  for (int row : rows)
    if (m_list.Ctrl().ViewRow(row) >= 0) {
      focus = row;
      break;
    }
  m_list.Ctrl().SelectRows(rows, focus);
}

void CListWindowDlg::ApplyView() {
  touched_ = kNoRecord;
  removedAt_ = -1;
  if (!m_list.IsAttached()) return;
  dlg::ListCtrl& list = m_list.Ctrl();
  if (view_.InFileOrder()) list.ClearViewOrder();
  else list.SetViewOrder(view_.ViewOrder());
  const RecordViewModel::Sort sort = view_.SortOrder();
  list.SetSortIndicator(view_.SortColumn(), sort == RecordViewModel::Sort::Ascending    ? dlg::SortOrder::Ascending
                                            : sort == RecordViewModel::Sort::Descending ? dlg::SortOrder::Descending
                                                                                        : dlg::SortOrder::None);
  EnableCommand(IDC_MOVE_UP, view_.InFileOrder());
  EnableCommand(IDC_MOVE_DOWN, view_.InFileOrder());
}

// ---- the user's filter and sort ----

void CListWindowDlg::OnFilterChanged() {
  bool changed = view_.SetFilterText(ItemText(IDC_FILTER));
  if (HasItem(IDC_TYPE_FILTER)) {
    const int choice = GetSelection(IDC_TYPE_FILTER);
    const int type = choice > 0 && choice <= profile_.typeChoiceCount ? profile_.typeChoices[choice - 1].type
                                                                      : RecordViewModel::kAllTypes;
    changed = view_.SetTypeChoice(type) || changed;
  }
  if (!changed) return;
  ApplyView();
  SelectShownRow();
  UpdateChrome();
}

void CListWindowDlg::OnHeaderClick() {
  view_.ClickColumn(m_list.Ctrl().ClickedColumn());
  ApplyView();
  SelectShownRow();
  UpdateChrome();
}

void CListWindowDlg::SelectShownRow() {
  const int selected = m_list.GetSelectedRow();
  if (selected >= 0) m_list.SelectRow(selected);  // kept, and scrolled into view
  else if (m_list.Ctrl().ViewCount() > 0) m_list.SelectRow(m_list.Ctrl().ModelRow(0));
}

void CListWindowDlg::OnFind() { SetFocusTo(IDC_FILTER); }

void CListWindowDlg::OnClearFilter() {
  if (ItemText(IDC_FILTER).empty()) {
    FocusList();
    return;
  }
  SetItemText(IDC_FILTER, "");
  OnFilterChanged();
}
