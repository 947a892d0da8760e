// A fresh temporary directory for one test, under its canonical name (as
// getcwd and the programs report it), removed with everything in it.
#pragma once
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "tests/support/file_bytes.h"

class TempDir {
 public:
  // `prefix` names the directory ("<prefix>-XXXXXX" in the system's temporary
  // folder), so that a directory a crashed test left says which test it was.
  explicit TempDir(const std::string& prefix = "editors") {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (const char* made = ::mkdtemp(pattern.data()); made != nullptr) {
      std::error_code ec;
      const std::filesystem::path canonical = std::filesystem::canonical(made, ec);
      path_ = ec ? std::string(made) : canonical.string();
    }
  }
  ~TempDir() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // Empty when no directory could be made.
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& rel) const { return path_ + "/" + rel; }
  // The names in the directory, sorted.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(path_)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  static void Write(const std::string& path, const std::string& content) { WriteBytes(path, content); }
  static std::string Read(const std::string& path) { return ReadBytes(path); }

 private:
  std::string path_;
};
