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
  // While redraw is off, a change is only recorded in missed_. SetRedraw then replays one full
  // reset in place of each change.
  if (!redraw_) {
    missed_ = true;
    return;
  }
  ctl_.Mirror(what, row);
}

void ListCtrl::SetRedraw(bool on) {
  if (on == redraw_) return;
  redraw_ = on;
  // Turning redraw off, or on with nothing missed, mirrors nothing. Otherwise a reset goes first,
  // then the selection (-1 when several rows may be selected), then a scroll to the focused row.
  if (!on || !missed_) return;
  missed_ = false;
  Mirror(Change::ListReset);
  Mirror(Change::ListState, multi_ ? -1 : selected_);
  if (focused_ >= 0) Mirror(Change::ListScroll, focused_);
}

int ListCtrl::InsertColumn(int index, std::string_view caption, Align align, int widthPx) {
  // An index out of range is clamped: -5 inserts first and 99 appends. Rows shorter than the index
  // stay short, because GetItemText answers a missing cell with an empty string.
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
  // The width is stored without Mirror, because a backend reports this change itself. Zero or
  // negative widths are ignored.
  if (index >= 0 && index < ColumnCount() && widthPx > 0) cols_[index].width = widthPx;
}

bool ListCtrl::DeleteColumn(int index) {
  if (index < 0 || index >= ColumnCount()) return false;
  cols_.erase(cols_.begin() + index);
  for (auto& r : rows_)
    if (static_cast<int>(r.size()) > index) r.erase(r.begin() + index);
  // The sort indicator follows its column. Removing that column clears the indicator; removing a
  // column to its left shifts it, so column 3 becomes 2 when column 1 goes.
  if (sortColumn_ == index) {
    sortColumn_ = -1;
    sortOrder_ = SortOrder::None;
  } else if (sortColumn_ > index) {
    --sortColumn_;
  }
  Mirror(Change::ListColumns);
  return true;
}

int ListCtrl::InsertItem(int row, std::string_view text) {
  row = std::clamp(row, 0, GetItemCount());
  // A row always has at least one cell, so a list without columns still keeps each row's text in
  // cell 0.
  std::vector<std::string> cells(std::max(1, ColumnCount()));
  cells[0].assign(text);
  rows_.insert(rows_.begin() + row, std::move(cells));
  // Indexes at or after the insertion point move down one, so selection, focus and anchor keep
  // their rows. With row 2 selected, inserting at 2 makes row 3 selected.
  if (selected_ >= row) ++selected_;
  if (focused_ >= row) ++focused_;
  if (multi_) {
    marks_.insert(marks_.begin() + row, 0);
    if (anchor_ >= row) ++anchor_;
  }
  // The view order is extended before the change is mirrored.
  ViewInserted(row);
  Mirror(Change::ListInserted, row);
  return row;
}

bool ListCtrl::SetItemText(int row, int col, std::string_view text) {
  // Column 0 can be written even with no columns, matching the single cell InsertItem gives. A
  // short row grows to hold col.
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
  // Returns one entry per column, at least one. Cells the row never stored come back empty, and so
  // does every cell of an invalid row.
  for (int c = 0; c < std::max(1, ColumnCount()); ++c) out.push_back(GetItemText(row, c));
  return out;
}

bool ListCtrl::DeleteItem(int row) {
  if (row < 0 || row >= GetItemCount()) return false;
  rows_.erase(rows_.begin() + row);
  // The view order is updated first, because the top-row check below reads ViewCount, which counts
  // view_ while a view order is set.
  ViewRemoved(row);
  if (selected_ == row) selected_ = -1;
  else if (selected_ > row) --selected_;
  if (focused_ == row) focused_ = -1;
  else if (focused_ > row) --focused_;
  if (multi_) {
    // The mark is read before it is erased, so selCount_ stays equal to the number of set marks.
    if (marks_[static_cast<size_t>(row)]) --selCount_;
    marks_.erase(marks_.begin() + row);
    if (anchor_ == row) anchor_ = -1;
    else if (anchor_ > row) --anchor_;
  }
  // Keeps the top row within the rows still shown; with none left it becomes 0.
  if (top_ > 0 && top_ >= ViewCount()) top_ = std::max(0, ViewCount() - 1);
  Mirror(Change::ListRemoved, row);
  return true;
}

