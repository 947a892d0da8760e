#include "engine/files/text_check.h"

#include <cstdio>

#include "platform/plat_mbcs.h"

namespace {

// Control codes a text file never holds: everything below a space except tab,
// line feed, vertical tab, form feed, carriage return and the end-of-file
// mark (Ctrl-Z) and escape that old editors left in text files.
bool IsControl(unsigned char c) {
  return c < 0x20 && c != '\t' && c != '\n' && c != '\v' && c != '\f' && c != '\r' && c != 0x1A && c != 0x1B;
}

bool LooksLikeUtf16(const unsigned char* p, size_t size) {
  if (size >= 2 && ((p[0] == 0xFF && p[1] == 0xFE) || (p[0] == 0xFE && p[1] == 0xFF))) return true;
  // No mark: ASCII text in UTF-16 has every other byte zero.
  if (size < 4) return false;
  const bool little = p[0] != 0 && p[1] == 0 && p[2] != 0 && p[3] == 0;
  const bool big = p[0] == 0 && p[1] != 0 && p[2] == 0 && p[3] != 0;
  return little || big;
}

}  // namespace

TextCheck CheckText(const char* data, size_t size) {
  TextCheck check;
  const auto* p = reinterpret_cast<const unsigned char*>(data);
  if (LooksLikeUtf16(p, size)) {
    check.kind = TEXT_UTF16;
    check.byte = p[0];
    return check;
  }
  for (size_t i = 0; i < size; ++i) {
    if (IsControl(p[i])) {
      check.kind = TEXT_BINARY;
      check.offset = i;
      check.byte = p[i];
      return check;
    }
  }
  const size_t invalid = platFindInvalidText(data, size);
  if (invalid < size) {
    check.kind = TEXT_NOT_ENCODED;
    check.offset = invalid;
    check.byte = p[invalid];
  }
  return check;
}

std::string TextCheckWhat(const TextCheck& check) {
  char where[96];
  std::snprintf(where, sizeof where, "byte 0x%02X at offset %zu", check.byte, check.offset);
  switch (check.kind) {
    case TEXT_OK: return "holds text";
    case TEXT_BINARY: return std::string("holds binary data, not text (") + where + ")";
    case TEXT_UTF16: return "holds UTF-16 text, which is not read: save it as UTF-8";
    case TEXT_NOT_ENCODED:
      return std::string("holds bytes that are not ") +
             (platGetCodePage() == PLAT_CP_SHIFT_JIS ? "code page 932" : "UTF-8") + " text (" + where + ")";
  }
  return "holds no text";
}
