#include "document/undo_stack.h"

#include <utility>

void UndoStack::Push(UndoStep step) {
  // Redo steps are dropped; a clean state among them can no longer come back.
  if (clean_ > static_cast<long>(done_)) clean_ = -1;
  steps_.resize(done_);
  steps_.push_back(std::move(step));
  ++done_;
  if (steps_.size() > kLimit) {
    steps_.pop_front();
    --done_;
    if (clean_ >= 0) --clean_;  // 0 became -1: the clean state went with the oldest step
  }
}

void UndoStack::StepBack() {
  if (done_ > 0) --done_;
}

void UndoStack::StepForward() {
  if (done_ < steps_.size()) ++done_;
}

void UndoStack::Clear() {
  steps_.clear();
  done_ = 0;
  clean_ = 0;
}
