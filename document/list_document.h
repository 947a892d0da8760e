// What the shared list window needs of its document, whatever its record
// kind: the file binding, the modified flag (which follows the undo stack),
// the records' identities by row, and the commands that need no dialog
// (Copy, Delete, Move Up, Move Down, Undo, Redo), all by record id. The
// document over one record kind is RecordDocument (record_document.h).
#pragma once
#include <string>
#include <vector>

#include "document/record_csv_import.h"
#include "document/undo_stack.h"
#include "engine/files/document_read_notes.h"

class DocumentFileMessages;

class ListDocument {
 public:
  virtual ~ListDocument() = default;

  // ---- The file binding ----
  const std::string& FilePath() const { return filePath_; }
  // "Untitled", or the name of the file it was opened from or saved as.
  const std::string& Title() const { return title_; }
  bool HasFile() const { return hasFile_; }
  // The directory of the last file opened or saved, the folder of the
  // document (DocumentFolder): the next Open starts there.
  const std::string& TargetDirectory() const { return targetDirectory_; }
  void SetTargetDirectory(std::string directory) { targetDirectory_ = std::move(directory); }
  // The document is now the file at `path` named `title` (just read or
  // written); its folder is the target directory.
  void BindToFile(const std::string& path, const std::string& title);

  // ---- The modified flag ----
  // Unmodified while the records are as last opened or saved: undoing back
  // to that state clears the flag again.
  bool IsModified() const { return !undo_.IsClean(); }
  // A save wrote the current state.
  void MarkSaved();

  // ---- Records by identity ----
  int Count() const { return static_cast<int>(ids_.size()); }
  // kNoRecord when out of range.
  RecordId IdAt(int row) const;
  // -1 when no record has that id.
  int RowOf(RecordId id) const;
  // The rows of records, in the order given, -1 for an unknown one (one pass
  // over the records, for many ids).
  std::vector<int> RowsOf(const std::vector<RecordId>& ids) const;
  // The ids of rows, in the order given (kNoRecord for a row out of range).
  std::vector<RecordId> IdsAt(const std::vector<int>& rows) const;

  // ---- Whole-document operations ----
  // Empty, untitled, nothing to undo, unmodified.
  virtual void NewDocument() = 0;
  // Reads the file (see ReadRecordFile); on success the records are replaced,
  // the undo stack is empty and the document unmodified (binding is the
  // caller's). 1 when read.
  virtual int Read(const char* path, DocumentReadNotes* notes) = 0;
  // Writes both files; 1 when written (the writer reports its own failure to
  // `messages`). The caller binds and marks saved.
  virtual int Write(const char* path, DocumentFileMessages* messages) = 0;
  // Destroys every record (the engine-heap rule: before the engine stops).
  virtual void DestroyRecords() = 0;

  // ---- Commands, each one undo step; false when nothing was done ----
  virtual bool CopyRecord(RecordId id) = 0;
  virtual bool DeleteRecord(RecordId id) = 0;
  // One place up (-1) or down (+1) in file order.
  virtual bool MoveRecord(RecordId id, int delta) = 0;
  // Several records as one step named `stepName` ("Delete 3 weapons"): the
  // copies appended in file order and selected; the records removed, the row
  // after them selected.
  virtual bool CopyRecords(const std::vector<RecordId>& ids, const std::string& stepName) = 0;
  virtual bool DeleteRecords(const std::vector<RecordId>& ids, const std::string& stepName) = 0;
  virtual bool Undo() = 0;
  virtual bool Redo() = 0;

  // ---- Spreadsheet tables (record_csv.h, record_csv_import.h) ----
  // The records of `rows` (file order rows, in the order given) as a table;
  // every record in file order when `rows` is null.
  virtual std::string ExportCsv(const std::vector<int>* rows) = 0;
  // The import of a table into the records, planned (nothing changes).
  virtual CsvImportPlan PlanCsvImport(const CsvTable& table, const CsvImportOptions& options) = 0;
  // A plan without faults applied as one undo step named `name`; false when
  // it changes nothing or a record could not be made (nothing changed then).
  virtual bool ApplyCsvImport(const CsvImportPlan& plan, std::string name) = 0;

  // ---- The undo stack ----
  bool CanUndo() const { return undo_.NextUndo() != nullptr; }
  bool CanRedo() const { return undo_.NextRedo() != nullptr; }
  // The name of the step undo would take back / redo repeat ("Delete Hammer B-1";
  // a menu shows "Undo " + name); empty when none.
  std::string UndoName() const { return CanUndo() ? undo_.NextUndo()->name : std::string(); }
  std::string RedoName() const { return CanRedo() ? undo_.NextRedo()->name : std::string(); }
  const UndoStack& Steps() const { return undo_; }

 protected:
  // The modified flag may have changed (the view shows it).
  virtual void ModifiedChanged() {}
  // The file binding and the stack as a new document has them.
  void ResetBinding();
  // A new identity for a record that enters the document.
  RecordId NewId() { return nextId_++; }

  std::vector<RecordId> ids_;  // ids_[row]: the identity of the record in that row
  UndoStack undo_;

 private:
  std::string filePath_;
  std::string title_ = "Untitled";
  bool hasFile_ = false;
  std::string targetDirectory_;
  RecordId nextId_ = 1;
};
