// The undo stack of a document: the steps of its changes, each holding byte
// snapshots of the records it changed, the position between the steps that
// are done and those that can be redone, and the position that matches the
// files last opened or saved (the clean position). Nothing here points into
// the engine heap: snapshots are plain byte copies, so the stack may outlive
// the engine's records.
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

// A record's identity within one document: it survives moves, edits and the
// removal of other records. 0 is no record.
using RecordId = uint32_t;
constexpr RecordId kNoRecord = 0;

// A record's bytes with its type (which decides its size).
struct RecordSnapshot {
  int32_t type = 0;
  std::vector<uint8_t> bytes;
};

// One user command as one step.
struct UndoStep {
  enum class Change {
    Insert,   // record `id` put at row `to` (New, Copy): `after` holds it
    Remove,   // record `id` taken from row `from` (Delete): `before` holds it
    Move,     // record `id` moved from row `from` to row `to`
    Replace,  // record `id` changed in place (Edit): `before` and `after`
    Group,    // the steps of `parts`, repeated in order and taken back in reverse (Import CSV)
  };
  Change change = Change::Insert;
  // What the step did, for the menus: "Delete Mk 82" (see RecordDocument).
  std::string name;
  RecordId id = kNoRecord;
  int from = 0;
  int to = 0;
  RecordSnapshot before;
  RecordSnapshot after;
  // The selected record before and after the step: undo and redo restore them.
  RecordId selectedBefore = kNoRecord;
  RecordId selectedAfter = kNoRecord;
  // Group: the changes it is made of, each as a step of its own kind.
  std::vector<UndoStep> parts;
};

class UndoStack {
 public:
  // The steps kept; beyond it the oldest step is dropped.
  static constexpr size_t kLimit = 1000;

  // Adds a step as the newest done step; the steps that could be redone go.
  void Push(UndoStep step);
  // The step that undo would take back, or redo repeat; null when none.
  const UndoStep* NextUndo() const { return done_ > 0 ? &steps_[done_ - 1] : nullptr; }
  const UndoStep* NextRedo() const { return done_ < steps_.size() ? &steps_[done_] : nullptr; }
  // Moves the position after the step was taken back or repeated.
  void StepBack();
  void StepForward();
  // Empty, and the (empty) state is the clean one: a new or opened document.
  void Clear();
  // The current state is the one in the files (after a save).
  void MarkClean() { clean_ = static_cast<long>(done_); }
  bool IsClean() const { return clean_ == static_cast<long>(done_); }
  size_t Count() const { return steps_.size(); }

 private:
  std::deque<UndoStep> steps_;
  size_t done_ = 0;  // steps_[0, done_) are done
  long clean_ = 0;   // -1: the clean state can no longer be reached
};
