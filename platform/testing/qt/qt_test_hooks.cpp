// The Qt backend's test instruments, plugged into its hook points
// (platform/qt/qt_instrument_hooks.h) as soon as a program or test that links
// them starts: the steps of in-process tests, run once a dialog is shown; the
// UI script named by EDITORS_UI_SCRIPT, started with the Application; and the
// benchmarks' timing report, appended to the file EDITORS_TIMING_REPORT names,
// one line "<event> <steady-clock ns> <detail> <process CPU ns>" a moment.
#include "platform/testing/qt/qt_test_hooks.h"

#include <stdlib.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <memory>

#include "platform/qt/qt_instrument_hooks.h"
#include "platform/testing/qt/qt_script.h"

namespace dlg::qt {

namespace {

std::deque<std::function<void(Dialog&)>>& ShownSteps() {
  static std::deque<std::function<void(Dialog&)>> steps;
  return steps;
}

std::unique_ptr<ScriptRunner>& Script() {
  static std::unique_ptr<ScriptRunner> script;
  return script;
}

bool ScriptIncomplete() { return Script() && !Script()->Complete(); }

void Started() {
  const char* path = std::getenv("EDITORS_UI_SCRIPT");
  if (path && *path) Script() = std::make_unique<ScriptRunner>(path);
}

void Shown(Dialog& dlg) {
  if (ShownSteps().empty()) return;
  auto step = std::move(ShownSteps().front());
  ShownSteps().pop_front();
  step(dlg);
}

int Finish(int code) {
  if (!ScriptIncomplete()) return code;
  std::fprintf(stderr, "ui-script: the program ended before its script did\n");
  return 5;
}

int Ending() {
  const bool incomplete = ScriptIncomplete();
  Script().reset();
  if (!incomplete) return 0;
  std::fprintf(stderr, "ui-script: the program ended before its script did\n");
  std::fflush(stderr);
  return 5;
}

void Timing(const char* event, long long detail) {
  static FILE* report = [] {
    const char* path = std::getenv("EDITORS_TIMING_REPORT");
    return path && *path ? std::fopen(path, "a") : nullptr;
  }();
  if (!report) return;
  auto ns = [](clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
  };
  std::fprintf(report, "%s %lld %lld %lld\n", event, ns(CLOCK_MONOTONIC), detail, ns(CLOCK_PROCESS_CPUTIME_ID));
  std::fflush(report);
}

const InstrumentHooks kHooks{&Started, &Shown, &Finish, &Ending, &Timing};

void Install() { SetInstrumentHooks(&kHooks); }

// A program or test that links these instruments has them from its start.
[[maybe_unused]] const bool g_installed = [] {
  Install();
  return true;
}();

}  // namespace

bool UseOffscreenScreen(int width, int height, const std::string& configDir) {
  Install();
  std::string path = configDir + "/offscreen_screen.json";
  std::ofstream out(path);
  out << "{ \"screens\": [ { \"name\": \"screen\", \"x\": 0, \"y\": 0, \"width\": " << width
      << ", \"height\": " << height << ", \"logicalDpi\": 96 } ] }\n";
  if (!out.flush()) return false;
  std::string platform = "offscreen:configfile=" + path;
  return setenv("QT_QPA_PLATFORM", platform.c_str(), 1) == 0;
}

void OnNextShown(std::function<void(Dialog&)> step) {
  Install();
  ShownSteps().push_back(std::move(step));
}

std::string RunScriptCommand(const std::string& line) {
  Outcome o = Execute(line);
  if (o.state == Outcome::Done) return {};
  if (o.state == Outcome::Error) return o.message;
  return "not there: " + o.message + "; the active window is " + Describe(ScriptWindow());
}

}  // namespace dlg::qt
