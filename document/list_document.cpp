#include "document/list_document.h"

#include <algorithm>

#include "engine/files/section_io.h"

void ListDocument::BindToFile(const std::string& path, const std::string& title) {
  filePath_ = path;
  title_ = title;
  targetDirectory_ = DocumentFolder(path.c_str());
  hasFile_ = true;
}

void ListDocument::MarkSaved() {
  undo_.MarkClean();
  ModifiedChanged();
}

RecordId ListDocument::IdAt(int row) const {
  if (row < 0 || row >= Count()) return kNoRecord;
  return ids_[static_cast<size_t>(row)];
}

int ListDocument::RowOf(RecordId id) const {
  if (id == kNoRecord) return -1;
  const auto at = std::find(ids_.begin(), ids_.end(), id);
  return at == ids_.end() ? -1 : static_cast<int>(at - ids_.begin());
}

void ListDocument::ResetBinding() {
  filePath_.clear();
  title_ = "Untitled";
  hasFile_ = false;
  undo_.Clear();
}
