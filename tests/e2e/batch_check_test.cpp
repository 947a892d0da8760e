// The batch check of both programs as separate processes: the problem lines
// and the count, exit statuses 0 / 3 / 1 / 2, the gun file from --guns or
// from the settings, and the JSON form parsed with a JSON library; control
// characters escaped; nothing ever written, an interrupted save reported.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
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

// The text form writes a name's control characters as escapes, never raw to
// the terminal; the JSON form keeps them as JSON writes them.
TEST_P(BatchCheckTest, ControlCharactersOfANameAreEscapedInTheTextForm) {
  const Kind& k = GetParam();
  const std::string name = "Clear\x1b[2J\x1b]0;owned\x07\xc2\x9b";
  WriteBytes(dir_ + "/a.ini", k.Record(1, name) + k.Record(2, name));
  const ProcessResult text = RunProgram(program_, {"--check", "a.ini"}, dir_);
  EXPECT_EQ(text.status, 3);
  EXPECT_NE(text.out.find("\"Clear\\x1b[2J\\x1b]0;owned\\x07\\xc2\\x9b\" is also the name"), std::string::npos) << text.out;
  for (char c : text.out) EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20) << text.out;
  const ProcessResult json = RunProgram(program_, {"--check", "a.ini", "--format", "json"}, dir_);
  const nlohmann::json j = nlohmann::json::parse(Lines(json.out).at(0));
  EXPECT_EQ(j["message"], "\"" + name + "\" is also the name of [" + std::string(k.section) + "001]");
}

INSTANTIATE_TEST_SUITE_P(Programs, BatchCheckTest, ::testing::ValuesIn(kKinds));

// Every file and folder under `dir`, with its bytes and its change time.
std::map<std::string, std::string> Snapshot(const std::string& dir) {
  std::map<std::string, std::string> all;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    struct stat st;
    ::lstat(e.path().c_str(), &st);
    all[e.path().string()] = std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec) + " " +
                             (e.is_regular_file() ? ReadBytes(e.path().string()) : std::string());
  }
  return all;
}

// The check writes nothing, ever, and makes no lock file: a save that was cut
// short is reported with what Open would do about it, and a crafted journal
// is reported and left as it is (the file outside it names is never touched).
TEST(BatchCheckWritesNothing, APendingSaveIsReportedAndLeftAsItIs) {
  TempDir temp("editors-e2e");
  const std::string dir = temp.path(), program = std::string(EDITORS_BINARY_DIR) + "/programs/Stowmaster";
  const std::string variant = std::string(EDITORS_BINARY_DIR) + "/programs/testing/Stowmaster";
  WriteBytes(dir + "/a.ini", "[WeaponData001]\nTypeName=A\nWeaponDataType=5\n");
  WriteBytes(dir + "/b.ini", "[WeaponData001]\nTypeName=B\nWeaponDataType=5\n");
  fs::create_directories(dir + "/doc");
  ASSERT_EQ(RunProgram(program, {"--convert", "a.ini", "doc/w.ini"}, dir).status, 0);
  // Cut short after its binary file was replaced, before its text file was.
  setenv("EDITORS_CRASH_AT", "5", 1);
  const int crashed = RunProgram(variant, {"--convert", "b.ini", "doc/w.ini"}, dir).status;
  unsetenv("EDITORS_CRASH_AT");
  ASSERT_EQ(crashed, 137);
  ASSERT_TRUE(Exists(dir + "/doc/.w.ini.journal"));

  WriteBytes(dir + "/thesis.odt", "the user's thesis");
  WriteBytes(dir + "/crafted/w.ini", "[WeaponData001]\nTypeName=C\nWeaponDataType=5\n");
  auto field = [](const std::string& v) { return std::to_string(v.size()) + " " + v + "\n"; };
  WriteBytes(dir + "/crafted/.w.ini.journal", "SAVE-JOURNAL 1\n" + field("1") + field(dir + "/crafted/w.ini") +
                                                  field(dir + "/crafted/.w.ini.1.1.tmp") + field(dir + "/thesis.odt") +
                                                  field("0") + field("0") + "END\n");
  const auto before = Snapshot(dir);
  const int watch = inotify_init1(IN_NONBLOCK);
  ASSERT_GE(watch, 0);
  for (const char* folder : {"/doc", "/crafted"})
    ASSERT_GE(inotify_add_watch(watch, (dir + folder).c_str(), IN_CREATE | IN_DELETE | IN_MODIFY | IN_MOVE | IN_ATTRIB),
              0);
  const ProcessResult pending = RunProgram(program, {"--check", "doc/w.ini"}, dir);
  EXPECT_EQ(pending.status, 3);
  EXPECT_EQ(Lines(pending.out).at(0),
            "doc/w.ini: a save of w.ini was cut short; Open completes it (w.ini and w.dat become the files it wrote) "
            "[error, save-interrupted]")
      << pending.out;
  const ProcessResult crafted = RunProgram(program, {"--check", "crafted/w.ini", "--format", "json"}, dir);
  EXPECT_EQ(crafted.status, 3);
  const nlohmann::json j = nlohmann::json::parse(Lines(crafted.out).at(0));
  EXPECT_EQ(j["code"], "save-interrupted");
  EXPECT_EQ(j["message"],
            "a save of w.ini was cut short, but its journal cannot be checked; Open leaves the files as they are");
  char events[4096];
  EXPECT_LT(read(watch, events, sizeof events), 0) << "the check created, changed or removed a file";
  close(watch);
  for (const auto& [name, was] : before) {
    if (name.find("/.std") != std::string::npos) continue;  // the output of the runs
    EXPECT_EQ(Snapshot(dir)[name], was) << name;
  }
  EXPECT_EQ(ReadBytes(dir + "/thesis.odt"), "the user's thesis");
}

