// Typed getters and setters: every value form, the kinds they record and the
// line each kind writes back.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "engine/files/option_ini_file.h"
#include "engine/files/option_ini_model.h"
#include "files_test_support.h"

using namespace files_test;

namespace {

// Single-precision pi, used to build the radian values that the angle getters should return and
// that the angle setter is given.
constexpr float kPi = 3.14159265358979f;

class IniValuesTest : public FilesTest {
 protected:
  // A model of one section S holding one key v with the given line value.
  void Load(const std::string& value, int addMissing = 0) {
    // The file written is v.ini with CRLF line ends, while iniOpen gets the bare name "v", so
    // opening must find the file with its .ini extension; addMissing is passed straight through as
    // the second iniOpen argument.
    WriteBytes(Path("v.ini"), "[S]\r\nv=" + value + "\r\n");
    ini_.iniOpen("v", addMissing, 0);
  }
  // The line the writer gives key v.
  std::string Line() {
    // Returns the text of key v's line as the writer emits it, so each case can check both the
    // value read and the kind the getter left behind.
    std::string text;
    ini_.iniWriteToBuffer(&text);
    // Searching for "\r\nv=" rather than "v=" ties the match to the start of a line, so a key
    // whose name ends in v cannot match.
    size_t at = text.find("\r\nv=");
    if (at == std::string::npos) return "<none>";
    size_t end = text.find("\r\n", at + 2);
    // at + 2 skips the CRLF before the key; for "[S]\r\nv=7\r\n\r\n", at is 3 and end is 8, so the
    // result is the 3 characters "v=7".
    return text.substr(at + 2, end - at - 2);
  }
  OptionIniFile ini_;
};

}  // namespace

// Each row reads one value with one getter, then checks the line written back: the getter's kind
// decides the line, so "7" read as a float writes "v=7.000000", and " 12abc" read as an integer
// writes the parsed 12.
TEST_F(IniValuesTest, GettersRecordTheKindTheWriterUses) {
  struct Case {
    const char* value;
    // Hex keeps the text as written ("017" reads as 15 but writes "017"), and so does boolean
    // without addMissing ("2" stays "2"), while an empty boolean writes "0" and a string drops
    // trailing spaces.
    int getter;  // 0 integer, 1 float, 2 string, 3 boolean, 4 hex
    double result;
    const char* line;
  } cases[] = {
      {"7", 1, 7.0, "v=7.000000"},
      {" 12abc", 0, 12, "v=12"},
      {"abc", 0, 0, "v=0"},
      {"2.5", 0, 2, "v=2"},
      {"-0.25", 1, -0.25, "v=-0.250000"},
      {"1e3", 1, 1000, "v=1000.000000"},
      {"0x1F", 4, 31, "v=0x1F"},
      {"017", 4, 15, "v=017"},
      {"17", 4, 17, "v=17"},
      {"abc", 4, 0, "v=abc"},
      {"true", 3, 1, "v=true"},
      {"True", 3, 1, "v=True"},
      {"FALSE", 3, 0, "v=FALSE"},
      {"2", 3, 1, "v=2"},
      {"", 3, 0, "v=0"},
      {"x y ", 2, 0, "v=x y"},
  };
  for (const Case& c : cases) {
    Load(c.value);
    double got = 0;
    char text[64];
    switch (c.getter) {
      // "V" and the "s" below differ in case from the stored S and v, so these rows also show that
      // section and key lookups ignore case.
      case 0: got = ini_.iniGetInteger("S", "V", -1); break;
      case 1: got = ini_.iniGetFloat("s", "v", -1); break;
      // The string getter leaves got at 0, which is why the string row's result column is 0.
      case 2: ini_.iniGetString("S", "v", "def", text, sizeof text, 0); break;
      case 3: got = ini_.iniGetBoolean("S", "v", 1); break;
      case 4: got = ini_.iniGetHex("S", "v", 99); break;
    }
    EXPECT_EQ(got, c.result) << c.value;
    EXPECT_EQ(Line(), c.line) << c.value << " getter " << c.getter;
  }
}

// With addMissing set, a numeric boolean is rewritten as a word: "2" becomes TRUE and "0" FALSE,
// unlike the table above where "2" stays "2".
TEST_F(IniValuesTest, NumericBooleanIsRewrittenAsAWordWhenMissingKeysAreAdded) {
  Load("2", 1);
  EXPECT_EQ(ini_.iniGetBoolean("S", "v", 0), 1);
  EXPECT_EQ(Line(), "v=TRUE");
  Load("0", 1);
  EXPECT_EQ(ini_.iniGetBoolean("S", "v", 1), 0);
  EXPECT_EQ(Line(), "v=FALSE");
}

