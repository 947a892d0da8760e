// The settings file each editor keeps in the directory it was started from:
// one section named after the program with the directory of the last data
// file and the main window's position. Other sections and keys in the file
// are kept as they are.
#pragma once
#include <string>

struct EditorSettingsFile {
  const char* fileName;  // ".\\Stowmaster.ini": relative to the current directory
  const char* section;   // "Stowmaster"
};

// Reads TargetDirectory (default: the start directory), PositionX and
// PositionY (default 0) and writes the file back at once, so a missing file
// or missing keys are created with their defaults (a file that already reads
// exactly as it would be written is not written again). Call while the current
// directory is still the start directory. A file that cannot be read gives
// the defaults; one that cannot be written is not reported.
void LoadEditorSettings(const EditorSettingsFile& file, const char* startDirectory,
                        std::string* targetDirectory, int* x, int* y);

// Writes the three keys into the file in the current directory (the caller
// changes back to the start directory first), keeping everything else.
void SaveEditorSettings(const EditorSettingsFile& file, const char* targetDirectory, int x, int y);
