// What the list commands that run edit dialogs (New and Edit) need of the
// list window, for one record kind, and the commands themselves: an edit
// dialog (field_dialog.h) run for a new record or for the selected one, the
// duplicate-name check of New and the new record added, the edited record
// stored. The list window hands itself over as the command host; the
// changes go to its document, each as one undo step.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "document/record_document.h"
#include "editor_shell/field_dialog.h"
#include "engine/kernel/str_util.h"
#include "platform/dialog/dialog.h"

template <typename Kind>
class RecordCommandHost {
 public:
  using Record = typename Kind::Record;
  virtual ~RecordCommandHost() = default;
  virtual dlg::Dialog* OwnerWindow() = 0;  // owner of message boxes
  virtual RecordDocument<Kind>& Document() = 0;
  // The record names of the other document (Stowmaster: the gun file's),
  // which the edit dialogs offer as completions; none by default.
  virtual std::vector<std::string> ReferencedNames() { return {}; }
};

// The record the selected row shows, with its identity; null when none.
template <typename Kind>
const typename Kind::Record* SelectedRecord(RecordCommandHost<Kind>& host, RecordId* id) {
  *id = host.Document().SelectedId();
  return host.Document().RecordOf(*id);
}

// The end of a New command: a record whose name (as the record holds it) is
// already a record's name in the document, letter case ignored, is refused
// with `duplicateFormat` ("Weapon Name %s already exists!", caption
// "ERROR!") and destroyed; otherwise it is appended and selected (one undo
// step). Takes the record over either way.
template <typename Kind>
void AppendNewRecord(RecordCommandHost<Kind>& host, typename Kind::Record* record, const char* duplicateFormat) {
  if (record == nullptr) return;
  const std::string name = FixedText(record->TypeName);
  if (host.Document().NameTaken(name)) {
    char text[1024];
    std::snprintf(text, sizeof text, duplicateFormat, name.c_str());
    dlg::MessageBox(host.OwnerWindow(), text, "ERROR!", dlg::MB_OK | dlg::MB_ICONEXCLAMATION);
    Kind::Destroy(record);
    return;
  }
  host.Document().AddNew(record);
}

// The end of an Edit command: `store(Record*)` writes the dialog's values
// into record `id`; its row is shown again and selected (one undo step).
template <typename Kind, class Store>
void StoreEditedRecord(RecordCommandHost<Kind>& host, RecordId id, Store&& store) {
  host.Document().EditRecord(id, std::forward<Store>(store));
}

// The names a dialog's fields offer as the user types, as their descriptions
// say: the other document's names (the host's), or those of this document's
// records of the types the field names.
template <typename Kind>
void OfferReferencedNames(RecordCommandHost<Kind>& host, FieldDialog& dialog) {
  for (const FieldBinding& b : dialog.Bindings()) {
    const RecordKey& key = *b.part.key;
    if (key.names == KeyNames::kOtherDocument) {
      dialog.OfferCompletions(b.id, host.ReferencedNames());
    } else if (key.names == KeyNames::kThisDocument) {
      std::vector<std::string> names;
      ForEachRecord(host.Document().Records(), [&](const typename Kind::Record* r) {
        if (RecordTypeBit(Kind::TypeOf(*r)) & key.nameTypes) names.push_back(FixedText(r->TypeName));
      });
      dialog.OfferCompletions(b.id, std::move(names));
    }
  }
}

// New: `dialog` runs with its initial values; on OK a zero-filled record of
// the dialog's type takes what it stores (FieldDialog::StoreConfirmed), and
// is appended unless its name is taken (AppendNewRecord).
template <typename Kind>
void NewRecordCommand(RecordCommandHost<Kind>& host, FieldDialog& dialog, const char* duplicateFormat) {
  OfferReferencedNames(host, dialog);
  if (dialog.DoModal() != dlg::IDOK) return;
  typename Kind::Record* record = Kind::Create(dialog.RecordType());
  if (record == nullptr) return;
  dialog.StoreConfirmed(record);
  AppendNewRecord(host, record, duplicateFormat);
}

// Edit: `dialog` runs filled from `record`, the document's record `id`; on
// OK it stores into that record in place (no name check), as one undo step.
template <typename Kind>
void EditRecordCommand(RecordCommandHost<Kind>& host, FieldDialog& dialog, RecordId id,
                       const typename Kind::Record* record) {
  if (record == nullptr) return;
  dialog.LoadRecord(record, Kind::Size(*record));
  OfferReferencedNames(host, dialog);
  if (dialog.DoModal() != dlg::IDOK) return;
  StoreEditedRecord(host, id, [&](typename Kind::Record* edited) { dialog.StoreConfirmed(edited); });
}
