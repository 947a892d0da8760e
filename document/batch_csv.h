// The spreadsheet commands of the batch mode, without any window:
//
//   PROGRAM --export-csv INPUT [OUTPUT.csv] [--type TYPE]
//       the document's records as a table (standard output without OUTPUT)
//   PROGRAM --import-csv DOCUMENT IN.csv [OUTPUT] [--empty-clears] [--delete-missing] [--force]
//       the table's rows into the document, written as OUTPUT (and its
//       binary file) or as DOCUMENT itself; every fault as
//       "IN.csv:LINE:COLUMN: KEY: message" and nothing written (exit 1);
//       the summary on standard error.
#pragma once
#include <string>

#include "document/batch_document_kind.h"
#include "document/batch_shell.h"

struct BatchCsvRequest {
  bool import = false;
  std::string document;  // INPUT of the export, DOCUMENT of the import
  std::string csv;       // OUTPUT.csv of the export ("" standard output), IN.csv of the import
  std::string output;    // OUTPUT of the import ("": DOCUMENT itself)
  std::string type;      // --type of the export ("" every record)
  CsvImportOptions options;
  bool force = false;    // import in place into a document read with notes
};

// Parses argv[1...] ("--export-csv" or "--import-csv" first); false for a
// usage error.
bool batchParseCsv(int argc, char** argv, BatchCsvRequest* request);
// Runs it; the exit status: 0 done, 1 failed (2 for a --type no type has).
int batchCsv(BatchDocumentKind& kind, const BatchShell& shell, const BatchCsvRequest& request);
