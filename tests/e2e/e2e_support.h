// Running the built programs as separate processes in end-to-end tests: each
// run gets a UI script (key and mouse input for the real Qt windows,
// offscreen; its lines written with Ui(), tests/support/ui_script.h), its
// standard error kept aside, and at most two minutes.
#pragma once
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"
#include "tests/support/ui_script.h"

namespace e2e {

using ::TempDir;

namespace fs = std::filesystem;

// The built program's test variant, absolute (a child changes directory): the
// program as shipped, with the UI-script interpreter in its window module.
inline std::string ProgramPath(const char* name) {
  return (fs::path(EDITORS_BINARY_DIR) / "programs" / "testing" / name).string();
}

struct ProgramRun {
  int status = -1;     // exit status, -1 when it did not exit by itself
  std::string errors;  // what it printed on standard error
};

struct RunOptions {
  std::string arg;                                        // one command-line argument, or none
  std::vector<std::pair<std::string, std::string>> env;  // further environment variables
  int screenWidth = 0, screenHeight = 0;                  // offscreen screen size (0: Qt's own)
};

// Starts `program` in `dir` with `script` as its UI script and waits for it to
// end. The script, the screen description and the program's messages are
// kept in `aside` under the name `tag`.
inline ProgramRun RunProgram(const char* program, const fs::path& dir, const fs::path& aside,
                             const std::string& script, const std::string& tag,
                             const RunOptions& options = {}) {
  const fs::path scriptPath = aside / (tag + ".script");
  const fs::path errPath = aside / (tag + ".stderr");
  std::ofstream(scriptPath) << script;
  std::string platform = "offscreen";
  if (options.screenWidth > 0 && options.screenHeight > 0) {
    const fs::path screenPath = aside / (tag + ".screen.json");
    std::ofstream(screenPath) << "{ \"screens\": [ { \"name\": \"screen\", \"x\": 0, \"y\": 0, \"width\": "
                              << options.screenWidth << ", \"height\": " << options.screenHeight
                              << ", \"logicalDpi\": 96 } ] }\n";
    platform += ":configfile=" + screenPath.string();
  }
  ProgramRun run;
  const std::string prog = ProgramPath(program);
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(120);
    if (!freopen(errPath.c_str(), "w", stderr)) _exit(121);
    setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
    setenv("EDITORS_UI_SCRIPT", scriptPath.c_str(), 1);
    setenv("EDITORS_UI_SCRIPT_GRACE", "10", 1);
    for (const auto& [key, value] : options.env) setenv(key.c_str(), value.c_str(), 1);
    if (options.arg.empty()) execl(prog.c_str(), prog.c_str(), static_cast<char*>(nullptr));
    else execl(prog.c_str(), prog.c_str(), options.arg.c_str(), static_cast<char*>(nullptr));
    _exit(122);
  }
  if (pid < 0) return run;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  int status = 0;
  for (;;) {
    if (waitpid(pid, &status, WNOHANG) == pid) break;
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      run.errors = "killed after two minutes\n";
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
  run.errors += ReadBytes(errPath);
  return run;
}

}  // namespace e2e
