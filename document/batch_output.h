// What every batch command writes besides its result: a message on standard
// error, "PROGRAM: text", and the check that standard output reached its
// destination (a full disk or a closed pipe is seen only when it is flushed).
#pragma once
#include <string>

void batchError(const char* program, const std::string& text);
// False, with "PROGRAM: unable to write to standard output" on standard
// error, when standard output could not be written.
bool batchStandardOutputWritten(const char* program);
// A text for a terminal: its control characters (ESC and the rest of C0, DEL,
// and the C1 controls as UTF-8 writes them) as "\x1b" escapes, so that no
// name in a file can move the cursor, retitle the window or hide a line.
std::string batchTerminalText(const std::string& text);
