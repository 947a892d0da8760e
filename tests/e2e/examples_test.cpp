// The example documents: each is written exactly as its program writes it
// (a convert gives back the same bytes, and so does a convert of that
// output), every record survives, and the weapons' gun pod names a gun of
// the gun example.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "tests/e2e/batch_support.h"
#include "tests/support/temp_dir.h"

namespace {

using batchtest::ReadBytes;
using batchtest::RunProgram;
namespace fs = std::filesystem;

// One parameter set: the program that converts, the document's file name under examples/, and the
// section-name prefix counted in it.
struct Example {
  const char* program;
  const char* file;
  const char* section;
};

// Lets gtest print a failing parameter as "Stowmaster weapons.ini" instead of raw bytes.
void PrintTo(const Example& e, std::ostream* os) { *os << e.program << " " << e.file; }

class ExamplesTest : public ::testing::TestWithParam<Example> {};

std::string Source(const char* file) { return std::string(EDITORS_SOURCE_DIR) + "/examples/" + file; }

// Counts lines that start with "[" + prefix + exactly three digits + "]"; multiline lets ^ match
// after every newline, so "[GunData001]" counts and "[GunData1]" does not.
int CountSections(const std::string& text, const char* prefix) {
  const std::regex header(std::string("^\\[") + prefix + "[0-9]{3}\\]", std::regex::multiline);
  return static_cast<int>(std::distance(std::sregex_iterator(text.begin(), text.end(), header), std::sregex_iterator()));
}

TEST_P(ExamplesTest, AConvertGivesBackTheSameBytesTwice) {
  const Example& e = GetParam();
  TempDir temp("examples");
  const fs::path dir = temp.path();
  const std::string program = std::string(EDITORS_BINARY_DIR) + "/programs/" + e.program;
  const std::string original = ReadBytes(Source(e.file));
  // More than two sections are required so that a convert that drops or merges records cannot pass
  // by accident.
  ASSERT_GT(CountSections(original, e.section), 2);

  // The program runs in the temp directory with relative names, so the source tree is never
  // written.
  fs::copy_file(Source(e.file), dir / e.file);
  const auto first = RunProgram(program, {"--convert", e.file, "first.ini"}, dir.string());
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.err, "");  // nothing skipped, cut or warned about
  EXPECT_EQ(ReadBytes((dir / "first.ini").string()), original);
  const auto second = RunProgram(program, {"--convert", "first.ini", "second.ini"}, dir.string());
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(ReadBytes((dir / "second.ini").string()), original);
  // The second convert must also write the same .dat bytes as the first, and the check below keeps
  // two empty files from matching.
  EXPECT_EQ(ReadBytes((dir / "second.dat").string()), ReadBytes((dir / "first.dat").string()));
  EXPECT_FALSE(ReadBytes((dir / "first.dat").string()).empty());
}

// The program name becomes the test suffix, e.g. .../Stowmaster.
INSTANTIATE_TEST_SUITE_P(BothPrograms, ExamplesTest,
                         ::testing::Values(Example{"Stowmaster", "weapons.ini", "WeaponData"},
                                           Example{"Bolttrace", "guns.ini", "GunData"}),
                         [](const auto& info) { return std::string(info.param.program); });

TEST(ExampleDocuments, EveryWeaponTypeOnceAndTheGunPodNamesAnExampleGun) {
  const std::string weapons = ReadBytes(Source("weapons.ini")), guns = ReadBytes(Source("guns.ini"));
  std::set<std::string> types;
  // The set keeps each distinct WeaponDataType value once, so the size counts different types.
  const std::regex type("^WeaponDataType=([0-9]+)", std::regex::multiline);
  for (auto m = std::sregex_iterator(weapons.begin(), weapons.end(), type); m != std::sregex_iterator(); ++m) {
    types.insert((*m)[1]);
  }
  EXPECT_EQ(types.size(), 6u);
  std::smatch gun;
  // Only the first GunTypeName line is used; (.+) stops before the newline but keeps a trailing
  // CR.
  ASSERT_TRUE(std::regex_search(weapons, gun, std::regex("^GunTypeName=(.+)$", std::regex::multiline)));
  std::string name = gun[1].str();
  if (!name.empty() && name.back() == '\r') name.pop_back();  // the files end their lines with CR LF
  // The name must fill a whole TypeName line, so a longer name that merely starts with it, or a
  // GunTypeName line, does not match.
  EXPECT_NE(guns.find("\nTypeName=" + name + "\r\n"), std::string::npos) << name;
}

}  // namespace
