// The batch check of both programs as separate processes: the problem lines
// and the count, exit statuses 0 / 3 / 1 / 2, the gun file from --guns or
// from the settings, and the JSON form parsed with a JSON library.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/batch_support.h"

namespace {

using namespace batchtest;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class BatchCheckTest : public BatchTest {};

TEST_P(BatchCheckTest, CleanFilesExitZeroAndUsageErrorsTwo) {
  const Kind& k = GetParam();
  WriteBytes(dir_ + "/a.ini", k.Record(1, "One") + k.Record(2, "Two"));
  const ProcessResult clean = RunProgram(program_, {"--check", "a.ini"}, dir_);
  EXPECT_EQ(clean.status, 0);
  EXPECT_EQ(clean.out, "a.ini: no problems in 2 records\n");
  EXPECT_EQ(clean.err, "");

  const std::vector<std::vector<std::string>> wrong = {
      {"--check"}, {"--check", "a.ini", "b.ini"}, {"--check", "a.ini", "--format", "xml"},
      {"--check", "a.ini", "--format"}, {"--check", "--bogus", "a.ini"},
  };
  for (const auto& args : wrong) {
    const ProcessResult run = RunProgram(program_, args, dir_);
    EXPECT_EQ(run.status, 2) << args.back();
    EXPECT_NE(run.err.find("--check INPUT"), std::string::npos);
    EXPECT_EQ(run.out, "");
  }
  // Bolttrace refers to no other document.
  if (std::string(k.program) == "Bolttrace") {
    EXPECT_EQ(RunProgram(program_, {"--check", "a.ini", "--guns", "a.ini"}, dir_).status, 2);
  }

  const ProcessResult missing = RunProgram(program_, {"--check", "none.ini"}, dir_);
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("none.ini"), std::string::npos);
  EXPECT_EQ(missing.out, "");
}

TEST_P(BatchCheckTest, ProblemsExitThreeWithACountAndParseAsJson) {
  const Kind& k = GetParam();
  const std::string bad = std::string(k.section) == "WeaponData" ? "Diameter=wide\n" : "MuzzleVel=fast\n";
  WriteBytes(dir_ + "/d/a.ini", k.Record(1, "One") + bad + k.Record(2, "one") + "\n" + k.Record(4, "Late"));
  const ProcessResult text = RunProgram(program_, {"--check", "d/a.ini"}, dir_);
  EXPECT_EQ(text.status, 3);
  const std::vector<std::string> lines = Lines(text.out);
  ASSERT_EQ(lines.size(), 4u) << text.out;
  EXPECT_EQ(lines[0].rfind("d/a.ini:5: [" + std::string(k.section) + "001] ", 0), 0u) << lines[0];
  EXPECT_EQ(lines[1], "d/a.ini:7: [" + std::string(k.section) + "002] TypeName: \"one\" is also the name of [" +
                          k.section + "001] [warning, duplicate-name]");
  EXPECT_EQ(lines[2], "d/a.ini:11: [" + std::string(k.section) + "004]: a save drops this section (after a gap) "
                      "[error, section-gap]");
  EXPECT_EQ(lines[3], "d/a.ini: 3 problems (2 errors, 1 warning) in 2 records");

  const ProcessResult json = RunProgram(program_, {"--check", "d/a.ini", "--format", "json"}, dir_);
  EXPECT_EQ(json.status, 3);
  const std::vector<std::string> objects = Lines(json.out);
  ASSERT_EQ(objects.size(), 3u);
  const nlohmann::json dup = nlohmann::json::parse(objects[1]);
  EXPECT_EQ(dup, nlohmann::json({{"file", "d/a.ini"},
                                 {"line", 7},
                                 {"section", std::string(k.section) + "002"},
                                 {"key", "TypeName"},
                                 {"code", "duplicate-name"},
                                 {"message", "\"one\" is also the name of [" + std::string(k.section) + "001]"},
                                 {"severity", "warning"}}));
  for (const std::string& o : objects) {
    const nlohmann::json j = nlohmann::json::parse(o);
    EXPECT_EQ(j.size(), 7u);
    EXPECT_TRUE(j["line"].is_number_integer());
  }
  EXPECT_EQ(json.err, "d/a.ini: 3 problems (2 errors, 1 warning) in 2 records\n");
}

// Names that are not UTF-8 still give JSON that parses.
TEST_P(BatchCheckTest, JsonOfBytesThatAreNotUtf8StillParses) {
  const Kind& k = GetParam();
  WriteBytes(dir_ + "/a.ini", k.Record(1, "Caf\xe9\t\"x\"") + k.Record(2, "caf\xe9\t\"x\""));
  const ProcessResult json = RunProgram(program_, {"--check", "a.ini", "--format", "json"}, dir_);
  EXPECT_EQ(json.status, 3);
  const nlohmann::json j = nlohmann::json::parse(Lines(json.out).at(0));
  EXPECT_EQ(j["message"], "\"caf\u00e9\t\"x\"\" is also the name of [" + std::string(k.section) + "001]");
}

INSTANTIATE_TEST_SUITE_P(Programs, BatchCheckTest, ::testing::ValuesIn(kKinds));

// Gun pods against the gun file: from --guns, else from the setting GunFile.
TEST(BatchCheckGuns, GunPodsAreCheckedAgainstTheGunFile) {
  char pattern[] = "/tmp/editors-e2e-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string dir = pattern, program = std::string(EDITORS_BINARY_DIR) + "/programs/Stowmaster";
  WriteBytes(dir + "/g/guns.ini", "[GunData001]\nTypeName=M61A1\n");
  WriteBytes(dir + "/w.ini", "[WeaponData001]\nTypeName=Pod\nWeaponDataType=3\nGunTypeName=M61A2\n"
                             "[WeaponData002]\nTypeName=Pod2\nWeaponDataType=3\nGunTypeName=m61a1\n");
  const std::string want = "w.ini:4: [WeaponData001] GunTypeName: no gun \"M61A2\" in g/guns.ini [error, ref-external]\n"
                           "w.ini: 1 problem (1 error, 0 warnings) in 2 records, checked against g/guns.ini\n";
  const ProcessResult given = RunProgram(program, {"--check", "w.ini", "--guns", "g/guns.ini"}, dir);
  EXPECT_EQ(given.status, 3);
  EXPECT_EQ(given.out, want);
  // No gun file: gun names are not checked.
  EXPECT_EQ(RunProgram(program, {"--check", "w.ini"}, dir).status, 0);
  WriteBytes(dir + "/Stowmaster.ini", "[Stowmaster]\nGunFile=g/guns.ini\n");
  const ProcessResult setting = RunProgram(program, {"--check", "w.ini"}, dir);
  EXPECT_EQ(setting.status, 3);
  EXPECT_EQ(setting.out, want);
  // A gun file that cannot be read: nothing is checked.
  const ProcessResult missing = RunProgram(program, {"--check", "w.ini", "--guns", "nope.ini"}, dir);
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("nope.ini"), std::string::npos);
  EXPECT_EQ(missing.out, "");
  fs::remove_all(dir);
}

}  // namespace
