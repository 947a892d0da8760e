#include "editor_shell/save_changes_prompt.h"

void SaveChangesPrompt::Prepare(dlg::Dialog* ownerWindow, const char* text) {
  caption = text != nullptr ? text : "";
  owner = ownerWindow;
  modified = 0;
}

int SaveChangesPrompt::Ask(const char* title) {
  if (modified == 0) return dlg::IDNO;
  std::string text = "Save changes to ";
  text += title != nullptr ? title : "";
  text += "?";
  return dlg::MessageBox(owner, text, caption, dlg::MB_YESNOCANCEL | dlg::MB_ICONEXCLAMATION);
}
