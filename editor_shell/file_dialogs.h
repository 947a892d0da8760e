// The Open and Save As dialogs of the list windows. Both start where the
// window says (the directory of the last file opened or saved) and show the
// program's filter. They open at the size the user last left
// one of them at, kept in the program's section of the settings file
// ("FileDialogWidth", "FileDialogHeight"); until then at the host's own size.
#pragma once
#include <functional>
#include <string>

#include "platform/dialog/dialog.h"

// Shared by both dialogs, prepared once when the main window opens.
struct FileDialogRecord {
  dlg::Dialog* owner = nullptr;
  // Where a dialog starts, asked each time one opens; none, or empty: the
  // current directory.
  std::function<std::string()> initialDirectory;
  int filterIndex = 0;
  dlg::FileDialogRequest::Size size;  // 0 x 0: the host's own
  std::string settingsPath, section;  // where the size is kept; empty: nowhere
};

// `settingsPath` and `section` name the settings file and the program's
// section there, which the size is read from now and written to when the
// user leaves a dialog at another size (empty: the size is not kept).
// `initialDirectory` says where a dialog starts.
void PrepareFileDialogs(dlg::Dialog* owner, const std::string& settingsPath = std::string(),
                        const std::string& section = std::string(),
                        std::function<std::string()> initialDirectory = nullptr);
const FileDialogRecord& FileDialogs();

// `filter` is the platform's filter text: NUL-separated pairs (description,
// pattern) ending in two NULs. On entry `path` holds the initial file name
// (empty or the current title); when the user confirms, `path` holds the
// chosen absolute path and `name` the file name without its directory, and
// the result is nonzero. Open insists on an existing file; Save As adds the
// default extension to a name without one and asks before replacing a file.
// `title` names what the Open dialog is for ("Set Gun File"; null: "Open").
int RunOpenDialog(dlg::Dialog* owner, std::string& path, std::string& name, const char* filter,
                  const char* title = nullptr);
int RunSaveDialog(dlg::Dialog* owner, std::string& path, std::string& name, const char* filter,
                  const char* defaultExtension);
