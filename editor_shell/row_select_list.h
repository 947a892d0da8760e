// The list control of both main windows: a report view in which a click
// anywhere across a row selects that row, and a frame is drawn round each
// selected row. It binds to the dialog's list view (whose state the dialog
// framework keeps) and turns both behaviours on there; the windowing backend
// draws them.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialog/dialog.h"

class CRowSelectListCtrl {
 public:
  // Binds to the list view of an open dialog (each run of a dialog builds its
  // controls anew, so the window binds again in its initialisation).
  void Attach(dlg::ListCtrl& list);
  bool IsAttached() const { return list_ != nullptr; }
  dlg::ListCtrl& Ctrl() { return *list_; }
  const dlg::ListCtrl& Ctrl() const { return *list_; }

  int InsertColumn(int index, std::string_view heading, dlg::Align align, int widthPx);
  int GetItemCount() const { return list_->GetItemCount(); }
  int GetSelectedCount() const { return list_->GetSelectedCount(); }
  // The first selected row, -1 when none.
  int GetSelectedRow() const { return list_->GetNextSelected(-1); }
  // Inserts a row with its cell texts at `row`; returns its index.
  int InsertRow(int row, const std::vector<std::string>& cells);
  std::vector<std::string> GetRowTexts(int row) const;
  bool DeleteItem(int row) { return list_->DeleteItem(row); }
  void DeleteAllItems() { list_->DeleteAllItems(); }
  // Selected and focused; -1 (or any row out of range) selects nothing.
  void SelectRow(int row);

 private:
  dlg::ListCtrl* list_ = nullptr;
};
