// A record's fields as dialogs, columns and cells take them, from a small key
// table of every kind of description: units both ways, the three kinds of
// lists, counts and 16-bit numbers, bits and runs of bits, the rules and
// what they govern, names and refusals, and each key's text in the file's
// form, read back as the reader reads it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/files/record_fields.h"
#include "files_test_support.h"

namespace {

struct Sample {
  char Name[8];
  float Reach;   // metres; shown in kilometres
  float Weight;  // kilograms; shown in grams
  int16_t Year;
  int16_t Lit;
  int32_t Count;  // of Spots, 0 ... 2
  int32_t Kind;
  int32_t Grade;
  uint32_t Rack;
  uint32_t Flags;
  float Spots[2][3];
  float Glow[3];
  float Turn[2][3];  // radians: pitch, yaw, roll
};

#define S(member) RECORD_FIELD(Sample, member)

const KeyChoice kKinds[] = {{0, "Plain"}, {1, "Fancy"}, {2, "Odd"}};
const KeyChoice kGrades[] = {{0, "None"}, {4, "Four"}, {6, "Six"}};
const KeyChoice kRacks[] = {{0x100, "TWIN", "Twin Rack"}, {0x200, "TRIPLE", "Triple Rack"}};
// Bits 0-1 groups, 4-6 a run of one-of, 8 a switch.
const KeyChoice kFlags[] = {{0x1, "A"}, {0x2, "B", "Bee"}, {0x10, "Low"}, {0x20, "Mid"}, {0x40, "High"}, {0x100, "Lamp"}};

constexpr RecordKey kKeys[] = {
    TextKey("Name", S(Name)).Label("Name:").Required(),
    FloatKey("Reach", S(Reach)).Label("Reach (km)").Shown(FieldUnit::kKilometres),
    FloatKey("Weight", S(Weight)).Label("Weight (g)").Shown(FieldUnit::kGrams),
    ShortKey("Year", S(Year)).Label("Year"),
    BoolKey("Lit", S(Lit)).Label("Lit"),
    IntKey("Count", S(Count)).Range(0, 2, kCountRange).Label("Count"),
    IntKey("Kind", S(Kind)).Choices(kKinds).Label("Kind"),
    IntKey("Grade", S(Grade)).Choices(kGrades).UnlistedAsFirst().Label("Grade"),
    TokenKey("Rack", S(Rack), kRacks).Label("Rack"),
    TokenSetKey("Groups", S(Flags), kFlags, 0x3).Label("Groups"),
    VectorKey("Spot%02d", S(Spots), S(Count)).Label("Spot"),
    ColorKey("Glow", S(Glow)).Label("Glow").EditedWhen(IfAnyBit(S(Flags), 0x100)),
    AnglesKey("Turn%02d", S(Turn), S(Count)).Label("Turn"),
};

using files_test::FilesTest;

Sample Blank() {
  Sample s;
  std::memset(&s, 0, sizeof s);
  return s;
}

const RecordKey& Key(const char* name) { return *FindRecordKey(kKeys, name, 0); }

TEST(RecordFields, UnitsShowWhatTheRecordHoldsAndStoreBack) {
  Sample s = Blank();
  s.Reach = 12500.0f;
  s.Weight = 0.102f;
  EXPECT_EQ(ShownReal(WholeField(Key("Reach")), &s), 12500.0f * 0.001f);
  EXPECT_EQ(ShownReal(WholeField(Key("Weight")), &s), static_cast<float>(0.102f * 1000.0));
  StoreShownReal(WholeField(Key("Reach")), 7.0f, &s);
  StoreShownReal(WholeField(Key("Weight")), 102.0f, &s);
  EXPECT_EQ(s.Reach, 7000.0f);
  EXPECT_EQ(s.Weight, static_cast<float>(102.0 * 0.001));  // the float nearest 0.102 kg
}

TEST(RecordFields, ListsShowAndStoreAsTheirDescriptionsSay) {
  Sample s = Blank();
  const FieldPart kind = WholeField(Key("Kind")), grade = WholeField(Key("Grade")), rack = WholeField(Key("Rack"));
  EXPECT_EQ(PartEntries(rack), (std::vector<std::string>{"Twin Rack", "Triple Rack"}));
  struct Case {
    int32_t value;
    int kindEntry, gradeEntry;
  } cases[] = {{0, 0, 0}, {2, 2, 0}, {6, -1, 2}, {7, -1, 0}, {-1, -1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    s.Kind = s.Grade = c.value;
    EXPECT_EQ(PartSelection(kind, &s), c.kindEntry);
    // An unlisted grade shows as the first: the dialog's "None".
    EXPECT_EQ(PartSelection(grade, &s), c.gradeEntry);
  }
  // No entry chosen: -1, the first choice's value, or the token kept.
  s.Rack = 0x200;
  StorePartSelection(kind, -1, &s);
  StorePartSelection(grade, -1, &s);
  StorePartSelection(rack, -1, &s);
  EXPECT_EQ(s.Kind, -1);
  EXPECT_EQ(s.Grade, 0);
  EXPECT_EQ(s.Rack, 0x200u);
  StorePartSelection(grade, 2, &s);
  StorePartSelection(rack, 0, &s);
  EXPECT_EQ(s.Grade, 6);
  EXPECT_EQ(s.Rack, 0x100u);
  s.Rack = 0x999;
  EXPECT_EQ(PartSelection(rack, &s), -1);
}

TEST(RecordFields, CountsAreLimitedAndSixteenBitNumbersRefusedOutside) {
  Sample s = Blank();
  StorePartWhole(WholeField(Key("Count")), 9, &s);
  EXPECT_EQ(s.Count, 2);
  StorePartWhole(WholeField(Key("Count")), -4, &s);
  EXPECT_EQ(s.Count, 0);
  double lo = 0, hi = 0;
  EXPECT_FALSE(PartRefusesOutside(WholeField(Key("Count")), &lo, &hi));  // limited, not refused
  ASSERT_TRUE(PartRefusesOutside(WholeField(Key("Year")), &lo, &hi));
  EXPECT_EQ(lo, INT16_MIN);
  EXPECT_EQ(hi, INT16_MAX);
  EXPECT_EQ(RangeRefusal(WholeField(Key("Year"))), "Enter a whole number from -32768 to 32767.");
  EXPECT_EQ(RangeRefusal(FieldComponent(Key("Glow"), 1)), "Glow, Green: enter a number from 0 to 1.");
  EXPECT_EQ(RangeRefusal(WholeField(Key("Reach"))), "");
  StorePartWhole(WholeField(Key("Year")), 70000, &s);  // a caller past the refusal: the low 16 bits
  EXPECT_EQ(s.Year, static_cast<int16_t>(70000 & 0xFFFF));
}

TEST(RecordFields, BitsAndRunsOfBitsTouchOnlyTheirOwn) {
  Sample s = Blank();
  s.Flags = 0x80000000u | 0x1;
  const FieldPart bee = FieldChoice(Key("Groups"), 1);
  EXPECT_EQ(PartName(bee), "Bee");
  EXPECT_FALSE(PartChecked(bee, &s));
  StorePartCheck(bee, true, &s);
  StorePartCheck(FieldChoice(Key("Groups"), 0), false, &s);
  EXPECT_EQ(s.Flags, 0x80000002u);
  // One of Low, Mid, High: the last one set shows; storing clears the others.
  const FieldPart level = FieldChoiceRun(Key("Groups"), 2, 3, "Level");
  EXPECT_EQ(PartSelection(level, &s), 0);
  s.Flags |= 0x20 | 0x40;
  EXPECT_EQ(PartSelection(level, &s), 2);
  StorePartSelection(level, 1, &s);
  EXPECT_EQ(s.Flags, 0x80000002u | 0x20);
  StorePartSelection(level, -1, &s);  // none chosen: the first
  EXPECT_EQ(s.Flags, 0x80000002u | 0x10);
  EXPECT_EQ(PartName(level), "Level");
}

TEST(RecordFields, RulesEnableLoadAndStoreAsTheirScopeSays) {
  Sample s = Blank();
  const FieldPart red = FieldComponent(Key("Glow"), 0);
  EXPECT_FALSE(PartEnabled(red, &s));
  EXPECT_FALSE(PartLoaded(red, &s));
  EXPECT_FALSE(PartStored(red, &s));
  EXPECT_TRUE(PartLoaded(WholeField(Key("Reach")), &s));  // no rule
  s.Flags = 0x100;
  EXPECT_TRUE(PartEnabled(red, &s));
  EXPECT_TRUE(PartStored(red, &s));
  // The switch's box drives the rule; another bit of the same word does not.
  EXPECT_TRUE(PartDrives(FieldChoice(Key("Groups"), 5), PartCondition(red)));
  EXPECT_FALSE(PartDrives(FieldChoice(Key("Groups"), 0), PartCondition(red)));
  EXPECT_FALSE(PartDrives(WholeField(Key("Reach")), PartCondition(red)));
  // A condition of each test.
  s.Kind = 9;
  EXPECT_TRUE(IfEquals(S(Kind), 9).Holds(&s));
  EXPECT_FALSE(IfNotEquals(S(Kind), 9).Holds(&s));
  EXPECT_FALSE(IfOneOf(S(Kind), {4, 6}).Holds(&s));
  s.Kind = -1;
  EXPECT_FALSE(IfOneOf(S(Kind), {4, 6}).Holds(&s));
  EXPECT_TRUE(IfSet(S(Kind)).Holds(&s));
}

TEST(RecordFields, NamesListsAndTextParts) {
  EXPECT_EQ(PartName(WholeField(Key("Name"))), "Name");  // without the label's colon
  EXPECT_EQ(PartName(FieldComponent(Key("Spot%02d"), 2, 1)), "Spot, Z");
  EXPECT_EQ(ValueOf(WholeField(Key("Groups"))), FieldValue::kNone);
  EXPECT_EQ(ValueOf(WholeField(Key("Lit"))), FieldValue::kCheck);
  EXPECT_EQ(ValueOf(WholeField(Key("Rack"))), FieldValue::kList);
  EXPECT_EQ(PartTextLimit(WholeField(Key("Name"))), 7);
  EXPECT_EQ(ShownKeys(kKeys, 0).size(), std::size(kKeys));
  Sample s = Blank();
  StorePartText(WholeField(Key("Name")), "ab\xC3\xA9\xC3\xA9xyz", &s);  // cut, never inside a character
  EXPECT_EQ(PartText(WholeField(Key("Name")), &s), "ab\xC3\xA9\xC3\xA9x");
  StorePartText(WholeField(Key("Name")), "abcdef\xC3\xA9", &s);
  EXPECT_EQ(PartText(WholeField(Key("Name")), &s), "abcdef");
}

// The file's form: exactly what the writer writes, and the reader's reading
// of a text, limits included.
TEST_F(FilesTest, KeysInTheFilesFormBothWays) {
  Sample s = Blank();
  s.Reach = 0.1234567f;
  s.Lit = 1;
  s.Count = 2;
  s.Spots[1][2] = -2.5f;
  s.Flags = 0x2 | 0x100;
  s.Rack = 0x200;
  s.Turn[0][1] = 0.5f;
  EXPECT_EQ(KeyFileText(Key("Reach"), 0, &s), "0.123457");
  EXPECT_EQ(KeyFileText(Key("Lit"), 0, &s), "TRUE");
  EXPECT_EQ(KeyFileText(Key("Year"), 0, &s), "0");
  EXPECT_EQ(KeyFileText(Key("Spot%02d"), 1, &s), "0.000000,0.000000,-2.500000");
  EXPECT_EQ(KeyFileText(Key("Groups"), 0, &s), "B,Lamp");
  EXPECT_EQ(KeyFileText(Key("Rack"), 0, &s), "TRIPLE");
  EXPECT_EQ(KeyFileText(Key("Turn%02d"), 0, &s), "28.647890,0.000000,0.000000");  // degrees, yaw first
  s.Rack = 0x5;
  EXPECT_EQ(KeyFileText(Key("Rack"), 0, &s), "");  // no token: the writer writes no line
  s.Flags = 0x3 | 0x100;
  EXPECT_EQ(KeyFileText(Key("Groups"), 0, &s), "");  // every group: written empty

  Sample r = Blank();
  r.Flags = 0x80000000u | 0x40;
  ReadKeyFileText(Key("Groups"), 0, " b , lamp, nope", &r);
  EXPECT_EQ(r.Flags, 0x80000000u | 0x2 | 0x100);  // the key's own bits are read afresh; the others stay
  ReadKeyFileText(Key("Groups"), 0, "nope", &r);
  EXPECT_EQ(r.Flags, 0x80000000u | 0x3);  // no known token: every group
  ReadKeyFileText(Key("Count"), 0, "7", &r);
  EXPECT_EQ(r.Count, 2);  // the reader limits a count
  ReadKeyFileText(Key("Glow"), 0, "2,0.5,-1", &r);
  EXPECT_EQ(r.Glow[0], 1.0f);
  EXPECT_EQ(r.Glow[1], 0.5f);
  EXPECT_EQ(r.Glow[2], 0.0f);
  ReadKeyFileText(Key("Name"), 0, "Longer than seven", &r);
  EXPECT_STREQ(r.Name, "Longer ");
  ReadKeyFileText(Key("Lit"), 0, "false", &r);
  EXPECT_EQ(r.Lit, 0);
  ReadKeyFileText(Key("Turn%02d"), 0, KeyFileText(Key("Turn%02d"), 0, &s).c_str(), &r);
  EXPECT_EQ(r.Turn[0][1], s.Turn[0][1]);
}

}  // namespace
