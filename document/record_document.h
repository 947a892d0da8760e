// The open document of one record kind: its records in file order, each with
// a stable identity, every change to them as one undo step, the file binding
// and the modified flag (list_document.h). A list window is a view of it
// (RecordView): the document tells the view which rows appeared, went, moved
// or changed and which row to select; the view shows rows and sends commands.
//
// Ownership and lifetime. The document owns its records (through its
// RecordList); they come from the engine heap, so every record must be
// destroyed before the engine stops (the record list's rule, record_list.h):
// the list window calls DestroyRecords when it closes. The undo stack holds
// byte snapshots in ordinary memory, never records, so it may outlive the
// engine; an undo or redo makes records afresh from its snapshots. The view
// is not owned; it must outlive the document's use of it (SetView(nullptr)
// detaches it).
//
// Step names, for the menus ("Undo " + name): "<New label> <name>" for a new
// record ("New Weapon Kestrel AM-3", "New Gun Cannon C-20"), "Edit <name>", "Copy <name>",
// "Delete <name>", "Move Up <name>", "Move Down <name>", with the record's
// name as the list showed it when the command was given.
#pragma once
#include <cstring>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>
#include <utility>
#include <vector>

#include "document/list_document.h"
#include "engine/files/record_file.h"
#include "engine/kernel/str_util.h"
#include "platform/case_fold.h"

template <typename Kind>
class RecordView {
 public:
  using Record = typename Kind::Record;
  virtual ~RecordView() = default;
  virtual void ShowCleared() = 0;  // every row gone
  virtual void ShowInserted(int row, const Record& record) = 0;
  virtual void ShowRemoved(int row) = 0;
  virtual void ShowMoved(int from, int to) = 0;
  virtual void ShowReplaced(int row, const Record& record) = 0;
  virtual int SelectedRow() = 0;               // -1: none
  virtual void ShowSelectedRow(int row) = 0;   // -1: none
  // Every selected row, in file order, and several rows selected (-1s left
  // out); a view of one selected row at most keeps the first.
  virtual std::vector<int> SelectedRows() {
    const int row = SelectedRow();
    return row >= 0 ? std::vector<int>{row} : std::vector<int>{};
  }
  virtual void ShowSelectedRows(const std::vector<int>& rows) { ShowSelectedRow(rows.empty() ? -1 : rows.front()); }
  virtual void ShowModified(bool /*modified*/) {}
};

template <RecordKind Kind>
class RecordDocument : public ListDocument, public RecordFileOwner<Kind> {
 public:
  using Record = typename Kind::Record;

  // `newStepName`: the New command's name as a step names it ("New Weapon").
  explicit RecordDocument(std::string newStepName) : newStepName_(std::move(newStepName)) {}
  ~RecordDocument() override { records_.Clear(); }
  RecordDocument(const RecordDocument&) = delete;
  RecordDocument& operator=(const RecordDocument&) = delete;

  void SetView(RecordView<Kind>* view) { view_ = view; }

  // The records in file order (read them; change them only through the
  // commands below, which keep identities and the undo stack right).
  RecordList<Kind>& Records() override { return records_; }
  const Record* RecordOf(RecordId id) const { return records_.At(RowOf(id)); }
  // The record of the view's selected row; kNoRecord when none.
  RecordId SelectedId() { return view_ != nullptr ? IdAt(view_->SelectedRow()) : kNoRecord; }
  // The records of the view's selected rows, in file order.
  std::vector<RecordId> SelectedIds() { return view_ != nullptr ? IdsAt(view_->SelectedRows()) : std::vector<RecordId>{}; }
  // True when a record of the document (shown or not) has this name, letter
  // case ignored (the folding the list's own search uses).
  bool NameTaken(std::string_view name) const {
    for (int i = 0; i < records_.Count(); ++i)
      if (EqualIgnoringCase(FixedText(records_.At(i)->TypeName), name)) return true;
    return false;
  }

  // ---- Commands (one undo step each) ----

