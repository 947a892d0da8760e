// Running the batch mode of both programs as separate processes without any
// display, and the fixture of the batch tests: a fresh folder, the program
// of each kind and the files the library itself writes for an input.
#pragma once
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "editor_shell/app_engine.h"
#include "gun_editor/data/gun_kind.h"
#include "weapon_editor/data/weapon_kind.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"

extern char** environ;

namespace batchtest {

using ::ReadBytes;
using ::WriteBytes;

namespace fs = std::filesystem;

struct ProcessResult {
  int status = -1;  // exit status, or -1 when the program did not exit normally
  std::string out, err;
};

// Runs the program in `cwd` with no display at all: a window would fail to start.
// Standard output goes to `outTo` when given (then `out` stays empty).
inline ProcessResult RunProgram(const std::string& program, const std::vector<std::string>& args, const std::string& cwd,
                                const std::string& outTo = "") {
  const std::string outPath = outTo.empty() ? cwd + "/.stdout" : outTo, errPath = cwd + "/.stderr";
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
  // A run that hangs is ended after a minute and counts as failed.
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (pid > 0) {
    if (waitpid(pid, &status, WNOHANG) == pid) {
      if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
      break;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (outTo.empty()) {
    run.out = ReadBytes(outPath);
    fs::remove(outPath);
  }
  run.err = ReadBytes(errPath);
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

inline int ExpectedWeapon(const std::string& input, const std::string& out, bool both) {
  WeaponListOwner owner;
  if (!ReadRecordFile(owner, input.c_str())) return 0;
  return both ? WriteRecordFile(owner.list, out.c_str(), nullptr)
              : WriteRecordBinaryFile(owner.list, out.c_str(), nullptr);
}

inline int ExpectedGun(const std::string& input, const std::string& out, bool both) {
  GunListOwner owner;
  if (!ReadRecordFile(owner, input.c_str())) return 0;
  return both ? WriteRecordFile(owner.list, out.c_str(), nullptr) : WriteRecordBinaryFile(owner.list, out.c_str(), nullptr);
}

inline void PrintTo(const Kind& kind, std::ostream* os) { *os << kind.program; }

inline const Kind kKinds[] = {{"Stowmaster", "WeaponData", ExpectedWeapon}, {"Bolttrace", "GunData", ExpectedGun}};

class BatchTest : public ::testing::TestWithParam<Kind> {
 protected:
  void SetUp() override {
    program_ = std::string(EDITORS_BINARY_DIR) + "/programs/" + GetParam().program;
    ASSERT_EQ(access(program_.c_str(), X_OK), 0) << program_ << " is not built";
    ASSERT_FALSE(temp_.path().empty());
    dir_ = temp_.path();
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
  TempDir temp_{"editors-e2e"};
  std::string program_, dir_;
};

}  // namespace batchtest
