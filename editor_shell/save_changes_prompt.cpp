/*
 * Prepare keeps the caption and owner; Ask builds its question from the title, reads a null title
 * or caption as empty, and skips the box for unmodified documents.
 */
#include "editor_shell/save_changes_prompt.h"

void SaveChangesPrompt::Prepare(dlg::Dialog* ownerWindow, const char* text) {
  caption = text != nullptr ? text : "";
  owner = ownerWindow;
}

int SaveChangesPrompt::Ask(const char* title, bool modified) {
  if (!modified) return dlg::IDNO;
  std::string text = "Save changes to ";
  text += title != nullptr ? title : "";
  text += "?";
  return dlg::MessageBox(owner, text, caption, dlg::MB_YESNOCANCEL | dlg::MB_ICONEXCLAMATION);
}
