// "Set Field": one value set on every selected record (set_field.h). A
// drop-down of the fields the records have, by their dialog labels with
// units; the value box; Set to, Add or Multiply by (the last two for
// numbers); a preview line of what the records hold and will hold. OK
// (the default button, so Enter) checks the value for every record as the
// field's dialog would; a refusal shows the dialog's message and the dialog
// stays open with nothing changed. The focus starts on the field drop-down;
// Tab goes to the value box, then to the mode.
#pragma once
#include <string>
#include <vector>

#include "editor_shell/set_field.h"
#include "platform/dialog/dialog.h"

class CSetFieldDlg : public dlg::Dialog {
 public:
  enum : int {
    IDC_SF_FIELD = 1300,
    IDC_SF_VALUE = 1301,
    IDC_SF_SET = 1302,
    IDC_SF_ADD = 1303,
    IDC_SF_MULTIPLY = 1304,
    IDC_SF_PREVIEW = 1305,
    IDC_SF_MODE_GROUP = 1306,
    IDC_SF_OK = 1307,
  };

  // `records` and `names` in the same order; `count`: what they are called
  // ("5 weapons").
  CSetFieldDlg(RecordKeys keys, std::vector<SetFieldRecord> records, std::vector<std::string> names,
               std::string count);
  static dlg::Template MakeTemplate();

  // After OK: what to apply.
  const SetFieldPlan& Plan() const { return plan_; }
  // The fields offered, in the drop-down's order.
  const std::vector<SetFieldChoice>& Choices() const { return choices_; }

 protected:
  bool OnInitDialog() override;
  void OnOK() override;
  void OnDestroy() override;

 private:
  SetFieldMode Mode() const;
  // The modes the chosen field takes enabled, the preview shown.
  void Refresh();

  RecordKeys keys_;
  std::vector<SetFieldRecord> records_;
  std::vector<std::string> names_;
  std::string count_;
  std::vector<SetFieldChoice> choices_;
  SetFieldPlan plan_;
};
