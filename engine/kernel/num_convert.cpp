#include "engine/kernel/num_convert.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <initializer_list>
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

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A plain decimal number ("-12.5", "3", ".25") with what strtod would stop
// at after it: converted without the C library's general parser. Both round
// correctly, so they give the same double. False for anything else
// (exponents, hexadecimal, infinities, out of range), which strtod converts.
bool PlainDecimal(const char* p, double* value) {
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  const char* start = p;
  // The digits as one integer while it stays exact in a double (below 2^53).
  constexpr uint64_t kExact = uint64_t{1} << 53;
  uint64_t digits = 0;
  bool exact = true;
  while (IsDigit(*p)) {
    digits = digits * 10 + static_cast<uint64_t>(*p++ - '0');
    exact = exact && digits < kExact;
  }
  const bool whole = p != start;
  if (whole && p - start == 1 && *start == '0' && (*p == 'x' || *p == 'X')) return false;  // "0x..."
  int decimals = 0;
  if (*p == '.') {
    ++p;
    while (IsDigit(*p)) {
      if (exact) digits = digits * 10 + static_cast<uint64_t>(*p - '0');
      exact = exact && digits < kExact;
      ++decimals;
      ++p;
    }
  }
  if (!whole && decimals == 0) return false;
  if (*p == 'e' || *p == 'E') return false;
  // An integer below 2^53 and a power of ten up to 10^22 are both exact
  // doubles, so their one correctly rounded quotient is the correctly
  // rounded value of the text.
  static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  double v;
  if (exact && decimals <= 22) {
    v = static_cast<double>(digits) / kPowers[decimals];
  } else {
    const auto r = std::from_chars(start, p, v, std::chars_format::fixed);
    if (r.ec != std::errc() || r.ptr != p) return false;
  }
  *value = negative ? -v : v;
  return true;
}

}  // namespace

double numStrtod(const char* text) {
  if (!text) return 0.0;
  double value;
  if (PlainDecimal(SkipBlanks(text), &value)) return value;
  static locale_t cLocale = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return cLocale ? ::strtod_l(text, nullptr, cLocale) : std::strtod(text, nullptr);
}

namespace {

// "%f" of a finite value below 9.2e12 in magnitude, from its exact binary
// value: the value times 10^6, rounded to the nearest integer (a tie to the
// even one, as "%f" rounds), in integer arithmetic. Returns the length, or 0
// when the value is out of that range or `size` is too small.
size_t FormatFixedExactly(double value, char* out, size_t size) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  const bool negative = (bits >> 63) != 0;
  const int exponentBits = static_cast<int>((bits >> 52) & 0x7FF);
  uint64_t mantissa = bits & ((uint64_t{1} << 52) - 1);
  int exponent;  // value = mantissa * 2^exponent
  if (exponentBits == 0) {
    exponent = -1074;
  } else {
    mantissa |= uint64_t{1} << 52;
    exponent = exponentBits - 1075;
  }
  // Trailing zero bits go (a float's low 29 always do), so that the product
  // below mostly fits 64 bits.
  if (mantissa != 0) {
    const int zeros = __builtin_ctzll(mantissa);
    mantissa >>= zeros;
    exponent += zeros;
  }
  constexpr uint64_t kMillion = 1000000;
  uint64_t scaled;  // the value times 10^6, rounded
  if (mantissa == 0) {
    scaled = 0;
  } else if (exponent >= 0) {
    if (exponent > 63 - (64 - __builtin_clzll(mantissa)) - 20) return 0;  // the product would not fit
    scaled = (mantissa << exponent) * kMillion;
  } else {
    const unsigned __int128 product = static_cast<unsigned __int128>(mantissa) * kMillion;  // below 2^73
    const int shift = -exponent;
    if (shift >= 74) {
      scaled = 0;  // below half of the last decimal
    } else {
      const unsigned __int128 whole = product >> shift;
      const unsigned __int128 rest = product & ((static_cast<unsigned __int128>(1) << shift) - 1);
      const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
      if (whole >> 63 != 0) return 0;
      scaled = static_cast<uint64_t>(whole);
      if (rest > half || (rest == half && (scaled & 1) != 0)) ++scaled;
    }
  }
  // Digits from the last, two at a time: six decimals, the point, at least
  // one whole digit.
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  char digits[32];
  char* p = digits + sizeof digits;
  for (int i = 0; i < 3; ++i) {
    const unsigned pair = static_cast<unsigned>(scaled % 100);
    scaled /= 100;
    *--p = kPairs[2 * pair + 1];
    *--p = kPairs[2 * pair];
  }
  *--p = '.';
  do {
    *--p = static_cast<char>('0' + static_cast<int>(scaled % 10));
    scaled /= 10;
  } while (scaled != 0);
  if (negative) *--p = '-';
  const int n = static_cast<int>(digits + sizeof digits - p);
  if (static_cast<size_t>(n) >= size) return 0;
  std::memcpy(out, p, static_cast<size_t>(n));
  out[n] = '\0';
  return static_cast<size_t>(n);
}

}  // namespace

size_t numFormatFixed(double value, char* out, size_t size) {
  if (size == 0) return 0;
  if (std::isfinite(value)) {
    if (const size_t n = FormatFixedExactly(value, out, size)) return n;
    // Both this and "%f" round the exact binary value to six decimals.
    const auto r = std::to_chars(out, out + size - 1, value, std::chars_format::fixed, 6);
    if (r.ec == std::errc()) {
      *r.ptr = '\0';
      return static_cast<size_t>(r.ptr - out);
    }
  }
  const int n = std::snprintf(out, size, "%f", value);
  if (n < 0) {
    out[0] = '\0';
    return 0;
  }
  return static_cast<size_t>(n) < size ? static_cast<size_t>(n) : size - 1;
}

int32_t numTruncToInt32(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return 2147483647;
  if (value <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int32_t>(value);
}

size_t numFormatFixedTriple(double a, double b, double c, char* out, size_t size) {
  size_t n = numFormatFixed(a, out, size);
  for (double v : {b, c}) {
    if (n + 1 >= size) break;
    out[n++] = ',';
    out[n] = '\0';
    n += numFormatFixed(v, out + n, size - n);
  }
  return n;
}
