// The frame every weapon edit dialog shares, and the New and Edit operations
// that run them.
//
// The frame carries the identity-and-dimensions block ("Type", "Full Name",
// "3D Model Name", "Mass (kg)", "Diameter (m)", "Length (m)"), the "Attachment
// Type" and "Mission Data" blocks (all dialogs but the fuel tank's), the OK and
// Cancel buttons, focus on "Type" at opening, Enter ignored unless "OK" is the
// default button, the closing transfer of every drop-down list, enabling rules
// re-applied after a click, and the placement memory of each dialog kind. A type
// dialog adds only its own blocks and its two transfers:
//
//   class CFooDlg : public CWeaponEditDlg {
//    public:
//     enum { kFooGroup = 1100, IDC_FOO_NAME, IDC_FOO_RATE, IDC_FOO_LIT, IDC_FOO_KIND };
//     std::string m_fooName;  float m_fooRate = 0;  int m_fooLit = 0;  int m_fooKind = 0;
//     CFooDlg() : CWeaponEditDlg(MakeTemplate(), s_place, /*commonBlocks=*/true) {
//       BindList(IDC_FOO_KIND, {"Small", "Large"}, m_fooKind);  // filled, selected, read at close
//       MapRuleTrigger(IDC_FOO_LIT);        // a click: take every value, then ApplyRules()
//     }
//     static dlg::Template MakeTemplate() {
//       dlg::Template t("Edit Foo Data", 400, 200);
//       AddIdentityBlock(t, "Weapon Data", 0, 0);          // rows 0-5 of its grid are taken
//       t.Add(dlg::GroupBox(kFooGroup, "Foo Data").At(0, 1));
//       t.Add(TextField(IDC_FOO_NAME, "Foo Name").In(kFooGroup).At(0, 0));   // 63 bytes
//       t.Add(dlg::Edit(IDC_FOO_RATE, "Rate").In(kFooGroup).At(1, 0));
//       t.Add(dlg::CheckBox(IDC_FOO_LIT, "Lit").In(kFooGroup).At(2, 1));
//       t.Add(dlg::DropDown(IDC_FOO_KIND, "Kind").In(kFooGroup).At(3, 0));
//       AddAttachmentBlock(t, 1, 0);
//       AddMissionBlock(t, 1, 1);
//       AddButtons(t, /*okDefault=*/true);
//       return t;
//     }
//    protected:
//     void DoDataExchange(dlg::DataExchange& dx) override {
//       CWeaponEditDlg::DoDataExchange(dx);  // the common blocks first
//       dx.Text(IDC_FOO_NAME, m_fooName);
//       DxReal(dx, IDC_FOO_RATE, m_fooRate); // DxReal/DxInt: the enabling rules know it
//       dx.Check(IDC_FOO_LIT, m_fooLit);
//     }
//     void ApplyRules() override {
//       CWeaponEditDlg::ApplyRules();         // the Mission Data rule
//       EnableField(IDC_FOO_RATE, GetCheck(IDC_FOO_LIT) != 0);
//     }
//    private:
//     static inline dlg::PlacementMemory s_place;  // one per dialog kind
//   };
//
//   void FooToDialog(CFooDlg& d, const WeaponData* r) {
//     d.CommonToDialog(r);  d.m_fooName = FixedText(r->Foo.Name);  ...
//   }
//   void DialogToFoo(WeaponData* r, const CFooDlg& d) {
//     d.DialogToCommon(r);  r->WeaponFlags = d.AttachmentBits();  StoreFixedText(r->Foo.Name, d.m_fooName);
//     ...  FinishFooData(r);
//   }
//   void NewFoo(WeaponCommandHost& h) { RunNewWeapon<CFooDlg>(h, WDT_FOO, DialogToFoo); }
//   void EditFoo(WeaponCommandHost& h, int row, WeaponData* r) {
//     RunEditWeapon<CFooDlg>(h, row, r, FooToDialog, DialogToFoo);
//   }
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "platform/dialog/dialog.h"
#include "weapon_editor/data/weapon_data.h"
#include "weapon_editor/data/weapon_kind.h"
#include "weapon_editor/weapon_commands.h"

