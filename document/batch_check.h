// The batch check: `PROGRAM --check INPUT [--guns FILE] [--format text|json]`
// reads INPUT as the window's Open does, checks it (document_check.h) and
// writes one line per problem on standard output, then a count:
//
//   weapons.ini:12: [WeaponData012] GunTypeName: no gun "Cannon C-20B" in guns.ini [error, ref-external]
//   weapons.ini: 1 problem (1 error, 0 warnings)
//
// With --format json each problem is one JSON object on a line of its own
// (file, line, section, key, code, message, severity) and the count goes to
// standard error. Exit status: 0 no problems, 3 problems found, 1 a file
// could not be read, 2 usage error.
#pragma once
#include <string>

#include "document/batch_document_kind.h"
#include "document/batch_shell.h"

struct BatchCheckRequest {
  std::string input;
  std::string referenced;  // the other document (--guns), "" when not given
  bool json = false;
};

// Parses the arguments after "--check"; false on a usage error.
bool batchParseCheck(int argc, char** argv, const BatchDocumentKind& kind, BatchCheckRequest* request);
// Runs the check (the engine is brought up and taken down here); the exit status.
// INPUT and the other document are taken from the start directory.
int batchCheck(BatchDocumentKind& kind, const BatchShell& shell, const BatchCheckRequest& request);

// One problem as the text form writes it (without a line end), its control
// characters written as "\x1b" escapes.
std::string CheckProblemText(const CheckProblem& p);
// One problem as a JSON object (without a line end).
std::string CheckProblemJson(const CheckProblem& p);
