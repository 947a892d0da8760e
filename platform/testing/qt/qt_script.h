// UI scripts: tests drive the real Qt windows with them, in process or in the
// built programs' test variants (programs/testing/, whose window module holds
// this interpreter; the shipped module has none of it). When the environment
// variable EDITORS_UI_SCRIPT names a file, such a program runs its commands
// from inside its modal loops, sending real key and mouse events to the real
// widgets. Without the variable nothing of it runs.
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

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

#include <string>
#include <vector>

class QTimer;

namespace dlg::qt {

struct Outcome {
  enum State { Done, Wait, Error } state;
  std::string message;  // Wait: what is awaited; Error: what went wrong
};

// Runs one command against the active modal window. Wait means the window it
// needs is not there (yet); nothing was done then.
Outcome Execute(const std::string& line);

// The window a command acts on: the innermost modal window, else the main
// window (which runs as a window of its own, not a modal one).
QWidget* ScriptWindow();
// A window as messages name it: "message box 'Stowmaster' saying \"...\"".
std::string Describe(QWidget* w);

// Runs a script file from inside the program's modal loops, one command at
// a time, each when the window it needs is there.
class ScriptRunner {
 public:
  explicit ScriptRunner(const std::string& path);
  ~ScriptRunner();
  bool Complete() const;

 private:
  struct Line {
    int number;
    std::string text;
  };
  void Tick();
  void Step();
  [[noreturn]] void Fail(const Line& l, const std::string& why);
  void Finished();

  std::vector<Line> lines_;
  size_t next_ = 0;
  QTimer* timer_ = nullptr;
  QElapsedTimer started_;
  size_t waiting_ = static_cast<size_t>(-1);  // the line started_ times
  bool finished_ = false;
  int idle_ = 0;
  bool scheduled_ = false;
  std::vector<QPointer<QWidget>> running_;  // active window of each command on the stack
  bool trace_ = false;
  int graceMs_ = 20000;
};

}  // namespace dlg::qt
