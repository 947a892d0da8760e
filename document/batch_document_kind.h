// One document kind (weapons, guns) as the batch mode sees it: its reader and
// writers, its check, and the other document its records refer to. The
// conversion, the check and the dispatch of the command line all work on it.
#pragma once
#include <string>

#include "document/document_check.h"
#include "document/record_csv_import.h"
#include "engine/files/document_read_notes.h"

class DiffSide;

// Receives a message that the window would show in a message box.
using BatchMessageFn = void (*)(const char* caption, const char* text);

struct BatchReadResult {
  int records = 0;
  // Why the file was refused, the sections a save does not keep and the
  // includes not read.
  DocumentReadNotes notes;
};

// Paths are absolute or relative to the current directory.
class BatchDocumentKind {
 public:
  virtual ~BatchDocumentKind() = default;
  virtual const char* ProgramName() const = 0;  // "Stowmaster"
  // Reads the text data file with the reader that Open uses; 1 when read.
  virtual int Read(const char* path, BatchReadResult* result) = 0;
  // Writes only the binary data file with the writer that Save uses; never
  // over the file `input` that was read.
  virtual int WriteBinary(const char* binaryPath, const char* input, BatchMessageFn message) = 0;
  // Writes the text data file and its binary data file as one save; neither
  // over the file `input` that was read.
  virtual int WriteBoth(const char* textPath, const char* input, BatchMessageFn message) = 0;
  // Destroys the records read (before the engine goes down).
  virtual void Discard() = 0;
  // Checks the text data file at `path` (document_check.h); false when it
  // cannot be read (`failure` says why).
  virtual bool Check(const char* path, const DocumentCheckOptions& options, CheckReport* report,
                     std::string* failure) = 0;
  // Reads the text data file at `path` for a diff or a dump
  // (document_diff.h), as the check reads it; false when it cannot be read
  // (`failure` says why).
  virtual bool ReadForDiff(const char* path, const std::string& fileName, DiffSide* side, std::string* failure) = 0;
  // The other document whose names the records refer to (the gun file of
  // Stowmaster): the option that names it ("--guns"), the settings key that
  // remembers it ("GunFile"), and the reading of its names. Null when the
  // kind refers to no other document.
  struct Referenced {
    const char* option;
    const char* settingsKey;
    bool (*readNames)(const char* path, const std::string& fileName, CheckNameSet* names, std::string* failure);
  };
  virtual const Referenced* ReferencedDocument() const { return nullptr; }

  // ---- Spreadsheet tables (record_csv.h) ----
  // The record type a name on the command line means ("missile", "Rocket
  // Pod", "rocket-pod", "2"); false when the kind has no types or none is meant.
  virtual bool CsvTypeNamed(const std::string& name, int* type) const = 0;
  // The records read by Read as a table: every record (`type` < 0) or those
  // of one type with that type's columns only.
  virtual std::string ExportCsv(int type) = 0;
  // Plans the import of `table` into the records read by Read and, when it
  // holds no fault, applies it to them (false: a record could not be made).
  virtual bool ImportCsv(const CsvTable& table, const CsvImportOptions& options, CsvImportPlan* plan) = 0;
  // Writes the records as changed by ImportCsv as both files at `textPath`
  // (never over `input` when it is not null).
  virtual int WriteImported(const char* textPath, const char* input, BatchMessageFn message) = 0;
};
