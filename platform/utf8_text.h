// UTF-8 text, byte-exact: which bytes make valid characters, where a
// character begins and ends, and how bytes that are not UTF-8 show. Names and
// texts from files may hold any bytes, so nothing here ever changes a byte
// that it does not have to.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// Length of the UTF-8 sequence that starts at p (1 for an ASCII byte), 0 when
// the bytes there are not valid UTF-8 (overlong forms, surrogates and values
// beyond U+10FFFF are not valid).
size_t platUtf8SequenceLength(const unsigned char* p, size_t avail);

// Bytes of the valid UTF-8 character that starts `text`; 0 when none does.
size_t Utf8SequenceLength(std::string_view text);
bool IsValidUtf8(std::string_view text);
// What a field shows for bytes that may not be UTF-8: each invalid sequence
// becomes U+FFFD, as the Qt backend's conversion does.
std::string ShownUtf8(std::string_view bytes);
// Longest prefix of `text` of at most `bytes` bytes that ends on a character
// boundary (multibyte UTF-8 characters are kept whole or dropped whole).
std::string_view Utf8Prefix(std::string_view text, size_t bytes);

// Code points above every character: a byte that is not UTF-8 stands for
// kNotUtf8 + its value, so that it never equals a character.
constexpr char32_t kNotUtf8 = 0x110000;
// The code point that starts at text[i], and `i` moved past it; a byte that
// is not UTF-8 is one step and gives kNotUtf8 + the byte.
char32_t NextCodePoint(std::string_view text, size_t& i);
// The UTF-8 bytes of a code point; kNotUtf8 + a byte gives that byte back.
void AppendUtf8(std::string& out, char32_t cp);
