// Message boxes and the Open and Save As file dialogs, shown through the
// current host (dialog_host.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dlg {

class Dialog;

int MessageBox(Dialog* owner, std::string_view text, std::string_view caption, unsigned style);

struct FileFilter {
  std::string description;  // "Weapon Data Files (*.ini)"
  std::string pattern;      // "*.ini"; several patterns separated by ';'
};
// "desc\0pattern\0desc\0pattern\0\0" -> pairs.
std::vector<FileFilter> ParseFilterText(const char* text);

struct FileDialogRequest {
  bool save = false;        // Save As (overwrite prompt) or Open (file must exist)
  Dialog* owner = nullptr;
  std::string title;        // empty: "Open" or "Save As"
  std::string initialDir;   // empty or relative: from the current directory
  std::string initialName;  // file name shown at start
  std::vector<FileFilter> filters;
  std::string defaultExt;   // "ini": added when the chosen name has no extension
  // The dialog's size in pixels, or null. On entry the size to open at (0 x 0:
  // the host's own, with room for the file list's columns); set on return
  // when the user left it at another size.
  struct Size {
    int width = 0, height = 0;
  }* size = nullptr;
};

// Runs the Open or Save As dialog. On OK `path` is the chosen absolute path
// (with the default extension added). Open insists on an existing file and
// Save As asks before replacing one, both with message boxes.
bool RunFileDialog(const FileDialogRequest& request, std::string& path);

}  // namespace dlg