  // New: appends `record` (taken over; destroyed when it cannot be added)
  // and selects it.
  bool AddNew(Record* record) {
    if (record == nullptr) return false;
    return Insert(record, records_.Count(), newStepName_ + " " + FixedText(record->TypeName));
  }
  bool CopyRecord(RecordId id) override {
    const Record* source = RecordOf(id);
    if (source == nullptr) return false;
    Record* copy = Kind::Copy(source);
    if (copy == nullptr) return false;
    return Insert(copy, records_.Count(), "Copy " + FixedText(source->TypeName));
  }
  bool DeleteRecord(RecordId id) override {
    const int row = RowOf(id);
    if (row < 0) return false;
    UndoStep step = StepFor(UndoStep::Change::Remove, "Delete", id);
    step.from = row;
    step.before = Snapshot(*records_.At(row));
    RemoveAt(row);
    // The row that took its place is selected, or the new last one.
    step.selectedAfter = IdAt(row < Count() ? row : Count() - 1);
    return Done(std::move(step));
  }
  bool MoveRecord(RecordId id, int delta) override {
    const int row = RowOf(id);
    const int to = row + delta;
    if (row < 0 || to < 0 || to >= Count() || delta == 0) return false;
    UndoStep step = StepFor(UndoStep::Change::Move, delta < 0 ? "Move Up" : "Move Down", id);
    step.from = row;
    step.to = to;
    MoveAt(row, to);
    step.selectedAfter = id;
    return Done(std::move(step));
  }
  bool CopyRecords(const std::vector<RecordId>& ids, const std::string& stepName) override {
    std::vector<int> rows = KnownRows(ids);
    if (rows.empty()) return false;
    UndoStep step = GroupStep(stepName);
    // The sources first, walking the list once (GoTo keeps its place).
    std::vector<const Record*> sources;
    sources.reserve(rows.size());
    for (int row : rows) sources.push_back(records_.GoTo(row));
    for (const Record* source : sources) {
      Record* copy = source != nullptr ? Kind::Copy(source) : nullptr;
      if (copy == nullptr) break;
      UndoStep part;
      part.change = UndoStep::Change::Insert;
      part.after = Snapshot(*copy);
      part.id = NewId();
      part.to = records_.Count();
      if (!InsertAt(copy, part.to, part.id)) {
        Kind::Destroy(copy);
        break;
      }
      step.selectionAfter.push_back(part.id);
      step.parts.push_back(std::move(part));
    }
    if (step.parts.empty()) return false;
    step.selectedAfter = step.selectionAfter.front();
    return Done(std::move(step));
  }
  bool DeleteRecords(const std::vector<RecordId>& ids, const std::string& stepName) override {
    std::vector<int> rows = KnownRows(ids);
    if (rows.empty()) return false;
    UndoStep step = GroupStep(stepName);
    // From the last row up, so that each part's row is the one it had then
    // and undo (in reverse) puts each back where it was.
    for (auto r = rows.rbegin(); r != rows.rend(); ++r) {
      UndoStep part;
      part.change = UndoStep::Change::Remove;
      part.id = IdAt(*r);
      part.from = *r;
      part.before = Snapshot(*records_.GoTo(*r));
      RemoveAt(*r);
      step.parts.push_back(std::move(part));
    }
    // The row that took the first one's place is selected, or the new last one.
    const int first = rows.front();
    step.selectedAfter = IdAt(first < Count() ? first : Count() - 1);
    return Done(std::move(step));
  }
  // Set Field: `change(Record*)` changes each record in place, its type and
  // size kept; one step named `stepName`. The step holds one copy of each
  // changed record's bytes (the state it is not in); records `change` left
  // as they were take no part. The selection stays.
  template <class Change>
  bool ChangeRecords(const std::vector<RecordId>& ids, const std::string& stepName, Change&& change) {
    const std::vector<int> rows = KnownRows(ids);
    if (rows.empty()) return false;
    UndoStep step = GroupStep(stepName);
    step.selectionAfter = step.selectionBefore;
    step.selectedAfter = step.selectedBefore;
    RecordSnapshot before;
    for (int row : rows) {
      Record* record = records_.GoTo(row);  // in file order: the list walks once
      before = Snapshot(*record);
      change(record);
      if (Kind::TypeOf(*record) != before.type || Kind::Size(*record) != before.bytes.size()) {
        std::memcpy(static_cast<void*>(record), before.bytes.data(), before.bytes.size());  // not a change it may make
        continue;
      }
      if (std::memcmp(record, before.bytes.data(), before.bytes.size()) == 0) continue;
      UndoStep part;
      part.change = UndoStep::Change::Swap;
      part.id = IdAt(row);
      part.from = row;
      part.before = std::move(before);
      step.parts.push_back(std::move(part));
      if (view_ != nullptr) view_->ShowReplaced(row, *record);
    }
    if (step.parts.empty()) return false;
    return Done(std::move(step));
  }
  // Edit: `change(Record*)` changes the record in place (the dialog's values
  // stored, the derived fields finished); the row is shown again and selected.
  template <class Change>
  bool EditRecord(RecordId id, Change&& change) {
    const int row = RowOf(id);
    if (row < 0) return false;
    Record* record = records_.At(row);
    UndoStep step = StepFor(UndoStep::Change::Replace, "Edit", id);
    step.before = Snapshot(*record);
    change(record);
    step.after = Snapshot(*record);
    if (view_ != nullptr) view_->ShowReplaced(row, *record);
    step.selectedAfter = id;
    return Done(std::move(step));
  }

