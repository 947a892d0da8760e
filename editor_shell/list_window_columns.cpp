// The list window's columns: the profile's four, or any fields the user
// chooses (View > Columns..., a right-click on the header), in the order the
// user drags the headers to. The choice is kept in the settings file as
// `Columns` (the fields' key names, in order); `ColumnWidths` holds the
// shown columns' widths in the same order. The rows show each field as its
// dialog shows it (list cells: record_list_dlg.h).
#include <algorithm>
#include <map>

#include "editor_shell/list_window_dlg.h"

int CListWindowDlg::ProfileColumn(const std::string& key) const {
  for (int c = 0; c < 4; ++c)
    if (ProfileColumnKey(profile_.columns[c]) == key) return c;
  return -1;
}

std::vector<ListFieldColumn> CListWindowDlg::OfferedColumns() {
  std::vector<ListFieldColumn> offered;
  for (const ListColumnHeading& column : profile_.columns) offered.push_back({ProfileColumnKey(column), column.heading});
  for (ListFieldColumn& field : FieldColumns())
    if (ProfileColumn(field.key) < 0) offered.push_back(std::move(field));
  return offered;
}

void CListWindowDlg::ShowColumnHeaders(const std::vector<int>& widths) {
  dlg::ListCtrl& list = m_list.Ctrl();
  while (list.ColumnCount() > 0) list.DeleteColumn(list.ColumnCount() - 1);
  const std::vector<ListFieldColumn> offered = OfferedColumns();
  for (size_t i = 0; i < columnKeys_.size(); ++i) {
    const std::string& key = columnKeys_[i];
    const int p = ProfileColumn(key);
    std::string heading = key;
    for (const ListFieldColumn& f : offered)
      if (f.key == key) heading = f.label;
    const dlg::Align align = p >= 0 ? profile_.columns[p].align : dlg::Align::Center;
    int width = p >= 0 ? profile_.columns[p].widthPx : 90;
    if (i < widths.size() && widths[i] > 0) width = widths[i];
    m_list.InsertColumn(static_cast<int>(i), heading, align, width);
  }
}

void CListWindowDlg::SetShownColumns(std::vector<std::string> keys) {
  // Only words a column has, each once; none: the profile's four.
  const std::vector<ListFieldColumn> offered = OfferedColumns();
  std::vector<std::string> valid;
  for (std::string& key : keys) {
    const bool known = std::any_of(offered.begin(), offered.end(), [&](const ListFieldColumn& f) { return f.key == key; });
    if (known && std::find(valid.begin(), valid.end(), key) == valid.end()) valid.push_back(std::move(key));
  }
  if (valid.empty())
    for (const ListColumnHeading& column : profile_.columns) valid.push_back(ProfileColumnKey(column));
  columnsChosen_ = true;
  if (!m_list.IsAttached() || m_list.Ctrl().ColumnCount() == 0) {
    columnKeys_ = std::move(valid);  // the headers are not shown yet
    return;
  }
  // What the list shows now: the widths by column, the sort, the selection.
  dlg::ListCtrl& list = m_list.Ctrl();
  std::map<std::string, int> widthOf;
  for (int c = 0; c < list.ColumnCount() && c < static_cast<int>(columnKeys_.size()); ++c)
    widthOf[columnKeys_[static_cast<size_t>(c)]] = list.GetColumn(c).width;
  const int sortColumn = view_.SortColumn();
  const std::string sortKey = sortColumn >= 0 && sortColumn < static_cast<int>(columnKeys_.size())
                                  ? columnKeys_[static_cast<size_t>(sortColumn)]
                                  : std::string();
  const RecordViewModel::Sort sortOrder = view_.SortOrder();
  const std::vector<int> selected = SelectedRecordRows();
  const int focused = list.GetFocused();

  columnKeys_ = std::move(valid);
  std::vector<int> widths;
  for (const std::string& key : columnKeys_) widths.push_back(widthOf.count(key) ? widthOf[key] : 0);
  list.SetRedraw(false);
  ShowColumnHeaders(widths);
  ReshowRows();
  const auto sortAt = std::find(columnKeys_.begin(), columnKeys_.end(), sortKey);
  if (!sortKey.empty() && sortAt != columnKeys_.end())
    view_.SetSort(static_cast<int>(sortAt - columnKeys_.begin()), sortOrder);
  else
    view_.SetSort(-1, RecordViewModel::Sort::FileOrder);
  ApplyView();
  list.SelectRows(selected, focused);
  list.SetRedraw(true);
  UpdateChrome();
}

void CListWindowDlg::OnColumns() {
  CColumnsDlg dialog(OfferedColumns(), columnKeys_);
  if (dialog.DoModal() == dlg::IDOK && dialog.Shown() != columnKeys_) SetShownColumns(dialog.Shown());
  FocusList();
}

void CListWindowDlg::OnColumnMoved() {
  const auto [from, to] = m_list.Ctrl().MovedColumn();
  const int n = static_cast<int>(columnKeys_.size());
  if (from < 0 || from >= n || to < 0 || to >= n) return;
  std::vector<std::string> keys = columnKeys_;
  std::string moved = keys[static_cast<size_t>(from)];
  keys.erase(keys.begin() + from);
  keys.insert(keys.begin() + to, std::move(moved));
  SetShownColumns(std::move(keys));
}