class CWeaponEditDlg : public dlg::Dialog {
 public:
  // Control ids of the frame. Type dialogs number their own from kFirstTypeId.
  enum : int {
    IDC_WEAPON_GROUP = 1000,
    IDC_TYPE_NAME = 1001,
    IDC_FULL_NAME = 1002,
    IDC_MODEL_NAME = 1003,
    IDC_MASS = 1004,
    IDC_DIAMETER = 1005,
    IDC_LENGTH = 1006,
    IDC_ATTACH_GROUP = 1010,
    IDC_NATO = 1011,
    IDC_WARSAW_PACT = 1012,
    IDC_USAF = 1013,
    IDC_USN = 1014,
    IDC_MISSION_GROUP = 1020,
    IDC_NATION_NAME = 1021,
    IDC_START_YEAR = 1022,
    IDC_END_YEAR = 1023,
    IDC_AVAILABILITY = 1024,
    IDC_BASE_QUANTITY = 1025,
    IDC_EXPORTED = 1026,
    IDC_EXPORT_START_YEAR = 1027,
    IDC_EXPORT_AVAILABILITY = 1028,
    IDC_OK_BUTTON = 1090,  // "OK" has an id of its own; IDOK (Enter) is ignored
    kFirstTypeId = 1100,
  };
  static constexpr int kTextBytes = 63;      // every text field of a record: char[64]
  static constexpr int kFullNameBytes = 127;  // FullName: char[128]
  static constexpr const char* kMissionRangeMessage = "Enter a whole number from -32768 to 32767.";
  static constexpr const char* kNameMessage = "Enter a name.";

  // Identity and dimensions.
  std::string m_typeName, m_fullName, m_modelName;
  float m_mass = 0, m_diameter = 0, m_length = 0;
  // Attachment Type: one check box per group.
  int m_nato = 0, m_warsawPact = 0, m_usaf = 0, m_usn = 0;
  // Mission Data. A new record's lists select their first entry ("Very Rare").
  std::string m_nationName;
  int32_t m_startYear = 0, m_endYear = 0, m_baseQuantity = 0, m_exportStartYear = 0;
  int m_availability = 0, m_exportAvailability = 0;
  int m_exported = 0;

  bool HasCommonBlocks() const { return commonBlocks_; }

  // ---- Transfers of the frame, for the type transfers. ----
  // Identity, dimensions and, with the common blocks, the attachment boxes
  // and Mission Data, from the record.
  void CommonToDialog(const WeaponData* r);
  // Texts (cut to their fields), dimensions and, with the common blocks, the
  // Mission Data into the record. WeaponFlags is the type transfer's.
  void DialogToCommon(WeaponData* r) const;
  // WeaponFlags bits 24-27 of the four attachment boxes.
  uint32_t AttachmentBits() const;

  // A value shown in kilometres and held in metres: the field shows
  // metres x 0.001 (single-precision factor); OK stores kilometres x 1000,
  // except that a field the user did not change leaves the record's metres
  // exactly as they were (re-reading six digits, or scaling the shown value
  // back, would change them).
  static float MetresToKm(float metres) { return metres * 0.001f; }
  void StoreKm(int id, float km, float& metres) const;

 protected:
  CWeaponEditDlg(dlg::Template tpl, dlg::PlacementMemory& placement, bool commonBlocks);

  // ---- Template pieces (each group box goes into the dialog's own grid). ----
  // A text field limited to what its record field holds.
  static dlg::ControlTemplate TextField(int id, std::string label, int bytes = kTextBytes);
  // The identity block in a group box with that caption ("" for an untitled
  // box); it takes rows 0-5 (label column 0, field column 1) of its grid.
  static void AddIdentityBlock(dlg::Template& t, std::string caption, int row, int col,
                               int rowSpan = 1, int colSpan = 1);
  // "Attachment Type": the four boxes, `perRow` to a row.
  static void AddAttachmentBlock(dlg::Template& t, int row, int col, int rowSpan = 1,
                                 int colSpan = 1, int perRow = 4);
  // "Mission Data": wide lays the fields out in two label-field columns,
  // otherwise one field under the other.
  static void AddMissionBlock(dlg::Template& t, int row, int col, int rowSpan = 1,
                              int colSpan = 1, bool wide = true);
  // "OK" (default or not) and "Cancel" in the bottom row.
  static void AddButtons(dlg::Template& t, bool okDefault);

  // ---- Behaviour. ----
  // Common fields; overrides call it first and then exchange their own.
  void DoDataExchange(dlg::DataExchange& dx) override;
  // Number exchange that the enabling rules know about (a field that does not
  // hold a valid number is never disabled, so it can be mended).
  void DxReal(dlg::DataExchange& dx, int id, float& value);
  void DxInt(dlg::DataExchange& dx, int id, int32_t& value);
  // A whole number that the record holds in 16 bits.
  void DxInt16(dlg::DataExchange& dx, int id, int32_t& value);

