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
#include "editor_shell/list_window_dlg.h"
#include "platform/plat_file.h"
#include "platform/testing/dialog/test_host_gtest.h"
#include "platform/testing/plat_faults.h"
#include "tests/editor_shell/list_window_ids.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"

namespace shelltest {

using ::CrLf;
using ::Exists;
using ::ReadBytes;
using ::WriteBytes;

using dlg::DialogDriver;
using dlg::Key;
using Names = std::vector<std::string>;

inline std::string CurrentDirectory() {
  char buffer[PLAT_MAX_PATH];
  return getcwd(buffer, sizeof buffer) != nullptr ? std::string(buffer) : std::string();
}

// A fresh, empty start directory (with the program's current directory put
// there) and the engine up, for one test; everything back afterwards.
class ListWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The canonical name: getcwd reports it so, and so do the windows.
    ASSERT_FALSE(temp_.path().empty());
    root_ = temp_.path();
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
  }

  std::string Start(const std::string& name) const { return start_ + "/" + name; }
  std::string Data(const std::string& name) const { return data_ + "/" + name; }

  TempDir temp_{"editors-list"};
  std::string root_, start_, data_, previous_;
};

}  // namespace shelltest
