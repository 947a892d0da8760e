// "Save changes to %s?": asked before a document with changes is discarded.
#pragma once
#include <string>

#include "platform/dialog/dialog.h"

class SaveChangesPrompt {
 public:
  // Copies the caption, keeps the owner.
  void Prepare(dlg::Dialog* owner, const char* caption);
  // IDNO at once when the document is not `modified`; otherwise the answer of a
  // Yes/No/Cancel box "Save changes to <title>?". The text is never cut,
  // however long the title.
  int Ask(const char* title, bool modified);

  std::string caption;
  dlg::Dialog* owner = nullptr;
};
