// A File Manager of the fuzz targets that serves files from memory (the INI
// parser reaches files only through g_pFileManager), so that includes never
// touch real paths: the files given are files, "dev.ini" and "pipe.ini" stand
// for a device and a FIFO (endless zeros when opened as a plain file, refused
// by the includes' regular-file open), and every other name is missing.
#pragma once
#include <cstddef>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/files/file_manager.h"
#include "engine/kernel/fmg_name.h"
#include "platform/plat_mbcs.h"

namespace fuzz_memory {

class MemoryFileManager : public FileManager {
 public:
  std::vector<std::pair<std::string, std::string>> files;  // name, bytes

  // The input cut into files at each "\n@@@\n", named in turn by `names`.
  void Split(const std::string& input, const std::vector<const char*>& names) {
    size_t start = 0;
    for (const char* name : names) {
      const size_t cut = input.find("\n@@@\n", start);
      files.emplace_back(name, input.substr(start, cut == std::string::npos ? std::string::npos : cut - start));
      if (cut == std::string::npos) break;
      start = cut + 5;
    }
  }

  int Open(const char* name, int) override {
    if (!name || !*name) return -1;
    char bare[PLAT_MAX_PATH];
    fmgRemoveFilePath(name, bare, sizeof bare);
    if (IsDevice(bare)) {
      ++deviceOpens;
      return Add(kDevice);
    }
    for (size_t i = 0; i < files.size(); ++i)
      if (platCompareNoCase(files[i].first.c_str(), bare) == 0) return Add(i);
    ++misses;
    return -1;
  }
  int OpenRegular(const char* name, int* notRegular) override {
    char bare[PLAT_MAX_PATH];
    fmgRemoveFilePath(name ? name : "", bare, sizeof bare);
    *notRegular = IsDevice(bare) ? 1 : 0;
    return *notRegular ? -1 : Open(name, 0);
  }
  void Close(int id) override { open_.erase(id); }
  long Read(int id, void* buffer, size_t count) override {
    auto it = open_.find(id);
    if (it == open_.end()) return 0;
    if (count > 777) count = 777;  // small reads make the reader loop as it must for any file
    if (it->second.file == kDevice) {
      std::memset(buffer, 0, count);
      return static_cast<long>(count);
    }
    const std::string& data = files[it->second.file].second;
    const size_t left = it->second.position < data.size() ? data.size() - it->second.position : 0;
    if (count > left) count = left;
    std::memcpy(buffer, data.data() + it->second.position, count);
    it->second.position += count;
    return static_cast<long>(count);
  }
  long Seek(int id, long offset, int origin) override {
    auto it = open_.find(id);
    if (it == open_.end()) return -1;
    if (it->second.file == kDevice) return origin == 0 && offset == 0 ? 0 : -1;
    const long base = origin == 0   ? 0
                      : origin == 1 ? static_cast<long>(it->second.position)
                                    : static_cast<long>(files[it->second.file].second.size());
    if (base + offset < 0) return -1;
    it->second.position = static_cast<size_t>(base + offset);
    return base + offset;
  }
  int GetFileIdentity(int id, FileIdentity* identity) override {
    auto it = open_.find(id);
    if (it == open_.end()) return 0;
    identity->device = 1;
    identity->inode = it->second.file + 1;
    identity->entry = -1;
    return 1;
  }
  size_t OpenCount() const { return open_.size(); }
  int misses = 0;       // opens of names that are not there
  int deviceOpens = 0;  // devices opened as plain files: never through an include

 private:
  static constexpr size_t kDevice = static_cast<size_t>(-1);
  static bool IsDevice(const char* bare) {
    return platCompareNoCase(bare, "dev.ini") == 0 || platCompareNoCase(bare, "pipe.ini") == 0;
  }
  int Add(size_t file) {
    open_[next_] = Handle{file, 0};
    return next_++;
  }
  struct Handle {
    size_t file;
    size_t position;
  };
  std::map<int, Handle> open_;
  int next_ = 100;
};

}  // namespace fuzz_memory
