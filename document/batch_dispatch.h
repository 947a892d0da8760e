// The command line of both programs: which arguments start the window and
// which run the batch mode without any window.
//
//   PROGRAM                          start the window
//   PROGRAM FILE                     start the window (FILE is for the window)
//   PROGRAM --convert INPUT [OUTPUT] convert, exit 0 / 1 (batch_convert.h)
//   PROGRAM --check INPUT [OPTIONS]  check, exit 0 / 3 / 1 (batch_check.h)
//   PROGRAM --diff OLD NEW [OPTIONS] diff by record, exit 0 / 1 / 2 (batch_diff.h)
//   PROGRAM --dump FILE              canonical text, exit 0 / 1 (batch_diff.h)
//   PROGRAM --help                   usage on standard output, exit 0
//   anything else                    usage on standard error, exit 2
#pragma once
#include <string>

#include "document/batch_document_kind.h"
#include "document/batch_shell.h"

// What the program should do with its arguments.
constexpr int BATCH_START_WINDOW = -1;
// Handles every argument form except the window's: returns BATCH_START_WINDOW
// for no argument or one FILE, otherwise the exit status after doing what the
// arguments ask.
int batchDispatch(int argc, char** argv, BatchDocumentKind& kind, const BatchShell& shell);

// The usage text of a program.
// `referencedOption`: the check's option for the other document ("--guns"), or null.
// `recordTypes`: the records have types (the export's --type).
std::string batchUsage(const char* programName, const char* referencedOption = nullptr, bool recordTypes = false);
