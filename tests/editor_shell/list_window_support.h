// Helpers of the list-window stories: a fresh start directory per test (the
// program's current directory while it runs), the engine brought up as the
// programs do, file contents, and documents written through the real writers.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "editor_shell/app_engine.h"
#include "platform/dialog/test_host_gtest.h"
#include "platform/plat_file.h"

namespace shelltest {

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

inline bool Exists(const std::string& path) { return std::filesystem::exists(path); }

inline std::string CurrentDirectory() {
  char buffer[PLAT_MAX_PATH];
  return getcwd(buffer, sizeof buffer) != nullptr ? std::string(buffer) : std::string();
}

// Lines joined with CR LF, each line ended.
inline std::string CrLf(std::initializer_list<std::string> lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  return text;
}

// A fresh, empty start directory (with the program's current directory put
// there) and the engine up, for one test; everything back afterwards.
class ListWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/editors-list-XXXXXX";
    char* made = mkdtemp(pattern);
    ASSERT_NE(made, nullptr);
    // The canonical name: getcwd reports it so, and so do the windows.
    root_ = std::filesystem::canonical(made).string();
    start_ = root_ + "/start";
    data_ = root_ + "/data";
    std::filesystem::create_directory(start_);
    std::filesystem::create_directory(data_);
    previous_ = CurrentDirectory();
    ASSERT_EQ(chdir(start_.c_str()), 0);
    ASSERT_TRUE(appStartEngine());
  }
  void TearDown() override {
    platFaultClear();
    appStopEngine();
    if (!previous_.empty()) (void)chdir(previous_.c_str());
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  std::string Start(const std::string& name) const { return start_ + "/" + name; }
  std::string Data(const std::string& name) const { return data_ + "/" + name; }

  std::string root_, start_, data_, previous_;
};

}  // namespace shelltest
