// Whether a file's bytes are text as the INI reader takes it: the reader
// takes any byte of the active code page as part of a text except a zero
// byte, which would end a text. Files that are not text (a binary data file,
// UTF-16 text, random bytes) are told apart from text documents before they
// could be opened as empty ones and emptied by a save.
#pragma once
#include <cstddef>
#include <string>

enum TextCheckKind {
  TEXT_OK = 0,
  TEXT_BINARY = 1,  // a zero byte
  TEXT_UTF16 = 2,   // a UTF-16 byte-order mark, or ASCII spread over two bytes each
};

struct TextCheck {
  TextCheckKind kind = TEXT_OK;
  size_t offset = 0;        // of the first offending byte
  unsigned char byte = 0;   // that byte
};

TextCheck CheckText(const char* data, size_t size);

// What a file that is not text holds, for a message after the file's name:
// "holds binary data, not text (byte 0x00 at offset 4)".
std::string TextCheckWhat(const TextCheck& check);
