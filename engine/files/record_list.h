// RecordList: a document's ordered records, each owned by its node, over the
// engine's CursorList; and the copy of a record that a "Copy" command makes.
// Every editor's record list is this one template over its record kind
// (record_file.h says what a kind supplies; a list needs its Record and
// Destroy).
//
// Lifetime rule. Records (CreateWeaponData, CopyRecordNamed, ...) and the
// list's nodes come from the engine heap (mem_alloc.h), which the Memory
// Manager destroys when the engine stops. So every record must be destroyed,
// and every list emptied, before the engine stops: a list that still held
// nodes afterwards would point into freed memory. The owners do so (the list
// window when it closes, the batch conversion before it takes the engine
// down), and this is enforced here, in one place: every list is known to a
// registry, and when the heap is about to go (memAtTeardown) each list that
// still holds records is emptied, its records destroyed while the heap
// exists, and reported ("Record list still held %d records when the engine
// stopped!"). Such a list is then simply empty.
#pragma once
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "engine/kernel/cursor_list.h"
#include "engine/kernel/mem_alloc.h"
#include "engine/kernel/str_util.h"

// The untyped part: the nodes, the cursor and the registry of live lists.
class RecordListBase {
 public:
  RecordListBase(const RecordListBase&) = delete;
  RecordListBase& operator=(const RecordListBase&) = delete;

  // Destroys every record; cursor index -1.
  void Clear();
  // Destroys the cursor's record; the cursor moves to the next record, or to
  // the previous one when it was the tail.
  void RemoveCurrent();
  int Count() const { return items_->Count(); }
  int CursorIndex() const { return items_->CursorIndex(); }
  // Takes record `from` out and inserts it so that it becomes record `to`
  // (a `to` at or past the end appends it); the cursor follows it.
  // 1 done, 0 when `from` is out of range or `to` is negative.
  int Move(int from, int to);

 protected:
  using DestroyFn = void (*)(void* record);
  explicit RecordListBase(DestroyFn destroy);
  ~RecordListBase();  // destroys every record
  CursorList& Items() { return *items_; }
  const CursorList& Items() const { return *items_; }
  void SwapItems(RecordListBase& other) { std::swap(items_, other.items_); }

 private:
  // Empties every live list that still holds records: the heap is about to go.
  static void ReleaseAtTeardown();

  std::unique_ptr<CursorList> items_;
  DestroyFn destroy_;
  RecordListBase* prev_ = nullptr;  // the registry of live lists
  RecordListBase* next_ = nullptr;
};

template <typename Kind>
class RecordList : public RecordListBase {
 public:
  using Record = typename Kind::Record;

  RecordList() : RecordListBase([](void* r) { Kind::Destroy(static_cast<Record*>(r)); }) {}

  // New node at the tail; the cursor moves to it. 1 done, 0 when no node
  // could be allocated (the record then stays the caller's).
  int Append(Record* record) { return Items().Append(record); }
  // New node so that the record becomes record `index` (0..Count()); the
  // cursor moves to it. 1 done, 0 otherwise (the record stays the caller's).
  int Insert(int index, Record* record) { return Items().Insert(index, record); }
  // Walk: First() puts the cursor on the head, Next() moves it on; each
  // returns the record under the cursor or null past the end.
  Record* First() { return static_cast<Record*>(Items().First()); }
  Record* Next() { return static_cast<Record*>(Items().Next()); }
  Record* Last() { return static_cast<Record*>(Items().Last()); }
  // Cursor on record `index`; null (cursor on none) when out of range.
  Record* GoTo(int index) { return static_cast<Record*>(Items().GoTo(index)); }
  Record* Current() const { return static_cast<Record*>(Items().Current()); }
  // Without moving the cursor.
  Record* At(int index) const { return static_cast<Record*>(Items().ItemAt(index)); }
  // Exchanges the whole contents with another list.
  void Swap(RecordList& other) { SwapItems(other); }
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
  StoreFixedText(copy->TypeName, "Copy of " + FixedText(source->TypeName));
  return copy;
}