  bool Undo() override {
    UndoStep* step = undo_.NextUndo();
    if (step == nullptr || !Apply(*step, false)) return false;
    undo_.StepBack();
    Select(step->selectedBefore, step->selectionBefore);
    ModifiedChanged();
    return true;
  }
  bool Redo() override {
    UndoStep* step = undo_.NextRedo();
    if (step == nullptr || !Apply(*step, true)) return false;
    undo_.StepForward();
    Select(step->selectedAfter, step->selectionAfter);
    ModifiedChanged();
    return true;
  }

  // ---- Spreadsheet tables ----
  std::string ExportCsv(const std::vector<int>* rows) override {
    return ExportRecordsCsv(Kind::Keys(), -1, [&](const std::function<void(const void*, int)>& body) {
      if (rows == nullptr) {
        ForEachRecord(records_, [&](Record* r) { body(r, Kind::TypeOf(*r)); });
        return;
      }
      std::vector<Record*> all = AllRecords();
      for (const int row : *rows) {
        if (row >= 0 && static_cast<size_t>(row) < all.size()) body(all[static_cast<size_t>(row)], Kind::TypeOf(*all[static_cast<size_t>(row)]));
      }
    });
  }
  CsvImportPlan PlanCsvImport(const CsvTable& table, const CsvImportOptions& options) override {
    const std::vector<Record*> all = AllRecords();
    return CsvImportPlanner<Kind>::Plan(std::vector<const Record*>(all.begin(), all.end()), table, options);
  }
  bool ApplyCsvImport(const CsvImportPlan& plan, std::string name) override {
    if (!plan.errors.empty() || plan.Changes() == 0) return false;
    UndoStep group;
    group.change = UndoStep::Change::Group;
    group.name = std::move(name);
    group.selectedBefore = SelectedId();
    // The parts, each with the rows as they stand when it runs.
    const std::vector<Record*> all = AllRecords();
    for (const CsvImportPlan::Update& u : plan.updates) {
      UndoStep part;
      part.change = UndoStep::Change::Replace;
      part.id = IdAt(u.row);
      part.before = Snapshot(*all[static_cast<size_t>(u.row)]);
      part.after = u.record;
      group.parts.push_back(std::move(part));
    }
    for (auto d = plan.deletions.rbegin(); d != plan.deletions.rend(); ++d) {
      UndoStep part;
      part.change = UndoStep::Change::Remove;
      part.id = IdAt(*d);
      part.from = *d;
      part.before = Snapshot(*all[static_cast<size_t>(*d)]);
      group.parts.push_back(std::move(part));
    }
    int row = Count() - static_cast<int>(plan.deletions.size());
    RecordId firstAdded = kNoRecord;
    for (const RecordSnapshot& s : plan.additions) {
      UndoStep part;
      part.change = UndoStep::Change::Insert;
      part.id = NewId();
      if (firstAdded == kNoRecord) firstAdded = part.id;
      part.to = row++;
      part.after = s;
      group.parts.push_back(std::move(part));
    }
    if (!Apply(group, true)) return false;
    // The first record added is selected, else the first updated, else the selection stays.
    group.selectedAfter = firstAdded != kNoRecord ? firstAdded
                          : !plan.updates.empty() ? group.parts.front().id
                                                  : (RowOf(group.selectedBefore) >= 0 ? group.selectedBefore : IdAt(0));
    return Done(std::move(group));
  }

