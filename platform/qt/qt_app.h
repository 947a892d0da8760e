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
//
// UI scripts. When the environment variable EDITORS_UI_SCRIPT names a file,
// the program runs its commands from inside its modal loops, sending real
// key and mouse events to the real widgets, so that tests can drive the built
// programs as separate processes. Without the variable nothing of it runs.
// One command a line; blank lines and lines starting with '#' are skipped.
// <text> is the rest of the line, where \n stands for a line break and \\ for
// a backslash. Each command first waits (up to 10 s) for the window it needs.
//
//   wait <caption>               the active window has this title
//   type <id> <text>             click into field <id>, select all, type <text>
//   append <id> <text>           click into field <id>, go to its end, type <text>
//   click <id>                   click control <id> (button, check box, radio button, field)
//   choose <id> <entry>          open drop-down <id> and click the entry with this text
//   click-row <id> <row> [<col>] click a row of list view <id> (row -1: below the rows)
//   dblclick-row <id> <row> [<col>]
//   click-header <id> <col>      click a column header of list view <id>
//   expect-sort <id> <col> <up|down>  the list shows the sort indicator there (<col> -1: none)
//   expect-visible <id> <0|1>    the control is shown (1) or hidden (0)
//   pick-completion <id> <text>  click <text> in the completions the field shows as the user types
//   resize-column <id> <col> <px> drag a column of list view <id> to this width
//   expect-column-width <id> <col> <px>
//   expect-tooltip <id> <row> <col> <text>  hovering over the cell shows this tooltip ("": none)
//   expect-list-border <id>      the list view's frame shows left, right and below its rows
//   expect-columns-fill <id>     the list view's columns reach its right edge
//   expect-all-shown             every control and label of the active dialog shows whole
//   expect-fits                  the dialog's least size that shows everything lies within the
//                                screen's room for it, and its body scrolls neither way
//   expect-good-layout           the dialog scrolls sideways only when its least width exceeds
//                                the screen, every field holds a six-digit real, and fields of
//                                one column line up with one width
//   key <name>                   Enter, Escape, Tab, Backtab, Up, Down, Left, Right, PageUp,
//                                PageDown, Home, End, Space, Alt+<letter>, or any chord such as
//                                Ctrl+Shift+Z, F2, Ctrl+Up, Insert (to the focused widget)
//   close                        the active window's close box
//   move <x> <y>                 move the active window (its frame's corner)
//   resize <w> <h>               resize the active window
//   maximize, restore            maximise the active window; show it normal again
//   wait-maximized <0|1>         the active window is (not) maximised
//   wait-framed                  the window manager has framed the active window
//   wait-frame <x> <y> [<w> <h>] the active window's frame is there (and of that size)
//   expect-caption <text>
//   expect-title <text>          the title as shown: "[*]" as the modified mark or nothing
//   menu <text>                  click the menu bar's menu with this text (it opens)
//   menu-item <text>             click the item of the open menu (a submenu opens)
//   expect-menu-item <text> <0|1>  the open menu has the item, (not) enabled
//   expect-menu-keys <text>\t<keys>  the open menu's item shows these keys beside it
//   expect-status <field> <text> the status bar's field shows <text>
//   drop <path>[\n<path>...]     drag these files from a file manager onto the window
//   expect-text <id> <text>      field, label or button shows <text>
//   expect-checked <id> <0|1>
//   expect-enabled <id> <0|1>
//   expect-focus <id>
//   expect-tab-order <id>...     press Tab once per id; each press lands on that control
//   expect-tab-cycle             Tab from the focus round to it: every Tab stop of the
//                                dialog once, in order, and nothing else
//   expect-entry <id> <text>     the drop-down shows this entry
//   expect-rows <id> <n>
//   expect-cell <id> <row> <col> <text>
//   expect-selected <id> <row>   (-1: none)
//   expect-box <text>            the active window is a message box with this text
//   expect-box-readable          ... whose whole text shows on the screen
//   answer <OK|Yes|No|Cancel>    click that button of the message box
//   file <path>                  in the file dialog: type the path as its file name, Enter
//   cancel-file                  in the file dialog: Escape
//   file-filter <description>    in the file dialog: choose this file type
//   expect-file-listed <name>    the file dialog lists this file of its folder
//   expect-file-unlisted <name>
//   screenshot <file.png>        grab the active window
//   sleep <ms>
//
// A command that fails prints "ui-script: line N: ..." to stderr and ends the
// program with exit status 3. When the program is still running 20 s after
// the last command (EDITORS_UI_SCRIPT_GRACE seconds), it ends with status 4.
// A program that ends before its script did exits with status 5.
// EDITORS_UI_SCRIPT_TRACE=1 prints each command as it runs.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/dialog/dialog.h"
#include "platform/qt/qt_test_hooks.h"

namespace dlg::qt {

class Application {
 public:
  // Creates the Qt application (Fusion style), puts LC_NUMERIC back to "C"
  // (Qt sets the locale from the environment), installs the Qt dialog host
  // and window manager, and starts the UI script when EDITORS_UI_SCRIPT is set.
  Application(int& argc, char** argv);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The program's exit status: `code`, or the UI script's failure status.
  int Finish(int code);

  // Dialog font size in points (tests: a larger font).
  static void SetFontPointSize(double points);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace dlg::qt
