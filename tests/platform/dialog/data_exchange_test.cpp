/*
 * Tests how dialog fields turn numbers and text into members and back, and what happens when that
 * fails. The first tests check the number formatting and parsing helpers directly. The dialog
 * tests then script a person through a GTestHost: the OnDialog callback types and clicks, and
 * queued ExpectBox answers reply to message boxes in order. After DoModal the tests read the
 * sample dialog's members and the user-changed marks. Those marks decide whether a value comes
 * from the field's text or stays exactly as it was loaded.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/dialog/dialog_text.h"
#include "platform/testing/dialog/test_host_gtest.h"
#include "sample_dialog.h"

using namespace dlg;
using S = CSampleDlg;

TEST(NumberText, RealNumbersShowInShortestSixDigitForm) {
  struct { double v; const char* shown; } cases[] = {
      {0.102f, "0.102"}, {1234.5678f, "1234.57"}, {12.7f, "12.7"},   {25, "25"},
      {100000, "100000"}, {1e6, "1e+06"},         {1e-7, "1e-07"},   {-0.5, "-0.5"},
      {0, "0"},           {1200.4f, "1200.4"},    {0.000123456789, "0.000123457"},
  };
  for (auto& c : cases) EXPECT_EQ(FormatReal(c.v), c.shown) << c.v;
}

// The whole text must be one decimal number; spaces around it are allowed. Comma decimals, hex,
// inf, nan, trailing junk, a bare exponent and values beyond double range such as 1e400 all give
// nullopt.
TEST(NumberText, OnlyCompleteDecimalNumbersParse) {
  struct { const char* text; std::optional<double> value; } cases[] = {
      {"12.5", 12.5}, {"  -3 ", -3.0}, {"+4.", 4.0}, {".25", 0.25}, {"1e3", 1000.0},
      {"2.5E-2", 0.025}, {"", std::nullopt}, {"  ", std::nullopt}, {"1,5", std::nullopt},
      {"12abc", std::nullopt}, {"abc", std::nullopt}, {"1e", std::nullopt}, {".", std::nullopt},
      {"inf", std::nullopt}, {"nan", std::nullopt}, {"0x10", std::nullopt}, {"1 2", std::nullopt},
      {"1e400", std::nullopt},
  };
  for (auto& c : cases) EXPECT_EQ(ParseReal(c.text), c.value) << '"' << c.text << '"';
  EXPECT_FALSE(ParseFloat("1e39"));  // does not fit a float
  // The parse rounds to the nearest float, so it compares equal to the literal 0.102f.
  EXPECT_EQ(ParseFloat("0.102"), 0.102f);
}

// Only plain decimal integers in the int32 range pass. One past INT32_MAX, fractions, exponents,
// hex, a lone sign, inner spaces and empty text are all refused.
TEST(NumberText, WholeNumbersAreDecimalAndFit32Bits) {
  EXPECT_EQ(ParseInt(" 40000 "), 40000);
  EXPECT_EQ(ParseInt("-2147483648"), INT32_MIN);
  EXPECT_EQ(ParseInt("2147483647"), INT32_MAX);
  for (const char* bad : {"2147483648", "1.5", "", "-", "0x1F", "12 3", "1e3"})
    EXPECT_FALSE(ParseInt(bad)) << bad;
}

// Values a person never touched come back exactly, even those whose
// six-digit text would read back differently.
TEST(DataExchange, UntouchedRealNumbersComeBackExactly) {
  GTestHost host;
  host.OnDialog("Edit Sample Data", [](DialogDriver& d) {
    // The field shows "1234.57", but reading that text back would give 1234.57f, a different
    // float. Exact equality at the end therefore shows that the untouched member was never
    // re-read.
    EXPECT_EQ(d.Text(S::IDC_MASS), "1234.57");
    EXPECT_EQ(d.Text(S::IDC_RANGE), "0.333333");
    // Only the name is typed, so only the name is marked as changed; mass and range keep their
    // loaded bits.
    d.Type(S::IDC_NAME, "changed").Click(S::IDC_OKBTN);
  });
  S s;
  const float mass = 1234.5678f, range = 1.0f / 3.0f;
  s.m_mass = mass;
  s.m_range = range;
  ASSERT_EQ(s.DoModal(), IDOK);
  EXPECT_EQ(s.m_mass, mass);
  EXPECT_EQ(s.m_range, range);
  EXPECT_FALSE(s.IsUserChanged(S::IDC_MASS));
  EXPECT_TRUE(s.IsUserChanged(S::IDC_NAME));
}

TEST(DataExchange, RetypedRealNumberIsReadFromItsText) {
  GTestHost host;
  host.OnDialog("", [](DialogDriver& d) {
    // Retyping the very text the field already showed still counts as a change. The member then
    // becomes 1234.57f and loses 1234.5678f.
    d.Type(S::IDC_MASS, "1234.57").Click(S::IDC_OKBTN);
  });
  S s;
  s.m_mass = 1234.5678f;
  ASSERT_EQ(s.DoModal(), IDOK);
  EXPECT_EQ(s.m_mass, 1234.57f);
  EXPECT_TRUE(s.IsUserChanged(S::IDC_MASS));
}

// A gram field over a kilogram record: the dialog keeps the record's value
// unless the person changed the field.
struct GunRecord { float ammoWtKg; };

// Uses the gram value, converted back, only when the person changed the field. Otherwise it keeps
// the record's kilogram float, so a kg-to-g-to-kg round trip cannot drift.
static float StoreAmmo(const S& s, const GunRecord& before) {
  return s.IsUserChanged(S::IDC_AMMO) ? s.m_ammoG * 0.001f : before.ammoWtKg;
}

TEST(DataExchange, ConvertedFieldKeepsOriginalWhenUntouched) {
  GunRecord rec{0.102f};
  {
    GTestHost host;
    host.OnDialog("", [](DialogDriver& d) {
      EXPECT_EQ(d.Text(S::IDC_AMMO), "102");
      d.Click(S::IDC_OKBTN);
    });
    S s;
    // 0.102f times 1000 in float arithmetic is close to 102 and shows as "102". Multiplied back by
    // 0.001f, it does not give 0.102f, as the next check shows.
    s.m_ammoG = rec.ammoWtKg * 1000.0f;
    ASSERT_EQ(s.DoModal(), IDOK);
    EXPECT_NE(s.m_ammoG * 0.001f, 0.102f);  // what a naive transfer would store
    EXPECT_EQ(StoreAmmo(s, rec), 0.102f);
  }
  {
    GTestHost host;
    host.OnDialog("", [](DialogDriver& d) { d.Type(S::IDC_AMMO, "25").Click(S::IDC_OKBTN); });
    S s;
    s.m_ammoG = rec.ammoWtKg * 1000.0f;
    ASSERT_EQ(s.DoModal(), IDOK);
    // Here the typed "25" marks the field changed, so the stored value is 25 grams converted: 25 *
    // 0.001f.
    EXPECT_EQ(StoreAmmo(s, rec), 25 * 0.001f);
  }
}

// Text set by the program clears the changed mark, and typing sets it again. The last word
// decides, so a later SetItemText clears it once more. Escape ends the dialog with IDCANCEL.
TEST(DataExchange, ProgramSetTextIsNotAUserChange) {
  GTestHost host;
  host.OnDialog("", [](DialogDriver& d) {
    d.Get().SetItemText(S::IDC_FULLNAME, "set by program");
    EXPECT_FALSE(d.Get().IsUserChanged(S::IDC_FULLNAME));
    d.TypeMore(S::IDC_FULLNAME, "!");
    EXPECT_TRUE(d.Get().IsUserChanged(S::IDC_FULLNAME));
    d.Get().SetItemText(S::IDC_FULLNAME, "again");
    EXPECT_FALSE(d.Get().IsUserChanged(S::IDC_FULLNAME));
    d.Press(Key::Escape);
  });
  S s;
  EXPECT_EQ(s.DoModal(), IDCANCEL);
}

// Fields are checked in order on each OK. The first bad field gets focus and one message box, and
// the dialog stays open. Three failed OKs give the three queued boxes, and the fourth OK passes.
TEST(DataExchange, BadNumberKeepsDialogOpenWithFocusOnField) {
  GTestHost host;
  host.OnDialog("", [](DialogDriver& d) {
    d.Tick(S::IDC_LIGHT, true);  // enables the range field
    d.Type(S::IDC_MASS, "12,5").Type(S::IDC_RANGE, "oops").Click(S::IDC_OKBTN);
    EXPECT_TRUE(d.IsOpen());
    EXPECT_EQ(d.FocusId(), S::IDC_MASS);  // the first bad field
    d.Type(S::IDC_MASS, "12.5").Click(S::IDC_OKBTN);
    EXPECT_TRUE(d.IsOpen());
    EXPECT_EQ(d.FocusId(), S::IDC_RANGE);
    d.Type(S::IDC_RANGE, "").Click(S::IDC_OKBTN);  // empty is no number either
    EXPECT_EQ(d.FocusId(), S::IDC_RANGE);
    d.Type(S::IDC_RANGE, "3e2").Click(S::IDC_OKBTN);
  });
  // Text with a comma gets its own hint about the decimal point; "oops" and empty text get the
  // plain message.
  host.ExpectBox("Mass (kg): enter a number with a decimal point: 12.5, not 12,5.", IDOK);
  host.ExpectBox("Max Light Range: enter a number.", IDOK);
  host.ExpectBox("Max Light Range: enter a number.", IDOK);
  S s;
  s.m_mass = 7;
  // m_mass starts at 7 and must end as the typed 12.5; range ends as "3e2" parsed, 300.
  ASSERT_EQ(s.DoModal(), IDOK);
  EXPECT_TRUE(host.Finished());
  EXPECT_EQ(s.m_mass, 12.5f);
  EXPECT_EQ(s.m_range, 300.0f);
  ASSERT_EQ(host.Boxes().size(), 3u);
  // Message boxes carry the dialog's caption and the OK plus exclamation style.
  EXPECT_EQ(host.Boxes()[0].caption, "Edit Sample Data");
  EXPECT_EQ(host.Boxes()[0].style, MB_OK | MB_ICONEXCLAMATION);
}

// The year has a range check on top of parsing. 40000 parses but fails the range, "1.5" fails the
// whole-number parse with a shorter message, and -32768, the lower bound, is accepted.
TEST(DataExchange, OwnValidationShowsItsMessage) {
  GTestHost host;
  host.OnDialog("", [](DialogDriver& d) {
    d.Choose(S::IDC_KIND, "Small");  // enables the year
    d.Type(S::IDC_YEAR, "40000").Click(S::IDC_OKBTN);
    EXPECT_TRUE(d.IsOpen());
    EXPECT_EQ(d.FocusId(), S::IDC_YEAR);
    d.Type(S::IDC_YEAR, "1.5").Click(S::IDC_OKBTN);
    d.Type(S::IDC_YEAR, "-32768").Click(S::IDC_OKBTN);
  });
  host.ExpectBox("Start Year: enter a whole number from -32768 to 32767.", IDOK);
  host.ExpectBox("Start Year: enter a whole number.", IDOK);
  S s;
  ASSERT_EQ(s.DoModal(), IDOK);
  EXPECT_TRUE(host.Finished());
  EXPECT_EQ(s.m_year, -32768);
}

// FieldMessage puts the field's name, from Named or else the label with any trailing colon
// dropped, before the message and lowercases its first word. A message that already begins with a
// name and colon is left as it is.
TEST(DataExchange, EveryMessageNamesItsField) {
  // field supplies the label or name, message is what validation raised, and shown is the text the
  // person should see.
  struct Case {
    ControlTemplate field;
    const char* message;
    const char* shown;
  };
  const Case cases[] = {
      {Edit(1, "Ammo Wt (g)"), "Enter a number.", "Ammo Wt (g): enter a number."},
      {Edit(1, "Nation Name:"), "Enter a name.", "Nation Name: enter a name."},
      {Edit(1).Named("Gun Fire Color (G)"), "Enter a number from 0 to 1.",
       "Gun Fire Color (G): enter a number from 0 to 1."},
      {Edit(1, "1").Named("Rocket 1 X"), "Enter a number.", "Rocket 1 X: enter a number."},
      // A message that names its field already is shown as it is.
      {Edit(1, "Gun Fire Color ( R - G - B )").Named("Gun Fire Color (R)"),
       "Gun Fire Color (R): enter a number from 0 to 1.", "Gun Fire Color (R): enter a number from 0 to 1."},
      {Edit(1, "Red"), "Colour red: enter a number from 0 to 1.", "Colour red: enter a number from 0 to 1."},
      // A sentence before the colon names no field; capitals stay capitals.
      {Edit(1, "Mass (kg)"), "Too heavy. Enter: a number.", "Mass (kg): too heavy. Enter: a number."},
      {Edit(1, "Mass (kg)"), "NaN is no number.", "Mass (kg): NaN is no number."},
      // No name at all: the message alone.
      {Edit(1), "Enter a number.", "Enter a number."},
  };
  // The message is printed on failure because several cases share the same field.
  for (const Case& c : cases) EXPECT_EQ(DataExchange::FieldMessage(c.field, c.message), c.shown) << c.message;
}

TEST(DataExchange, CancelLeavesMembersAsTheyWere) {
  GTestHost host;
  host.OnDialog("", [](DialogDriver& d) {
    // Typing into fields and then cancelling must copy nothing back into the members.
    d.Type(S::IDC_NAME, "new").Type(S::IDC_MASS, "99").Click(IDCANCEL);
  });
  S s;
  s.m_name = "old";
  s.m_mass = 1;
  EXPECT_EQ(s.DoModal(), IDCANCEL);
  EXPECT_EQ(s.m_name, "old");
  EXPECT_EQ(s.m_mass, 1.0f);
}

// Text limits count bytes of UTF-8 and never cut a character.
TEST(TextLimit, TypedTextIsCutAtCharacterBoundaries) {
  // The name field holds 8 bytes. For example, five é of 2 bytes each are 10 bytes, so four fit
  // exactly; two 4-byte characters fill all 8, and the trailing x is dropped.
  struct { const char* typed; const char* kept; } cases[] = {
      {"abcdefghij", "abcdefgh"},
      {"abcdefg\xC3\xA9", "abcdefg"},                  // é would need bytes 8 and 9
      {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"},
      {"abc\xE2\x82\xAC\xE2\x82\xAC", "abc\xE2\x82\xAC"},  // € is 3 bytes: 3 + 3 + 3 > 8
      {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80x", "\xF0\x9F\x98\x80\xF0\x9F\x98\x80"},
  };
  for (auto& c : cases) {
    GTestHost host;
    host.OnDialog("", [&](DialogDriver& d) {
      d.Type(S::IDC_NAME, c.typed);
      EXPECT_EQ(d.Text(S::IDC_NAME), c.kept) << c.typed;
      d.Click(S::IDC_OKBTN);
    });
    S s;
    s.DoModal();
    // The member gets the same cut text that the field shows.
    EXPECT_EQ(s.m_name, c.kept);
  }
}

TEST(TextLimit, InsertionInTheMiddleKeepsTheTail) {
  // The arguments are old text, proposed text and byte limit. Only the inserted part is trimmed,
  // so text after the cursor stays. For example, XYZW is inserted into 6 bytes, and only XY fits
  // in 8. In the second call, é é is 4 inserted bytes, and only one é fits beside a and b.
  EXPECT_EQ(Dialog::LimitEdit("abcdef", "abcXYZWdef", 8), "abcXYdef");
  EXPECT_EQ(Dialog::LimitEdit("ab", "a\xC3\xA9\xC3\xA9" "b", 4), "a\xC3\xA9" "b");
  // Text already over the limit refuses further growth and returns the old text.
  EXPECT_EQ(Dialog::LimitEdit("abcdefghijk", "abcdefghijkl", 8), "abcdefghijk");  // no room
  EXPECT_EQ(Dialog::LimitEdit("abcdefghijk", "abcdefghij", 8), "abcdefghij");     // erasing is fine
  EXPECT_EQ(Dialog::LimitEdit("x", "anything long", 0), "anything long");         // no limit
}

TEST(TextLimit, LoadedTextIsNeverCutOrRefused) {
  GTestHost host;
  host.OnDialog("", [](DialogDriver& d) {
    // 21 bytes are over the 8-byte limit, yet the loaded value is shown whole.
    EXPECT_EQ(d.Text(S::IDC_NAME), "a name of 21 bytes...");
    d.TypeMore(S::IDC_NAME, "x");  // no room for more
    EXPECT_EQ(d.Text(S::IDC_NAME), "a name of 21 bytes...");
    d.Click(S::IDC_OKBTN);
  });
  S s;
  s.m_name = "a name of 21 bytes...";
  ASSERT_EQ(s.DoModal(), IDOK);
  EXPECT_EQ(s.m_name, "a name of 21 bytes...");
}

TEST(TextBytes, UntouchedInvalidUtf8ComesBackByteForByte) {
  // Only the name is edited, so the full name keeps its invalid bytes exactly.
  const std::string raw = "Na\xFFme \xE9t\xE9";  // Latin-1 bytes, not UTF-8
  GTestHost host;
  host.OnDialog("", [](DialogDriver& d) { d.Type(S::IDC_NAME, "x").Click(S::IDC_OKBTN); });
  S s;
  s.m_fullName = raw;
  ASSERT_EQ(s.DoModal(), IDOK);
  EXPECT_EQ(s.m_fullName, raw);
}

TEST(TextBytes, EditedTextIsTheUtf8OfWhatTheFieldShows) {
  GTestHost host;
  host.OnDialog("", [](DialogDriver& d) { d.TypeMore(S::IDC_FULLNAME, "!").Click(S::IDC_OKBTN); });
  S s;
  s.m_fullName = "Na\xFFme";
  ASSERT_EQ(s.DoModal(), IDOK);
  // The invalid 0xFF byte is shown as U+FFFD, so after an edit the member holds that character's
  // UTF-8 bytes, EF BF BD, plus the typed "!".
  EXPECT_EQ(s.m_fullName, "Na\xEF\xBF\xBDme!");
  EXPECT_TRUE(IsValidUtf8(s.m_fullName));
}
