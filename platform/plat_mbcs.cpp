// The multibyte text module: UTF-8 by default (no double-byte lead bytes), or
// the double-byte code page 932 whose lead bytes are 0x81-0x9F and 0xE0-0xFC.
#include "platform/plat_mbcs.h"

#include <atomic>
#include <cstdint>

namespace {
// One code page is shared by all threads; relaxed ordering is used because it is a single
// independent value.
std::atomic<int> g_codePage{PLAT_CP_UTF8};

inline unsigned char Fold(unsigned char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}
}  // namespace

void platSetCodePage(int codePage) {
  // Any value other than 932 selects UTF-8.
  g_codePage.store(codePage == PLAT_CP_SHIFT_JIS ? PLAT_CP_SHIFT_JIS : PLAT_CP_UTF8,
                   std::memory_order_relaxed);
}

int platGetCodePage() { return g_codePage.load(std::memory_order_relaxed); }

bool platIsLeadByte(unsigned char c) {
  if (platGetCodePage() != PLAT_CP_SHIFT_JIS) return false;
  return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

const char* platCharNext(const char* p) {
  if (*p == '\0') return p;
  // A lead byte that comes right before the terminator counts as one byte, so the step never
  // passes the zero.
  if (platIsLeadByte(static_cast<unsigned char>(*p)) && p[1] != '\0') return p + 2;
  return p + 1;
}

int platToUpper(int c) { return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c; }
int platToLower(int c) { return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c; }

namespace {
// Walks both strings together. A double-byte character on either side is compared two raw bytes at
// a time, and single bytes are compared after optional ASCII folding. Bytes are compared as
// unsigned, so 0x81 sorts after 'z'.
int Compare(const char* a, const char* b, bool fold) {
  const unsigned char* pa = reinterpret_cast<const unsigned char*>(a);
  const unsigned char* pb = reinterpret_cast<const unsigned char*>(b);
  for (;;) {
    unsigned char ca = *pa;
    unsigned char cb = *pb;
    // A lead byte followed by the terminator is treated as an ordinary single byte.
    bool leadA = platIsLeadByte(ca) && pa[1] != 0;
    bool leadB = platIsLeadByte(cb) && pb[1] != 0;
    if (leadA || leadB) {
      // A double-byte character compares byte for byte, never folded.
      if (ca != cb) return ca < cb ? -1 : 1;
      if (pa[1] != pb[1]) return pa[1] < pb[1] ? -1 : 1;
      pa += 2;
      pb += 2;
      continue;
    }
    if (fold) {
      ca = Fold(ca);
      cb = Fold(cb);
    }
    if (ca != cb) return ca < cb ? -1 : 1;
    // Reached only when both bytes are equal, so a zero means both strings end here.
    if (ca == 0) return 0;
    ++pa;
    ++pb;
  }
}
}  // namespace

int platCompare(const char* a, const char* b) { return Compare(a, b, false); }
int platCompareNoCase(const char* a, const char* b) { return Compare(a, b, true); }
