// Letter case of names, as every name comparison of the programs ignores it:
// Unicode's simple case folding over UTF-8 text ('A' -> 'a', 'É' -> 'é',
// 'Σ' and 'ς' -> 'σ', 'ẞ' -> 'ß'; 'ß' stays one character). Bytes that are
// not UTF-8 match only the same bytes.
#pragma once
#include <string>
#include <string_view>

// The simple case folding of one code point (others stay as they are).
char32_t FoldCase(char32_t cp);
// Two UTF-8 texts equal code point by code point after folding.
bool EqualIgnoringCase(std::string_view a, std::string_view b);
// A text with every character folded, as UTF-8 (bytes that are not UTF-8
// stay as they are): equal names give equal texts, and a folded text contains
// a folded search text where the names contain it, case ignored.
std::string FoldedText(std::string_view text);
// A name folded into code points (a byte that is not UTF-8 as kNotUtf8 + the
// byte): the key under which names equal but for case are one.
std::u32string FoldedName(std::string_view name);
