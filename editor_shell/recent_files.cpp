/*
 * Keeps the recent-file list in memory and moves it to and from the settings file. Add and Remove
 * edit the vector. Load rebuilds the list from keys File1 to File10, skipping blanks, cut values
 * and repeats. Save rewrites only those keys and removes the ones past the list's end.
 */
#include "editor_shell/recent_files.h"

#include <algorithm>
#include <string>
#include <vector>

#include "editor_shell/settings_text.h"
#include "engine/files/option_ini_file.h"
#include "platform/plat_file.h"

namespace {

// Keys are numbered from 1, so the list's first entry is stored as File1.
std::string KeyName(int n) { return "File" + std::to_string(n); }

}  // namespace

void RecentFiles::Add(const std::string& path) {
  if (path.empty()) return;
  // Removing first moves a re-added path to the front instead of listing it twice: adding B to
  // [A,B,C] gives [B,A,C].
  Remove(path);
  paths_.insert(paths_.begin(), path);
  if (static_cast<int>(paths_.size()) > kMaximum) paths_.resize(kMaximum);
}

int RecentFiles::Remove(const std::string& path) {
  const auto found = std::find(paths_.begin(), paths_.end(), path);
  if (found == paths_.end()) return 0;
  paths_.erase(found);
  return 1;
}

void RecentFiles::Load(const char* settingsPath) {
  paths_.clear();
  OptionIniFile ini;
  ReadSettings(ini, settingsPath);
  std::vector<char> buffer(PLAT_MAX_PATH + 1, '\0');
  for (int n = 1; n <= kMaximum; ++n) {
    ini.iniGetString(kSection, KeyName(n).c_str(), "", buffer.data(), buffer.size(), INI_CASE_KEEP);
    const std::string path = buffer.data();
    // A value that fills the buffer may have been cut and would name another file.
    if (path.empty() || path.size() + 1 >= buffer.size()) continue;
    // The first occurrence of a repeated path wins and keeps its place.
    if (std::find(paths_.begin(), paths_.end(), path) == paths_.end()) paths_.push_back(path);
  }
  ini.iniClose();
}

int RecentFiles::Save(const char* settingsPath) const {
  SettingsText text;
  if (!text.Load(settingsPath)) return 0;
  for (int n = 1; n <= kMaximum; ++n) {
    const std::string key = KeyName(n);
    if (n <= static_cast<int>(paths_.size())) {
      text.Set(kSection, key.c_str(), paths_[static_cast<size_t>(n - 1)]);
    } else {
      text.Remove(kSection, key.c_str());  // an entry no longer in the list leaves no line
    }
  }
  return text.Save();
}
