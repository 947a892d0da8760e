// What the dialog framework's own files share and nothing else includes.
#pragma once
#include <string>

namespace dlg::detail {

// A program error in the use of the framework (a template or call that can
// never be right): says what and stops the program.
[[noreturn]] void Misuse(const std::string& what);

}  // namespace dlg::detail
