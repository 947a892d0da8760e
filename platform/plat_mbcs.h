// Multibyte text of the active code page. The default code page is UTF-8,
// which has no double-byte lead bytes; a double-byte code page (932) can be
// selected so that the lead-byte rules can be exercised.
#pragma once
#include <cstddef>

enum { PLAT_CP_UTF8 = 65001, PLAT_CP_SHIFT_JIS = 932 };

void platSetCodePage(int codePage);
int platGetCodePage();

// True when c starts a two-byte character in the active code page.
bool platIsLeadByte(unsigned char c);
// Steps over one character (two bytes for a lead byte followed by a
// non-zero byte, else one); never steps past the terminating zero.
const char* platCharNext(const char* p);
// ASCII case rules: only single-byte letters change.
int platToUpper(int c);
int platToLower(int c);
// Blanks: space, tab, line feed, vertical tab, form feed, carriage return.
inline bool platIsBlank(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
// Compare byte-wise (case-sensitive) or with ASCII case folding, stepping over
// double-byte characters whole; results as strcmp.
int platCompare(const char* a, const char* b);
int platCompareNoCase(const char* a, const char* b);
