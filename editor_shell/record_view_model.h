// What a list window shows of its document's records: the rows a filter text
// and a type choice let through, in one column's sort order or in file
// order. It never changes the records or their order: it only computes the
// view order (file rows, in the order shown) that the list shows.
//
// It keeps, per record in file order, the text the filter searches (name,
// full name, type label, letter case folded) and the cells the sort compares;
// the window tells it every change to the records as the document tells the
// window. A record made by New or Copy may be pinned: it stays shown whatever
// the filter says until the filter changes.
//
// Speed: a filter text that extends the last one searches only the rows the
// last one let through, and the sort order is kept until the rows or the sort
// change, so a keystroke costs one pass over the rows at most.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "document/undo_stack.h"

class RecordViewModel {
 public:
  static constexpr int kAllTypes = -1;
  enum class Sort { FileOrder, Ascending, Descending };

  // One record as the view sees it.
  struct Row {
    RecordId id = kNoRecord;
    int type = 0;                    // the record's type code (the type choice)
    std::string search;              // the folded texts the filter looks in, '\n' between them
    std::vector<std::string> cells;  // the texts the list shows, by column
  };
  // A row from its record's texts: `searched` are name, full name and type
  // label (any of them may be empty).
  static Row MakeRow(RecordId id, int type, std::vector<std::string> cells,
                     std::initializer_list<std::string_view> searched);

  // ---- The records, in file order, as the document changes them ----
  void Clear();
  void Insert(int row, Row value);
  void Remove(int row);
  void Move(int from, int to);
  void Replace(int row, Row value);
  int Count() const { return static_cast<int>(rows_.size()); }
  const Row& At(int row) const { return rows_[static_cast<size_t>(row)]; }

  // ---- Filter ----
  // Each returns true when the filter changed; a change unpins every record.
  bool SetFilterText(std::string_view text);
  bool SetTypeChoice(int type);  // kAllTypes: every type
  int TypeChoice() const { return type_; }
  // Shown whatever the filter says until the filter changes.
  void Pin(RecordId id);
  bool IsPinned(RecordId id) const { return pinned_.count(id) != 0; }

  // ---- Sort ----
  // A header click: file order -> ascending -> descending -> file order;
  // a click on another column starts it ascending.
  void ClickColumn(int column);
  void SetSort(int column, Sort order);
  int SortColumn() const { return sort_ == Sort::FileOrder ? -1 : sortColumn_; }
  Sort SortOrder() const { return sort_; }

  // True when the view shows only some rows (a filter is set) or another
  // order than file order (a sort is set).
  bool Filtered() const { return !filterText_.empty() || type_ != kAllTypes; }
  bool Sorted() const { return sort_ != Sort::FileOrder; }
  bool InFileOrder() const { return !Filtered() && !Sorted(); }

  // The file rows shown, in the order shown.
  const std::vector<int>& ViewOrder();

 private:
  bool Matches(const Row& row) const;
  void Changed();        // the rows changed: every cache is stale
  void FilterChanged();  // unpins, the view is stale
  const std::vector<int>& SortedRows();

  std::vector<Row> rows_;
  std::string filterText_;       // as typed
  std::string foldedFilter_;     // folded
  int type_ = kAllTypes;
  std::unordered_set<RecordId> pinned_;
  int sortColumn_ = -1;
  Sort sort_ = Sort::FileOrder;

  // Caches: the rows the last filter let through (file order, pins left
  // out) and for which filter; the sorted order of every row; the view.
  bool matchesValid_ = false;
  std::string matchedFilter_;
  int matchedType_ = kAllTypes;
  std::vector<int> matches_;
  bool sortedValid_ = false;
  std::vector<int> sorted_;
  bool viewValid_ = false;
  std::vector<int> view_;
};
