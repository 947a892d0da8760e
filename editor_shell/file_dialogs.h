// The Open and Save As dialogs of the list windows. Both start in the current
// directory (which follows the directory of the last file opened or saved)
// and show the program's filter.
#pragma once
#include <string>

#include "platform/dialog/dialog.h"

// Shared by both dialogs, prepared once when the main window opens.
struct FileDialogRecord {
  dlg::Dialog* owner = nullptr;
  std::string initialDirectory;  // empty: the current directory
  int filterIndex = 0;
};

void PrepareFileDialogs(dlg::Dialog* owner);
const FileDialogRecord& FileDialogs();

// `filter` is the platform's filter text: NUL-separated pairs (description,
// pattern) ending in two NULs. On entry `path` holds the initial file name
// (empty or the current title); when the user confirms, `path` holds the
// chosen absolute path and `name` the file name without its directory, and
// the result is nonzero. Open insists on an existing file; Save As adds the
// default extension to a name without one and asks before replacing a file.
int RunOpenDialog(dlg::Dialog* owner, std::string& path, std::string& name, const char* filter);
int RunSaveDialog(dlg::Dialog* owner, std::string& path, std::string& name, const char* filter,
                  const char* defaultExtension);
