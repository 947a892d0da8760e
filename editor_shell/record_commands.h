// What the list commands that run edit dialogs (New and Edit) need of the
// list window, for one record kind, and the steps every such command ends
// with: the duplicate-name check of New, appending the new record, and
// showing an edited record again in its row. The list window hands itself
// over as the command host.
#pragma once
#include <cstdio>
#include <string>

#include "engine/files/record_file.h"
#include "engine/kernel/str_util.h"
#include "platform/dialog/dialog.h"

template <typename Kind>
class RecordCommandHost {
 public:
  using Record = typename Kind::Record;
  virtual ~RecordCommandHost() = default;
  virtual dlg::Dialog* OwnerWindow() = 0;  // owner of message boxes
  virtual RecordList<Kind>& Records() = 0;
  virtual int RowCount() = 0;
  virtual int SelectedRow() = 0;  // -1: none
  // First row whose column-0 text equals `name`, letter case ignored
  // (Unicode simple case folding); -1: none.
  virtual int FindRow(const char* name) = 0;
  // Shows one record as a row at that index.
  virtual void AddRecordRow(int row, Record* record) = 0;
  virtual void DeleteRow(int row) = 0;
  virtual void SelectRow(int row) = 0;  // selected and focused
  virtual void SetModified() = 0;
};

// The end of a New command: a record whose name (as the record holds it) is
// already in column 0 of a row, letter case ignored, is refused with
// `duplicateFormat` ("Weapon Name %s already exists!", caption "ERROR!") and
// destroyed; otherwise it is appended, shown as the last row and selected,
// and the document is modified. A record that cannot be appended is
// destroyed. Takes the record over either way.
template <typename Kind>
void AppendNewRecord(RecordCommandHost<Kind>& host, typename Kind::Record* record, const char* duplicateFormat) {
  if (record == nullptr) return;
  const std::string name = FixedText(record->TypeName);
  if (host.FindRow(name.c_str()) >= 0) {
    char text[1024];
    std::snprintf(text, sizeof text, duplicateFormat, name.c_str());
    dlg::MessageBox(host.OwnerWindow(), text, "ERROR!", dlg::MB_OK | dlg::MB_ICONEXCLAMATION);
    Kind::Destroy(record);
    return;
  }
  const int row = host.RowCount();
  if (!host.Records().Append(record)) {
    Kind::Destroy(record);
    return;
  }
  host.AddRecordRow(row, record);
  host.SelectRow(row);
  host.SetModified();
}

// The end of an Edit command: row `row` rebuilt from its record, selected,
// and the document modified.
template <typename Kind>
void RefreshRecordRow(RecordCommandHost<Kind>& host, int row, typename Kind::Record* record) {
  host.DeleteRow(row);
  host.AddRecordRow(row, record);
  host.SelectRow(row);
  host.SetModified();
}
