// The list of recently used documents a program keeps in its settings file,
// in a section of its own ("[RecentFiles]", keys "File1" to "File10", most
// recent first). Every other section and key of the file is kept.
#pragma once
#include <string>
#include <vector>

class RecentFiles {
 public:
  static constexpr int kMaximum = 10;
  static constexpr const char* kSection = "RecentFiles";

  // The paths, most recent first.
  const std::vector<std::string>& Paths() const { return paths_; }

  // `path` (a full path) becomes the most recent; an entry of the same path
  // moves up instead of appearing twice; the oldest beyond ten falls off.
  void Add(const std::string& path);
  // Removes the entry; 1 if there was one, 0 otherwise.
  int Remove(const std::string& path);
  void Clear() { paths_.clear(); }

  // Reads the section of the settings file `settingsPath`; a missing file or
  // section gives an empty list, empty values and repeats are skipped.
  void Load(const char* settingsPath);
  // Writes the section into the settings file, keeping every other line of
  // it as it is (settings_text.h); the key of an entry no longer in the list
  // is taken out (and the section with its last key). 1 on success, 0 when
  // the file could not be written.
  int Save(const char* settingsPath) const;

 private:
  std::vector<std::string> paths_;
};
