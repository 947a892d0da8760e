// The Qt 6 Widgets backend of the dialog framework. This header includes no
// Qt header: programs and tests use it without seeing Qt.
//
//   int main(int argc, char** argv) {
//     dlg::qt::Application app(argc, argv);   // Qt up, "C" numbers, host installed
//     dlg::SetApplicationIcon({{"icons/app16.png", "icons/app32.png", "icons/app48.png"}});
//     CMainDlg dlg;
//     dlg.DoModal();                          // a real modal window
//     return app.Finish(0);
//   }
//
// Every dialog becomes a real modal window built from its template: group
// boxes hold grid layouts, a field's label sits left of it, footer buttons
// sit at the bottom right and stay visible while the rest scrolls when the
// window is taller than the screen. Dialog units follow the dialog font (one
// horizontal unit is a quarter of the average character width, one vertical
// unit an eighth of the character height); the template's size is the
// initial size, grown where the font needs more room, and never larger than
// the screen's available area less the window frame (with room for a
// vertical scroll bar where the window is lower than its content), and the
// window keeps a minimum size that shows every control where the screen has
// room for it. Fields keep their widths inside their group box, every field
// has room for a six-digit real number, and forms stacked in one column of
// the dialog share their label and field columns. Where the fields' template
// widths do not fit side by side on the screen, they yield evenly, down to
// the room of a six-digit real number, and where even that does not fit, the
// group boxes tighten their margins and gaps, so that the body is laid out at
// the window's width; only content wider even then scrolls sideways. A
// template with stacked columns stands the group boxes of each column one
// under the other at their own heights. The main window is a window of its
// own; every other dialog is modal, and shows its focus mark from the start.
// A placement's rectangle is the window's frame (title bar and borders
// included); the frame the window manager draws is learned once the window is
// shown, and a restored size is matched to it then. A dialog first opens
// centred on the screen. List-view column widths are pixels of the classic
// 8-point dialog font, scaled with the font; the last column reaches the
// list's right edge, a cell too narrow for its text shows it as a tooltip.
// Buttons show their mnemonics (Alt+letter clicks them), the arrow keys
// choose within a radio group, and only controls take the keyboard focus.
// Only the user's own edits reach the framework as user changes.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/dialog/dialog.h"

namespace dlg::qt {

class Application {
 public:
  // Creates the Qt application (Fusion style), puts LC_NUMERIC back to "C"
  // (Qt sets the locale from the environment), installs the Qt dialog host
  // and window manager, and starts a test instrument when one is installed
  // (qt_instrument_hooks.h).
  Application(int& argc, char** argv);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The program's exit status: `code`, or a test instrument's failure status.
  int Finish(int code);

  // Dialog font size in points (tests: a larger font).
  static void SetFontPointSize(double points);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace dlg::qt
