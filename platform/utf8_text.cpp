/*
 * Checks and decodes UTF-8 with one routine, platUtf8SequenceLength, which gives the length of a
 * valid sequence or 0 and is the routine every other function here calls. IsValidUtf8, ShownUtf8
 * and Utf8Prefix walk or cut text by character length. NextCodePoint and AppendUtf8 turn bytes
 * into code points and back, carrying an invalid byte as kNotUtf8 plus its value, so decoding and
 * then encoding gives back the same bytes.
 */
#include "platform/utf8_text.h"

#include <cstdint>

size_t platUtf8SequenceLength(const unsigned char* p, size_t avail) {
  const unsigned char c = p[0];
  if (c < 0x80) return 1;
  size_t len;
  uint32_t cp;
  // C0 and C1 are left out because as lead bytes they give only overlong two-byte forms, and bytes
  // from F5 up are left out because they start values beyond U+10FFFF.
  if (c >= 0xC2 && c <= 0xDF) {
    len = 2;
    cp = c & 0x1F;
  } else if (c >= 0xE0 && c <= 0xEF) {
    len = 3;
    cp = c & 0x0F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    len = 4;
    cp = c & 0x07;
  } else {
    return 0;
  }
  // A sequence cut off at the end of the available bytes is invalid.
  if (avail < len) return 0;
  for (size_t i = 1; i < len; ++i) {
    if ((p[i] & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (p[i] & 0x3F);
  }
  // Overlong forms decode below their length's least value; E0 80 80 gives 0, below 0x800, and is
  // rejected.
  if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF))) return 0;
  // UTF-16 surrogate halves are never valid in UTF-8.
  if (cp >= 0xD800 && cp <= 0xDFFF) return 0;
  return len;
}

size_t Utf8SequenceLength(std::string_view text) {
  if (text.empty()) return 0;
  return platUtf8SequenceLength(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

bool IsValidUtf8(std::string_view text) {
  auto p = reinterpret_cast<const unsigned char*>(text.data());
  size_t i = 0;
  while (i < text.size()) {
    size_t n = platUtf8SequenceLength(p + i, text.size() - i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

std::string ShownUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  auto p = reinterpret_cast<const unsigned char*>(bytes.data());
  size_t i = 0;
  while (i < bytes.size()) {
    size_t n = platUtf8SequenceLength(p + i, bytes.size() - i);
    if (n == 0) {
      // One invalid byte is replaced per step, and the next byte is tried anew: E2 82 41 gives
      // U+FFFD twice and then "A".
      out += "\xEF\xBF\xBD";
      ++i;
    } else {
      out.append(bytes.substr(i, n));
      i += n;
    }
  }
  return out;
}

std::string_view Utf8Prefix(std::string_view text, size_t bytes) {
  if (text.size() <= bytes) return text;
  size_t n = bytes;
  while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  return text.substr(0, n);
}

char32_t NextCodePoint(std::string_view text, size_t& i) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data()) + i;
  const size_t n = platUtf8SequenceLength(p, text.size() - i);
  if (n == 0) {
    ++i;
    // The invalid byte is carried as kNotUtf8 plus its value, which is one step long.
    return kNotUtf8 + p[0];
  }
  i += n;
  if (n == 1) return p[0];
  // 0x7F >> n keeps the lead byte's payload bits: 0x1F for 2 bytes, 0x0F for 3 and 0x07 for 4.
  char32_t cp = p[0] & (0x7F >> n);
  for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (p[k] & 0x3F);
  return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
  // Undoes NextCodePoint's encoding of an invalid byte and writes back the single raw byte.
  if (cp >= kNotUtf8) {
    out += static_cast<char>(cp - kNotUtf8);
  } else if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}
