// The list window over one kind of record list. Traits name the record
// list, the record, the copy and destroy functions, the command-host
// interface the edit commands use, the file-owner interface the reader
// fills and the message sink the writer reports to:
//
//   struct Traits {
//     using List = WeaponList;  using Record = WeaponData;
//     using CommandHost = WeaponCommandHost;  using FileOwner = WeaponFileOwner;
//     using Messages = WeaponFileMessages;
//     static Record* Copy(const Record* r);    // "Copy of " + name; null: no memory
//     static void Destroy(Record* r);
//   };
//
// A window derives from CRecordListDlg<Traits> and adds the row texts of a
// record, the list accessor and row operation under its own names, the
// reader and writer calls, and its New and Edit commands.
#pragma once
#include "editor_shell/list_window_dlg.h"

template <class Traits>
class CRecordListDlg : public CListWindowDlg,
                       public Traits::CommandHost,
                       public Traits::FileOwner,
                       public Traits::Messages {
 public:
  using List = typename Traits::List;
  using Record = typename Traits::Record;

  explicit CRecordListDlg(const ListWindowProfile& profile) : CListWindowDlg(profile) {}

  List& Records() { return records_; }

  // ---- The command host: what the edit commands need of the window ----
  dlg::Dialog* OwnerWindow() override { return this; }
  int RowCount() override { return m_list.GetItemCount(); }
  int SelectedRow() override { return m_list.GetSelectedCount() ? m_list.GetSelectedRow() : -1; }
  int FindRow(const char* name) override { return m_list.FindRow(name != nullptr ? name : ""); }
  void DeleteRow(int row) override { m_list.DeleteItem(row); }
  void SelectRow(int row) override { m_list.SelectRow(row); }
  void SetModified() override { MarkModified(); }

  // ---- The writer's messages ----
  void ShowMessage(const char* caption, const char* text) override {
    CListWindowDlg::ShowBox(caption != nullptr ? caption : "", text != nullptr ? text : "");
  }

 protected:
  // Shows one record as a row at that index.
  virtual void AddRecordRow(int row, Record* record) = 0;

  void ClearRecords() override {
    if (m_list.IsAttached()) m_list.DeleteAllItems();
    records_.Clear();
  }
  bool AppendCopyOf(int row) override {
    const Record* source = records_.At(row);
    if (source == nullptr) return false;
    Record* copy = Traits::Copy(source);
    if (copy == nullptr) return false;
    const int n = records_.Count();
    if (!records_.Append(copy)) {
      Traits::Destroy(copy);
      return false;
    }
    AddRecordRow(n, copy);
    return true;
  }
  void RemoveRecord(int row) override {
    if (records_.GoTo(row) != nullptr) records_.RemoveCurrent();
  }
  void MoveRecord(int from, int to) override { records_.Move(from, to); }

  List records_;
};
