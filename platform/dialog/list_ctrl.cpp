// The list control's state: rows, columns, selection, focus and sorting
// marks, which a backend mirrors.
#include <algorithm>
#include <string>

#include "platform/dialog/dialog.h"
#include "platform/dialog/dialog_host.h"
#include "platform/dialog/dialog_text.h"

namespace dlg {

// ---- ListCtrl ----

void ListCtrl::Mirror(Change what, int row) {
  if (!redraw_) {
    missed_ = true;
    return;
  }
  ctl_.Mirror(what, row);
}

void ListCtrl::SetRedraw(bool on) {
  if (on == redraw_) return;
  redraw_ = on;
  if (!on || !missed_) return;
  missed_ = false;
  Mirror(Change::ListReset);
  Mirror(Change::ListState, selected_);
  if (focused_ >= 0) Mirror(Change::ListScroll, focused_);
}

int ListCtrl::InsertColumn(int index, std::string_view caption, Align align, int widthPx) {
  index = std::clamp(index, 0, ColumnCount());
  cols_.insert(cols_.begin() + index, Column{std::string(caption), align, widthPx});
  for (auto& r : rows_)
    if (static_cast<int>(r.size()) > index) r.insert(r.begin() + index, std::string());
  Mirror(Change::ListColumns);
  return index;
}

void ListCtrl::SetColumnWidth(int index, int widthPx) {
  if (index < 0 || index >= ColumnCount()) return;
  cols_[index].width = widthPx;
  Mirror(Change::ListColumns);
}

void ListCtrl::UserColumnWidth(int index, int widthPx) {
  if (index >= 0 && index < ColumnCount() && widthPx > 0) cols_[index].width = widthPx;
}

int ListCtrl::InsertItem(int row, std::string_view text) {
  row = std::clamp(row, 0, GetItemCount());
  std::vector<std::string> cells(std::max(1, ColumnCount()));
  cells[0].assign(text);
  rows_.insert(rows_.begin() + row, std::move(cells));
  if (selected_ >= row) ++selected_;
  if (focused_ >= row) ++focused_;
  ViewInserted(row);
  Mirror(Change::ListInserted, row);
  return row;
}

bool ListCtrl::SetItemText(int row, int col, std::string_view text) {
  if (row < 0 || row >= GetItemCount() || col < 0 || col >= std::max(1, ColumnCount()))
    return false;
  auto& r = rows_[row];
  if (static_cast<int>(r.size()) <= col) r.resize(col + 1);
  r[col].assign(text);
  Mirror(Change::ListCell, row);
  return true;
}

std::string ListCtrl::GetItemText(int row, int col) const {
  if (row < 0 || row >= GetItemCount() || col < 0) return {};
  const auto& r = rows_[row];
  return col < static_cast<int>(r.size()) ? r[col] : std::string();
}

std::vector<std::string> ListCtrl::GetRow(int row) const {
  std::vector<std::string> out;
  for (int c = 0; c < std::max(1, ColumnCount()); ++c) out.push_back(GetItemText(row, c));
  return out;
}

bool ListCtrl::DeleteItem(int row) {
  if (row < 0 || row >= GetItemCount()) return false;
  rows_.erase(rows_.begin() + row);
  ViewRemoved(row);
  if (selected_ == row) selected_ = -1;
  else if (selected_ > row) --selected_;
  if (focused_ == row) focused_ = -1;
  else if (focused_ > row) --focused_;
  if (top_ > 0 && top_ >= ViewCount()) top_ = std::max(0, ViewCount() - 1);
  Mirror(Change::ListRemoved, row);
  return true;
}

void ListCtrl::DeleteAllItems() {
  rows_.clear();
  viewSet_ = false;
  view_.clear();
  place_.clear();
  selected_ = focused_ = -1;
  top_ = 0;
  Mirror(Change::ListReset);
}

void ListCtrl::SetItemState(int row, unsigned state, unsigned mask) {
  if (row < -1 || row >= GetItemCount()) return;
  if (row >= 0 && ViewRow(row) < 0 && (state & mask)) return;  // not shown: cannot be selected or focused
  if (mask & kSelected) {
    if (state & kSelected) {
      if (row >= 0) selected_ = row;  // one selected row: selecting every row is ignored
    } else if (row == -1 || selected_ == row) {
      selected_ = -1;
    }
  }
  if (mask & kFocused) {
    if (state & kFocused) {
      if (row >= 0) focused_ = row;
    } else if (row == -1 || focused_ == row) {
      focused_ = -1;
    }
  }
  Mirror(Change::ListState, row);
}

unsigned ListCtrl::GetItemState(int row, unsigned mask) const {
  unsigned s = 0;
  if (row >= 0 && row == selected_) s |= kSelected;
  if (row >= 0 && row == focused_) s |= kFocused;
  return s & mask;
}

void ListCtrl::SelectRow(int row) {
  if (ViewRow(row) < 0) {
    selected_ = -1;
    Mirror(Change::ListState, -1);
    return;
  }
  selected_ = focused_ = row;
  Mirror(Change::ListState, row);
  EnsureVisible(row);
}

int ListCtrl::FindItem(std::string_view text, int start) const {
  for (int r = std::max(0, start + 1); r < GetItemCount(); ++r)
    if (EqualIgnoringCase(GetItemText(r, 0), text)) return r;
  return -1;
}

void ListCtrl::EnsureVisible(int row) {
  const int at = ViewRow(row);
  if (at < 0) return;
  int page = std::max(1, perPage_);
  if (at < top_) top_ = at;
  else if (at >= top_ + page) top_ = at - page + 1;
  Mirror(Change::ListScroll, row);
}

void ListCtrl::SetTopIndex(int row) { top_ = std::max(0, row); }
void ListCtrl::SetCountPerPage(int rows) { perPage_ = std::max(1, rows); }

void ListCtrl::SetWholeRowHits(bool on) {
  wholeRow_ = on;
  Mirror(Change::ListProps);
}

void ListCtrl::SetSelectionFrame(bool on) {
  frame_ = on;
  Mirror(Change::ListProps);
}

}  // namespace dlg