  // ---- Whole document ----
  void NewDocument() override {
    ClearRecords();
    ResetBinding();
    ModifiedChanged();
  }
  int Read(const char* path, DocumentReadNotes* notes) override {
    RecordReadReport report;
    const int read = ReadRecordFile<Kind>(*this, path, &report);
    if (notes != nullptr) *notes = report;
    if (!read) return 0;
    undo_.Clear();
    ModifiedChanged();
    return 1;
  }
  int Write(const char* path, DocumentFileMessages* messages) override {
    return WriteRecordFile<Kind>(records_, path, messages);
  }
  void DestroyRecords() override { ClearRecords(); }

  // ---- The reader's owner (a read replaces every record) ----
  void ClearRecords() override {
    if (view_ != nullptr) view_->ShowCleared();
    records_.Clear();
    ids_.clear();
  }
  void AddRecordRow(int row, Record* record) override {
    ids_.insert(ids_.begin() + row, NewId());
    if (view_ != nullptr) view_->ShowInserted(row, *record);
  }

 protected:
  void ModifiedChanged() override {
    if (view_ != nullptr) view_->ShowModified(IsModified());
  }

 private:
  std::vector<Record*> AllRecords() {
    std::vector<Record*> all;
    all.reserve(static_cast<size_t>(records_.Count()));
    ForEachRecord(records_, [&](Record* r) { all.push_back(r); });
    return all;
  }
  static RecordSnapshot Snapshot(const Record& record) {
    RecordSnapshot s;
    s.type = Kind::TypeOf(record);
    const auto* bytes = reinterpret_cast<const uint8_t*>(&record);
    s.bytes.assign(bytes, bytes + Kind::Size(record));
    return s;
  }
  // A record made afresh from a snapshot (engine heap); null when it cannot be.
  static Record* Restore(const RecordSnapshot& s) {
    Record* record = Kind::Create(s.type);
    if (record == nullptr) return nullptr;
    if (Kind::Size(*record) != s.bytes.size()) {
      Kind::Destroy(record);
      return nullptr;
    }
    std::memcpy(static_cast<void*>(record), s.bytes.data(), s.bytes.size());
    return record;
  }

  UndoStep StepFor(UndoStep::Change change, const char* verb, RecordId id) {
    UndoStep step;
    step.change = change;
    step.id = id;
    step.selectedBefore = SelectedId();
    if (const Record* record = RecordOf(id)) step.name = std::string(verb) + " " + FixedText(record->TypeName);
    return step;
  }
  // A step on several records: named, with the selection before it.
  UndoStep GroupStep(const std::string& name) {
    UndoStep step;
    step.change = UndoStep::Change::Group;
    step.name = name;
    step.selectionBefore = SelectedIds();
    step.selectedBefore = step.selectionBefore.empty() ? kNoRecord : step.selectionBefore.front();
    return step;
  }
  // The rows of the records known, in file order, each once.
  std::vector<int> KnownRows(const std::vector<RecordId>& ids) const {
    std::vector<int> rows = RowsOf(ids);
    rows.erase(std::remove(rows.begin(), rows.end(), -1), rows.end());
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
  }
  bool Done(UndoStep step) {
    const RecordId selected = step.selectedAfter;
    const std::vector<RecordId> selection = step.selectionAfter;
    undo_.Push(std::move(step));
    Select(selected, selection);
    ModifiedChanged();
    return true;
  }
  bool Insert(Record* record, int row, std::string name) {
    UndoStep step;
    step.change = UndoStep::Change::Insert;
    step.name = std::move(name);
    step.selectedBefore = SelectedId();
    step.after = Snapshot(*record);
    step.id = NewId();
    if (!InsertAt(record, row, step.id)) {
      Kind::Destroy(record);
      return false;
    }
    step.to = row;
    step.selectedAfter = step.id;
    return Done(std::move(step));
  }

