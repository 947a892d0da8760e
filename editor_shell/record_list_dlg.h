// The list window over one record kind. An editor's traits name the record
// kind (record_file.h) and give what differs between the windows:
//
//   struct FooEditor {
//     using Kind = FooKind;
//     static const ListWindowProfile& Profile();         // labels, columns, filter, settings file
//     static std::vector<std::string> RowTexts(const FooData& r);  // the four cells of a row
//     static void NewRecord(RecordCommandHost<FooKind>& host);     // the New command's dialogs
//     static void EditRecord(RecordCommandHost<FooKind>& host);    // the Edit command's dialogs
//   };
//   using CFooDlg = CRecordListDlg<FooEditor>;
//
// The window owns its document (record_document.h) and is its view: the
// document says which rows to show, remove, move, change and select; the
// window is also the edit commands' host. The list and document commands
// themselves are the shared list window's.
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "document/document_check.h"
#include "document/record_document.h"
#include "editor_shell/list_window_dlg.h"
#include "editor_shell/field_text.h"
#include "editor_shell/record_commands.h"
#include "editor_shell/set_field_dlg.h"

// "New &Weapon" -> "New Weapon": a button label as a step names the command.
inline std::string LabelWithoutMnemonic(const char* label) {
  std::string text;
  for (const char* c = label; c != nullptr && *c != '\0'; ++c) {
    if (*c == '&' && c[1] != '\0') ++c;
    text += *c;
  }
  return text;
}

// A record's full name, for the filter; "" for a kind without one.
template <class Record>
std::string FullNameOf(const Record& record) {
  if constexpr (requires { record.FullName; }) return FixedText(record.FullName);
  else return std::string();
}

