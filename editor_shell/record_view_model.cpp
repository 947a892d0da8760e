/*
 * Keeps each record's row and works out the shown order only when asked. A row change marks the
 * matches, the sorted order and the view stale. A filter change unpins and marks only the view
 * stale. ViewOrder refreshes the matches, adds pinned rows, then walks file order or the
 * stable-sorted order.
 */
#include "editor_shell/record_view_model.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/case_fold.h"

namespace {

// A cell's sort key: a number when the whole cell (blanks aside) is one,
// else its folded text. Numbers come before texts.
struct SortKey {
  bool isText = true;
  double number = 0;
  std::string text;
};

// The whole span between the first and last non-blank must parse as a finite number: " 3.5 " sorts
// as 3.5, but "3.5kg" sorts as folded text.
SortKey KeyOf(const std::string& cell) {
  SortKey key;
  const size_t first = cell.find_first_not_of(' ');
  const size_t last = cell.find_last_not_of(' ');
  if (first != std::string::npos) {
    const char* begin = cell.data() + first;
    const char* end = cell.data() + last + 1;
    double value = 0;
    auto [stop, ec] = std::from_chars(begin, end, value);
    if (ec == std::errc() && stop == end && std::isfinite(value)) {
      key.isText = false;
      key.number = value;
      return key;
    }
  }
  key.text = FoldedText(cell);
  return key;
}

bool KeyLess(const SortKey& a, const SortKey& b) {
  // In ascending order every numeric cell comes before every text cell. Descending swaps the
  // arguments, so texts come first.
  if (a.isText != b.isText) return !a.isText;
  if (!a.isText) return a.number < b.number;
  return a.text < b.text;  // UTF-8 bytes compare in code point order
}

}  // namespace

RecordViewModel::Row RecordViewModel::MakeRow(RecordId id, int type, std::vector<std::string> cells,
                                              std::initializer_list<std::string_view> searched) {
  Row row;
  row.id = id;
  row.type = type;
  row.cells = std::move(cells);
  for (std::string_view text : searched) {
    // The separator stops a filter from matching across two texts: name "ab" and full name "cd"
    // give "ab\ncd", which does not contain "bc".
    if (!row.search.empty()) row.search += '\n';
    row.search += FoldedText(text);
  }
  return row;
}

// ---- records ----

void RecordViewModel::Clear() {
  rows_.clear();
  pinned_.clear();
  Changed();
}

void RecordViewModel::Insert(int row, Row value) {
  // -1 inserts at the front, and a row past the end appends.
  row = std::clamp(row, 0, Count());
  rows_.insert(rows_.begin() + row, std::move(value));
  Changed();
}

void RecordViewModel::Remove(int row) {
  if (row < 0 || row >= Count()) return;
  pinned_.erase(rows_[static_cast<size_t>(row)].id);
  rows_.erase(rows_.begin() + row);
  Changed();
}

void RecordViewModel::Move(int from, int to) {
  // Erasing and then inserting makes `to` the row's final index: Move(0,2) on [A,B,C] gives
  // [B,C,A].
  if (from < 0 || from >= Count() || to < 0 || to >= Count() || from == to) return;
  Row moved = std::move(rows_[static_cast<size_t>(from)]);
  rows_.erase(rows_.begin() + from);
  rows_.insert(rows_.begin() + to, std::move(moved));
  Changed();
}

void RecordViewModel::Replace(int row, Row value) {
  if (row < 0 || row >= Count()) return;
  rows_[static_cast<size_t>(row)] = std::move(value);
  Changed();
}

void RecordViewModel::Changed() {
  matchesValid_ = false;
  sortedValid_ = false;
  viewValid_ = false;
}

// ---- filter ----

bool RecordViewModel::SetFilterText(std::string_view text) {
  if (text == filterText_) return false;
  filterText_ = text;
  foldedFilter_ = FoldedText(text);
  FilterChanged();
  return true;
}

bool RecordViewModel::SetTypeChoice(int type) {
  if (type == type_) return false;
  type_ = type;
  FilterChanged();
  return true;
}

void RecordViewModel::FilterChanged() {
  // The matches cache stays usable because ViewOrder checks which filter it was made for.
  pinned_.clear();
  viewValid_ = false;
}

