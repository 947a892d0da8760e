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
// The window keeps the record list and is at once the reader's file owner,
// the edit commands' host and the writer's message sink; the list and
// document commands themselves are the shared list window's.
#pragma once
#include <string>
#include <vector>

#include "editor_shell/list_window_dlg.h"
#include "editor_shell/record_commands.h"
#include "engine/files/record_file.h"

template <class Traits>
class CRecordListDlg : public CListWindowDlg,
                       public RecordCommandHost<typename Traits::Kind>,
                       public RecordFileOwner<typename Traits::Kind>,
                       public DocumentFileMessages {
 public:
  using Kind = typename Traits::Kind;
  using Record = typename Kind::Record;
  using List = RecordList<Kind>;

  CRecordListDlg() : CListWindowDlg(Traits::Profile()) {}

  List& Records() override { return records_; }

  // ---- The command host: what the edit commands need of the window ----
  dlg::Dialog* OwnerWindow() override { return this; }
  int RowCount() override { return m_list.GetItemCount(); }
  int SelectedRow() override { return m_list.GetSelectedCount() ? m_list.GetSelectedRow() : -1; }
  int FindRow(const char* name) override { return m_list.FindRow(name != nullptr ? name : ""); }
  void AddRecordRow(int row, Record* record) override { m_list.InsertRow(row, Traits::RowTexts(*record)); }
  void DeleteRow(int row) override { m_list.DeleteItem(row); }
  void SelectRow(int row) override { m_list.SelectRow(row); }
  void SetModified() override { MarkModified(); }

  // ---- The writer's messages ----
  void ShowMessage(const char* caption, const char* text) override {
    CListWindowDlg::ShowBox(caption != nullptr ? caption : "", text != nullptr ? text : "");
  }

  // ---- The reader's owner ----
  void ClearRecords() override {
    if (m_list.IsAttached()) m_list.DeleteAllItems();
    records_.Clear();
  }

 protected:
  int ReadDocument(const char* path, DocumentReadNotes* notes) override {
    RecordReadReport report;
    const int read = ReadRecordFile<Kind>(*this, path, &report);
    *notes = report;
    return read;
  }
  int WriteDocument(const char* path) override { return WriteRecordFile<Kind>(records_, path, this); }
  bool AppendCopyOf(int row) override {
    const Record* source = records_.At(row);
    if (source == nullptr) return false;
    Record* copy = Kind::Copy(source);
    if (copy == nullptr) return false;
    const int n = records_.Count();
    if (!records_.Append(copy)) {
      Kind::Destroy(copy);
      return false;
    }
    AddRecordRow(n, copy);
    return true;
  }
  void RemoveRecord(int row) override {
    if (records_.GoTo(row) != nullptr) records_.RemoveCurrent();
  }
  void MoveRecord(int from, int to) override { records_.Move(from, to); }
  void OnNewRecord() override { Traits::NewRecord(*this); }
  void OnEditRecord() override { Traits::EditRecord(*this); }

  List records_;
};
