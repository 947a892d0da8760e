// Text and number rules of the dialog framework, locale-independent.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dlg {

// A real number as a field shows it: shortest general form with up to six
// significant digits ("%g" in the "C" locale): 0.102 -> "0.102", 1234.5678 ->
// "1234.57", 1e-07 -> "1e-07".
std::string FormatReal(double value);
std::string FormatInt(int64_t value);

// A complete decimal number: optional blanks, sign, digits with an optional
// point, optional exponent, optional blanks; nothing else. No "inf"/"nan"/hex.
std::optional<double> ParseReal(std::string_view text);
// Same, and the value must fit a 32-bit float (else nullopt).
std::optional<float> ParseFloat(std::string_view text);
// Optional blanks, optional sign, decimal digits, optional blanks; fits 32 bits.
std::optional<int32_t> ParseInt(std::string_view text);

// UTF-8 helpers.
bool IsValidUtf8(std::string_view text);
// Bytes of the valid UTF-8 character that starts `text`; 0 when none does.
size_t Utf8SequenceLength(std::string_view text);
// What a field shows for bytes that may not be UTF-8: each invalid sequence
// becomes U+FFFD, as the Qt backend's conversion does.
std::string ShownUtf8(std::string_view bytes);
// Longest prefix of `text` of at most `bytes` bytes that ends on a character
// boundary (multibyte UTF-8 characters are kept whole or dropped whole).
std::string_view Utf8Prefix(std::string_view text, size_t bytes);

// A text with its mnemonic marked by '&' ("Save &As"; "&&" is one '&'):
// the text without the marks and the index of the marked character (-1: none).
void SplitMnemonic(std::string_view marked, std::string& text, int& mnemonic);

// Letter case of names. FoldCase is Unicode's simple case folding of one
// code point ('A' -> 'a', 'É' -> 'é', 'Σ' and 'ς' -> 'σ', 'ẞ' -> 'ß'; 'ß'
// stays one character). EqualIgnoringCase compares two UTF-8 texts code
// point by code point after folding; bytes that are not UTF-8 match only
// the same bytes.
char32_t FoldCase(char32_t cp);
bool EqualIgnoringCase(std::string_view a, std::string_view b);

}  // namespace dlg
