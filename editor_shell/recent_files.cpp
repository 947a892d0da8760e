#include "editor_shell/recent_files.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "engine/files/option_ini_file.h"
#include "engine/files/pending_file.h"
#include "platform/plat_file.h"

namespace {

std::string KeyName(int n) { return "File" + std::to_string(n); }

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// The settings text with the lines of the keys `gone` (written with empty
// values) taken out of the recent-files section, and that section's header
// too when no key is left in it: entries no longer in the list leave no
// "File1=" lines behind. Every other line stays as it was.
std::string WithoutKeys(const std::string& text, const std::vector<std::string>& gone) {
  struct Line {
    std::string_view text;  // with its line end
    std::string_view bare;  // without it
  };
  std::vector<Line> lines;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    end = end == std::string::npos ? text.size() : end + 1;
    std::string_view whole(text.data() + at, end - at), bare = whole;
    while (!bare.empty() && (bare.back() == '\n' || bare.back() == '\r')) bare.remove_suffix(1);
    lines.push_back({whole, bare});
    at = end;
  }
  const std::string header = std::string("[") + RecentFiles::kSection + "]";
  std::vector<bool> keep(lines.size(), true);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!SameLetters(lines[i].bare, header)) continue;
    size_t end = i + 1;
    bool keys = false;
    for (; end < lines.size() && (lines[end].bare.empty() || lines[end].bare.front() != '['); ++end) {
      const std::string_view l = lines[end].bare;
      bool dropped = false;
      for (const std::string& key : gone)
        if (l.size() == key.size() + 1 && l.back() == '=' && SameLetters(l.substr(0, key.size()), key)) dropped = true;
      if (dropped) keep[end] = false;
      else if (!l.empty()) keys = true;
    }
    if (keys) continue;
    // Nothing left in the section: its header and the blank lines after it go.
    for (size_t j = i; j < end; ++j) keep[j] = false;
  }
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i)
    if (keep[i]) out += lines[i].text;
  return out;
}

}  // namespace

void RecentFiles::Add(const std::string& path) {
  if (path.empty()) return;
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
  ini.iniOpen(settingsPath, 0, 0);  // a missing file reads as empty
  std::vector<char> buffer(PLAT_MAX_PATH + 1, '\0');
  for (int n = 1; n <= kMaximum; ++n) {
    ini.iniGetString(kSection, KeyName(n).c_str(), "", buffer.data(), buffer.size(), INI_CASE_KEEP);
    const std::string path = buffer.data();
    // A value that fills the buffer may have been cut and would name another file.
    if (path.empty() || path.size() + 1 >= buffer.size()) continue;
    if (std::find(paths_.begin(), paths_.end(), path) == paths_.end()) paths_.push_back(path);
  }
  ini.iniClose();
}

int RecentFiles::Save(const char* settingsPath) const {
  OptionIniFile ini;
  ini.iniOpen(settingsPath, 0, 0);
  std::vector<std::string> gone;
  for (int n = 1; n <= kMaximum; ++n) {
    const std::string key = KeyName(n);
    if (n <= static_cast<int>(paths_.size())) {
      ini.iniSetString(kSection, key.c_str(), paths_[static_cast<size_t>(n - 1)].c_str());
    } else if (ini.iniFindKey(ini.iniFindSection(kSection), key.c_str()) != nullptr) {
      ini.iniSetString(kSection, key.c_str(), "");
      gone.push_back(key);
    }
  }
  if (gone.empty()) {
    const int written = ini.iniWriteFile(settingsPath);
    ini.iniClose();
    return written;
  }
  // The model keeps every key it read: the entries no longer in the list are
  // taken out of its text.
  std::string text;
  ini.iniWriteToBuffer(&text);
  ini.iniClose();
  text = WithoutKeys(text, gone);
  PendingFile file;
  if (!file.Begin(settingsPath)) return 0;
  if (!file.Write(text.data(), text.size()) || !file.Finish()) {
    file.Discard();
    return 0;
  }
  return file.Commit();
}
