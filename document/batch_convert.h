// The batch conversion of a text data file into its binary data file (or
// into a normalised text file and its binary file), without any window:
//
//   PROGRAM --convert INPUT [OUTPUT]   exit 0 done, 1 failed
#pragma once
#include <functional>
#include <string>

#include "document/batch_document_kind.h"
#include "document/batch_shell.h"

// The conversion itself (the engine is brought up and taken down here).
// `output` may be null; both names are taken from the start directory.
// Returns the exit status: 0 done, 1 failed.
int batchConvert(BatchDocumentKind& kind, const BatchShell& shell, const char* input, const char* output);

// What every batch command that reads a document does around its work: an
// OUTPUT named ".dat" refused (null: none), the engine brought up, `body`
// run with the start directory ("" when unknown), the records discarded and
// the engine taken down. `body`'s exit status, or 1.
int batchWithEngine(BatchDocumentKind& kind, const BatchShell& shell, const char* output,
                    const std::function<int(const std::string& startDir)>& body);

// The name relative to the start directory made absolute; false when the
// result would not fit a path buffer (a cut path would name another file).
bool batchAbsolutePath(const std::string& startDir, const char* name, std::string* out);
