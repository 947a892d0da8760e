#include "engine/kernel/num_convert.h"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>

#include "platform/plat_mbcs.h"

namespace {
const char* SkipBlanks(const char* p) {
  while (*p && platIsBlank(static_cast<unsigned char>(*p))) ++p;
  return p;
}

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  return 99;
}
}  // namespace

int32_t numAtol(const char* text) {
  if (!text) return 0;
  const char* p = SkipBlanks(text);
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  const uint64_t limit = negative ? 2147483648ull : 2147483647ull;
  uint64_t value = 0;
  bool over = false;
  for (; *p >= '0' && *p <= '9'; ++p) {
    if (!over) {
      value = value * 10 + static_cast<uint64_t>(*p - '0');
      if (value > limit) over = true;
    }
  }
  if (over) value = limit;
  return negative ? static_cast<int32_t>(-static_cast<int64_t>(value)) : static_cast<int32_t>(value);
}

uint32_t numStrtoul(const char* text, int base) {
  if (!text || base < 0 || base == 1 || base > 36) return 0;
  const char* p = SkipBlanks(text);
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  if ((base == 0 || base == 16) && p[0] == '0' && (p[1] == 'x' || p[1] == 'X') &&
      DigitValue(p[2]) < 16) {
    p += 2;
    base = 16;
  } else if (base == 0) {
    base = p[0] == '0' ? 8 : 10;
  }
  uint64_t value = 0;
  bool over = false;
  for (; DigitValue(*p) < base; ++p) {
    if (!over) {
      value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(DigitValue(*p));
      if (value > 0xFFFFFFFFull) over = true;
    }
  }
  if (over) return 0xFFFFFFFFu;
  uint32_t v = static_cast<uint32_t>(value);
  return negative ? 0u - v : v;
}

double numStrtod(const char* text) {
  if (!text) return 0.0;
  static locale_t cLocale = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return cLocale ? ::strtod_l(text, nullptr, cLocale) : std::strtod(text, nullptr);
}

int32_t numTruncToInt32(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return 2147483647;
  if (value <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int32_t>(value);
}
