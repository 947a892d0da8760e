// The batch diff and dump (document_diff.h):
//
//   PROGRAM --diff OLD NEW [--format text|json] [--text]
//                                                 the changes by record, one a line (with
//                                                 --text differences of form too);
//                                                 exit 0 none, 1 some, 2 trouble
//   PROGRAM --dump FILE                           the canonical text of FILE (for
//                                                 git's textconv); exit 0, 1 unreadable
//
// Both read as the check reads (nothing is written, a pending save is left
// alone); names are taken from the start directory.
#pragma once
#include <string>

#include "document/batch_document_kind.h"
#include "document/batch_shell.h"

struct BatchDiffRequest {
  std::string before, after;
  bool json = false;
  bool form = false;  // --text
};

// Parses the arguments after "--diff"; false on a usage error.
bool batchParseDiff(int argc, char** argv, BatchDiffRequest* request);
int batchDiff(BatchDocumentKind& kind, const BatchShell& shell, const BatchDiffRequest& request);
int batchDump(BatchDocumentKind& kind, const BatchShell& shell, const char* input);
