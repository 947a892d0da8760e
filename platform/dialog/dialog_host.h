// The backend side of the dialog framework: a host runs modal dialogs,
// message boxes and file dialogs; a window peer mirrors one open dialog.
#pragma once

#include <string>

#include "platform/dialog/dialog.h"

namespace dlg {

// One open dialog's window in a backend. The framework tells it what changed;
// it reads the state back from the Dialog and its Controls.
class WindowPeer {
 public:
  virtual ~WindowPeer() = default;
  // id is kNoId for the dialog's own state (Caption, Icon, Placement).
  virtual void Mirror(int id, Change what, int row) = 0;
  // Current placement of the real window; false when the peer has none.
  virtual bool ReadPlacement(WindowPlacement& wp) const { return false; }
  // The dialog ended: leave the modal loop once the current event is done.
  virtual void EndModal(int result) {}
};

class Host {
 public:
  virtual ~Host() = default;
  // Runs one dialog: create the window, dlg.HostBegin(window), loop until it
  // ends, dlg.HostEnd(); return dlg.Result().
  virtual int RunModal(Dialog& dlg) = 0;
  // Returns IDOK, IDCANCEL, IDYES or IDNO as the style allows.
  virtual int ShowMessageBox(Dialog* owner, const std::string& text, const std::string& caption,
                             unsigned style) = 0;
  // The bare file dialog: true and the chosen path when confirmed. The checks
  // (existing file, overwrite prompt, default extension) are RunFileDialog's.
  virtual bool ChooseFile(const FileDialogRequest& request, std::string& path) = 0;
  // The available area of each screen; none when there is no display.
  virtual std::vector<Rect> ScreenAreas() { return {}; }
  // The window toolkit the windows are made with, and its version at run
  // time, as an About box names it ("Qt 6.4.2"); empty without one.
  virtual std::string ToolkitVersion() { return {}; }
  // Puts text on the system clipboard (for other programs to paste); without
  // a display it goes nowhere.
  virtual void SetClipboardText(const std::string& text) { (void)text; }
};

// The current host. Without one, dialogs end with IDCANCEL after their
// initialisation, message boxes print to stderr and give their safest answer
// (IDOK for an OK box, else IDCANCEL or IDNO), and file dialogs are cancelled.
void SetHost(Host* host);
Host& CurrentHost();

// Dialogs open now, innermost last (for backends and test scripts).
const std::vector<Dialog*>& OpenDialogs();

// Size of dialog units in pixels: dialog font's average character width / 4
// and height / 8. Headless: the classic 8-point dialog font, 6 x 13 pixels.
struct BaseUnits {
  double x = 6.0 / 4.0;
  double y = 13.0 / 8.0;
};

}  // namespace dlg
