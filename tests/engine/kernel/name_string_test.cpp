// File-name, string and number helpers.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "engine/kernel/fmg_name.h"
#include "engine/kernel/memory_manager.h"
#include "engine/kernel/num_convert.h"
#include "engine/kernel/str_util.h"
#include "platform/plat_file.h"
#include "platform/plat_mbcs.h"
#include "tests/engine/kernel/trace_capture.h"
#include "tests/support/temp_dir.h"

namespace {

// The buffer holds PLAT_MAX_PATH bytes, but the function is told size, which is 260 unless a test
// passes less. The result is returned as a std::string.
std::string CheckFilename(const char* dir, const char* name, const char* ext, size_t size = 260) {
  char buf[PLAT_MAX_PATH];
  fmgCheckFilename(dir, name, ext, buf, size);
  return buf;
}

// With no folder, a name without a path gets ".\\" in front. A name with a path, even a relative
// one, is kept as it is and any given folder is dropped. The extension is added only when the last
// component has none, its leading dot is not doubled, and an empty folder adds no prefix.
TEST(FmgNameTest, CheckFilenameExamples) {
  struct Case {
    const char* dir;
    const char* name;
    const char* ext;
    const char* expected;
  };
  const Case cases[] = {
      {nullptr, "data", "INI", ".\\data.INI"},
      {nullptr, "c:\\x\\data", "INI", "c:\\x\\data.INI"},
      {nullptr, "data.ini", "INI", ".\\data.ini"},
      {nullptr, "ship", "ini", ".\\ship.ini"},
      {nullptr, "ship", ".ini", ".\\ship.ini"},
      {"", "ship", "ini", "ship.ini"},
      {"c:\\data", "a\\b.ini", "INI", "a\\b.ini"},
      {"c:\\data\\", "w", nullptr, "c:\\data\\w"},
      {"c:\\data", "w", "", "c:\\data\\w"},
      // An extension belongs to the last path component.
      {nullptr, "dir.old\\file", "INI", "dir.old\\file.INI"},
      {nullptr, "my.mod/weapons", "INI", "my.mod/weapons.INI"},
      {nullptr, ".\\file", "INI", ".\\file.INI"},
      {nullptr, "..\\file", "INI", "..\\file.INI"},
      // '/' is a separator like '\'; a Linux directory is joined with '/'.
      {"/home/u/data", "weapons", "INI", "/home/u/data/weapons.INI"},
      {"/home/u/data/", "weapons.ini", "INI", "/home/u/data/weapons.ini"},
      {"C:\\Games", "testext", "DLL", "C:\\Games\\testext.DLL"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CheckFilename(c.dir, c.name, c.ext), c.expected) << c.name;
  }
}

// The three functions share one signature, so one table covers them, and each returns 1 for these
// inputs. A path of only a drive stays "c:" and a bare name gives ".\\". The extension is whatever
// follows the last dot of the last component, and it is empty after a trailing dot.
TEST(FmgNameTest, OtherNameFunctions) {
  char buf[260];
  struct Case {
    int (*fn)(const char*, char*, size_t);
    const char* name;
    const char* expected;
  };
  const Case cases[] = {
      {fmgGetFilePath, "c:\\b.ini", "c:"},
      {fmgGetFilePath, "b.ini", ".\\"},
      {fmgGetFilePath, "c:\\a\\b.ini", "c:\\a"},
      {fmgGetFilePath, "/home/u/b.ini", "/home/u"},
      {fmgGetFilePath, "/b.ini", "/"},  // the root keeps its separator
      {fmgGetFileExtension, "..\\file", ""},
      {fmgGetFileExtension, "archive.tar.gz", "gz"},
      {fmgGetFileExtension, "dir.old\\file", ""},
      {fmgGetFileExtension, "dir.old/file.dat", "dat"},
      {fmgGetFileExtension, "file.", ""},
      {fmgRemoveFilePath, "c:\\a\\b.ini", "b.ini"},
      {fmgRemoveFilePath, "/a/b.ini", "b.ini"},
      {fmgRemoveFilePath, "b.ini", "b.ini"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.fn(c.name, buf, sizeof buf), 1) << c.name;
    EXPECT_STREQ(buf, c.expected) << c.name;
  }
}

// An existing extension is replaced, a null one removes it, and a leading dot is not doubled. Dots
// in a folder name are not taken for an extension.
TEST(FmgNameTest, SetFileExtension) {
  char buf[260];
  struct Case {
    const char* name;
    const char* ext;
    const char* expected;
  };
  const Case cases[] = {
      {"weapons.ini", "bin", "weapons.bin"},
      {"weapons.ini", nullptr, "weapons"},
      {"weapons.ini", ".dat", "weapons.dat"},
      {"weapons", "dat", "weapons.dat"},
      {"my.mod\\weapons", "dat", "my.mod\\weapons.dat"},
      {"my.mod/weapons.ini", "dat", "my.mod/weapons.dat"},
      {".\\weapons", "dat", ".\\weapons.dat"},
  };
  for (const Case& c : cases) {
    fmgSetFileExtension(c.name, c.ext, buf, sizeof buf);
    EXPECT_STREQ(buf, c.expected) << c.name;
  }
}

// Empty or null names return 0 and report one trace line named after the function; where the test
// shows it, the output is cleared to empty.
TEST(FmgNameTest, MissingNameClearsAndReports) {
  TraceCapture trace;
  char buf[16] = "junk";
  EXPECT_EQ(fmgCheckFilePath("d", "", buf, sizeof buf), 0);
  EXPECT_STREQ(buf, "");
  // Refilled so that fmgSetFileExtension's clearing of the buffer is visible.
  strCopy(buf, "junk", sizeof buf);
  EXPECT_EQ(fmgSetFileExtension(nullptr, "x", buf, sizeof buf), 0);
  EXPECT_STREQ(buf, "");
  fmgCheckFilename(nullptr, nullptr, "INI", buf, sizeof buf);
  fmgGetFilePath("", buf, sizeof buf);
  fmgGetFileExtension("", buf, sizeof buf);
  fmgRemoveFilePath("", buf, sizeof buf);
  EXPECT_EQ(trace.Lines(),
            (std::vector<std::string>{
                "fmgCheckFilePath: NULL string passed in as argument, no action taken.",
                "fmgSetFileExtension: NULL string passed in as argument, no action taken.",
                "fmgCheckFilename: NULL string passed in as argument, no action taken.",
                "fmgGetFilePath: NULL string passed in as argument, no action taken.",
                "fmgGetFileExtension: NULL string passed in as argument, no action taken.",
                "fmgRemoveFilePath: NULL string passed in as argument, no action taken."}));
}

// In 8 bytes, ".\\abcdef.INI" keeps its first 7 characters and the call returns 0, while 10 bytes
// hold all 9 characters and the call returns 1. fmgRemoveFilePath cuts the same way, to "abcdefg".
TEST(FmgNameTest, ResultsAreCutToTheBufferAndReportedAsCut) {
  char buf[8];
  EXPECT_EQ(fmgCheckFilename(nullptr, "abcdef", "INI", buf, sizeof buf), 0);
  EXPECT_STREQ(buf, ".\\abcde");
  char wide[10];
  EXPECT_EQ(fmgCheckFilename(nullptr, "abc", "INI", wide, sizeof wide), 1);
  EXPECT_STREQ(wide, ".\\abc.INI");
  EXPECT_EQ(fmgRemoveFilePath("c:\\abcdefghij", buf, sizeof buf), 0);
  EXPECT_STREQ(buf, "abcdefg");
  // The destination may not be the name itself.
  char same[32] = "name";
  EXPECT_EQ(fmgSetFileExtension(same, "x", same, sizeof same), 0);
  EXPECT_STREQ(same, "name");
}

// No fixture restores the code page here, so the test sets UTF-8 back itself. Because the trail
// byte 0x5C is no separator, the name counts as having no path and gets the ".\\" prefix, and only
// the real backslash splits folder from name.
TEST(FmgNameTest, DoubleByteSecondByteIsNoSeparatorOrDot) {
  platSetCodePage(PLAT_CP_SHIFT_JIS);
  char buf[64];
  // 0x95 0x5C is one character whose second byte equals '\'.
  EXPECT_EQ(fmgCheckFilePath(nullptr, "\x95\x5C" "a", buf, sizeof buf), 1);
  EXPECT_STREQ(buf, ".\\\x95\x5C" "a");
  fmgRemoveFilePath("d\\\x95\x5C" "a", buf, sizeof buf);
  EXPECT_STREQ(buf, "\x95\x5C" "a");
  fmgGetFilePath("d\\\x95\x5C" "a", buf, sizeof buf);
  EXPECT_STREQ(buf, "d");
  EXPECT_FALSE(fmgHasExtension("\x81\x2E"));  // 0x2E as second byte is no dot
  // Cutting never splits a double-byte character.
  fmgCheckFilePath("", "ab\x95\x5C", buf, 4);
  // A 4-byte buffer holds 3 characters, which would be "ab" plus only the first byte of the
  // double-byte character, so that whole character is dropped.
  EXPECT_STREQ(buf, "ab");
  platSetCodePage(PLAT_CP_UTF8);
}

// The working directory is saved first and restored at the end so later tests are unaffected. A
// buffer too small for the directory gets an empty string and 0. A null buffer, an empty name or a
// missing folder also return 0.
TEST(FmgNameTest, CurrentDirectory) {
  TempDir dir;
  char saved[PLAT_MAX_PATH];
  ASSERT_EQ(fmgGetCurrentDirectory(saved, sizeof saved), 1);
  EXPECT_EQ(fmgSetCurrentDirectory(dir.path().c_str()), 1);
  char now[PLAT_MAX_PATH];
  fmgGetCurrentDirectory(now, sizeof now);
  EXPECT_EQ(std::string(now), dir.path());
  char tiny[3] = "xy";
  EXPECT_EQ(fmgGetCurrentDirectory(tiny, sizeof tiny), 0);  // never a cut directory
  EXPECT_STREQ(tiny, "");
  EXPECT_EQ(fmgGetCurrentDirectory(nullptr, 10), 0);
  EXPECT_EQ(fmgSetCurrentDirectory(""), 0);
  EXPECT_EQ(fmgSetCurrentDirectory((dir / "missing").c_str()), 0);
  EXPECT_EQ(fmgSetCurrentDirectory(saved), 1);
}

// strEqual returns 0 when either string is empty or null, even for two empty strings. A third
// argument of 1 makes the comparison case-sensitive.
TEST(StrUtilTest, EmptinessEqualityAndDuplicates) {
  EXPECT_EQ(strIsEmpty(nullptr), 1);
  EXPECT_EQ(strIsEmpty(""), 1);
  EXPECT_EQ(strIsEmpty(" "), 0);
  EXPECT_EQ(strEqual("", "", 1), 0);
  EXPECT_EQ(strEqual(nullptr, "a", 0), 0);
  EXPECT_EQ(strEqual("Abc", "aBC", 0), 1);
  EXPECT_EQ(strEqual("Abc", "aBC", 1), 0);
  EXPECT_EQ(strEqual("Abc", "Abc", 1), 1);

  // strDuplicate allocates through the memory manager, so the manager is started here. strFree
  // sets the pointer to null and accepts a pointer that is already null, as the second call on d
  // shows.
  memInitialize();
  char* d = strDuplicate("name");
  ASSERT_NE(d, nullptr);
  EXPECT_STREQ(d, "name");
  char* e = strDuplicate("");
  ASSERT_NE(e, nullptr);
  EXPECT_STREQ(e, "");
  EXPECT_EQ(strDuplicate(nullptr), nullptr);
  strFree(&d);
  EXPECT_EQ(d, nullptr);
  strFree(&d);
  strFree(&e);
  EXPECT_EQ(platHeapBlockCount(memGetMemoryManager()->Heap()), 0u);
  // With the heap limited to 1 byte, the copy cannot be allocated and strDuplicate returns null.
  platHeapSetLimit(memGetMemoryManager()->Heap(), 1);
  EXPECT_EQ(strDuplicate("no room"), nullptr);
  memDeinitialize();
}

// strCopy keeps at most size - 1 bytes and always terminates the result. strConcat fills only the
// room left, so once the buffer holds "abcdefg" a further "x" is dropped.
TEST(StrUtilTest, BoundedCopyAndConcat) {
  char buf[8];
  EXPECT_STREQ(strCopy(buf, "ABCDEFGHIJ", sizeof buf), "ABCDEFG");
  EXPECT_STREQ(strCopy(buf, nullptr, sizeof buf), "");
  strCopy(buf, "abc", sizeof buf);
  EXPECT_STREQ(strConcat(buf, "defghij", sizeof buf), "abcdefg");
  EXPECT_STREQ(strConcat(buf, "x", sizeof buf), "abcdefg");
  strCopy(buf, "a", sizeof buf);
  EXPECT_STREQ(strConcat(buf, "", sizeof buf), "a");
  EXPECT_EQ(strCopy(nullptr, "a", 4), nullptr);
  // UTF-8 sequences are never cut in two.
  EXPECT_STREQ(strCopy(buf, "abcdef\xC3\xA9", sizeof buf), "abcdef");
  EXPECT_STREQ(strCopy(buf, "abcd\xE2\x82\xAC", sizeof buf), "abcd\xE2\x82\xAC");
  EXPECT_STREQ(strCopy(buf, "abcde\xE2\x82\xAC", sizeof buf), "abcde");
  EXPECT_EQ(strFitLength("ab\xF0\x9F\x98\x80", 5), 2u);
  EXPECT_EQ(strFitLength("ab\xF0\x9F\x98\x80", 6), 6u);
}

// strUpper and strLower change the string in place and return it. strTrim drops spaces, tabs, CR
// and LF at both ends, and strTrimRight drops them only at the end.
TEST(StrUtilTest, CaseTrimAndSearch) {
  char a[] = "Hb-1 bomb";
  EXPECT_STREQ(strUpper(a), "HB-1 BOMB");
  EXPECT_STREQ(strLower(a), "hb-1 bomb");
  char b[] = "  a b  ";
  EXPECT_STREQ(strTrim(b), "a b");
  char c[] = " \t\r\n ";
  EXPECT_STREQ(strTrim(c), "");
  char d[] = "x \t";
  EXPECT_STREQ(strTrimRight(d), "x");
  char e[] = "   ";
  EXPECT_STREQ(strTrimRight(e), "");
  const char* s = "a.b.c";
  EXPECT_EQ(strFindChar(s, '.'), s + 1);
  EXPECT_EQ(strFindLastChar(s, '.'), s + 3);
  EXPECT_EQ(strFindChar(s, 'z'), nullptr);

  // Under Shift-JIS a trail byte is never changed or matched. strUpper leaves the 'a' after 0x82
  // alone and changes only the single-byte 'a'. The search skips the trail 0x5C and finds the real
  // backslash at offset 2, and it finds nothing in a string whose only 0x5C is a trail byte.
  platSetCodePage(PLAT_CP_SHIFT_JIS);
  char f[] = "\x82\x61" "a";  // a double-byte character whose second byte is 'a'
  EXPECT_STREQ(strUpper(f), "\x82\x61" "A");
  const char* g = "\x95\x5C" "\\";
  EXPECT_EQ(strFindChar(g, '\\'), g + 2);
  EXPECT_EQ(strFindLastChar("\x95\x5C", '\\'), nullptr);
  platSetCodePage(PLAT_CP_UTF8);
}

// numAtol skips leading blanks, takes one sign and stops at the first non-digit. It gives 0 for
// empty, non-numeric or null text and clamps the result to INT32_MIN..INT32_MAX.
TEST(NumConvertTest, AtolSaturatesAt32Bits) {
  struct Case {
    const char* text;
    int32_t expected;
  };
  const Case cases[] = {
      {"42", 42},          {"  -17xyz", -17},         {"+5", 5},
      {"", 0},             {"abc", 0},                {"3000000000", 2147483647},
      {"2147483647", 2147483647}, {"-2147483648", INT32_MIN}, {"-99999999999999999999", INT32_MIN},
  };
  for (const Case& c : cases) EXPECT_EQ(numAtol(c.text), c.expected) << c.text;
  EXPECT_EQ(numAtol(nullptr), 0);
}

// Base 16 accepts a 0x prefix. Base 0 reads 0x as hex and a leading 0 as octal, so "017" is 15.
// Values past 32 bits saturate to 0xFFFFFFFF, "-1" also gives 0xFFFFFFFF, and "0x" with no hex
// digit after it gives 0.
TEST(NumConvertTest, StrtoulSaturatesAndFollowsBases) {
  EXPECT_EQ(numStrtoul("ff", 16), 0xFFu);
  EXPECT_EQ(numStrtoul("0x1A", 16), 0x1Au);
  EXPECT_EQ(numStrtoul("0x1A", 0), 0x1Au);
  EXPECT_EQ(numStrtoul("017", 0), 15u);
  EXPECT_EQ(numStrtoul(" 123z", 10), 123u);
  EXPECT_EQ(numStrtoul("FFFFFFFF", 16), 0xFFFFFFFFu);
  EXPECT_EQ(numStrtoul("100000000", 16), 0xFFFFFFFFu);
  EXPECT_EQ(numStrtoul("-1", 10), 0xFFFFFFFFu);
  EXPECT_EQ(numStrtoul("0xg", 16), 0u);
}

// numTruncToInt32 cuts toward zero, clamps to the int32 range and maps NaN to 0.
TEST(NumConvertTest, StrtodAndTruncation) {
  EXPECT_DOUBLE_EQ(numStrtod(" 1.5e2x"), 150.0);
  EXPECT_DOUBLE_EQ(numStrtod("-0.25"), -0.25);
  EXPECT_DOUBLE_EQ(numStrtod("1,5"), 1.0);  // the "C" locale: a comma ends the number
  EXPECT_EQ(numTruncToInt32(2.9), 2);
  EXPECT_EQ(numTruncToInt32(-2.9), -2);
  EXPECT_EQ(numTruncToInt32(1e12), INT32_MAX);
  EXPECT_EQ(numTruncToInt32(-1e12), INT32_MIN);
  EXPECT_EQ(numTruncToInt32(std::nan("")), 0);
}

// The plain decimals the files hold are converted without the C library's
// parser; every text must still give exactly what strtod gives.
TEST(NumConvertTest, StrtodGivesWhatTheCLibraryGives) {
  // The edge texts cover signs, lone signs and dots, hex forms, exponents, infinities and NaN,
  // very long and very small numbers, and trailing text. Comparing bytes with memcmp keeps 0 apart
  // from -0 and lets a NaN result match, which == would not.
  const char* edges[] = {
      "0", "-0", "+0", "-0.0", ".5", "-.5", "5.", "+5.", ".", "-", "+", "+-5", "-+5", "  \t 7.25",
      "0x1F", "0X1f", "00x1", "0x", "1e3", "1E-3", "2.5e", "inf", "-infinity", "nan", "1.5x", "12abc",
      "3.4028234663852886e38", "340282366920938463463374607431768211456", "0.000000000000000000000000000001",
      "179769313486231570814527423731704356798070567525844996598917476803157260780028538760589558632766878171540458953514382464234321326889464182768467546703537516986049910576551282076245490090389328944075868508455133942304583236903222948165808559332123348274797826204144723168738177180919299881250404026184124858368",
      "0.30000000000000004441", "123456789012345678901234567890.123456789", "1,5", "4.35", "2.675", "-1.25 ; x",
      "9007199254740992", "9007199254740993", "9007199254740992.5", "0.1000000000000000000000001",
      "10000000000000000000000", "1.0000000000000000000000000000001", "-0.000000", "000123.4500"};
  for (const char* text : edges) {
    const double ours = numStrtod(text), theirs = std::strtod(text, nullptr);
    EXPECT_EQ(std::memcmp(&ours, &theirs, sizeof ours), 0) << text;
  }

  std::mt19937_64 random(13);
  char text[64];
  // Each seeded text is a value below 2e9 divided by a power of ten from 10^0 to 10^9, printed
  // with 0 to 11 decimals, with a minus sign about one time in four. ASSERT stops at the first
  // difference and names its text.
  for (int i = 0; i < 200000; ++i) {
    const int digits = static_cast<int>(random() % 10);
    const int decimals = static_cast<int>(random() % 12);
    std::snprintf(text, sizeof text, "%s%.*f", random() % 4 == 0 ? "-" : "", decimals,
                  static_cast<double>(random() % 2000000000ull) / std::pow(10.0, digits));
    const double ours = numStrtod(text), theirs = std::strtod(text, nullptr);
    ASSERT_EQ(std::memcmp(&ours, &theirs, sizeof ours), 0) << text;
  }
}

// "%f" is formatted from the exact binary value; it must match the C
// library's for every value: floats of every bit pattern, doubles, the
// halfway cases and the values no fast path takes.
TEST(NumConvertTest, FormatFixedGivesWhatPrintfGives) {
  // Compares both the text and the returned length; when nothing is cut, numFormatFixed returns
  // the same count that snprintf writes.
  auto check = [](double v) {
    char ours[400], theirs[400];
    const size_t n = numFormatFixed(v, ours, sizeof ours);
    std::snprintf(theirs, sizeof theirs, "%f", v);
    ASSERT_STREQ(ours, theirs) << v;
    ASSERT_EQ(n, std::strlen(theirs));
  };
  // Signed zeros, values at the sixth-decimal rounding boundary, very large and very small
  // magnitudes, and infinities and NaNs of both signs.
  const double edges[] = {0.0, -0.0, 0.5, 1.5, 2.5, -2.5, 0.0078125, 0.0000005, 0.0000015, 0.0000025,
                          1e-7, -1e-7, 5e-7, 4.9999999e-7, 123456.7890125, 1e15, 9.2233720368547758e18,
                          1.8446744073709552e19, 1e300, -1e300, 3.4028234663852886e38, 4.9e-324, 2.2250738585072014e-308,
                          HUGE_VAL, -HUGE_VAL, std::nan(""), -std::nan("")};
  for (double v : edges) check(v);
  std::mt19937_64 random(14);
  for (int i = 0; i < 100000; ++i) {
    // A random 32-bit pattern read as a float, so over many draws every class of float appears,
    // NaN and infinity included. check receives it widened to double.
    const uint32_t bits = static_cast<uint32_t>(random());
    float f;
    std::memcpy(&f, &bits, sizeof f);
    check(f);
    // Values of the size the files hold, and halfway cases: k / 2^n.
    check(static_cast<double>(static_cast<int64_t>(random() % 2000000001) - 1000000000) /
          static_cast<double>(uint64_t{1} << (random() % 40)));
    // A random 64-bit pattern read as a double spans the whole range of doubles.
    const uint64_t dbits = random();
    double d;
    std::memcpy(&d, &dbits, sizeof d);
    check(d);
  }
  // snprintf returns the length it would have written, whereas numFormatFixed returns the 3
  // characters it actually kept.
  char small[4];
  EXPECT_EQ(numFormatFixed(12.5, small, sizeof small), 3u);  // cut to the buffer as snprintf cuts
  EXPECT_STREQ(small, "12.");
  // The three values are formatted in one call as "%f,%f,%f". 1e300 alone takes over 300
  // characters, which is why the buffers hold 1000 bytes.
  const double triples[][3] = {{1, 2.5, -3}, {0.0000005, -0.0, 1e300}, {HUGE_VAL, std::nan(""), 3.4e38}};
  for (const auto& t : triples) {
    char ours[1000], theirs[1000];
    numFormatFixedTriple(t[0], t[1], t[2], ours, sizeof ours);
    std::snprintf(theirs, sizeof theirs, "%f,%f,%f", t[0], t[1], t[2]);
    EXPECT_STREQ(ours, theirs);
  }
}

}  // namespace
