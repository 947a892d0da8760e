#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/qt/qt_app.h"
#include "platform/testing/qt/qt_test_hooks.h"
#include "tests/support/ui_script.h"

// The offscreen screen of the tests: a common desktop.
constexpr int kScreenWidth = 1920, kScreenHeight = 1080;

// One Qt application per test process (tests run one process each).
inline dlg::qt::Application& QtApp() {
  static int argc = 1;
  static char name[] = "test_platform_qt";
  static char* argv[] = {name, nullptr};
  // No display in tests: Qt's offscreen platform with a desktop-sized screen.
  static char dir[] = "/tmp/qt_screen_XXXXXX";
  if (!mkdtemp(dir) || !dlg::qt::UseOffscreenScreen(kScreenWidth, kScreenHeight, dir))
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Kept to the end of the process: Qt must not be torn down among the
  // static destructors.
  static dlg::qt::Application* app = new dlg::qt::Application(argc, argv);
  return *app;
}

// Where screenshots go when EDITORS_SCREENSHOT_DIR is set (never the repository).
inline std::string ShotPath(const std::string& name) {
  const char* d = std::getenv("EDITORS_SCREENSHOT_DIR");
  return d && *d ? std::string(d) + "/" + name : std::string();
}

// Runs one UI-script command at once against the active window, its
// controls named as in Ui() (tests/support/ui_script.h): Do("click", S::IDC_OKBTN).
// What went wrong fails the test.
template <typename... Args>
void Do(std::string_view command, const Args&... args) {
  std::string line = Ui(command, args...);
  line.pop_back();  // one command: no line end
  EXPECT_EQ(dlg::qt::RunScriptCommand(line), "") << line;
}
