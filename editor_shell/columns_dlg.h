// "Columns": which fields the list shows as columns. Every field the record
// kind offers is a row, the shown ones marked; a double-click on a row (or
// Show/Hide) flips it. Columns newly shown are added after the others, in
// the list's order; hidden ones leave; the rest keep their order (a header
// dragged elsewhere moves a column).
#pragma once
#include <string>
#include <vector>

#include "platform/dialog/dialog.h"

// A field the list can show as a column: its key name (the settings' word
// for it) and its label with units.
struct ListFieldColumn {
  std::string key;
  std::string label;
};

class CColumnsDlg : public dlg::Dialog {
 public:
  enum : int { IDC_COL_LIST = 1400, IDC_COL_TOGGLE = 1401, IDC_COL_OK = 1402 };

  // `fields`: every field offered, in the order offered; `shown`: the keys
  // of the columns shown now, in their order.
  CColumnsDlg(std::vector<ListFieldColumn> fields, std::vector<std::string> shown);
  static dlg::Template MakeTemplate();

  // After OK: the keys of the columns to show, in their order.
  const std::vector<std::string>& Shown() const { return shown_; }

 protected:
  bool OnInitDialog() override;
  void OnOK() override;
  void OnDestroy() override;

 private:
  bool IsShown(const std::string& key) const;
  void Toggle();

  std::vector<ListFieldColumn> fields_;
  std::vector<std::string> shown_;
};
