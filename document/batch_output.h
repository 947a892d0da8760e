// What every batch command writes besides its result: a message on standard
// error, "PROGRAM: text", and the check that standard output reached its
// destination (a full disk or a closed pipe is seen only when it is flushed).
#pragma once
#include <string>

void batchError(const char* program, const std::string& text);
// False, with "PROGRAM: unable to write to standard output" on standard
// error, when standard output could not be written.
bool batchStandardOutputWritten(const char* program);
