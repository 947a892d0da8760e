// The batch mode of both programs, run as separate processes without any
// display: the arguments, the conversion, its messages and exit statuses.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "editor_shell/app_engine.h"
#include "gun_editor/data/gun_file.h"
#include "weapon_editor/data/weapon_file.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

struct ProcessResult {
  int status = -1;  // exit status, or -1 when the program did not exit normally
  std::string out, err;
};

// Runs the program in `cwd` with no display at all: a window would fail to start.
ProcessResult RunProgram(const std::string& program, const std::vector<std::string>& args, const std::string& cwd) {
  const std::string outPath = cwd + "/.stdout", errPath = cwd + "/.stderr";
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string v = *e;
    if (v.rfind("DISPLAY=", 0) == 0 || v.rfind("WAYLAND_DISPLAY=", 0) == 0 || v.rfind("QT_QPA_PLATFORM=", 0) == 0) {
      continue;
    }
    env.push_back(v);
  }
  env.push_back("QT_QPA_PLATFORM=xcb");
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (std::string& v : env) envp.push_back(v.data());
  envp.push_back(nullptr);

  ProcessResult run;
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(cwd.c_str()) != 0) _exit(120);
    if (!freopen(outPath.c_str(), "w", stdout) || !freopen(errPath.c_str(), "w", stderr)) _exit(121);
    execve(program.c_str(), argv.data(), envp.data());
    _exit(122);
  }
  int status = 0;
  if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.status = WEXITSTATUS(status);
  run.out = ReadBytes(outPath);
  run.err = ReadBytes(errPath);
  fs::remove(outPath);
  fs::remove(errPath);
  return run;
}

struct Kind {
  const char* program;
  const char* section;  // "WeaponData" or "GunData"
  // Two records in the text form the reader takes.
  std::string Record(int n, const std::string& name) const {
    char header[64];
    std::snprintf(header, sizeof header, "[%s%03d]\n", section, n);
    return std::string(header) + "TypeName=" + name + "\n" +
           (std::strcmp(section, "WeaponData") == 0 ? "WeaponDataType=5\nMass=12.5\n" : "Caliber=20\nROF=600\n");
  }
  // What the library writes for the same input: the binary file only, or both files.
  std::function<int(const std::string& input, const std::string& out, bool both)> expected;
};

int ExpectedWeapon(const std::string& input, const std::string& out, bool both) {
  WeaponListOwner owner;
  if (!ReadWeaponFile(owner, input.c_str())) return 0;
  return both ? WriteWeaponFile(owner.list, out.c_str(), nullptr)
              : WriteWeaponBinaryFile(owner.list, out.c_str(), nullptr);
}

int ExpectedGun(const std::string& input, const std::string& out, bool both) {
  GunListOwner owner;
  if (!ReadGunFile(owner, input.c_str())) return 0;
  return both ? WriteGunFile(owner.list, out.c_str(), nullptr) : WriteGunBinaryFile(owner.list, out.c_str(), nullptr);
}

void PrintTo(const Kind& kind, std::ostream* os) { *os << kind.program; }

const Kind kKinds[] = {{"Stowmaster", "WeaponData", ExpectedWeapon}, {"Bolttrace", "GunData", ExpectedGun}};

class BatchModeTest : public ::testing::TestWithParam<Kind> {
 protected:
  void SetUp() override {
    program_ = std::string(EDITORS_BINARY_DIR) + "/programs/" + GetParam().program;
    ASSERT_EQ(access(program_.c_str(), X_OK), 0) << program_ << " is not built";
    char pattern[] = "/tmp/editors-e2e-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    if (!dir_.empty()) fs::remove_all(dir_);
  }
  ProcessResult Convert(const std::vector<std::string>& args) {
    std::vector<std::string> all{"--convert"};
    all.insert(all.end(), args.begin(), args.end());
    return RunProgram(program_, all, dir_);
  }
  // The expected files, made by the library in a folder of their own.
  std::string Expected(const std::string& input, bool both, const std::string& ext) {
    const std::string out = dir_ + "/.expected/x";
    fs::create_directories(dir_ + "/.expected");
    EXPECT_TRUE(appStartEngine());
    EXPECT_EQ(GetParam().expected(input, both ? out + ".ini" : out + ".dat", both), 1);
    appStopEngine();
    std::string bytes = ReadBytes(out + "." + ext);
    fs::remove_all(dir_ + "/.expected");
    return bytes;
  }
  std::string program_, dir_;
};

