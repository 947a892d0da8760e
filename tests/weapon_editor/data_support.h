// Helpers of the data-file tests: a fresh temporary directory per test, file
// contents, the engine brought up as the programs do, a capturing message
// sink, and the fault-injecting stand-in cleared after each test.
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

namespace datatest {

class TempDir {
 public:
  TempDir() {
    char pattern[] = "/tmp/editors-data-XXXXXX";
    char* made = mkdtemp(pattern);
    path_ = made != nullptr ? made : "";
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }
  // Names in the directory, sorted.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(path_)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::string path_;
};

inline bool Exists(const std::string& path) { return std::filesystem::exists(path); }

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

// Lines joined with CR LF, each line ended.
inline std::string CrLf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  return text;
}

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
