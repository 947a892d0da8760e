#include "platform/utf8_text.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8Text, ValidityShownFormAndPrefixes) {
  EXPECT_TRUE(IsValidUtf8("plain \xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"));
  for (const char* bad : {"\xFF", "\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "a\x80"})
    EXPECT_FALSE(IsValidUtf8(bad)) << bad;
  EXPECT_EQ(ShownUtf8("a\xFF" "b"), "a\xEF\xBF\xBD" "b");
  EXPECT_EQ(Utf8Prefix("\xC3\xA9\xC3\xA9", 3), "\xC3\xA9");
  EXPECT_EQ(Utf8Prefix("abc", 5), "abc");
}

// Every text, valid or not, goes through code points and back unchanged; a
// byte that is not UTF-8 is one step and above every character.
TEST(Utf8Text, CodePointsGiveTheBytesBack) {
  for (const std::string text : {"Kestrel \xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "a\xFF\xC3", "\xED\xA0\x80z", ""}) {
    std::string back;
    for (size_t i = 0; i < text.size();) {
      const size_t before = i;
      const char32_t cp = NextCodePoint(text, i);
      ASSERT_GT(i, before);
      EXPECT_EQ(cp >= kNotUtf8, Utf8SequenceLength(std::string_view(text).substr(before)) == 0);
      AppendUtf8(back, cp);
    }
    EXPECT_EQ(back, text);
  }
  size_t i = 0;
  EXPECT_EQ(NextCodePoint("\xE2\x82\xAC", i), U'\u20AC');
  EXPECT_EQ(i, 3u);
}

}  // namespace
