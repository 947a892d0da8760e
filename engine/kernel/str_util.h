// String utilities for fixed-size text buffers of the active code page.
// Every function that writes into a caller's buffer takes its size in bytes
// and leaves a terminated text of at most size - 1 bytes, never cutting a
// double-byte character (nor a UTF-8 sequence) in two.
#pragma once
#include <cstddef>
#include <string>

int strIsEmpty(const char* text);
void strClear(char* text);
char* strDuplicate(const char* text);  // memAllocate'd copy; null for null
void strFree(char** text);
int strEqual(const char* a, const char* b, int caseSensitive);
char* strCopy(char* dst, const char* src, size_t size);
char* strConcat(char* dst, const char* src, size_t size);
char* strUpper(char* text);
char* strLower(char* text);
char* strTrim(char* text);
char* strTrimRight(char* text);

// Helpers shared by the engine's scanners (multibyte aware).
const char* strFindChar(const char* text, char c);      // first c, or null
const char* strFindLastChar(const char* text, char c);  // last c, or null
// Length of the longest prefix of text that fits in `limit` bytes without
// cutting a character (UTF-8 sequences and double-byte characters whole).
size_t strFitLength(const char* text, size_t limit);

// ---- fixed-size text fields of records ----
// A record's text field holds at most its size - 1 bytes and a terminator.
// These two are the way every record text is shown and stored; the INI
// getters that read into a field cut by the same rule (strCopy).

// The text a field holds: up to its terminator, or the whole field when it
// has none.
std::string FixedText(const char* field, size_t size);
template <size_t N>
std::string FixedText(const char (&field)[N]) {
  return FixedText(field, N);
}
// Stores `text` in a field of `size` bytes: the field is cleared, then
// filled with the longest start of the text that fits with its terminator
// without cutting a character.
void StoreFixedText(char* field, size_t size, const char* text);
template <size_t N>
void StoreFixedText(char (&field)[N], const std::string& text) {
  StoreFixedText(field, N, text.c_str());
}
