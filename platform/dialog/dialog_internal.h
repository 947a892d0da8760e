// What the dialog framework's own files share and nothing else includes.
#pragma once
#include <string>

#include "platform/dialog/dialog_template.h"

namespace dlg::detail {

// A program error in the use of the framework (a template or call that can
// never be right): says what and stops the program.
[[noreturn]] void Misuse(const std::string& what);

// The ASCII letters folded to lower case (mnemonics match regardless of case).
inline char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Controls of these kinds take the keyboard focus.
inline bool Focusable(Kind k) {
  return k == Kind::Edit || k == Kind::DropDown || k == Kind::ListView || k == Kind::PushButton ||
         k == Kind::CheckBox || k == Kind::RadioButton;
}

}  // namespace dlg::detail
