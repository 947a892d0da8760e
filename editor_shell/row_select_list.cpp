/*
 * Each call is forwarded to the list bound by Attach, which also turns on whole-row hits and
 * selection frames, so nothing else may be called before Attach.
 */
#include "editor_shell/row_select_list.h"

void CRowSelectListCtrl::Attach(dlg::ListCtrl& list) {
  list_ = &list;
  list_->SetWholeRowHits(true);
  list_->SetSelectionFrame(true);
}

int CRowSelectListCtrl::InsertColumn(int index, std::string_view heading, dlg::Align align,
                                     int widthPx) {
  return list_->InsertColumn(index, heading, align, widthPx);
}

int CRowSelectListCtrl::InsertRow(int row, const std::vector<std::string>& cells) {
  // An empty cell vector still inserts a row, with an empty first cell; a negative index from
  // InsertItem is returned at once and no other cells are set.
  int at = list_->InsertItem(row, cells.empty() ? std::string_view() : std::string_view(cells[0]));
  if (at < 0) return at;
  for (size_t c = 1; c < cells.size(); ++c)
    list_->SetItemText(at, static_cast<int>(c), cells[c]);
  return at;
}

std::vector<std::string> CRowSelectListCtrl::GetRowTexts(int row) const {
  return list_->GetRow(row);
}

void CRowSelectListCtrl::SelectRow(int row) { list_->SelectRow(row); }