TEST_P(BatchModeTest, HelpAndUsageErrors) {
  const ProcessResult help = RunProgram(program_, {"--help"}, dir_);
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("Usage:"), std::string::npos);
  EXPECT_NE(help.out.find("--convert INPUT [OUTPUT]"), std::string::npos);
  EXPECT_EQ(help.err, "");

  const std::vector<std::vector<std::string>> wrong = {
      {"--bogus"}, {"--convert"}, {"--convert", "a", "b", "c"}, {"a", "b"}, {"--help", "x"}, {"-x"}, {"--convert", ""},
  };
  for (const auto& args : wrong) {
    SCOPED_TRACE(args[0] + (args.size() > 1 ? " " + args[1] : ""));
    const ProcessResult run = RunProgram(program_, args, dir_);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("Usage:"), std::string::npos);
    EXPECT_EQ(run.out, "");
  }
}

TEST_P(BatchModeTest, WithoutOutputOnlyTheBinaryFileIsWrittenBesideTheInput) {
  const Kind& k = GetParam();
  // A hand-written source with comments and an include that resolves beside it.
  const std::string source = "; hand-written\r\n#include extra.ini\r\n" + k.Record(1, "first") + "\n; end\n";
  WriteBytes(dir_ + "/src/data.INI", source);
  WriteBytes(dir_ + "/src/extra.ini", k.Record(2, "second"));
  const ProcessResult run = Convert({"src/data"});  // relative to the start directory, ".INI" added
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, std::string(k.program) + ": read 2 records from src/data.INI, wrote src/data.dat\n");
  EXPECT_EQ(ReadBytes(dir_ + "/src/data.INI"), source);  // never touched
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir_ + "/src")) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"data.INI", "data.dat", "extra.ini"}));
  fs::current_path(dir_ + "/src");  // the include resolves beside the input here too
  EXPECT_EQ(ReadBytes(dir_ + "/src/data.dat"), Expected(dir_ + "/src/data.INI", false, "dat"));
}

