/*
 * Converts between numbers and the text users type or see. Numbers are formatted with
 * std::to_chars. Parsing is strict: blanks around the text are trimmed, the whole rest must match
 * the expected form, and anything else gives nullopt. Button and menu text is also split into
 * plain text and a mnemonic index.
 */
#include "platform/dialog/dialog_text.h"

#include <locale.h>
#include <stdlib.h>

#include <charconv>
#include <cmath>
#include <limits>


namespace dlg {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view Trim(std::string_view t) {
  while (!t.empty() && IsBlank(t.front())) t.remove_prefix(1);
  while (!t.empty() && IsBlank(t.back())) t.remove_suffix(1);
  return t;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The "C" locale, so parsing never follows the user's decimal comma.
locale_t CLocale() {
  static locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return loc;
}

}  // namespace

std::string FormatReal(double value) {
  char buf[64];
  // General format with 6 significant digits: 0.5 gives "0.5", and 1234567 gives "1.23457e+06".
  auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 6);
  return std::string(buf, r.ptr);
}

std::string FormatInt(int64_t value) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}

std::optional<double> ParseReal(std::string_view text) {
  std::string_view t = Trim(text);
  // Only a sign, digits, an optional fraction and an optional exponent are accepted, checked
  // before strtod_l runs. ".5" and "5." pass, "1e" fails, and hex, "inf" and "nan" never reach
  // strtod_l.
  size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  size_t intDigits = 0, fracDigits = 0;
  while (i < t.size() && IsDigit(t[i])) ++i, ++intDigits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && IsDigit(t[i])) ++i, ++fracDigits;
  }
  if (intDigits + fracDigits == 0) return std::nullopt;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    size_t expDigits = 0;
    while (i < t.size() && IsDigit(t[i])) ++i, ++expDigits;
    if (expDigits == 0) return std::nullopt;
  }
  if (i != t.size()) return std::nullopt;
  std::string s(t);
  double v = strtod_l(s.c_str(), nullptr, CLocale());
  // A value beyond double range becomes infinity in strtod_l and is refused.
  if (std::isinf(v)) return std::nullopt;
  return v;
}

std::optional<float> ParseFloat(std::string_view text) {
  auto d = ParseReal(text);
  if (!d) return std::nullopt;
  float f = static_cast<float>(*d);
  if (std::isinf(f)) return std::nullopt;
  return f;
}

std::optional<int32_t> ParseInt(std::string_view text) {
  std::string_view t = Trim(text);
  size_t i = 0;
  bool neg = false;
  // A lone sign or empty text is refused. The digits are summed in 64 bits and stopped as soon as
  // they pass 2^31, so long input cannot overflow.
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) neg = t[i++] == '-';
  if (i == t.size()) return std::nullopt;
  int64_t v = 0;
  for (; i < t.size(); ++i) {
    if (!IsDigit(t[i])) return std::nullopt;
    v = v * 10 + (t[i] - '0');
    if (v > int64_t(std::numeric_limits<int32_t>::max()) + 1) return std::nullopt;
  }
  // The one extra allowed above the maximum lets "-2147483648" through, while "2147483648" fails
  // the range check.
  if (neg) v = -v;
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
    return std::nullopt;
  return static_cast<int32_t>(v);
}

// An '&' followed by a character is dropped and that character kept. The first such character
// other than '&' becomes the mnemonic, as a byte index in the text. "R&&D" gives "R&D" with -1,
// and a trailing '&' stays as text.
void SplitMnemonic(std::string_view marked, std::string& text, int& mnemonic) {
  text.clear();
  mnemonic = -1;
  for (size_t i = 0; i < marked.size(); ++i) {
    if (marked[i] == '&' && i + 1 < marked.size()) {
      ++i;
      if (marked[i] != '&' && mnemonic < 0) mnemonic = static_cast<int>(text.size());
    }
    text += marked[i];
  }
}

}  // namespace dlg