// Every getter returns its default for an absent key or section, and the boolean default 7 comes
// back as 7, not 1.
TEST_F(IniValuesTest, MissingKeysGiveDefaultsAndAreAddedOnlyWhenAsked) {
  Load("1", 0);
  char text[16];
  EXPECT_EQ(ini_.iniGetInteger("S", "none", 42), 42);
  EXPECT_EQ(ini_.iniGetFloat("New", "f", 1.5f), 1.5f);
  ini_.iniGetString("S", "str", "Default", text, sizeof text, INI_CASE_UPPER);
  EXPECT_STREQ(text, "Default") << "the case option is not applied to a default";
  EXPECT_EQ(ini_.iniGetHex("S", "h", 0xABu), 0xABu);
  EXPECT_EQ(ini_.iniGetBoolean("S", "b", 7), 7);
  std::string before;
  ini_.iniWriteToBuffer(&before);
  // Each written section ends with an empty line, hence the extra CRLF.
  EXPECT_EQ(before, "[S]\r\nv=1\r\n\r\n") << "nothing added without add missing";

  // With addMissing, each absent key is appended to its section in call order and a new section
  // goes after S. The hex default is written as 0x plus eight lowercase digits, boolean 7 as TRUE,
  // and vector and colour defaults as empty text.
  Load("1", 1);
  ini_.iniGetInteger("S", "i", 42);
  ini_.iniGetFloat("New", "f", 1.5f);
  ini_.iniGetString("S", "str", "Default", text, sizeof text, 0);
  ini_.iniGetHex("S", "h", 0xABu);
  ini_.iniGetBoolean("S", "b", 7);
  ini_.iniGetVector("S", "vec");
  float rgb[3] = {9, 9, 9};
  // The colour getter returns 0 for a missing key.
  EXPECT_EQ(ini_.iniGetColor("S", "col", rgb), 0);
  std::string after;
  ini_.iniWriteToBuffer(&after);
  EXPECT_EQ(after,
            "[S]\r\nv=1\r\ni=42\r\nstr=Default\r\nh=0x000000ab\r\nb=TRUE\r\nvec=\r\ncol=\r\n\r\n"
            "[New]\r\nf=1.500000\r\n\r\n");
}

TEST_F(IniValuesTest, GetStringCopiesCutsAndChangesCase) {
  Load("AbCdEfGhIj");
  // Eight bytes hold seven characters plus the terminator, so the ten-character value is cut to
  // "AbCdEfG".
  char text[8];
  ini_.iniGetString("S", "v", "", text, sizeof text, INI_CASE_KEEP);
  EXPECT_STREQ(text, "AbCdEfG");
  ini_.iniGetString("S", "v", "", text, sizeof text, INI_CASE_UPPER);
  EXPECT_STREQ(text, "ABCDEFG");
  ini_.iniGetString("S", "v", "", text, sizeof text, INI_CASE_LOWER);
  EXPECT_STREQ(text, "abcdefg");
  // A case value of 7 leaves the text as it is, like INI_CASE_KEEP.
  ini_.iniGetString("S", "v", "", text, sizeof text, 7);
  EXPECT_STREQ(text, "AbCdEfG");
  Load("");
  ini_.iniGetString("S", "v", "default", text, sizeof text, 0);
  EXPECT_STREQ(text, "") << "a key with no text gives an empty text, not the default";
  // Reading v as an integer first makes its line "v=5"; the final check shows the null-buffer call
  // did not change it.
  Load("5", 1);
  ini_.iniGetInteger("S", "v", 0);
  // With a null buffer the getter neither copies nor, despite addMissing, adds the key.
  ini_.iniGetString("S", "missing", "d", nullptr, 8, 0);
  EXPECT_EQ(ini_.iniFindKey(ini_.iniFindSection("S"), "missing"), nullptr) << "a null buffer does nothing at all";
  EXPECT_EQ(Line(), "v=5");
}

