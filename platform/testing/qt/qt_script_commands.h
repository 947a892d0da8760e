// Inside the UI-script interpreter: the table of commands and what their
// handlers share. Each command is one small handler; the interpreter
// (qt_script.cpp) finds the window or control it acts on before the handler
// runs, so a handler only does its own work.
#pragma once

#include <QPoint>
#include <QString>
#include <QWidget>

#include <string>
#include <vector>

#include "platform/qt/qt_internal.h"
#include "platform/testing/qt/qt_script.h"

namespace dlg::qt {

// What a command acts on; the interpreter waits until it is there.
enum class Target {
  None,     // nothing (sleep): runs at once
  Window,   // the active window, whatever it is
  Dialog,   // the active window, one of our dialogs
  Control,  // a control of one of our dialogs, by the id that follows the command
};

// One command as its handler sees it.
struct Call {
  std::string command;     // its name (one handler may serve two commands)
  std::string rest;        // the arguments; for a Control target, those after the id
  QWidget* window = nullptr;         // the active window
  DialogWindow* dialog = nullptr;    // Dialog and Control targets: the window as our dialog
  QWidget* widget = nullptr;         // Control target: the control's widget
  std::string idText;                // Control target: the id as written
  int id = 0;                        // Control target: the id
  std::string text;                  // Control target: the unescaped rest
};

struct Command {
  const char* name;
  Target target;
  Outcome (*run)(Call& call);
};

// The commands of each group, in their own files.
std::vector<Command> WindowCommands();   // title, keys, moving, menus, status bar, drops
std::vector<Command> BoxCommands();      // message boxes and file dialogs
std::vector<Command> LayoutCommands();   // Tab order and the dialog's layout checks
std::vector<Command> ControlCommands();  // fields, buttons, drop-downs
std::vector<Command> ListCommands();     // list views

// Outcomes.
inline Outcome Done() { return Outcome{Outcome::Done, {}}; }
inline Outcome WaitFor(std::string what) { return Outcome{Outcome::Wait, std::move(what)}; }
inline Outcome Fail(std::string why) { return Outcome{Outcome::Error, std::move(why)}; }

// Reading the arguments: \n is a line break, \\ a backslash; words are
// separated by one blank.
std::string Unescape(const std::string& s);
std::string Word(std::string& rest);  // splits off the first word of `rest`
bool ToInt(const std::string& s, int& v);

// Real input, as the window system would deliver it (qt_script_events.cpp).
void SendMouse(QWidget* w, QPoint pos, bool doubleClick = false);
QPoint ClickPoint(QWidget* w);  // on a button's text, else the middle
void SendKey(QWidget* target, int key, Qt::KeyboardModifiers mods, const QString& text);
QWidget* KeyTarget(QWidget* win);  // an open menu, else the focused widget of the window
void TypeText(QWidget* target, const QString& text);
bool KeyByName(const std::string& name, int& key, Qt::KeyboardModifiers& mods, QString& text);
QWidget* FocusedWidget(QWidget* win);

// What a person sees.
std::string WidgetText(QWidget* w);  // a field's, label's, button's, group's or drop-down's text

}  // namespace dlg::qt
