// The state of a list view: columns, rows of texts, selection and focus, the
// order the rows are shown in and the sort indicator.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/dialog/dialog_control.h"
#include "platform/dialog/dialog_template.h"

namespace dlg {

enum class SortOrder { None, Ascending, Descending };

// The list view's state: columns, rows of texts, selection and focus.
//
// Rows are model rows: the order the program inserted them in. A view order
// (SetViewOrder) shows only some of them in an order the program gives,
// without rebuilding the rows; the program still addresses rows, the
// selection and the focus by model row. What a person does (Dialog::
// UserListClick, the arrow keys) and what the screen shows (TopIndex,
// CountPerPage) are in view positions: the n-th row shown.
class ListCtrl {
 public:
  friend class Dialog;
  static constexpr unsigned kFocused = 0x1;
  static constexpr unsigned kSelected = 0x2;
  struct Column {
    std::string caption;
    Align align = Align::Left;
    int width = 0;  // pixels
  };

  explicit ListCtrl(Control& ctl) : ctl_(ctl) {}

  int InsertColumn(int index, std::string_view caption, Align align, int widthPx);
  int ColumnCount() const { return static_cast<int>(cols_.size()); }
  const Column& GetColumn(int index) const { return cols_.at(index); }
  void SetColumnWidth(int index, int widthPx);
  void UserColumnWidth(int index, int widthPx);  // backends report a column the user resized
  // Removes a column and its cells.
  bool DeleteColumn(int index);

  int InsertItem(int row, std::string_view text);  // returns the new row's index, -1 on failure
  bool SetItemText(int row, int col, std::string_view text);
  std::string GetItemText(int row, int col) const;  // empty when out of range
  bool DeleteItem(int row);
  void DeleteAllItems();
  int GetItemCount() const { return static_cast<int>(rows_.size()); }
  std::vector<std::string> GetRow(int row) const;

  // Several rows selected at once: off by default (one selected row at most).
  // On, Shift with a click or a moving key extends the selection from the
  // anchor (the row last clicked or moved to without Shift), Ctrl with a
  // click toggles a row, and Ctrl+A selects every shown row (see Dialog's
  // UserListClick and UserPress).
  void SetMultiSelect(bool on);
  bool MultiSelect() const { return multi_; }

  // State bits kSelected and kFocused; row -1 means every row. The list keeps
  // one focused row at most, and one selected row at most unless it selects
  // several (then row -1 selects every shown row).
  void SetItemState(int row, unsigned state, unsigned mask);
  unsigned GetItemState(int row, unsigned mask) const;
  void SelectRow(int row);  // select and focus exactly this row, scroll it into view
  int GetSelectedCount() const { return multi_ ? selCount_ : (selected_ >= 0 ? 1 : 0); }
  // The next selected model row after `after`, in model order; -1 when none.
  int GetNextSelected(int after = -1) const;
  // The selected row: of several, the focused one when it is selected, else
  // the first in model order; -1 when none.
  int GetSelected() const;
  int GetFocused() const { return focused_; }
  // The selected model rows in model order.
  std::vector<int> SelectedRows() const;
  // Exactly these rows selected (those shown; a single-selection list takes
  // the first), `focus` focused and scrolled into view, and the anchor.
  void SelectRows(const std::vector<int>& rows, int focus);
  // Shift: the shown rows from the anchor to view position `viewRow` become
  // the selection; that row is focused.
  void ExtendTo(int viewRow);
  // Ctrl+click: the row's selection flips; it is focused and the anchor.
  void ToggleRow(int row);
  // Every shown row selected; the focus stays.
  void SelectAllShown();
  int FindItem(std::string_view text, int start = -1) const;  // whole text, letter case ignored (EqualIgnoringCase)

  void EnsureVisible(int row);
  int TopIndex() const { return top_; }
  void SetTopIndex(int row);           // backends report scrolling here
  int CountPerPage() const { return perPage_; }
  void SetCountPerPage(int rows);      // backends report the visible row count here

  // Off: rows are added, changed and removed without the backend showing each
  // change (a list filled in bulk); back on, the backend shows the whole list
  // once, as it stands. On by default.
  void SetRedraw(bool on);
  bool Redraw() const { return redraw_; }

  // View order: the model rows to show, in the order shown. Rows out of range
  // or repeated are left out. The selected and focused rows stay when shown;
  // a row that is not shown loses them (no notification: the program did it).
  // While a view order is set, a row inserted shows at its end and a row
  // deleted leaves it. DeleteAllItems and ClearViewOrder show every row again.
  void SetViewOrder(std::vector<int> rows);
  void ClearViewOrder();
  bool HasViewOrder() const { return viewSet_; }
  int ViewCount() const { return viewSet_ ? static_cast<int>(view_.size()) : GetItemCount(); }
  int ModelRow(int viewRow) const;  // -1 when out of range
  int ViewRow(int modelRow) const;  // -1 when the row is not shown

  // Header clicks: off by default; on, a click on a column header notifies
  // HeaderClick with ClickedColumn(). The program decides the order and shows
  // it with a sort indicator (column -1 or SortOrder::None: none).
  void SetHeaderClicks(bool on);
  bool HeaderClicks() const { return headerClicks_; }
  int ClickedColumn() const { return clickedColumn_; }
  void SetSortIndicator(int column, SortOrder order);
  // A right-click on the header: off by default; on, it notifies HeaderMenu
  // with ClickedColumn().
  void SetHeaderMenu(bool on);
  bool HeaderMenu() const { return headerMenu_; }
  // Headers dragged to another place: off by default; on, a drop notifies
  // ColumnMoved with MovedColumn() (from, to). The program moves the column
  // (or not): the list shows its columns in their order.
  void SetColumnsMovable(bool on);
  bool ColumnsMovable() const { return columnsMovable_; }
  std::pair<int, int> MovedColumn() const { return moved_; }
  int SortColumn() const { return sortColumn_; }
  SortOrder GetSortOrder() const { return sortOrder_; }

  // The shell's row-select list sets these; the Qt backend draws them.
  void SetWholeRowHits(bool on);       // a click anywhere across a row hits the row
  bool WholeRowHits() const { return wholeRow_; }
  void SetSelectionFrame(bool on);     // a frame round each selected row
  bool SelectionFrame() const { return frame_; }

 private:
  friend class Dialog;
  void Mirror(Change what, int row = -1);
  Control& ctl_;
  std::vector<Column> cols_;
  std::vector<std::vector<std::string>> rows_;
  int selected_ = -1, focused_ = -1, top_ = 0, perPage_ = 15;
  // Several selected rows (multi_): one mark per model row, their count, and
  // the anchor a Shift extension starts from.
  bool multi_ = false;
  std::vector<char> marks_;
  int selCount_ = 0;
  int anchor_ = -1;
  void Mark(int row, bool on);
  void ClearMarks();
  bool wholeRow_ = false, frame_ = false;
  bool redraw_ = true, missed_ = false;  // missed_: a change went unshown while redraw was off
  bool viewSet_ = false;
  std::vector<int> view_;   // view position -> model row, while viewSet_
  std::vector<int> place_;  // model row -> view position or -1, while viewSet_
  bool headerClicks_ = false;
  bool headerMenu_ = false, columnsMovable_ = false;
  std::pair<int, int> moved_{-1, -1};
  int clickedColumn_ = -1, sortColumn_ = -1;
  SortOrder sortOrder_ = SortOrder::None;
  void ViewChanged();       // place_ from view_, selection kept where shown
  void ViewInserted(int row);
  void ViewRemoved(int row);
};

}  // namespace dlg
