/*
 * Keeps the row order of a list's records as RecordIds in ids_, along with the document's binding
 * to a file: path, title, folder and whether one is bound. The saved state follows the undo stack,
 * which MarkSaved marks clean and ResetBinding clears.
 */
#include "document/list_document.h"

#include <algorithm>
#include <unordered_map>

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
  // Returns kNoRecord for any row outside 0 to Count() - 1.
  if (row < 0 || row >= Count()) return kNoRecord;
  return ids_[static_cast<size_t>(row)];
}

int ListDocument::RowOf(RecordId id) const {
  if (id == kNoRecord) return -1;
  const auto at = std::find(ids_.begin(), ids_.end(), id);
  return at == ids_.end() ? -1 : static_cast<int>(at - ids_.begin());
}

std::vector<int> ListDocument::RowsOf(const std::vector<RecordId>& ids) const {
  // Below four ids, a linear search for each id is used. From four ids on, one map of every row
  // makes the lookup linear in rows plus ids, and emplace keeps the first row of a repeated id, as
  // std::find would.
  if (ids.size() < 4) {
    std::vector<int> rows;
    for (RecordId id : ids) rows.push_back(RowOf(id));
    return rows;
  }
  std::unordered_map<RecordId, int> at;
  at.reserve(ids_.size());
  for (size_t r = 0; r < ids_.size(); ++r) at.emplace(ids_[r], static_cast<int>(r));
  std::vector<int> rows;
  rows.reserve(ids.size());
  for (RecordId id : ids) {
    const auto hit = at.find(id);
    rows.push_back(hit == at.end() ? -1 : hit->second);
  }
  return rows;
}

std::vector<RecordId> ListDocument::IdsAt(const std::vector<int>& rows) const {
  std::vector<RecordId> ids;
  ids.reserve(rows.size());
  for (int r : rows) ids.push_back(IdAt(r));
  return ids;
}

void ListDocument::ResetBinding() {
  filePath_.clear();
  title_ = "Untitled";
  hasFile_ = false;
  undo_.Clear();
}
