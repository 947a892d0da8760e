// "Save changes to %s?": asked before a document with changes is discarded.
// The prompt owns the document's modified flag; the list windows set and
// clear it.
#pragma once
#include <string>

#include "platform/dialog/dialog.h"

class SaveChangesPrompt {
 public:
  // Copies the caption, keeps the owner, clears the modified flag.
  void Prepare(dlg::Dialog* owner, const char* caption);
  // IDNO at once when nothing is modified; otherwise the answer of a
  // Yes/No/Cancel box "Save changes to <title>?". The text is never cut,
  // however long the title.
  int Ask(const char* title);

  std::string caption;
  dlg::Dialog* owner = nullptr;
  int modified = 0;
};
