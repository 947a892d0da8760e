// Lines of UI scripts (the language: platform/testing/qt/qt_script.h) with
// the controls named by their ids' names, as the headless stories name them:
//
//   Ui("wait Untitled[*] - Stowmaster") + Ui("click", kOpen) + Ui("file", path) +
//   Ui("expect-cell", kList, 1, 0, "Copy of Kestrel AM-3")
//
// gives "wait Untitled[*] - Stowmaster\nclick 1007\nfile /tmp/w.ini\n
// expect-cell 1000 1 0 Copy of Kestrel AM-3\n".
#pragma once
#include <string>
#include <string_view>

namespace ui_script_detail {

inline void Append(std::string& line, std::string_view text) { line += text; }
inline void Append(std::string& line, int number) { line += std::to_string(number); }

}  // namespace ui_script_detail

// One line: the command and its arguments (texts, and numbers written in
// decimal) joined by blanks, and the line's end.
template <typename... Args>
std::string Ui(std::string_view command, const Args&... args) {
  std::string line(command);
  ((line += ' ', ui_script_detail::Append(line, args)), ...);
  return line + '\n';
}
