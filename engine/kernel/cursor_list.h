// CursorList: the engine's ordered, doubly linked list of item pointers with
// a cursor on one item and the cursor's index (-1 when on none). Nodes come
// from the engine allocator; items are owned by the caller.
#pragma once
#include <cstddef>

class CursorList {
 public:
  using NameOf = const char* (*)(const void* item);

  CursorList() = default;
  ~CursorList();  // frees the nodes, never the items
  CursorList(const CursorList&) = delete;
  CursorList& operator=(const CursorList&) = delete;

  // Appends at the tail; the cursor moves to the new item. 1, or 0 when no
  // node could be allocated (nothing changes).
  int Append(void* item);
  // Inserts so that the item becomes index `index` (0..Count(); Count()
  // appends), walking from the nearest of the head, the tail and the cursor;
  // the cursor moves to the new item. 1, or 0 when the index is out of range
  // or no node could be allocated (nothing changes).
  int Insert(int index, void* item);
  // Removes the cursor's node and returns its item (null when on none). The
  // cursor moves to the next item, or to the previous one when it was the tail.
  void* RemoveCurrent();
  // Removes every node (items untouched); cursor on none.
  void RemoveAll();
  // Forgets every node without freeing it: for a list whose nodes vanished
  // with the heap they came from. Cursor on none.
  void Abandon();

  int Count() const { return count_; }
  bool IsEmpty() const { return count_ == 0; }
  void* Current() const;
  int CursorIndex() const { return cursorIndex_; }
  void SetNone();

  // Cursor movement; each returns the item now under the cursor, or null
  // (cursor on none) when there is none.
  void* First();
  void* Last();
  void* Next();
  void* Prev();
  void* GoTo(int index);
  // Item at an index without moving the cursor (null when out of range).
  void* ItemAt(int index) const;

  // Search by name from the cursor to the tail, then from the head up to but
  // not including the index where it started (each item compared once). When
  // the cursor is on none it starts at the head. A hit leaves the cursor on
  // the item; a miss sets it to none. Empty or null names never match, and an
  // empty list or an empty name fails at once without touching the cursor.
  void* FindByName(const char* name, NameOf nameOf, bool caseSensitive);

  // Moves the item at index `from` to index `to` (both in range); the cursor
  // follows the moved item. 1 done, 0 when an index is out of range.
  int Move(int from, int to);

 private:
  struct Node {
    void* item;
    Node* prev;
    Node* next;
  };
  Node* head_ = nullptr;
  Node* tail_ = nullptr;
  Node* cursor_ = nullptr;
  int count_ = 0;
  int cursorIndex_ = -1;
  Node* NodeAt(int index) const;
};
