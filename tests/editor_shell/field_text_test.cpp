// A field's value in the dialog's text form without a dialog: what a column
// shows, and a value typed once taken exactly as the field's dialog takes
// it, with the dialog's messages and nothing stored when it is refused.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "editor_shell/field_text.h"

namespace {

// The record the keys describe. Each key below names one of its members, so ShownText and
// StoreShownText read and write the struct's bytes through those keys.
struct Sample {
  char Name[16];
  float Reach;  // metres, shown in kilometres
  int16_t Year;
  int32_t Kind;
  float Glow[3];
  int16_t Lit;
};

#define S(member) RECORD_FIELD(Sample, member)
// Kind's choices: a stored 1 shows as "Very Fancy", and the "very fancy" case shows typed text
// matching an entry's label whatever its letter case.
const KeyChoice kKinds[] = {{0, "Plain"}, {1, "Very Fancy"}};
constexpr RecordKey kKeys[] = {
    TextKey("Name", S(Name)).Label("Name:"),
    FloatKey("Reach", S(Reach)).Label("Seeker Range (km)").Shown(FieldUnit::kKilometres),
    ShortKey("Year", S(Year)).Label("Start Year"),
    IntKey("Kind", S(Kind)).Choices(kKinds).Label("Kind"),
    ColorKey("Glow", S(Glow)).Label("Glow"),
    BoolKey("Lit", S(Lit)).Label("Lit"),
};
#undef S

// Looks a key up by name in kKeys and wraps the whole field, so each case addresses one member.
// One Glow colour component needs FieldComponent instead.
FieldPart Part(const char* name) { return WholeField(*FindRecordKey(kKeys, name, 0)); }

TEST(FieldText, ShowsTheDialogsForm) {
  Sample s;
  // Zeroing first makes Glow and every unset byte known before the checks.
  std::memset(&s, 0, sizeof s);
  std::strcpy(s.Name, "Kestrel");
  s.Reach = 1234.5678f;
  s.Year = -3;
  s.Kind = 1;
  s.Lit = 1;
  EXPECT_EQ(ShownText(Part("Name"), &s), "Kestrel");
  // Reach is stored in metres: 1234.5678 m is 1.2345678 km, shown to six significant digits as
  // 1.23457.
  EXPECT_EQ(ShownText(Part("Reach"), &s), "1.23457");  // kilometres, six digits
  EXPECT_EQ(ShownText(Part("Year"), &s), "-3");
  EXPECT_EQ(ShownText(Part("Kind"), &s), "Very Fancy");
  EXPECT_EQ(ShownText(Part("Lit"), &s), "1");
  // 5 matches no entry of kKinds, so the column shows empty text.
  s.Kind = 5;
  EXPECT_EQ(ShownText(Part("Kind"), &s), "");  // no entry
}

TEST(FieldText, TakesAValueAsItsDialogDoesOrRefusesItWithTheDialogsMessage) {
  struct Case {
    FieldPart part;
    const char* typed;
    const char* message;  // null: taken
  } cases[] = {
      {Part("Reach"), "12.5", nullptr},
      {Part("Reach"), "far", "Seeker Range (km): enter a number."},
      {Part("Reach"), "0,9", "Seeker Range (km): enter a number with a decimal point: 0.9, not 0,9."},
      {Part("Year"), "40000", "Start Year: enter a whole number from -32768 to 32767."},
      {Part("Year"), "12.5", "Start Year: enter a whole number."},
      {Part("Year"), " -32768 ", nullptr},
      {FieldComponent(*FindRecordKey(kKeys, "Glow", 0), 1), "1.5", "Glow, Green: enter a number from 0 to 1."},
      {Part("Kind"), "very fancy", nullptr},
      {Part("Kind"), "Odd", "Kind: choose one of the list's entries."},
      {Part("Lit"), "yes", "Lit: enter 1 or 0."},
      {Part("Name"), "  any text  ", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Sample s;
    // Filling with a non-zero byte pattern and keeping a copy lets the check catch a refused store
    // that writes any byte at all.
    std::memset(&s, 0x5A, sizeof s);
    Sample before;
    std::memcpy(&before, &s, sizeof s);
    std::string message;
    const bool taken = StoreShownText(c.part, c.typed, &s, &message);
    EXPECT_EQ(taken, c.message == nullptr);
    if (c.message != nullptr) {
      EXPECT_EQ(message, c.message);
      EXPECT_EQ(std::memcmp(&s, &before, sizeof s), 0) << "a refused value changes nothing";
    }
  }
  // The loop checks only refusals and their messages. These check what taken values store: 12.5 km
  // becomes 12500 metres, a label its number, and padded text its trimmed value.
  Sample s;
  std::memset(&s, 0, sizeof s);
  ASSERT_TRUE(StoreShownText(Part("Reach"), "12.5", &s, nullptr));
  EXPECT_EQ(s.Reach, 12500.0f);
  ASSERT_TRUE(StoreShownText(Part("Kind"), "very fancy", &s, nullptr));
  EXPECT_EQ(s.Kind, 1);
  ASSERT_TRUE(StoreShownText(Part("Year"), " -32768 ", &s, nullptr));
  EXPECT_EQ(s.Year, -32768);
}

}  // namespace
