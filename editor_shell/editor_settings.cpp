/*
 * Reads and writes the editor's section of the settings file, and the two sides share key names
 * and formats. LoadEditorSettings reads each key through an OptionIniFile and fills a setting only
 * when its key is present, so the struct's defaults stay otherwise. SaveEditorSettings writes the
 * same keys back through SettingsText, so other lines stay. Column widths and column keys are
 * stored as comma-separated text.
 */
#include "editor_shell/editor_settings.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "editor_shell/settings_text.h"
#include "engine/files/option_ini_file.h"
#include "platform/plat_file.h"

namespace {

// Tells a missing key apart from one that holds the default, so a missing key leaves the field's
// default untouched.
bool HasKey(OptionIniFile& ini, const char* section, const char* key) {
  return ini.iniFindKey(ini.iniFindSection(section), key) != nullptr;
}

// "125,90,90,90": whole numbers from 1 to 9999; anything else gives none.
std::vector<int> ParseWidths(const char* text) {
  std::vector<int> widths;
  const char* p = text;
  while (*p != '\0') {
    char* end = nullptr;
    const long w = std::strtol(p, &end, 10);
    // One bad piece discards the whole list. In "125,,90", strtol reads nothing at ",90", and in
    // "125,0" the 0 is out of range; both give none.
    if (end == p || w < 1 || w > 9999 || (*end != ',' && *end != '\0')) return {};
    widths.push_back(static_cast<int>(w));
    // A trailing comma ends the loop: "125," gives {125}.
    p = *end == ',' ? end + 1 : end;
  }
  return widths;
}

}  // namespace

void LoadEditorSettings(const EditorSettingsFile& file, const char* startDirectory, EditorSettings* settings) {
  OptionIniFile ini;
  ReadSettings(ini, file.fileName);
  // Sized to the platform path limit and reused for every string key read below.
  std::vector<char> buffer(PLAT_MAX_PATH, '\0');
  ini.iniGetString(file.section, "TargetDirectory", startDirectory, buffer.data(), buffer.size(),
                   INI_CASE_KEEP);
  // A value that fills the whole buffer may have been cut: a cut directory
  // would name another one, so the start directory is used instead.
  if (std::strlen(buffer.data()) + 1 >= buffer.size()) settings->targetDirectory = startDirectory;
  else settings->targetDirectory = buffer.data();
  settings->x = ini.iniGetInteger(file.section, "PositionX", 0);
  settings->y = ini.iniGetInteger(file.section, "PositionY", 0);
  // The placement's other keys only when they are there.
  if (HasKey(ini, file.section, "Width")) settings->width = ini.iniGetInteger(file.section, "Width", 0);
  if (HasKey(ini, file.section, "Height")) settings->height = ini.iniGetInteger(file.section, "Height", 0);
  // Width and Height count only as a pair. "Width=800" with no Height leaves height 0, so both
  // become 0, which means not stored.
  if (settings->width <= 0 || settings->height <= 0) settings->width = settings->height = 0;
  if (HasKey(ini, file.section, "Maximized"))
    settings->maximized = ini.iniGetInteger(file.section, "Maximized", 0) != 0;
  if (HasKey(ini, file.section, "ColumnWidths")) {
    ini.iniGetString(file.section, "ColumnWidths", "", buffer.data(), buffer.size(), INI_CASE_KEEP);
    settings->columnWidths = ParseWidths(buffer.data());
  }
  if (HasKey(ini, file.section, "Columns")) {
    ini.iniGetString(file.section, "Columns", "", buffer.data(), buffer.size(), INI_CASE_KEEP);
    // Set even when the value is empty, so an empty Columns key still counts as a choice and is
    // written back.
    settings->hasColumns = true;
    std::string word;
    // Splits the value on commas, trims spaces from each word's ends and skips empty words. " Mass
    // , ,TypeName" gives Mass and TypeName.
    for (const char* c = buffer.data();; ++c) {
      if (*c == ',' || *c == '\0') {
        const size_t first = word.find_first_not_of(' '), last = word.find_last_not_of(' ');
        if (first != std::string::npos) settings->columns.push_back(word.substr(first, last - first + 1));
        word.clear();
        if (*c == '\0') break;
      } else {
        word += *c;
      }
    }
  }
  ini.iniClose();
}

void SaveEditorSettings(const EditorSettingsFile& file, const EditorSettings& settings) {
  SettingsText text;
  // When the file cannot be loaded, nothing is written.
  if (!text.Load(platTranslatePath(file.fileName))) return;
  text.Set(file.section, "TargetDirectory", settings.targetDirectory);
  text.SetInteger(file.section, "PositionX", settings.x);
  text.SetInteger(file.section, "PositionY", settings.y);
  if (settings.width > 0 && settings.height > 0) {
    text.SetInteger(file.section, "Width", settings.width);
    text.SetInteger(file.section, "Height", settings.height);
  }
  text.SetInteger(file.section, "Maximized", settings.maximized ? 1 : 0);
  if (!settings.columnWidths.empty()) {
    std::string widths;
    // Widths {125, 90} are written as "125,90".
    for (int w : settings.columnWidths) widths += (widths.empty() ? "" : ",") + std::to_string(w);
    text.Set(file.section, "ColumnWidths", widths);
  }
  if (settings.hasColumns) {
    std::string words;
    for (const std::string& w : settings.columns) words += (words.empty() ? "" : ",") + w;
    text.Set(file.section, "Columns", words);
  }
  text.Save();
}