  // The three changes every command and step is made of, with the view told.
  bool InsertAt(Record* record, int row, RecordId id) {
    if (row < 0 || row > records_.Count()) row = records_.Count();
    if (!records_.Insert(row, record)) return false;
    ids_.insert(ids_.begin() + row, id);
    if (view_ != nullptr) view_->ShowInserted(row, *record);
    return true;
  }
  void RemoveAt(int row) {
    if (view_ != nullptr) view_->ShowRemoved(row);
    if (records_.GoTo(row) != nullptr) records_.RemoveCurrent();
    ids_.erase(ids_.begin() + row);
  }
  void MoveAt(int from, int to) {
    records_.Move(from, to);
    const RecordId id = ids_[static_cast<size_t>(from)];
    ids_.erase(ids_.begin() + from);
    ids_.insert(ids_.begin() + to, id);
    if (view_ != nullptr) view_->ShowMoved(from, to);
  }
  bool Replace(RecordId id, const RecordSnapshot& s) {
    const int row = RowOf(id);
    if (row < 0) return false;
    Record* record = records_.At(row);
    if (Kind::Size(*record) == s.bytes.size() && Kind::TypeOf(*record) == s.type) {
      std::memcpy(static_cast<void*>(record), s.bytes.data(), s.bytes.size());
    } else {
      Record* fresh = Restore(s);
      if (fresh == nullptr) return false;
      RemoveAt(row);
      if (!InsertAt(fresh, row, id)) {
        Kind::Destroy(fresh);
        return false;
      }
      record = fresh;
    }
    if (view_ != nullptr) view_->ShowReplaced(row, *record);
    return true;
  }

  // Swaps a record's bytes with a Swap step's.
  bool SwapAt(int row, UndoStep& part) {
    if (row < 0) return false;
    Record* record = records_.GoTo(row);
    std::vector<uint8_t>& bytes = part.before.bytes;
    if (Kind::Size(*record) != bytes.size() || Kind::TypeOf(*record) != part.before.type) return false;
    auto* live = reinterpret_cast<uint8_t*>(record);
    std::swap_ranges(live, live + bytes.size(), bytes.begin());
    if (view_ != nullptr) view_->ShowReplaced(row, *record);
    return true;
  }

  // Repeats a step (forward) or takes it back. False when a record could
  // not be made again (no memory): nothing changed then (of a group, the
  // parts done so far stay done).
  bool Apply(UndoStep& step, bool forward) {
    using C = UndoStep::Change;
    if (step.change == C::Group) {
      if (!step.parts.empty() && step.parts.front().change == C::Swap) {
        // The rows stay where they are: found in one pass.
        std::vector<RecordId> ids;
        ids.reserve(step.parts.size());
        for (const UndoStep& part : step.parts) ids.push_back(part.id);
        const std::vector<int> rows = RowsOf(ids);
        for (size_t i = 0; i < step.parts.size(); ++i)
          if (!SwapAt(rows[i], step.parts[i])) return false;
        return true;
      }
      if (forward) {
        for (UndoStep& part : step.parts)
          if (!Apply(part, true)) return false;
      } else {
        for (auto part = step.parts.rbegin(); part != step.parts.rend(); ++part)
          if (!Apply(*part, false)) return false;
      }
      return true;
    }
    const bool adds = (step.change == C::Insert) == forward;
    switch (step.change) {
      case C::Insert:
      case C::Remove: {
        if (adds) {
          Record* record = Restore(step.change == C::Insert ? step.after : step.before);
          if (record == nullptr) return false;
          const int row = step.change == C::Insert ? step.to : step.from;
          if (!InsertAt(record, row, step.id)) {
            Kind::Destroy(record);
            return false;
          }
          return true;
        }
        const int row = RowOf(step.id);
        if (row < 0) return false;
        RemoveAt(row);
        return true;
      }
      case C::Move: {
        const int row = RowOf(step.id);
        if (row < 0) return false;
        MoveAt(row, forward ? step.to : step.from);
        return true;
      }
      case C::Replace: return Replace(step.id, forward ? step.after : step.before);
      case C::Swap: return SwapAt(RowOf(step.id), step);
      case C::Group: break;  // above
    }
    return false;
  }
  void Select(RecordId id, const std::vector<RecordId>& several = {}) {
    if (view_ == nullptr) return;
    if (several.size() > 1) {
      std::vector<int> rows = RowsOf(several);
      rows.erase(std::remove(rows.begin(), rows.end(), -1), rows.end());
      std::sort(rows.begin(), rows.end());
      view_->ShowSelectedRows(rows);
      return;
    }
    view_->ShowSelectedRow(RowOf(id));
  }

  RecordList<Kind> records_;
  RecordView<Kind>* view_ = nullptr;
  std::string newStepName_;
};