void RecordViewModel::Pin(RecordId id) {
  if (id == kNoRecord || !pinned_.insert(id).second) return;
  viewValid_ = false;
}

bool RecordViewModel::Matches(const Row& row) const {
  if (type_ != kAllTypes && row.type != type_) return false;
  // No text holds a line break; the texts' separator must not match.
  if (foldedFilter_.find('\n') != std::string::npos) return false;
  return foldedFilter_.empty() || row.search.find(foldedFilter_) != std::string::npos;
}

// ---- sort ----

void RecordViewModel::ClickColumn(int column) {
  // A third click on the same column asks for file order, which SetSort stores as column -1.
  if (column != SortColumn()) SetSort(column, Sort::Ascending);
  else SetSort(column, sort_ == Sort::Ascending ? Sort::Descending : Sort::FileOrder);
}

void RecordViewModel::SetSort(int column, Sort order) {
  // File order is always paired with column -1, so the check below skips a repeated request.
  if (column < 0) order = Sort::FileOrder;
  if (order == Sort::FileOrder) column = -1;
  if (column == sortColumn_ && order == sort_) return;
  sortedValid_ = false;
  sortColumn_ = column;
  sort_ = order;
  viewValid_ = false;
}

const std::vector<int>& RecordViewModel::SortedRows() {
  if (sortedValid_) return sorted_;
  const int n = Count();
  sorted_.resize(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) sorted_[static_cast<size_t>(i)] = i;
  if (sort_ != Sort::FileOrder) {
    std::vector<SortKey> keys(static_cast<size_t>(n));
    const size_t column = static_cast<size_t>(sortColumn_);
    for (int i = 0; i < n; ++i) {
      const std::vector<std::string>& cells = rows_[static_cast<size_t>(i)].cells;
      // A row with fewer cells keeps an empty text key, which sorts after all numbers and before
      // other texts.
      if (column < cells.size()) keys[static_cast<size_t>(i)] = KeyOf(cells[column]);
    }
    const bool descending = sort_ == Sort::Descending;
    // Stable sorting keeps file order among equal keys. This also holds when descending, because
    // the comparator swaps its arguments instead of reversing the result.
    std::stable_sort(sorted_.begin(), sorted_.end(), [&](int a, int b) {
      const SortKey& ka = keys[static_cast<size_t>(a)];
      const SortKey& kb = keys[static_cast<size_t>(b)];
      return descending ? KeyLess(kb, ka) : KeyLess(ka, kb);
    });
  }
  sortedValid_ = true;
  return sorted_;
}

// ---- the view ----

const std::vector<int>& RecordViewModel::ViewOrder() {
  if (viewValid_) return view_;
  const int n = Count();
  if (!Filtered()) {
    matches_.clear();
    matchesValid_ = false;
  } else {
    // A filter that only narrows the last one (same type, its text
    // extended) searches only what the last one let through.
    const bool narrows = matchesValid_ && matchedType_ == type_ &&
                         foldedFilter_.find(matchedFilter_) != std::string::npos;
    std::vector<int> next;
    if (narrows) {
      next.reserve(matches_.size());
      for (int r : matches_)
        if (Matches(rows_[static_cast<size_t>(r)])) next.push_back(r);
    } else {
      for (int r = 0; r < n; ++r)
        if (Matches(rows_[static_cast<size_t>(r)])) next.push_back(r);
    }
    matches_ = std::move(next);
    matchedFilter_ = foldedFilter_;
    matchedType_ = type_;
    matchesValid_ = true;
  }

  view_.clear();
  if (!Filtered()) {
    view_ = SortedRows();
  } else {
    // Pins are looked up by id on each pass, so they follow rows that moved.
    std::vector<char> shown(static_cast<size_t>(n), 0);
    for (int r : matches_) shown[static_cast<size_t>(r)] = 1;
    if (!pinned_.empty())
      for (int r = 0; r < n; ++r)
        if (pinned_.count(rows_[static_cast<size_t>(r)].id) != 0) shown[static_cast<size_t>(r)] = 1;
    if (!Sorted()) {
      for (int r = 0; r < n; ++r)
        if (shown[static_cast<size_t>(r)]) view_.push_back(r);
    } else {
      for (int r : SortedRows())
        if (shown[static_cast<size_t>(r)]) view_.push_back(r);
    }
  }
  viewValid_ = true;
  return view_;
}