template <class Traits>
class CRecordListDlg : public CListWindowDlg,
                       public RecordCommandHost<typename Traits::Kind>,
                       public RecordView<typename Traits::Kind> {
 public:
  using Kind = typename Traits::Kind;
  using Record = typename Kind::Record;
  using List = RecordList<Kind>;

  CRecordListDlg() : CListWindowDlg(Traits::Profile()), document_(LabelWithoutMnemonic(Traits::Profile().newLabel)) {
    document_.SetView(this);
  }
  ~CRecordListDlg() override { document_.SetView(nullptr); }

  RecordDocument<Kind>& Document() override { return document_; }
  // The records in file order.
  List& Records() { return document_.Records(); }

  // ---- The command host ----
  dlg::Dialog* OwnerWindow() override { return this; }

  // ---- The view of the document ----
  void ShowCleared() override { ViewCleared(); }
  void ShowInserted(int row, const Record& record) override {
    ViewInserted(row, RowCells(record), FixedText(record.TypeName), FullNameOf(record),
                 Kind::TypeOf(record));
  }
  void ShowRemoved(int row) override { ViewRemoved(row); }
  void ShowMoved(int from, int to) override { ViewMoved(from, to); }
  void ShowReplaced(int row, const Record& record) override {
    ViewReplaced(row, RowCells(record), FixedText(record.TypeName), FullNameOf(record),
                 Kind::TypeOf(record));
  }
  int SelectedRow() override {
    return m_list.IsAttached() && m_list.GetSelectedCount() ? m_list.GetSelectedRow() : -1;
  }
  void ShowSelectedRow(int row) override { ViewSelect(row); }
  std::vector<int> SelectedRows() override { return SelectedRecordRows(); }
  void ShowSelectedRows(const std::vector<int>& rows) override { ViewSelectRows(rows); }

  // A record's cells for the shown columns: the profile's columns in their
  // own formats, a field as its dialog shows it (empty where the record's
  // type has no such field).
  std::vector<std::string> RowCells(const Record& record) {
    std::vector<std::string> own = Traits::RowTexts(record);
    const std::vector<std::string>& keys = ShownColumns();
    std::vector<std::string> cells;
    cells.reserve(keys.size());
    const int type = Kind::TypeOf(record);
    for (const std::string& key : keys) {
      const int p = ProfileColumn(key);
      if (p >= 0) {
        cells.push_back(p < static_cast<int>(own.size()) ? own[static_cast<size_t>(p)] : std::string());
        continue;
      }
      const RecordKey* field = FindRecordKey(Kind::Keys(), key.c_str(), type);
      cells.push_back(field != nullptr && field->label != nullptr ? ShownText(WholeField(*field), &record)
                                                                 : std::string());
    }
    return cells;
  }

  // What a confirmed edit dialog derives from its values (the kind's
  // finishing rule, then what every confirmed dialog of the kind adds).
  static void FinishAsConfirmed(void* record) {
    if constexpr (requires(Record* r) { Traits::FinishConfirmed(r); })
      Traits::FinishConfirmed(static_cast<Record*>(record));
    else
      Kind::Finish(static_cast<Record*>(record));
  }

  // Set Field on the records of `rows` with the plan a confirmed Set Field
  // dialog made: one undo step "Set Mass (kg) on 5 weapons"; each record
  // gets the value and what a confirmed dialog derives from it.
  bool ApplySetFieldPlan(const std::vector<int>& rows, const SetFieldPlan& plan) {
    std::vector<RecordId> ids;
    ids.reserve(plan.records.size());
    for (size_t i : plan.records) ids.push_back(document_.IdAt(rows[i]));
    if (ids.empty()) return false;
    const std::string name = "Set " + plan.field.name + " on " + CountOfRecords(static_cast<int>(ids.size()));
    std::vector<uint8_t> original;
    // The rows change as one: shown once at the end.
    const bool attached = m_list.IsAttached();
    if (attached) m_list.Ctrl().SetRedraw(false);
    const bool done = document_.ChangeRecords(ids, name, [&](Record* r) {
      const size_t size = Kind::Size(*r);
      const auto* bytes = reinterpret_cast<const uint8_t*>(r);
      original.assign(bytes, bytes + size);
      if (ApplySetField(plan, r, Kind::TypeOf(*r))) FinishDerivedWords(original.data(), r, size, sizeof(Record), &FinishAsConfirmed);
    });
    if (attached) m_list.Ctrl().SetRedraw(true);
    return done;
  }

 protected:
  ListDocument& Doc() override { return document_; }
  void OnNewRecord() override { Traits::NewRecord(*this); }
  void OnEditRecord() override { Traits::EditRecord(*this); }
  std::vector<ListFieldColumn> FieldColumns() override {
    std::vector<ListFieldColumn> fields;
    for (const RecordKey& key : Kind::Keys()) {
      if (key.label == nullptr || key.countOffset >= 0 || ValueOf(WholeField(key)) == FieldValue::kNone) continue;
      const bool seen = std::any_of(fields.begin(), fields.end(), [&](const ListFieldColumn& f) { return f.key == key.name; });
      if (!seen) fields.push_back({key.name, PartName(WholeField(key))});
    }
    return fields;
  }
  void ReshowRows() override {
    ViewCleared();
    int row = 0;
    ForEachRecord(Records(), [&](const Record* r) { ShowInserted(row++, *r); });
  }
  void OnSetField(const std::vector<int>& rows) override {
    std::vector<SetFieldRecord> records;
    std::vector<std::string> names;
    records.reserve(rows.size());
    names.reserve(rows.size());
    for (int row : rows) {
      const Record* r = Records().GoTo(row);  // rows in file order: the list walks once
      if (r == nullptr) return;
      records.push_back(SetFieldRecord{r, Kind::TypeOf(*r)});
      names.push_back(FixedText(r->TypeName));
    }
    CSetFieldDlg dialog(Kind::Keys(), std::move(records), std::move(names),
                        CountOfRecords(static_cast<int>(rows.size())));
    if (dialog.DoModal() != dlg::IDOK) return;
    ApplySetFieldPlan(rows, dialog.Plan());
  }
  bool CheckFile(const DocumentCheckOptions& options, CheckReport* report) override {
    // Its includes are found from its folder, the current one since it was opened.
    std::string failure;
    return CheckRecordFile<Kind>(FilePath().c_str(), options, report, &failure);
  }
  void CheckRecords(const DocumentCheckOptions& options, CheckReport* report) override {
    CheckRecordList<Kind>(Records(), options, report);
  }
  bool DiffWith(const std::string& path, const std::string& name, std::vector<DiffChange>* changes,
                std::string* failure) override {
    DiffSide before, after;
    if (!ReadDiffSide<Kind>(path.c_str(), name, &before, failure)) return false;
    // The open document unchanged since it was read or saved is compared as
    // its file, with lines; otherwise its records as a save would write them.
    std::string unused;
    if (!HasFile() || IsModified() || !ReadDiffSide<Kind>(FilePath().c_str(), Title(), &after, &unused) ||
        after.records.size() != static_cast<size_t>(Doc().Count())) {
      after.records.clear();
      ListDiffSide<Kind>(Records(), Title(), &after);
    }
    *changes = DiffDocuments(before, after);
    return true;
  }
  std::vector<std::string> ReferencedNames() override { return ReadReferencedNames(); }

  RecordDocument<Kind> document_;
};
