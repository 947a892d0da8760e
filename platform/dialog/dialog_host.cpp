/*
 * Every message box and file dialog goes through the host that SetHost registered, and CurrentHost
 * falls back to a windowless NoWindowHost when none is set. The windowless host still runs a modal
 * dialog's begin and end with no window, prints message boxes to stderr and cancels file choices.
 * RunFileDialog wraps the host's bare ChooseFile in a loop: it settles an absolute start folder,
 * opens chosen folders, adds the default extension and asks about missing or existing files. Each
 * rejected round starts again from the previous choice. ParseFilterText turns a packed filter
 * string into description and pattern pairs.
 */
#include "platform/dialog/dialog_host.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace dlg {

namespace {

// Without a backend: no window can be shown.
class NoWindowHost : public Host {
 public:
  int RunModal(Dialog& dlg) override {
    // The dialog starts with no window; if HostBegin returns true it is ended at once with
    // IDCANCEL. HostEnd runs either way.
    if (dlg.HostBegin(nullptr)) dlg.EndDialog(IDCANCEL);
    dlg.HostEnd();
    return dlg.Result();
  }
  int ShowMessageBox(Dialog*, const std::string& text, const std::string& caption,
                     unsigned style) override {
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    // Only the button bits count: MB_YESNO gives IDNO, and MB_OKCANCEL or MB_YESNOCANCEL give
    // IDCANCEL.
    switch (style & MB_BUTTONMASK) {
      case MB_OK: return IDOK;
      case MB_YESNO: return IDNO;
      default: return IDCANCEL;
    }
  }
  bool ChooseFile(const FileDialogRequest&, std::string&) override { return false; }
};

NoWindowHost g_noWindow;
Host* g_host = nullptr;
std::vector<Dialog*> g_open;

std::string FileNameOf(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

}  // namespace

void SetHost(Host* host) { g_host = host; }
Host& CurrentHost() { return g_host ? *g_host : g_noWindow; }
const std::vector<Dialog*>& OpenDialogs() { return g_open; }

int MessageBox(Dialog* owner, std::string_view text, std::string_view caption, unsigned style) {
  return CurrentHost().ShowMessageBox(owner, std::string(text), std::string(caption), style);
}

// The text holds null-terminated pairs ending at an empty string: "Text\0*.txt\0\0" gives one
// filter. A description with no pattern ends the list and is dropped.
std::vector<FileFilter> ParseFilterText(const char* text) {
  std::vector<FileFilter> out;
  if (!text) return out;
  const char* p = text;
  while (*p) {
    FileFilter f;
    f.description = p;
    p += f.description.size() + 1;
    if (!*p) break;
    f.pattern = p;
    p += f.pattern.size() + 1;
    out.push_back(std::move(f));
  }
  return out;
}

bool RunFileDialog(const FileDialogRequest& request, std::string& path) {
  namespace fs = std::filesystem;
  FileDialogRequest r = request;
  std::error_code ec;
  // An empty initialDir means the current folder; filesystem errors are swallowed in ec.
  fs::path dir = r.initialDir.empty() ? fs::current_path(ec) : fs::path(r.initialDir);
  if (dir.is_relative()) dir = fs::absolute(dir, ec);
  r.initialDir = dir.lexically_normal().string();
  // A trailing slash is dropped, except for the root "/".
  if (r.initialDir.size() > 1 && r.initialDir.back() == '/') r.initialDir.pop_back();
  const std::string caption = !r.title.empty() ? r.title : (r.save ? "Save As" : "Open");
  for (;;) {
    std::string chosen;
    if (!CurrentHost().ChooseFile(r, chosen) || chosen.empty()) return false;
    fs::path p(chosen);
    if (p.is_relative()) p = fs::path(r.initialDir) / p;
    p = p.lexically_normal();
    // The chosen folder becomes the new start, and the dialog is shown again.
    if (fs::is_directory(p, ec)) {  // a folder was chosen: look inside it
      r.initialDir = p.string();
      r.initialName.clear();
      continue;
    }
    // "report" with defaultExt "txt" becomes "report.txt"; a name with any extension keeps it.
    if (!r.defaultExt.empty() && !p.has_extension()) p += "." + r.defaultExt;
    std::string full = p.string();
    // The next round, after a refusal, starts at this choice.
    r.initialDir = p.parent_path().string();
    r.initialName = p.filename().string();
    if (!r.save && !fs::exists(p, ec)) {
      MessageBox(r.owner, full + "\nFile not found.\nCheck the file name and try again.", caption,
                 MB_OK | MB_ICONEXCLAMATION);
      continue;
    }
    if (r.save && fs::exists(p, ec)) {
      int answer = MessageBox(r.owner, FileNameOf(full) + " already exists.\nDo you want to replace it?",
                              caption, MB_YESNO | MB_ICONEXCLAMATION);
      // Any answer but Yes shows the dialog again.
      if (answer != IDYES) continue;
    }
    path = full;
    return true;
  }
}

}  // namespace dlg
