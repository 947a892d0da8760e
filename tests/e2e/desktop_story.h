// The setting of a story told through the real windows on a desktop: a fresh
// folder holding "start" (the program's start directory, where a story puts
// its files) and "aside" (the display's and the runs' own files), and a real
// X display with a window manager.
#pragma once
#include <filesystem>
#include <string>

#include "tests/e2e/e2e_support.h"
#include "tests/e2e/virtual_display.h"
#include "tests/support/temp_dir.h"

namespace e2e {

class DesktopStory {
 public:
  // Makes the two folders and starts the display; false, with `why`, when
  // either cannot be done.
  bool Start(std::string* why) {
    if (temp_.path().empty()) {
      *why = "no temporary folder";
      return false;
    }
    start_ = std::filesystem::path(temp_.path()) / "start";
    aside_ = std::filesystem::path(temp_.path()) / "aside";
    std::filesystem::create_directory(start_);
    std::filesystem::create_directory(aside_);
    return display_.Start(aside_, 1280, 800, why);
  }
  const std::filesystem::path& StartDir() const { return start_; }
  const std::filesystem::path& Aside() const { return aside_; }
  // The options that run a program on this display, opening `file`.
  RunOptions Options(const std::filesystem::path& file) const {
    RunOptions options;
    options.env = {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", display_.Name()}};
    options.arg = file.string();
    return options;
  }

 private:
  ::TempDir temp_{"e2e-desktop"};
  std::filesystem::path start_, aside_;
  VirtualDisplay display_;
};

}  // namespace e2e
