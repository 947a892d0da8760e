#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <string>

#include "platform/qt/qt_app.h"
#include "platform/qt/qt_test_hooks.h"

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
