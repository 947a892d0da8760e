/*
 * Keeps every live record list in a mutex-guarded, doubly linked registry so that a teardown hook
 * can empty any list still holding records. Construction links a list in at the head, and
 * destruction clears it and then unlinks it. Records are freed only through the destroy function
 * the typed list supplies.
 */
#include "engine/files/record_list.h"

#include <mutex>

#include "engine/kernel/dbg_trace.h"
#include "engine/kernel/memory_manager.h"

namespace {
std::mutex g_registryMutex;
RecordListBase* g_lists = nullptr;  // head of the live lists
}  // namespace

RecordListBase::RecordListBase(DestroyFn destroy) : items_(std::make_unique<CursorList>()), destroy_(destroy) {
  // A function-local static, so only the first list constructed registers the teardown hook.
  static const bool hooked = (memAtTeardown(&RecordListBase::ReleaseAtTeardown), true);
  (void)hooked;
  std::lock_guard<std::mutex> lock(g_registryMutex);
  next_ = g_lists;
  if (g_lists != nullptr) g_lists->prev_ = this;
  g_lists = this;
}

RecordListBase::~RecordListBase() {
  Clear();
  std::lock_guard<std::mutex> lock(g_registryMutex);
  if (prev_ != nullptr) prev_->next_ = next_;
  else g_lists = next_;
  if (next_ != nullptr) next_->prev_ = prev_;
}

void RecordListBase::Clear() {
  if (!items_->IsEmpty()) {
    items_->First();
    while (!items_->IsEmpty()) RemoveCurrent();
  }
  items_->SetNone();
}

void RecordListBase::RemoveCurrent() { destroy_(items_->RemoveCurrent()); }

int RecordListBase::Move(int from, int to) {
  const int count = items_->Count();
  if (from < 0 || from >= count || to < 0) return 0;
  // A `to` past the end becomes the last index: with count 3, a `to` of 7 becomes 2.
  if (to >= count) to = count - 1;
  return items_->Move(from, to);
}

void RecordListBase::ReleaseAtTeardown() {
  std::lock_guard<std::mutex> lock(g_registryMutex);
  for (RecordListBase* list = g_lists; list != nullptr; list = list->next_) {
    if (list->Count() == 0) continue;
    // Reported before Clear, while Count still holds the leftover number.
    dbgTrace("Record list still held %d records when the engine stopped!", list->Count());
    list->Clear();
  }
}
