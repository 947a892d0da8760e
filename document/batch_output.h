// What every batch command writes besides its result: a message on standard
// error, "PROGRAM: text", and the check that standard output reached its
// destination (a full disk or a closed pipe is seen only when it is flushed).
#pragma once
#include <string>

void batchError(const char* program, const std::string& text);
// False, with "PROGRAM: unable to write to standard output" on standard
// error, when standard output could not be written.
bool batchStandardOutputWritten(const char* program);

// A JSON string: quotes, backslashes and control characters escaped; a byte
// that is not UTF-8 becomes the code point of its value (as Latin-1 would
// read it), so that every line parses.
std::string JsonString(const std::string& text);
// A text for a terminal: its control characters (ESC and the rest of C0, DEL,
// and the C1 controls as UTF-8 writes them) as "\x1b" escapes, so that no
// name in a file can move the cursor, retitle the window or hide a line.
std::string TerminalText(const std::string& text);

// "--format text|json" at argv[*i]: 1 when it is that option, taken (*i on
// its value, *json set); 0 when it is that option but has no good value or
// came before (*seen); -1 when argv[*i] is another argument.
int batchFormatOption(int argc, char** argv, int* i, bool* seen, bool* json);
