// The UI-script interpreter: one line is one command, looked up in the table
// of commands; the window or control it acts on is found (or waited for)
// here, and its handler does the rest.
#include <QApplication>
#include <QElapsedTimer>

#include <cstdlib>
#include <map>
#include <optional>

#include "platform/testing/qt/qt_script_commands.h"

namespace dlg::qt {

namespace {

Outcome Sleep(Call&) { return Done(); }  // the runner does the waiting

// Every command by name.
const std::map<std::string, Command>& Commands() {
  static const std::map<std::string, Command> table = [] {
    std::map<std::string, Command> t;
    const std::vector<Command> own{{"sleep", Target::None, &Sleep}};
    for (const auto& group : {own, WindowCommands(), BoxCommands(), LayoutCommands(), ControlCommands(),
                              ListCommands()})
      for (const Command& c : group) t.emplace(c.name, c);
    return t;
  }();
  return table;
}

// The window takes the keys once it is active; our dialogs become active at
// once, a box that Qt opens itself may not under every platform plugin (it
// gets its events all the same). Wait: what is awaited; none when it may go on.
std::optional<Outcome> WaitUntilActive(QWidget* win) {
  if (win->isActiveWindow()) return std::nullopt;
  win->activateWindow();
  static QElapsedTimer asked;
  static QWidget* askedFor = nullptr;
  if (askedFor != win || !asked.isValid()) {
    askedFor = win;
    asked.start();
  }
  if (dynamic_cast<DialogWindow*>(win) && asked.elapsed() < 2000)
    return WaitFor("the window " + Describe(win) + " to become active");
  return std::nullopt;
}

}  // namespace

std::string Unescape(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size()) {
      char n = s[++i];
      out += n == 'n' ? '\n' : n;
    } else {
      out += s[i];
    }
  }
  return out;
}

std::string Word(std::string& rest) {
  size_t i = rest.find(' ');
  std::string w = rest.substr(0, i);
  rest = i == std::string::npos ? std::string() : rest.substr(i + 1);
  return w;
}

bool ToInt(const std::string& s, int& v) {
  char* end = nullptr;
  long l = std::strtol(s.c_str(), &end, 10);
  if (s.empty() || *end) return false;
  v = static_cast<int>(l);
  return true;
}

QWidget* ScriptWindow() {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  return InnermostWindow();
}

Outcome Execute(const std::string& line) {
  Call call;
  call.rest = line;
  call.command = Word(call.rest);
  const auto found = Commands().find(call.command);
  if (found == Commands().end()) return Fail("unknown command '" + call.command + "'");
  const Command& command = found->second;
  if (command.target == Target::None) return command.run(call);

  call.window = ScriptWindow();
  if (!call.window || !call.window->isVisible()) return WaitFor("a window");
  if (auto waiting = WaitUntilActive(call.window)) return *waiting;
  if (command.target == Target::Window) return command.run(call);

  call.dialog = dynamic_cast<DialogWindow*>(call.window);
  if (command.target == Target::Dialog) return call.dialog ? command.run(call) : WaitFor("a dialog");

  // A control of one of our dialogs, by its id.
  call.idText = Word(call.rest);
  if (!ToInt(call.idText, call.id)) return Fail("'" + call.idText + "' is no control id");
  if (!call.dialog || !call.dialog->Widget(call.id)) return WaitFor("a dialog with control " + call.idText);
  call.widget = call.dialog->Widget(call.id);
  call.text = Unescape(call.rest);
  return command.run(call);
}

}  // namespace dlg::qt
