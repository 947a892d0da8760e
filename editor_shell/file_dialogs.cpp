#include "editor_shell/file_dialogs.h"

#include "editor_shell/settings_text.h"
#include "engine/files/option_ini_file.h"

namespace {

FileDialogRecord g_record;

constexpr const char* kWidthKey = "FileDialogWidth";
constexpr const char* kHeightKey = "FileDialogHeight";

void KeepSize() {
  if (g_record.settingsPath.empty()) return;
  // Only these two lines of the settings file change (settings_text.h); a
  // file that cannot be written keeps the size for this run only.
  SettingsText text;
  if (!text.Load(g_record.settingsPath)) return;
  text.SetInteger(g_record.section.c_str(), kWidthKey, g_record.size.width);
  text.SetInteger(g_record.section.c_str(), kHeightKey, g_record.size.height);
  text.Save();
}

int Run(bool save, dlg::Dialog* owner, std::string& path, std::string& name, const char* filter,
        const char* defaultExtension, const char* title) {
  g_record.owner = owner;
  dlg::FileDialogRequest request;
  request.save = save;
  request.owner = owner;
  if (title != nullptr) request.title = title;
  if (g_record.initialDirectory) request.initialDir = g_record.initialDirectory();
  request.initialName = path;
  request.filters = dlg::ParseFilterText(filter);
  if (defaultExtension != nullptr) request.defaultExt = defaultExtension;
  const dlg::FileDialogRequest::Size before = g_record.size;
  request.size = &g_record.size;
  std::string chosen;
  const bool confirmed = dlg::RunFileDialog(request, chosen);
  if (g_record.size.width != before.width || g_record.size.height != before.height) KeepSize();
  if (!confirmed) return 0;
  path = chosen;
  // The name is what follows the last separator of the chosen path.
  size_t cut = path.find_last_of("/\\");
  name = cut == std::string::npos ? path : path.substr(cut + 1);
  return 1;
}

}  // namespace

void PrepareFileDialogs(dlg::Dialog* owner, const std::string& settingsPath, const std::string& section,
                        std::function<std::string()> initialDirectory) {
  g_record = FileDialogRecord{};
  g_record.owner = owner;
  g_record.initialDirectory = std::move(initialDirectory);
  g_record.settingsPath = settingsPath;
  g_record.section = section;
  if (settingsPath.empty()) return;
  OptionIniFile ini;
  ReadSettings(ini, settingsPath.c_str());
  const int width = ini.iniGetInteger(section.c_str(), kWidthKey, 0);
  const int height = ini.iniGetInteger(section.c_str(), kHeightKey, 0);
  ini.iniClose();
  if (width > 0 && height > 0) g_record.size = {width, height};
}

const FileDialogRecord& FileDialogs() { return g_record; }

int RunOpenDialog(dlg::Dialog* owner, std::string& path, std::string& name, const char* filter, const char* title) {
  return Run(false, owner, path, name, filter, nullptr, title);
}

int RunSaveDialog(dlg::Dialog* owner, std::string& path, std::string& name, const char* filter,
                  const char* defaultExtension) {
  return Run(true, owner, path, name, filter, defaultExtension, nullptr);
}
