/*
 * Text helpers for caller-owned buffers in the active code page: copies and appends are cut by
 * strFitLength, and case changes, trimming and searches step with platCharNext so double-byte
 * characters stay whole. Null pointers pass through unchanged.
 */
#include "engine/kernel/str_util.h"

#include <cstring>

#include "engine/kernel/mem_alloc.h"
#include "platform/plat_mbcs.h"

int strIsEmpty(const char* text) { return (!text || !*text) ? 1 : 0; }

void strClear(char* text) {
  if (text) *text = '\0';
}

char* strDuplicate(const char* text) {
  if (!text) return nullptr;
  size_t n = std::strlen(text);
  char* copy = static_cast<char*>(memAllocate(n + 1));
  if (!copy) return nullptr;
  std::memcpy(copy, text, n);
  copy[n] = '\0';
  return copy;
}

void strFree(char** text) {
  if (!text || !*text) return;
  memRelease(*text);
  *text = nullptr;
}

int strEqual(const char* a, const char* b, int caseSensitive) {
  // Null or empty on either side counts as unequal, so two empty texts give 0.
  if (strIsEmpty(a) || strIsEmpty(b)) return 0;
  return (caseSensitive ? platCompare(a, b) : platCompareNoCase(a, b)) == 0 ? 1 : 0;
}

size_t strFitLength(const char* text, size_t limit) {
  if (!text) return 0;
  if (platGetCodePage() == PLAT_CP_SHIFT_JIS) {
    const char* p = text;
    while (*p) {
      const char* next = platCharNext(p);
      // A character is kept only if its last byte fits: with limit 2, one single-byte then one
      // double-byte character give 1.
      if (static_cast<size_t>(next - text) > limit) break;
      p = next;
    }
    return static_cast<size_t>(p - text);
  }
  // Reading at most limit + 1 bytes is enough to tell whether the whole text fits.
  size_t len = strnlen(text, limit + 1);
  if (len <= limit) return len;
  // UTF-8: never stop on a continuation byte of a sequence begun before.
  size_t cut = limit;
  // text[cut] is the first byte left out. With "ab" and a three-byte character and limit 4,
  // text[4] and text[3] are continuation bytes, so the cut moves back to 2.
  for (int back = 0; back < 3 && cut > 0; ++back) {
    if ((static_cast<unsigned char>(text[cut]) & 0xC0) != 0x80) return cut;
    --cut;
  }
  // After three steps back, only a four-byte lead byte can begin the sequence; otherwise the plain
  // byte cut stands.
  if ((static_cast<unsigned char>(text[cut]) & 0xC0) != 0x80 &&
      static_cast<unsigned char>(text[cut]) >= 0xC0) {
    return cut;  // the lead byte of a four-byte sequence
  }
  return limit;  // not UTF-8 here: cut at the byte limit
}

char* strCopy(char* dst, const char* src, size_t size) {
  if (!dst || size == 0) return dst;
  if (strIsEmpty(src)) {
    dst[0] = '\0';
    return dst;
  }
  size_t n = strFitLength(src, size - 1);
  std::memmove(dst, src, n);
  dst[n] = '\0';
  return dst;
}

char* strConcat(char* dst, const char* src, size_t size) {
  if (!dst || size == 0 || strIsEmpty(src)) return dst;
  size_t used = strnlen(dst, size);
  // Covers a full buffer, and one with no terminator within size bytes, which strnlen reports as
  // size.
  if (used >= size - 1) return dst;
  size_t n = strFitLength(src, size - 1 - used);
  std::memmove(dst + used, src, n);
  dst[used + n] = '\0';
  return dst;
}

namespace {
template <typename Convert>
char* ConvertCase(char* text, Convert convert) {
  if (!text) return text;
  for (char* p = text; *p;) {
    char* next = const_cast<char*>(platCharNext(p));
    // Only single-byte characters change; a double-byte character is left as it is.
    if (next - p == 1) *p = static_cast<char>(convert(static_cast<unsigned char>(*p)));
    p = next;
  }
  return text;
}

// End of the text without its trailing blanks (multibyte aware).
char* EndWithoutBlanks(char* text) {
  char* end = text;
  for (char* p = text; *p;) {
    char* next = const_cast<char*>(platCharNext(p));
    // A multibyte character always counts as text, so its trail byte is never trimmed as a blank.
    if (next - p > 1 || !platIsBlank(static_cast<unsigned char>(*p))) end = next;
    p = next;
  }
  return end;
}
}  // namespace

char* strUpper(char* text) { return ConvertCase(text, platToUpper); }
char* strLower(char* text) { return ConvertCase(text, platToLower); }

char* strTrimRight(char* text) {
  if (!text) return text;
  *EndWithoutBlanks(text) = '\0';
  return text;
}

char* strTrim(char* text) {
  if (!text) return text;
  strTrimRight(text);
  char* start = text;
  while (*start && platIsBlank(static_cast<unsigned char>(*start))) ++start;
  if (start != text) std::memmove(text, start, std::strlen(start) + 1);
  return text;
}

const char* strFindChar(const char* text, char c) {
  if (!text) return nullptr;
  for (const char* p = text; *p; p = platCharNext(p)) {
    // A lead byte followed by another byte begins a double-byte character and is not a match.
    if (*p == c && !(platIsLeadByte(static_cast<unsigned char>(*p)) && p[1])) return p;
  }
  return nullptr;
}

const char* strFindLastChar(const char* text, char c) {
  if (!text) return nullptr;
  const char* last = nullptr;
  for (const char* p = text; *p;) {
    const char* next = platCharNext(p);
    if (next - p == 1 && *p == c) last = p;
    p = next;
  }
  return last;
}

std::string FixedText(const char* field, size_t size) {
  return field != nullptr ? std::string(field, strnlen(field, size)) : std::string();
}

void StoreFixedText(char* field, size_t size, const char* text) {
  if (field == nullptr || size == 0) return;
  // Clearing first leaves every byte after the stored text zero.
  std::memset(field, 0, size);
  strCopy(field, text, size);
}