// Vectors take up to three comma-separated numbers: "1,2" gives {1,2,0}, a single number gives
// zeros, and a fourth part is ignored. Angles need all three and return them in radians with the
// first two swapped: "1,2,3" gives {2, 1, 3} times pi/180.
TEST_F(IniValuesTest, VectorsAnglesAndColours) {
  struct Case {
    const char* value;
    IniVector vector;
    IniVector angles;
    int colorResult;
    // The colour getter returns 1 only for three parts and clamps each one to 0..1 ("0.5,2,-1"
    // gives {0.5,1,0}, and nan gives 0); on failure it leaves the 9s in rgb.
    float color[3];
  } cases[] = {
      {"1,2,3", {1, 2, 3}, {2 * kPi / 180, kPi / 180, 3 * kPi / 180}, 1, {1, 1, 1}},
      {"1,2", {1, 2, 0}, {0, 0, 0}, 0, {9, 9, 9}},
      {"5", {0, 0, 0}, {0, 0, 0}, 0, {9, 9, 9}},
      {"90,0,0", {90, 0, 0}, {0, kPi / 2, 0}, 1, {1, 0, 0}},
      {"0.5,2,-1", {0.5f, 2, -1}, {2 * kPi / 180, 0.5f * kPi / 180, -kPi / 180}, 1, {0.5f, 1, 0}},
      {"1,2,3,4", {1, 2, 3}, {2 * kPi / 180, kPi / 180, 3 * kPi / 180}, 1, {1, 1, 1}},
      {"nan,0.25,1", {std::numeric_limits<float>::quiet_NaN(), 0.25f, 1}, {0, 0, 0}, 1, {0, 0.25f, 1}},
  };
  for (const Case& c : cases) {
    Load(c.value);
    IniVector v = ini_.iniGetVector("S", "v");
    // NaN never compares equal, so the NaN row is checked with isnan and its angles are not
    // checked.
    if (std::isnan(c.vector.x)) {
      EXPECT_TRUE(std::isnan(v.x));
    } else {
      EXPECT_FLOAT_EQ(v.x, c.vector.x) << c.value;
      IniVector a = ini_.iniGetAngles("S", "v");
      EXPECT_FLOAT_EQ(a.x, c.angles.x) << c.value;
      EXPECT_FLOAT_EQ(a.y, c.angles.y) << c.value;
      EXPECT_FLOAT_EQ(a.z, c.angles.z) << c.value;
    }
    EXPECT_FLOAT_EQ(v.y, c.vector.y) << c.value;
    EXPECT_FLOAT_EQ(v.z, c.vector.z) << c.value;
    float rgb[3] = {9, 9, 9};
    EXPECT_EQ(ini_.iniGetColor("S", "v", rgb), c.colorResult) << c.value;
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(rgb[i], c.color[i]) << c.value << " " << i;
  }
}

// Setters trim key names and values, write any non-zero boolean as TRUE, and write hex as 0x plus
// eight lowercase digits. Angles go back as degrees with the first two swapped: {pi,0,0} becomes
// "0,180,0".
TEST_F(IniValuesTest, SettersWriteEachFormBack) {
  ini_.iniOpen("s", 0, 1);
  ASSERT_EQ(ini_.iniSetInteger("A", "int", -17), 1);
  ASSERT_EQ(ini_.iniSetFloat("A", "float", 2.5f), 1);
  ASSERT_EQ(ini_.iniSetString("A", "  text  ", "  padded  "), 1);
  ASSERT_EQ(ini_.iniSetString("A", "empty", ""), 1);
  ASSERT_EQ(ini_.iniSetBoolean("A", "yes", 5), 1);
  ASSERT_EQ(ini_.iniSetBoolean("A", "no", 0), 1);
  ASSERT_EQ(ini_.iniSetHex("A", "hex", 31), 1);
  ASSERT_EQ(ini_.iniSetVector("A", "vec", IniVector{1, 2.5f, -3}), 1);
  ASSERT_EQ(ini_.iniSetAngles("A", "ang", IniVector{kPi, 0, 0}), 1);
  std::string text;
  ini_.iniWriteToBuffer(&text);
  EXPECT_EQ(text,
            "[A]\r\nint=-17\r\nfloat=2.500000\r\ntext=padded\r\nempty=\r\nyes=TRUE\r\nno=FALSE\r\n"
            "hex=0x0000001f\r\nvec=1.000000,2.500000,-3.000000\r\nang=0.000000,180.000000,0.000000\r\n\r\n");
  // The integer and float forms read as zero for hex and boolean keys, and the stored key name is
  // the trimmed "text".
  OptionIniSection* a = ini_.iniFindSection("A");
  OptionIniKey* hex = ini_.iniFindKey(a, "hex");
  EXPECT_EQ(iniKeyInteger(hex), 0);
  EXPECT_EQ(iniKeyFloat(hex), 0.0f);
  OptionIniKey* yes = ini_.iniFindKey(a, "yes");
  EXPECT_EQ(iniKeyInteger(yes), 0);
  OptionIniKey* t = ini_.iniFindKey(a, "text");
  EXPECT_STREQ(iniKeyName(t), "text");
}