// Gun pods against the gun file: from --guns, else from the setting GunFile.
TEST(BatchCheckGuns, GunPodsAreCheckedAgainstTheGunFile) {
  char pattern[] = "/tmp/editors-e2e-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string dir = pattern, program = std::string(EDITORS_BINARY_DIR) + "/programs/Stowmaster";
  WriteBytes(dir + "/g/guns.ini", "[GunData001]\nTypeName=Cannon C-20A\n");
  WriteBytes(dir + "/w.ini", "[WeaponData001]\nTypeName=Pod\nWeaponDataType=3\nGunTypeName=Cannon C-20B\n"
                             "[WeaponData002]\nTypeName=Pod2\nWeaponDataType=3\nGunTypeName=cannon c-20a\n");
  const std::string want = "w.ini:4: [WeaponData001] GunTypeName: no gun \"Cannon C-20B\" in g/guns.ini [error, ref-external]\n"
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
  // A FIFO as the gun file, given or set, is refused at once, never waited on.
  ASSERT_EQ(::mkfifo((dir + "/g/pipe.ini").c_str(), 0600), 0);
  WriteBytes(dir + "/Stowmaster.ini", "[Stowmaster]\nGunFile=g/pipe.ini\n");
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--check", "w.ini", "--guns", "g/pipe.ini"}, {"--check", "w.ini"}}) {
    const ProcessResult fifo = RunProgram(program, args, dir);
    EXPECT_EQ(fifo.status, 1);
    EXPECT_EQ(fifo.err, "Stowmaster: pipe.ini is not a regular file (a FIFO, a device or a folder): it is not read.\n");
  }
  // INPUT may still be a pipe the user names.
  std::thread writer([&] {
    if (FILE* f = std::fopen((dir + "/g/pipe.ini").c_str(), "w")) {
      std::fputs("[WeaponData001]\nTypeName=Piped\nWeaponDataType=5\n", f);
      std::fclose(f);
    }
  });
  const ProcessResult piped = RunProgram(program, {"--check", "g/pipe.ini", "--guns", "g/guns.ini"}, dir);
  writer.join();
  EXPECT_EQ(piped.status, 0) << piped.err;
  fs::remove_all(dir);
}

}  // namespace
