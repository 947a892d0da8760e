#include "platform/plat_mbcs.h"

#include <gtest/gtest.h>

namespace {

class MbcsTest : public ::testing::Test {
 protected:
  void TearDown() override { platSetCodePage(PLAT_CP_UTF8); }
};

TEST_F(MbcsTest, Utf8HasNoLeadBytes) {
  EXPECT_EQ(platGetCodePage(), PLAT_CP_UTF8);
  for (int c = 0; c < 256; ++c) EXPECT_FALSE(platIsLeadByte(static_cast<unsigned char>(c))) << c;
  const char* s = "\xC3\xA9x";
  EXPECT_EQ(platCharNext(s), s + 1);
}

TEST_F(MbcsTest, ShiftJisLeadBytesStepTwo) {
  platSetCodePage(PLAT_CP_SHIFT_JIS);
  EXPECT_TRUE(platIsLeadByte(0x81));
  EXPECT_TRUE(platIsLeadByte(0x9F));
  EXPECT_TRUE(platIsLeadByte(0xE0));
  EXPECT_TRUE(platIsLeadByte(0xFC));
  EXPECT_FALSE(platIsLeadByte(0x80));
  EXPECT_FALSE(platIsLeadByte(0xA0));
  EXPECT_FALSE(platIsLeadByte('A'));
  const char* s = "\x95\x5C" "a";  // a double-byte character whose second byte is a backslash
  EXPECT_EQ(platCharNext(s), s + 2);
  EXPECT_EQ(platCharNext(s + 2), s + 3);
  EXPECT_EQ(platCharNext(s + 3), s + 3);  // never past the terminator
  const char* cut = "\x95";               // a lead byte right before the terminator
  EXPECT_EQ(platCharNext(cut), cut + 1);
}

TEST_F(MbcsTest, CaseRulesAreAsciiOnly) {
  EXPECT_EQ(platToUpper('a'), 'A');
  EXPECT_EQ(platToLower('Z'), 'z');
  EXPECT_EQ(platToUpper(0xE9), 0xE9);
  EXPECT_EQ(platToUpper('1'), '1');
  for (unsigned char c : {' ', '\t', '\n', '\v', '\f', '\r'}) EXPECT_TRUE(platIsBlank(c));
  EXPECT_FALSE(platIsBlank('x'));
  EXPECT_FALSE(platIsBlank(0xA0));
}

TEST_F(MbcsTest, CompareWithAndWithoutCase) {
  EXPECT_EQ(platCompare("DBG", "DBG"), 0);
  EXPECT_NE(platCompare("DBG", "dbg"), 0);
  EXPECT_EQ(platCompareNoCase("DBG", "dbg"), 0);
  EXPECT_LT(platCompare("abc", "abd"), 0);
  EXPECT_GT(platCompareNoCase("abd", "ABC"), 0);
  EXPECT_LT(platCompareNoCase("ab", "abc"), 0);
  // In code page 932 the second byte of a double-byte character is never
  // folded: 0x82 0x61 and 0x82 0x41 are different characters.
  platSetCodePage(PLAT_CP_SHIFT_JIS);
  EXPECT_NE(platCompareNoCase("\x82\x61", "\x82\x41"), 0);
  platSetCodePage(PLAT_CP_UTF8);
  EXPECT_EQ(platCompareNoCase("\x82\x61", "\x82\x41"), 0);
}

}  // namespace