void ListCtrl::DeleteAllItems() {
  rows_.clear();
  // Dropping viewSet_ makes rows inserted afterwards show without a view order.
  viewSet_ = false;
  view_.clear();
  place_.clear();
  selected_ = focused_ = anchor_ = -1;
  marks_.clear();
  selCount_ = 0;
  top_ = 0;
  Mirror(Change::ListReset);
}

void ListCtrl::SetItemState(int row, unsigned state, unsigned mask) {
  if (row < -1 || row >= GetItemCount()) return;
  // A request that sets any bit on a row not shown is dropped whole, focus bit included. Clearing
  // bits on such a row still goes through.
  if (row >= 0 && ViewRow(row) < 0 && (state & mask)) return;  // not shown: cannot be selected or focused
  // When several rows may be selected, row -1 marks every shown row or clears all marks. With one
  // selected row, row -1 can only clear.
  if ((mask & kSelected) && multi_) {
    if (row >= 0) Mark(row, (state & kSelected) != 0);
    else if (state & kSelected) SelectAllShown();
    else ClearMarks();
  } else if (mask & kSelected) {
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
  // Several selected rows: the row's mark decides. One selected row: the row must equal selected_.
  if (multi_ ? row >= 0 && row < GetItemCount() && marks_[static_cast<size_t>(row)] : row >= 0 && row == selected_)
    s |= kSelected;
  if (row >= 0 && row == focused_) s |= kFocused;
  return s & mask;
}

void ListCtrl::SelectRow(int row) {
  if (multi_) {
    // A row not shown gives an empty selection. It is still passed as the focus, which SelectRows
    // ignores when the row is not shown.
    SelectRows(ViewRow(row) < 0 ? std::vector<int>{} : std::vector<int>{row}, row);
    return;
  }
  // Single selection: -1 or a row not shown clears the selection but leaves the focus as it was.
  if (ViewRow(row) < 0) {
    selected_ = -1;
    Mirror(Change::ListState, -1);
    return;
  }
  selected_ = focused_ = row;
  Mirror(Change::ListState, row);
  EnsureVisible(row);
}

// ---- several selected rows ----

void ListCtrl::SetMultiSelect(bool on) {
  if (on == multi_) return;
  // The selection is read before multi_ changes, because SelectedRows reads marks or selected_ by
  // mode. Going to single selection keeps the first shown selected row; going to several turns the
  // one selected row into a mark.
  const std::vector<int> rows = SelectedRows();
  multi_ = on;
  marks_.assign(on ? rows_.size() : 0, 0);
  selCount_ = 0;
  selected_ = -1;
  anchor_ = -1;
  SelectRows(rows, focused_);
  Mirror(Change::ListProps);
}

void ListCtrl::Mark(int row, bool on) {
  // marks_ is indexed before any check, so row must be a model row in range.
  char& m = marks_[static_cast<size_t>(row)];
  if (on && ViewRow(row) < 0) return;  // not shown: cannot be selected
  // Marking a row already in that state does nothing, so selCount_ counts each row once.
  if ((m != 0) == on) return;
  m = on ? 1 : 0;
  selCount_ += on ? 1 : -1;
}

void ListCtrl::ClearMarks() {
  if (selCount_ != 0) std::fill(marks_.begin(), marks_.end(), 0);
  selCount_ = 0;
}

int ListCtrl::GetNextSelected(int after) const {
  // With one selected row it is returned only when it lies after `after`. GetNextSelected(-1)
  // gives it, and a second call with it gives -1.
  if (!multi_) return selected_ > after ? selected_ : -1;
  if (selCount_ == 0) return -1;
  for (int r = std::max(0, after + 1); r < GetItemCount(); ++r)
    if (marks_[static_cast<size_t>(r)]) return r;
  return -1;
}

int ListCtrl::GetSelected() const {
  if (!multi_) return selected_;
  // marks_ is indexed only once focused_ >= 0 holds.
  if (focused_ >= 0 && marks_[static_cast<size_t>(focused_)]) return focused_;
  return GetNextSelected(-1);
}

std::vector<int> ListCtrl::SelectedRows() const {
  std::vector<int> rows;
  if (!multi_) {
    if (selected_ >= 0) rows.push_back(selected_);
    return rows;
  }
  rows.reserve(static_cast<size_t>(selCount_));
  // The scan stops once selCount_ rows are found, so a selection near the top of a long list ends
  // it early.
  for (int r = 0; r < GetItemCount() && static_cast<int>(rows.size()) < selCount_; ++r)
    if (marks_[static_cast<size_t>(r)]) rows.push_back(r);
  return rows;
}

void ListCtrl::SelectRows(const std::vector<int>& rows, int focus) {
  if (!multi_) {
    int first = -1;
    for (int r : rows)
      if (ViewRow(r) >= 0) {
        first = r;
        break;
      }
    SelectRow(first);
    return;
  }
  ClearMarks();
  for (int r : rows)
    if (r >= 0 && r < GetItemCount()) Mark(r, true);
  // A shown focus row becomes focus and anchor. Otherwise the old focus stays if still shown, and
  // the anchor is left alone.
  if (ViewRow(focus) >= 0) focused_ = anchor_ = focus;
  else if (ViewRow(focused_) < 0) focused_ = -1;
  Mirror(Change::ListState, -1);
  if (focused_ >= 0) EnsureVisible(focused_);
}

void ListCtrl::ExtendTo(int viewRow) {
  const int n = ViewCount();
  if (n == 0) return;
  viewRow = std::clamp(viewRow, 0, n - 1);
  if (!multi_) {
    SelectRow(ModelRow(viewRow));
    return;
  }
  // The range starts at the anchor's view position, else at the focused row's, else at the target
  // itself. With view order [4, 1, 7] and anchor 4, ExtendTo(2) marks model rows 4, 1 and 7 and
  // focuses 7.
  int from = ViewRow(anchor_);
  if (from < 0) from = ViewRow(focused_) >= 0 ? ViewRow(focused_) : viewRow;
  // When the anchor was not shown, the row the range starts from becomes the new anchor.
  const int keepAnchor = ModelRow(from);
  ClearMarks();
  for (int v = std::min(from, viewRow); v <= std::max(from, viewRow); ++v) Mark(ModelRow(v), true);
  anchor_ = keepAnchor;
  focused_ = ModelRow(viewRow);
  Mirror(Change::ListState, -1);
  EnsureVisible(focused_);
}

void ListCtrl::ToggleRow(int row) {
  if (ViewRow(row) < 0) return;
  if (!multi_) {
    // Single selection: toggling the selected row deselects it. Toggling another row selects and
    // focuses it.
    SelectRow(selected_ == row ? -1 : row);
    return;
  }
  Mark(row, marks_[static_cast<size_t>(row)] == 0);
  focused_ = anchor_ = row;
  Mirror(Change::ListState, -1);
  EnsureVisible(row);
}

void ListCtrl::SelectAllShown() {
  if (!multi_) return;
  // Marks go through ModelRow, so rows outside a view order stay unmarked. Focus and anchor are
  // not changed.
  for (int v = 0; v < ViewCount(); ++v) Mark(ModelRow(v), true);
  Mirror(Change::ListState, -1);
}

int ListCtrl::FindItem(std::string_view text, int start) const {
  // The search starts after `start`, so the default -1 starts at row 0, and passing the last hit
  // finds the next one. Only column 0 is compared, in model order.
  for (int r = std::max(0, start + 1); r < GetItemCount(); ++r)
    if (EqualIgnoringCase(GetItemText(r, 0), text)) return r;
  return -1;
}

void ListCtrl::EnsureVisible(int row) {
  const int at = ViewRow(row);
  if (at < 0) return;
  // The scroll is minimal. With top 10 and 15 rows a page, view position 30 sets top to 16, making
  // it the last row shown; positions 10 to 24 leave the top alone.
  int page = std::max(1, perPage_);
  if (at < top_) top_ = at;
  else if (at >= top_ + page) top_ = at - page + 1;
  Mirror(Change::ListScroll, row);
}

// Values reported by a backend are stored without Mirror. The top is kept at least 0 and the page
// at least 1 row.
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
