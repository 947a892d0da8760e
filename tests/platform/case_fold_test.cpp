#include "platform/case_fold.h"

#include <gtest/gtest.h>

namespace {

TEST(CaseFold, LetterCaseIsFoldedForEveryLetter) {
  struct Case {
    const char *a, *b;
    bool equal;
  };
  const Case cases[] = {
      {"Hammer B-1", "hAmmer B-1", true},
      {"Bombe \xC3\x89", "bombe \xC3\xA9", true},                  // É é
      {"\xCE\xA3", "\xCF\x82", true},                              // Σ ς
      {"\xCF\x83", "\xCF\x82", true},                              // σ ς
      {"\xE1\xBA\x9E", "\xC3\x9F", true},                         // ẞ ß
      {"\xE2\x84\xAA", "k", true},                                  // Kelvin sign, k: different byte lengths
      {"\xC5\xBF", "S", true},                                       // long s
      {"\xD0\x96", "\xD0\xB6", true},                              // Ж ж
      {"\xC3\x9F", "ss", false},                                     // simple folding: ß stays one letter
      {"\xC4\xB0", "i", false},                                      // İ has no simple folding
      {"I", "\xC4\xB1", false},                                      // I and dotless ı
      {"ab", "abc", false},
      {"a\xFF", "a\xFF", true},                                      // bytes that are no UTF-8 match themselves
      {"a\xFF", "a\xFE", false},
      {"a\xC3", "a\xC3\x83", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EqualIgnoringCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
    EXPECT_EQ(EqualIgnoringCase(c.b, c.a), c.equal) << c.b << " / " << c.a;
    // The keys of sets of names and the search text fold alike.
    EXPECT_EQ(FoldedName(c.a) == FoldedName(c.b), c.equal) << c.a << " / " << c.b;
    EXPECT_EQ(FoldedText(c.a) == FoldedText(c.b), c.equal) << c.a << " / " << c.b;
  }
  EXPECT_EQ(FoldCase(U'A'), U'a');
  EXPECT_EQ(FoldCase(U'a'), U'a');
  EXPECT_EQ(FoldCase(0x0100), 0x0101u);  // runs of every second code point
  EXPECT_EQ(FoldCase(0x0101), 0x0101u);
  EXPECT_EQ(FoldCase(0x10400), 0x10428u);  // beyond the basic plane
}

TEST(CaseFold, FoldedTextIsUtf8AndKeepsOtherBytes) {
  EXPECT_EQ(FoldedText("Kestrel AM-3M"), "kestrel am-3m");
  EXPECT_EQ(FoldedText("\xC3\x84\xC3\x96\xC3\x9C \xCE\xA3"), "\xC3\xA4\xC3\xB6\xC3\xBC \xCF\x83");  // ÄÖÜ Σ
  EXPECT_EQ(FoldedText("\xff" "A"), "\xff" "a");  // a byte that is not UTF-8 stays
}

}  // namespace
