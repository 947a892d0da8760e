// A list view's view order (the rows shown, in the order shown, as a
// permutation or subset of its rows) and its header: clicks and the sort
// indicator. The program sorts and filters; the list only shows its order.
#include <algorithm>

#include "platform/dialog/dialog.h"

namespace dlg {

// place_ also records which rows were already taken, so a repeated row keeps its first position.
// With 3 rows, [2, 0, 2, 9] gives view_ [2, 0] and place_ [1, -1, 0].
void ListCtrl::SetViewOrder(std::vector<int> rows) {
  const int n = GetItemCount();
  place_.assign(static_cast<size_t>(n), -1);
  view_.clear();
  view_.reserve(rows.size());
  for (int r : rows) {
    if (r < 0 || r >= n || place_[static_cast<size_t>(r)] >= 0) continue;
    place_[static_cast<size_t>(r)] = static_cast<int>(view_.size());
    view_.push_back(r);
  }
  viewSet_ = true;
  ViewChanged();
}

void ListCtrl::ClearViewOrder() {
  // Without a view order there is nothing to clear, and no change is mirrored.
  if (!viewSet_) return;
  viewSet_ = false;
  view_.clear();
  place_.clear();
  ViewChanged();
}

int ListCtrl::ModelRow(int viewRow) const {
  if (viewRow < 0 || viewRow >= ViewCount()) return -1;
  // Without a view order, view positions and model rows are the same.
  return viewSet_ ? view_[static_cast<size_t>(viewRow)] : viewRow;
}

int ListCtrl::ViewRow(int modelRow) const {
  if (modelRow < 0 || modelRow >= GetItemCount()) return -1;
  return viewSet_ ? place_[static_cast<size_t>(modelRow)] : modelRow;
}

void ListCtrl::ViewChanged() {
  // Selection, marks and focus on rows the new view hides are dropped without notification. The
  // top row is then clamped to the rows shown before the view change is mirrored.
  if (selected_ >= 0 && ViewRow(selected_) < 0) selected_ = -1;
  // A row the view no longer shows leaves the selection.
  if (multi_ && selCount_ > 0 && viewSet_)
    for (int r = 0; r < GetItemCount(); ++r)
      if (marks_[static_cast<size_t>(r)] && place_[static_cast<size_t>(r)] < 0) Mark(r, false);
  if (focused_ >= 0 && ViewRow(focused_) < 0) focused_ = -1;
  top_ = std::clamp(top_, 0, std::max(0, ViewCount() - 1));
  Mirror(Change::ListView);
  if (focused_ >= 0) EnsureVisible(focused_);
}

void ListCtrl::ViewInserted(int row) {
  if (!viewSet_) return;
  // Model rows at or after the new one shift up by one, then the new row is appended to view_.
  // View [2, 0] with row 1 inserted becomes [3, 0, 1], and place_ gets 2 at index 1.
  for (int& r : view_)
    if (r >= row) ++r;
  view_.push_back(row);
  place_.insert(place_.begin() + row, static_cast<int>(view_.size()) - 1);
}

void ListCtrl::ViewRemoved(int row) {
  if (!viewSet_) return;
  // The row's view position is read before its place_ entry goes. When the row was shown, later
  // view positions move up by one; model rows after it shift down in view_.
  const int at = place_[static_cast<size_t>(row)];
  place_.erase(place_.begin() + row);
  if (at >= 0) view_.erase(view_.begin() + at);
  for (int& r : view_)
    if (r > row) --r;
  if (at >= 0)
    for (int& p : place_)
      if (p > at) --p;
}

void ListCtrl::SetHeaderClicks(bool on) {
  // Each header switch is mirrored as ListSort.
  headerClicks_ = on;
  Mirror(Change::ListSort);
}

void ListCtrl::SetSortIndicator(int column, SortOrder order) {
  if (column < 0 || column >= ColumnCount() || order == SortOrder::None) {
    column = -1;
    order = SortOrder::None;
  }
  sortColumn_ = column;
  sortOrder_ = order;
  Mirror(Change::ListSort);
}

void ListCtrl::SetHeaderMenu(bool on) {
  headerMenu_ = on;
  Mirror(Change::ListSort);
}

void ListCtrl::SetColumnsMovable(bool on) {
  columnsMovable_ = on;
  Mirror(Change::ListSort);
}

bool Dialog::UserHeaderMenu(int id, int col) {
  if (!Usable(id, Kind::ListView)) return false;
  ListCtrl& l = *Item(id).List();
  if (!l.HeaderMenu()) return false;
  // A column out of range is reported as -1, and the menu is still notified.
  l.clickedColumn_ = col >= 0 && col < l.ColumnCount() ? col : -1;
  Notified(id, Notify::HeaderMenu);
  return true;
}

bool Dialog::UserMoveColumn(int id, int from, int to) {
  if (!Usable(id, Kind::ListView)) return false;
  ListCtrl& l = *Item(id).List();
  const int n = l.ColumnCount();
  // A move is refused unless moving columns is on and both ends are distinct columns in range.
  // Only the pair is recorded; the columns stay in place until the program moves them.
  if (!l.ColumnsMovable() || from < 0 || from >= n || to < 0 || to >= n || from == to) return false;
  l.moved_ = {from, to};
  Notified(id, Notify::ColumnMoved);
  return true;
}

bool Dialog::UserHeaderClick(int id, int col) {
  if (!Usable(id, Kind::ListView)) return false;
  ListCtrl& l = *Item(id).List();
  if (!l.HeaderClicks() || col < 0 || col >= l.ColumnCount()) return false;
  l.clickedColumn_ = col;
  Notified(id, Notify::HeaderClick);
  return true;
}

}  // namespace dlg
