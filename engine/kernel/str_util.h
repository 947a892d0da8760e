// String utilities for fixed-size text buffers of the active code page.
// Every function that writes into a caller's buffer takes its size in bytes
// and leaves a terminated text of at most size - 1 bytes, never cutting a
// double-byte character (nor a UTF-8 sequence) in two.
#pragma once
#include <cstddef>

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
