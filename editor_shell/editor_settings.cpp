#include "editor_shell/editor_settings.h"

#include <cstring>
#include <string>
#include <vector>

#include "engine/files/option_ini_file.h"
#include "platform/plat_file.h"

namespace {

// The bytes of the file, or false when it cannot be read whole.
bool ReadWhole(const char* name, std::string* bytes) {
  const int fd = platOpen(name, PLAT_OPEN_READ);
  if (fd < 0) return false;
  bytes->clear();
  char chunk[4096];
  long n;
  while ((n = platRead(fd, chunk, sizeof chunk)) > 0) bytes->append(chunk, static_cast<size_t>(n));
  platClose(fd);
  return n == 0;
}

}  // namespace

void LoadEditorSettings(const EditorSettingsFile& file, const char* startDirectory,
                        std::string* targetDirectory, int* x, int* y) {
  OptionIniFile ini;
  ini.iniOpen(file.fileName, 1, 0);
  std::vector<char> buffer(PLAT_MAX_PATH, '\0');
  ini.iniGetString(file.section, "TargetDirectory", startDirectory, buffer.data(), buffer.size(),
                   INI_CASE_KEEP);
  // A value that fills the whole buffer may have been cut: a cut directory
  // would name another one, so the start directory is used instead.
  if (std::strlen(buffer.data()) + 1 >= buffer.size()) *targetDirectory = startDirectory;
  else *targetDirectory = buffer.data();
  *x = ini.iniGetInteger(file.section, "PositionX", 0);
  *y = ini.iniGetInteger(file.section, "PositionY", 0);
  // A file that already holds exactly what would be written is left as it is:
  // the program starts without writing (and waiting for) it.
  std::string layout, held;
  ini.iniWriteToBuffer(&layout);
  if (!ReadWhole(ini.FileName(), &held) || held != layout) ini.iniWriteFile(file.fileName);
  ini.iniClose();
}

void SaveEditorSettings(const EditorSettingsFile& file, const char* targetDirectory, int x, int y) {
  OptionIniFile ini;
  ini.iniOpen(file.fileName, 0, 0);
  ini.iniSetString(file.section, "TargetDirectory", targetDirectory);
  ini.iniSetInteger(file.section, "PositionX", x);
  ini.iniSetInteger(file.section, "PositionY", y);
  ini.iniWriteFile(file.fileName);
  ini.iniClose();
}
