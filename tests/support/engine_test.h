// The engine brought up as the programs do for one test in a fresh temporary
// directory and taken down after it, with the fault-injecting stand-in
// cleared; file helpers; a message sink that collects what a save shows.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "editor_shell/app_engine.h"
#include "platform/plat_file.h"
#include "platform/testing/plat_faults.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"

namespace datatest {

using ::CrLf;
using ::Exists;
using ::ReadBytes;
using ::TempDir;
using ::WriteBytes;

// Brings the engine up for one test as the programs do and takes it down.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.path().size() > 0);
    ASSERT_TRUE(appStartEngine());
  }
  void TearDown() override {
    platFaultClear();
    appStopEngine();
  }
  TempDir dir_;
};

// Collects the messages a writer shows.
template <typename Base>
class CapturedMessages : public Base {
 public:
  void ShowMessage(const char* caption, const char* text) override { shown.emplace_back(caption, text); }
  std::vector<std::pair<std::string, std::string>> shown;
};

}  // namespace datatest
