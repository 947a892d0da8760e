// Text and number rules of the dialog framework, locale-independent.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The UTF-8 helpers and the letter case of names are the platform's.
#include "platform/case_fold.h"
#include "platform/utf8_text.h"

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

// A text with its mnemonic marked by '&' ("Save &As"; "&&" is one '&'):
// the text without the marks and the index of the marked character (-1: none).
void SplitMnemonic(std::string_view marked, std::string& text, int& mnemonic);

}  // namespace dlg
