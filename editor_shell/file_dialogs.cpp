#include "editor_shell/file_dialogs.h"


namespace {

FileDialogRecord g_record;

int Run(bool save, dlg::Dialog* owner, std::string& path, std::string& name, const char* filter,
        const char* defaultExtension) {
  g_record.owner = owner;
  dlg::FileDialogRequest request;
  request.save = save;
  request.owner = owner;
  request.initialDir = g_record.initialDirectory;
  request.initialName = path;
  request.filters = dlg::ParseFilterText(filter);
  if (defaultExtension != nullptr) request.defaultExt = defaultExtension;
  std::string chosen;
  if (!dlg::RunFileDialog(request, chosen)) return 0;
  path = chosen;
  // The name is what follows the last separator of the chosen path.
  size_t cut = path.find_last_of("/\\");
  name = cut == std::string::npos ? path : path.substr(cut + 1);
  return 1;
}

}  // namespace

void PrepareFileDialogs(dlg::Dialog* owner) {
  g_record = FileDialogRecord{};
  g_record.owner = owner;
}

const FileDialogRecord& FileDialogs() { return g_record; }

int RunOpenDialog(dlg::Dialog* owner, std::string& path, std::string& name, const char* filter) {
  return Run(false, owner, path, name, filter, nullptr);
}

int RunSaveDialog(dlg::Dialog* owner, std::string& path, std::string& name, const char* filter,
                  const char* defaultExtension) {
  return Run(true, owner, path, name, filter, defaultExtension);
}
