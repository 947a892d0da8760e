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
#include <string>
#include <vector>

#include "document/document_check.h"
#include "document/record_document.h"
#include "editor_shell/list_window_dlg.h"
#include "editor_shell/record_commands.h"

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
    ViewInserted(row, Traits::RowTexts(record), FixedText(record.TypeName), FullNameOf(record),
                 Kind::TypeOf(record));
  }
  void ShowRemoved(int row) override { ViewRemoved(row); }
  void ShowMoved(int from, int to) override { ViewMoved(from, to); }
  void ShowReplaced(int row, const Record& record) override {
    ViewReplaced(row, Traits::RowTexts(record), FixedText(record.TypeName), FullNameOf(record),
                 Kind::TypeOf(record));
  }
  int SelectedRow() override {
    return m_list.IsAttached() && m_list.GetSelectedCount() ? m_list.GetSelectedRow() : -1;
  }
  void ShowSelectedRow(int row) override { ViewSelect(row); }

 protected:
  ListDocument& Doc() override { return document_; }
  void OnNewRecord() override { Traits::NewRecord(*this); }
  void OnEditRecord() override { Traits::EditRecord(*this); }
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
