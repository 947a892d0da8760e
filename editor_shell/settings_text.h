// Changing keys of a program's settings file in place. The file may be any
// INI text, a document even (a folder's Stowmaster.ini holding weapon data),
// so only the keys set change: every other line stays byte for byte
// (comments, #include lines, other sections, its line ends), and nothing an
// include holds is ever copied into the file. The file is written only when
// its text changes, through a temporary file renamed into place, and never
// through a symbolic link that leads out of its folder.
#pragma once
#include <string>

#include "engine/files/option_ini_file.h"

// Opens the settings file at `path` in `ini` for reading its values. A file
// that is missing, or is no regular file (a FIFO or a device in its place
// would hold the program up for ever), reads as empty.
void ReadSettings(OptionIniFile& ini, const char* path);

class SettingsText {
 public:
  // Reads the file at `path` (a missing one is empty). False when there is
  // something there that is not a settings text: not a regular file, not
  // readable, or holding a zero byte; Save then writes nothing.
  bool Load(const std::string& path);
  // KEY=VALUE in [SECTION] of the file itself (the first of that name, the
  // one the reader keeps): its own line gets the new value; a new key goes
  // after the section's last key; a section the file lacks is added at its
  // end. A value of more than one line is not set.
  void Set(const char* section, const char* key, const std::string& value);
  void SetInteger(const char* section, const char* key, long value) { Set(section, key, std::to_string(value)); }
  // Takes the line of KEY out of [SECTION] of the file itself (the first of
  // that name), and the section's header with the blank lines after it when
  // no other line is left in the section.
  void Remove(const char* section, const char* key);
  // True when the file, or a file it includes, holds the key (the reader
  // would find it).
  bool Has(const char* section, const char* key);
  // Writes the file when its text changed; 1 when it is written or was left
  // as it is, 0 when it could not be written.
  int Save();

 private:
  std::string path_;
  std::string text_, loaded_;
  bool usable_ = false;
  OptionIniFile read_;  // the file as the reader takes it, includes too (Has)
};