  // The labels of a list of choices, as drop-down entries.
  static std::vector<std::string> ChoiceLabels(std::span<const KeyChoice> choices);
  // A drop-down list filled with `entries` at opening, its selection taken
  // from `member` and read back into it when the window closes (-1: none).
  void BindList(int id, std::vector<std::string> entries, int& member);
  // The same with the member's value translated: `select` gives the entry to
  // select, `store` takes the entry index (-1: none) when the window closes.
  void BindList(int id, std::vector<std::string> entries, std::function<int()> select,
                std::function<void(int)> store);
  // A check box or list that drives an enabling rule: a click or a change of
  // selection takes every control's value as OK does and then applies the
  // rules from what the controls show.
  void MapRuleTrigger(int checkBoxId);
  void MapRuleList(int listId);
  // A text field that offers `texts` as the user types (still free text);
  // set before the dialog opens.
  void OfferCompletions(int id, std::vector<std::string> texts);

 public:
  // The names a type's fields offer, from the list window (the other
  // document's names, the document's own records); none by default.
  virtual void OfferNames(WeaponCommandHost& host) { (void)host; }

 protected:

  // The enabling rules; the frame's own is the Mission Data rule. Called at
  // opening and after every rule trigger.
  virtual void ApplyRules();
  // Enables or disables a field, except that a number field whose text does
  // not hold a valid number stays enabled.
  void EnableField(int id, bool enable);
  bool FieldHoldsValidValue(int id) const;

  bool OnInitDialog() override;
  // OK needs a name in "Type" ("Enter a name." otherwise), then the exchange.
  void OnOK() override;
  void OnCommand(int id) override;
  void OnDestroy() override;

 private:
  struct ListBinding {
    int id;
    std::vector<std::string> entries;
    std::function<int()> select;
    std::function<void(int)> store;
  };
  struct NumberField {
    bool real;
    int32_t lo, hi;
  };
  void RuleTriggered();
  void FillList(const ListBinding& b);

  dlg::PlacementMemory& placement_;
  bool commonBlocks_;
  std::vector<ListBinding> lists_;
  std::map<int, NumberField> numbers_;
  std::map<int, std::vector<std::string>> completions_;
};

// ---- The New and Edit operations of every type ------------------------------------

// "Weapon Name %s already exists!"
constexpr const char* kDuplicateWeaponName = "Weapon Name %s already exists!";

// What a confirmed dialog stores: `store` writes the dialog's values into the
// record and ends with the type's finishing rule; a record that then names no
// attachment group is fit for every group (FinishAttachmentGroups). Nothing
// else of the record changes: values the dialog shows disabled, or that the
// text data file does not hold (rows beyond a count, digits beyond six
// decimals), stay as they are.
template <class Dlg>
void StoreConfirmedWeapon(WeaponData* record, const Dlg& dialog, void (*store)(WeaponData*, const Dlg&)) {
  store(record, dialog);
  FinishAttachmentGroups(record);
}

// New operation of a type: the dialog with its initial values; on OK a
// zero-filled record of `type` stored from it (StoreConfirmedWeapon), then
// the name check on the name it holds, and the record appended.
template <class Dlg>
void RunNewWeapon(WeaponCommandHost& host, int32_t type,
                  void (*store)(WeaponData*, const Dlg&)) {
  Dlg dialog;
  dialog.OfferNames(host);
  if (dialog.DoModal() != dlg::IDOK) return;
  WeaponData* record = CreateWeaponData(type);
  if (record == nullptr) return;
  StoreConfirmedWeapon(record, dialog, store);
  AppendNewRecord(host, record, kDuplicateWeaponName);
}

// Edit operation of a type: the dialog filled by `load`; on OK the dialog is
// stored into the document's record `id` in place (StoreConfirmedWeapon; no
// name check), as one undo step.
template <class Dlg>
void RunEditWeapon(WeaponCommandHost& host, RecordId id, const WeaponData* record,
                   void (*load)(Dlg&, const WeaponData*),
                   void (*store)(WeaponData*, const Dlg&)) {
  if (record == nullptr) return;
  Dlg dialog;
  load(dialog, record);
  dialog.OfferNames(host);
  if (dialog.DoModal() != dlg::IDOK) return;
  StoreEditedRecord(host, id, [&](WeaponData* edited) { StoreConfirmedWeapon(edited, dialog, store); });
}
