// RecordList: a document's ordered records, each owned by its node, over the
// engine's CursorList; and the copy of a record that a "Copy" command makes.
// Both editors' record lists are this one template.
#pragma once
#include <cstddef>
#include <cstring>
#include <memory>
#include <utility>

#include "engine/kernel/cursor_list.h"
#include "engine/kernel/mem_alloc.h"
#include "engine/kernel/str_util.h"

template <typename Record, void (*Destroy)(Record*)>
class RecordList {
 public:
  RecordList() : items_(std::make_unique<CursorList>()) {}
  ~RecordList() { Clear(); }  // destroys every record
  RecordList(const RecordList&) = delete;
  RecordList& operator=(const RecordList&) = delete;

  // New node at the tail; the cursor moves to it. 1 done, 0 when no node
  // could be allocated (the record then stays the caller's).
  int Append(Record* record) { return items_->Append(record); }
  // Destroys the cursor's record; the cursor moves to the next record, or to
  // the previous one when it was the tail.
  void RemoveCurrent() { Destroy(static_cast<Record*>(items_->RemoveCurrent())); }
  // Destroys every record; cursor index -1.
  void Clear() {
    if (!items_->IsEmpty()) {
      items_->First();
      while (!items_->IsEmpty()) RemoveCurrent();
    }
    items_->SetNone();
  }
  // Walk: First() puts the cursor on the head, Next() moves it on; each
  // returns the record under the cursor or null past the end.
  Record* First() { return static_cast<Record*>(items_->First()); }
  Record* Next() { return static_cast<Record*>(items_->Next()); }
  Record* Last() { return static_cast<Record*>(items_->Last()); }
  // Cursor on record `index`; null (cursor on none) when out of range.
  Record* GoTo(int index) { return static_cast<Record*>(items_->GoTo(index)); }
  Record* Current() const { return static_cast<Record*>(items_->Current()); }
  Record* At(int index) const { return static_cast<Record*>(items_->ItemAt(index)); }  // without moving the cursor
  int Count() const { return items_->Count(); }
  int CursorIndex() const { return items_->CursorIndex(); }
  // Takes record `from` out and inserts it so that it becomes record `to`
  // (a `to` at or past the end appends it); the cursor follows it.
  // 1 done, 0 when `from` is out of range or `to` is negative.
  int Move(int from, int to) {
    const int count = items_->Count();
    if (from < 0 || from >= count || to < 0) return 0;
    if (to >= count) to = count - 1;
    return items_->Move(from, to);
  }
  // Exchanges the whole contents with another list.
  void Swap(RecordList& other) { std::swap(items_, other.items_); }

 private:
  std::unique_ptr<CursorList> items_;
};

// A byte copy of the `size` bytes of a record (from the engine allocator)
// named "Copy of " + the source's TypeName, cut to the field without
// splitting a character; null when the source is null, the size is 0 or the
// allocation fails.
template <typename Record>
Record* CopyRecordNamed(const Record* source, size_t size) {
  if (source == nullptr || size == 0) return nullptr;
  void* block = memAllocate(size);
  if (block == nullptr) return nullptr;
  std::memcpy(block, source, size);
  Record* copy = static_cast<Record*>(block);
  char name[sizeof copy->TypeName + 1];
  std::memcpy(name, source->TypeName, sizeof source->TypeName);
  name[sizeof source->TypeName] = '\0';
  strCopy(copy->TypeName, "Copy of ", sizeof copy->TypeName);
  strConcat(copy->TypeName, name, sizeof copy->TypeName);
  return copy;
}