TEST_P(BatchModeTest, WithOutputBothFilesAreWrittenAsOneSave) {
  const Kind& k = GetParam();
  const std::string source = "; comment\n" + k.Record(1, "one") + k.Record(2, "two");
  WriteBytes(dir_ + "/in.ini", source);
  fs::create_directories(dir_ + "/out");
  const ProcessResult run = Convert({"in.ini", "out/normal"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, std::string(k.program) + ": read 2 records from in.ini, wrote out/normal.INI and out/normal.dat\n");
  EXPECT_EQ(ReadBytes(dir_ + "/in.ini"), source);
  EXPECT_EQ(ReadBytes(dir_ + "/out/normal.INI"), Expected(dir_ + "/in.ini", true, "ini"));
  EXPECT_EQ(ReadBytes(dir_ + "/out/normal.dat"), Expected(dir_ + "/in.ini", true, "dat"));
  EXPECT_FALSE(fs::exists(dir_ + "/in.dat"));

  // OUTPUT equal to INPUT is the user's explicit choice: normalised in place.
  const std::string normal = ReadBytes(dir_ + "/out/normal.INI");
  const ProcessResult same = Convert({"in.ini", "in.ini"});
  EXPECT_EQ(same.status, 0) << same.err;
  EXPECT_EQ(ReadBytes(dir_ + "/in.ini"), normal);
  EXPECT_EQ(ReadBytes(dir_ + "/in.dat"), ReadBytes(dir_ + "/out/normal.dat"));
}

TEST_P(BatchModeTest, TextAndBinaryFileAreNeverOneFile) {
  const Kind& k = GetParam();
  WriteBytes(dir_ + "/w.DAT", k.Record(1, "x"));
  WriteBytes(dir_ + "/w.ini", k.Record(1, "x"));
  const struct {
    std::vector<std::string> args;
  } cases[] = {{{"w.DAT"}}, {{"w.ini", "o.dat"}}, {{"w.DAT", "w.Dat"}}};
  for (const auto& c : cases) {
    const ProcessResult run = Convert(c.args);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("\"dat\""), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
  EXPECT_EQ(ReadBytes(dir_ + "/w.DAT"), k.Record(1, "x"));
  EXPECT_FALSE(fs::exists(dir_ + "/o.dat"));
  EXPECT_FALSE(fs::exists(dir_ + "/w.dat"));
}

TEST_P(BatchModeTest, FailuresSayWhatAndExitWithOne) {
  const Kind& k = GetParam();
  fs::create_directories(dir_ + "/folder.ini");
  const ProcessResult missing = Convert({"missing.ini"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("unable to open or read missing.ini"), std::string::npos) << missing.err;
  const ProcessResult folder = Convert({"folder.ini"});
  EXPECT_EQ(folder.status, 1);
  EXPECT_NE(folder.err.find("folder.ini"), std::string::npos);

  // A directory standing where the binary file must go.
  WriteBytes(dir_ + "/w.ini", k.Record(1, "x"));
  fs::create_directories(dir_ + "/w.dat");
  const ProcessResult blocked = Convert({"w.ini"});
  EXPECT_EQ(blocked.status, 1);
  EXPECT_NE(blocked.err.find("ERROR! Unable to create " + dir_ + "/w.dat for writing!"), std::string::npos)
      << blocked.err;
  EXPECT_EQ(blocked.out, "");
  EXPECT_TRUE(fs::is_directory(dir_ + "/w.dat"));

  // ... and where the output text file must go: the old binary file stays.
  WriteBytes(dir_ + "/o.dat", "old");
  fs::create_directories(dir_ + "/o.ini");
  const ProcessResult text = Convert({"w.ini", "o.ini"});
  EXPECT_EQ(text.status, 1);
  EXPECT_NE(text.err.find("Unable to create " + dir_ + "/o.ini for writing!"), std::string::npos) << text.err;
  EXPECT_EQ(ReadBytes(dir_ + "/o.dat"), "old");
}

TEST_P(BatchModeTest, SectionsNotReadAreNamedInAWarning) {
  const Kind& k = GetParam();
  std::string text = k.Record(1, "a") + k.Record(2, "b") + k.Record(5, "e");
  std::string named = std::string(k.section) + "005 (after a gap)";
  if (std::strcmp(k.section, "WeaponData") == 0) {
    text += "[WeaponData003]\nWeaponDataType=4\n";  // skipped as type 4
    named = "WeaponData003 (type 4), WeaponData005 (after a gap)";
  }
  WriteBytes(dir_ + "/w.ini", text);
  const ProcessResult run = Convert({"w.ini"});
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.err.find("warning: sections of w.ini not read: "), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(named), std::string::npos) << run.err;
  EXPECT_NE(run.out.find("read 2 records"), std::string::npos);
}

TEST_P(BatchModeTest, EmptyInputGivesAnEmptyBinaryFile) {
  WriteBytes(dir_ + "/empty.ini", "");
  const ProcessResult run = Convert({"empty.ini"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, std::string(GetParam().program) + ": read 0 records from empty.ini, wrote empty.dat\n");
  EXPECT_EQ(ReadBytes(dir_ + "/empty.dat"), std::string("\0\0\0\0", 4));
}

TEST_P(BatchModeTest, AbsolutePathsAndAnotherStartDirectory) {
  const Kind& k = GetParam();
  WriteBytes(dir_ + "/a/b/w.ini", k.Record(1, "x"));
  fs::create_directories(dir_ + "/elsewhere");
  const ProcessResult run = RunProgram(program_, {"--convert", dir_ + "/a/b/w.ini", "../out.ini"}, dir_ + "/elsewhere");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(fs::exists(dir_ + "/out.ini"));
  EXPECT_TRUE(fs::exists(dir_ + "/out.dat"));
  EXPECT_FALSE(fs::exists(dir_ + "/a/b/w.dat"));
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, BatchModeTest, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<Kind>& info) { return std::string(info.param.program); });

}  // namespace