// Setting a key that exists under another case ("a", "KEY") overwrites it in place and keeps the
// spelling already stored, "Key".
TEST_F(IniValuesTest, SetKeepsPlaceAndNameAndNewSectionsGoToTheEnd) {
  WriteBytes(Path("p.ini"), "[A]\r\nKey=abc\r\nz=1\r\n[B]\r\n");
  ini_.iniOpen("p", 0, 0);
  ASSERT_EQ(ini_.iniSetInteger("a", "KEY", 12), 1);
  std::string text;
  ini_.iniWriteToBuffer(&text);
  EXPECT_EQ(text, "[A]\r\nKey=12\r\nz=1\r\n\r\n[B]\r\n\r\n");
  char buf[16];
  // Reading the key set as an integer gives empty text, and the line written afterwards is empty
  // too.
  ini_.iniGetString("A", "Key", "d", buf, sizeof buf, 0);
  EXPECT_STREQ(buf, "");
  // A section that does not exist yet is created after all existing sections.
  ASSERT_EQ(ini_.iniSetString("C", "n", "new"), 1);
  ini_.iniWriteToBuffer(&text);
  EXPECT_EQ(text, "[A]\r\nKey=\r\nz=1\r\n\r\n[B]\r\n\r\n[C]\r\nn=new\r\n\r\n");
}

// Reading a float key as an integer truncates toward zero, clamps to the int32_t range and turns
// NaN into 0. 2147483648.0f is 2^31, one past INT32_MAX, so it clamps down.
TEST_F(IniValuesTest, IntegerFormOfAFloatSaturatesAndNanGivesZero) {
  struct Case {
    float value;
    int32_t integer;
  } cases[] = {
      {3.9f, 3},
      {-3.9f, -3},
      {1e10f, INT32_MAX},
      {-1e10f, INT32_MIN},
      {2147483648.0f, INT32_MAX},
      {std::numeric_limits<float>::infinity(), INT32_MAX},
      {-std::numeric_limits<float>::infinity(), INT32_MIN},
      {std::numeric_limits<float>::quiet_NaN(), 0},
  };
  ini_.iniOpen("f", 0, 1);
  for (const Case& c : cases) {
    // The same key is overwritten in each pass, so each read sees only that pass's value.
    ASSERT_EQ(ini_.iniSetFloat("S", "f", c.value), 1);
    EXPECT_EQ(ini_.iniGetInteger("S", "f", 5), c.integer) << c.value;
  }
}

TEST_F(IniValuesTest, SettersNeverRunOutOfPool) {
  ini_.iniOpen("many", 0, 1);
  std::string value(200, 'v');
  // 20000 keys at 50 per section make sections 0 to 399; with Big that is the 401 sections checked
  // after reading back.
  for (int i = 0; i < 20000; ++i) {
    ASSERT_EQ(ini_.iniSetString(("Section" + std::to_string(i / 50)).c_str(), ("Key" + std::to_string(i)).c_str(),
                                (value + std::to_string(i)).c_str()),
              1)
        << i;
  }
  std::string huge(1 << 20, 'h');  // larger than a pool block
  ASSERT_EQ(ini_.iniSetString("Big", "k", huge.c_str()), 1);
  // A null name writes to the name given at opening, here "many".
  ASSERT_EQ(ini_.iniWriteFile(nullptr), 1);
  OptionIniFile back;
  back.iniOpen("many", 0, 0);
  EXPECT_EQ(back.SectionCount(), 401);
  char buf[260];
  back.iniGetString("Section399", "Key19999", "", buf, sizeof buf, 0);
  EXPECT_EQ(std::string(buf), value + "19999");
  EXPECT_STREQ(iniKeyText(back.iniFindKey(back.iniFindSection("Big"), "k")), huge.c_str());
}
