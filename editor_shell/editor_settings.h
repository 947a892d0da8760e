// The settings file each editor keeps in the directory it was started from:
// one section named after the program with the directory of the last data
// file and the main window's placement (its normal rectangle including the
// frame, whether it is maximised) and the list's column widths. It is read
// at start-up and written when the program ends (and when a setting kept
// there changes), never at start-up: every other line of it (other sections
// and keys, comments, #include lines) stays as it is (settings_text.h).
#pragma once
#include <string>
#include <vector>

struct EditorSettingsFile {
  const char* fileName;  // its path in the start directory (a relative one: from the current directory)
  const char* section;   // "Stowmaster"
};

struct EditorSettings {
  std::string targetDirectory;    // "TargetDirectory"
  int x = 0, y = 0;               // "PositionX", "PositionY": the frame's top-left corner
  int width = 0, height = 0;      // "Width", "Height" of the normal rectangle; 0: not stored
  bool maximized = false;         // "Maximized" (0 or 1)
  std::vector<int> columnWidths;  // "ColumnWidths" ("125,90,90,90"); empty: not stored
  // "Columns": the shown columns' key names in order ("TypeName,Mass"); kept
  // only once the user chose columns (hasColumns).
  bool hasColumns = false;
  std::vector<std::string> columns;
};

// Reads TargetDirectory (default: the start directory), PositionX and
// PositionY (default 0), and the other keys when present; writes nothing. A
// file that cannot be read gives the defaults.
void LoadEditorSettings(const EditorSettingsFile& file, const char* startDirectory, EditorSettings* settings);

// Writes every key into the file, keeping everything else;
// Width and Height only when above 0, ColumnWidths only when there are any,
// Columns only when hasColumns.
// A file these keys already read from is left as it is; one that cannot be
// written is not reported.
void SaveEditorSettings(const EditorSettingsFile& file, const EditorSettings& settings);
