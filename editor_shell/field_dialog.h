// Edit dialogs whose controls are bound to the fields of one record. A
// dialog's template places each control with one layout line that binds it
// to a field of the record kind's key table (record_keys.h), and the
// description does the rest: the control's kind, label and text limit, what
// it shows of the record (in the field's unit), what it stores back, the
// message for a value it refuses, the rule that enables it and the controls
// whose change re-applies the rules.
//
//   FieldTemplate t("Edit Foo Data", 300, 200, FooKind::Keys(), /*type=*/0);
//   t.Add(dlg::GroupBox(kFooGroup, "Foo Data").At(0, 0));
//   t.Field(IDC_NAME, "TypeName").In(kFooGroup).At(0, 0);           // text, limited to its field
//   t.Field(IDC_REACH, "Reach").In(kFooGroup).At(1, 0);             // "Reach (km)", kilometres
//   t.Field(IDC_LIT, "Lit").In(kFooGroup).At(2, 1);                 // a check box
//   t.Field(IDC_LAMP, "Lamp").In(kFooGroup).At(3, 0);               // enabled while "Lit" is checked
//   t.Component(IDC_SPOT_X, "Spot%02d", 0, /*element=*/0, "Spot 1").In(kFooGroup).At(4, 0);
//   t.Add(dlg::Button(IDC_OK, "&OK").Default().Footer());
//
//   class CFooDlg : public FieldDialog {
//    public:
//     CFooDlg() : FieldDialog(MakeTemplate(), sizeof(FooData), Placement(), IDC_OK) {}
//   };
//   dialog.LoadRecord(&foo, sizeof foo);  dialog.DoModal();  dialog.StoreRecord(&foo);
//
// What a confirmed dialog stores: the record as it was, then every bound
// control's value (a text cut to its field, a number in the record's unit),
// except that a real-number field the user did not touch gives back exactly
// what it showed (a converted one leaves the record's value alone), a field
// whose rule governs storing is stored only while the rule holds, and the
// words named by RebuildFromNothing keep only their kept bits before the
// controls set theirs; then the dialog's finishing rule (Finish). Disabled
// fields store what they hold.
#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/files/record_fields.h"
#include "platform/dialog/dialog.h"

// One control bound to one part of a record field.
struct FieldBinding {
  int id;
  FieldPart part;
};

// A dialog template that also records which field part each control shows.
// Each layout line adds the control a part takes (a text or number field, a
// check box, a drop-down list), labelled from the description, and returns
// it to be placed. A key is named as the key table names it, and found among
// the keys that records of the template's type hold (a programming error,
// which aborts, when none is).
class FieldTemplate : public dlg::Template {
 public:
  FieldTemplate(std::string caption, int widthDu, int heightDu, RecordKeys keys, int type);

  // The whole value of a key; `label` in place of the description's ("" for none).
  dlg::ControlTemplate& Field(int id, const char* key);
  dlg::ControlTemplate& Field(int id, const char* key, std::string label);
  // One number of a triple (of element `element` of a counted key).
  dlg::ControlTemplate& Component(int id, const char* key, int component, int element = 0,
                                  std::string label = {});
  // A check box for one choice of a bit set, labelled with the choice's name;
  // `when`: a rule of its own (else the key's).
  dlg::ControlTemplate& Choice(int id, const char* key, int choice, KeyCondition when = {});
  // A list of one of the choices first ... first + count - 1.
  dlg::ControlTemplate& ChoiceRun(int id, const char* key, int first, int count, const char* label,
                                  KeyCondition when = {});
  // Any part.
  dlg::ControlTemplate& Bind(int id, const FieldPart& part, std::string label);

  const RecordKey& Key(const char* name) const;
  const std::vector<FieldBinding>& Bindings() const { return bindings_; }
  int RecordType() const { return type_; }

 private:
  RecordKeys keys_;
  int type_;
  std::vector<FieldBinding> bindings_;
};

class FieldDialog : public dlg::Dialog {
 public:
  // The record the next run shows (its `size` bytes; the rest zero). A new
  // dialog shows a zero-filled record.
  void LoadRecord(const void* record, size_t size);
  // Stores the controls into `record` as described above, finishing rule
  // included: the dialog's store transfer.
  void StoreRecord(void* record) const;
  // StoreRecord, then what every confirmed dialog of the kind adds
  // (FinishConfirmed): what the New and Edit commands store.
  void StoreConfirmed(void* record) const;
  // The record as the last run confirmed it with OK (or as loaded).
  const void* RecordBytes() const { return source_.data(); }
  int RecordType() const { return type_; }

  const std::vector<FieldBinding>& Bindings() const { return bindings_; }
  // A text field offers `texts` as the user types (still free text); set
  // before the dialog opens.
  void OfferCompletions(int id, std::vector<std::string> texts);

  // The message for a blank required field (a record's name).
  static constexpr const char* kNameMessage = "Enter a name.";

 protected:
  // `okId`: the dialog's own OK button; `recordSize`: the largest record the
  // dialog shows.
  FieldDialog(const FieldTemplate& tpl, size_t recordSize, dlg::PlacementMemory& placement, int okId);

  // Before the controls store theirs, the word of 32 bits at `offset` keeps
  // only the bits `kept` (a word the dialog rebuilds from nothing).
  void RebuildFromNothing(size_t offset, uint32_t kept);
  // The record a new dialog shows, to set initial values other than zero.
  void* InitialRecord() { return source_.data(); }

  // The finishing rule of what the dialog stores (derived fields, reserved
  // words); none by default.
  virtual void Finish(void* record) const { (void)record; }
  virtual void FinishConfirmed(void* record) const { (void)record; }

  // Fills the controls (lists with their entries), focuses the name, offers
  // the completions, applies the rules, restores the placement.
  bool OnInitDialog() override;
  // A blank name is refused, then every field is validated; OK keeps the
  // stored record for RecordBytes and the next run.
  void OnOK() override;
  void OnDestroy() override;
  // Loading fills the fields from the record; saving validates them (a
  // number that does not parse, a value outside the range the field takes).
  void DoDataExchange(dlg::DataExchange& dx) override;

 private:
  struct Rebuilt {
    size_t offset;
    uint32_t kept;
  };
  // The controls' values into `record` without the finishing rule; a number
  // that does not parse is left out.
  void StoreControls(void* record) const;
  void StoreBinding(const FieldBinding& b, void* record) const;
  void LoadFields(dlg::DataExchange& dx);
  void ValidateFields(dlg::DataExchange& dx);
  // Enables each field that has a rule as the rule holds for what the
  // controls show; a number field that holds no valid number stays enabled.
  void ApplyRules();
  void RuleTriggered();
  bool HoldsValidValue(const FieldBinding& b) const;

  std::vector<FieldBinding> bindings_;
  int type_;
  dlg::PlacementMemory& placement_;
  std::vector<uint8_t> source_;  // what the next run shows
  std::vector<uint8_t> shown_;   // what the controls were filled from
  std::vector<Rebuilt> rebuilt_;
  std::map<int, std::vector<std::string>> completions_;
};
