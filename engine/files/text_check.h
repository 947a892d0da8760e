// Whether a file's bytes are text as the INI reader takes it: bytes of the
// active code page without zero bytes or control codes, and not UTF-16.
// Files that are not text (a binary data file, UTF-16 text, random bytes)
// are told apart from text documents before they could be opened as empty
// ones and emptied by a save.
#pragma once
#include <cstddef>
#include <string>

enum TextCheckKind {
  TEXT_OK = 0,
  TEXT_BINARY = 1,       // a zero byte or a control code other than tab, line ends, form feed
  TEXT_UTF16 = 2,        // a UTF-16 byte-order mark, or ASCII spread over two bytes each
  TEXT_NOT_ENCODED = 3,  // bytes that are not text of the active code page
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
