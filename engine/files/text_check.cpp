/*
 * Sorts a byte buffer into text, UTF-16 text or binary data. The UTF-16 test runs first, since
 * UTF-16 text is full of zero bytes and would otherwise be reported as binary at the first one.
 * TextCheckWhat turns the result into the wording that follows a file's name.
 */
#include "engine/files/text_check.h"

#include <cstring>

namespace {

bool LooksLikeUtf16(const unsigned char* p, size_t size) {
  // A byte-order mark, FF FE or FE FF, in the first two bytes.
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
  // Only the first zero byte is reported, and a buffer without one stays TEXT_OK. For example,
  // "ab\0c" gives TEXT_BINARY at offset 2.
  if (const void* zero = std::memchr(data, 0, size)) {
    check.kind = TEXT_BINARY;
    check.offset = static_cast<size_t>(static_cast<const char*>(zero) - data);
  }
  return check;
}

std::string TextCheckWhat(const TextCheck& check) {
  switch (check.kind) {
    case TEXT_OK: return "holds text";
    case TEXT_BINARY: return "holds binary data, not text (a zero byte at offset " + std::to_string(check.offset) + ")";
    case TEXT_UTF16: return "holds UTF-16 text, which is not read: save it as UTF-8";
  }
  return "holds no text";
}
