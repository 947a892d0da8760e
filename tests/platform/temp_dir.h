// A fresh temporary directory for one test, removed with everything in it.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// Makes a directory on construction and removes it with its contents on destruction. Copying is
// deleted so that exactly one object owns and removes the directory.
class TempDir {
 public:
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "editors-XXXXXX").string();
    char* made = ::mkdtemp(tmpl.data());
    // When mkdtemp fails, path_ stays empty, and the destructor then removes nothing.
    path_ = made ? made : "";
  }
  ~TempDir() {
    std::error_code ec;
    // The error_code overload records a failure in ec instead of throwing from the destructor.
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // Joins with a slash: t / "a.ini" gives path_ + "/a.ini".
  std::string operator/(const std::string& rel) const { return path_ + "/" + rel; }

  static void Write(const std::string& path, const std::string& content) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

 private:
  std::string path_;
};
