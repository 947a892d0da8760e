/*
 * Keeps a doubly linked chain of item pointers with a head, a tail and a cursor whose index is
 * tracked alongside it, so that positional access can start from the nearest known node. Every
 * insertion, removal and move leaves the cursor on a node or on none (index -1), and NodeAt relies
 * on the index matching the cursor's position. Nodes come from engAlloc and go back through
 * engFree, while items are only stored.
 */
#include "engine/kernel/cursor_list.h"

#include <cstdlib>

#include "engine/kernel/mem_alloc.h"
#include "platform/plat_mbcs.h"

CursorList::~CursorList() { RemoveAll(); }

int CursorList::Append(void* item) {
  Node* n = static_cast<Node*>(engAlloc(sizeof(Node)));
  if (!n) return 0;
  n->item = item;
  n->prev = tail_;
  n->next = nullptr;
  if (tail_) tail_->next = n; else head_ = n;
  tail_ = n;
  ++count_;
  cursor_ = n;
  cursorIndex_ = count_ - 1;
  return 1;
}

int CursorList::Insert(int index, void* item) {
  if (index < 0 || index > count_) return 0;
  // Index count_ has no node to insert before, so it is handled as an append.
  if (index == count_) return Append(item);
  Node* before = NodeAt(index);  // the node that will follow the new one
  Node* n = static_cast<Node*>(engAlloc(sizeof(Node)));
  if (!n) return 0;
  n->item = item;
  n->prev = before->prev;
  n->next = before;
  if (before->prev) before->prev->next = n; else head_ = n;
  before->prev = n;
  ++count_;
  cursor_ = n;
  cursorIndex_ = index;
  return 1;
}

void* CursorList::RemoveCurrent() {
  Node* n = cursor_;
  if (!n) return nullptr;
  void* item = n->item;
  if (n->prev) n->prev->next = n->next; else head_ = n->next;
  if (n->next) n->next->prev = n->prev; else tail_ = n->prev;
  --count_;
  if (n->next) {
    cursor_ = n->next;  // the index stays: the next item takes this place
  } else if (n->prev) {
    cursor_ = n->prev;
    --cursorIndex_;
  } else {
    cursor_ = nullptr;
    cursorIndex_ = -1;
  }
  engFree(n);
  return item;
}

void CursorList::RemoveAll() {
  Node* n = head_;
  while (n) {
    Node* next = n->next;
    engFree(n);
    n = next;
  }
  // Abandon resets the fields once every node has been freed.
  Abandon();
}

void CursorList::Abandon() {
  head_ = tail_ = cursor_ = nullptr;
  count_ = 0;
  cursorIndex_ = -1;
}

void* CursorList::Current() const { return cursor_ ? cursor_->item : nullptr; }

void CursorList::SetNone() {
  cursor_ = nullptr;
  cursorIndex_ = -1;
}

void* CursorList::First() {
  cursor_ = head_;
  cursorIndex_ = head_ ? 0 : -1;
  return Current();
}

void* CursorList::Last() {
  cursor_ = tail_;
  cursorIndex_ = tail_ ? count_ - 1 : -1;
  return Current();
}

void* CursorList::Next() {
  if (!cursor_) return nullptr;
  cursor_ = cursor_->next;
  // Stepping off either end leaves the cursor on none with index -1, not on the end node.
  cursorIndex_ = cursor_ ? cursorIndex_ + 1 : -1;
  return Current();
}

void* CursorList::Prev() {
  if (!cursor_) return nullptr;
  cursor_ = cursor_->prev;
  cursorIndex_ = cursor_ ? cursorIndex_ - 1 : -1;
  return Current();
}

// Walks from whichever of the head, the tail and the cursor is nearest, so
// that work on one record (find it, then change it) walks the list once.
CursorList::Node* CursorList::NodeAt(int index) const {
  if (index < 0 || index >= count_) return nullptr;
  Node* n = head_;
  int at = 0;
  // Starts from the tail when it is closer. With 10 nodes and index 7, the tail is 2 steps away
  // and the head 7.
  if (count_ - 1 - index < index) {
    n = tail_;
    at = count_ - 1;
  }
  // The cursor wins only when strictly closer. With 10 nodes and index 6, the tail is 3 steps
  // away, but a cursor at 5 is 1 step away and becomes the start.
  if (cursor_ != nullptr && std::abs(cursorIndex_ - index) < std::abs(at - index)) {
    n = cursor_;
    at = cursorIndex_;
  }
  for (; at < index; ++at) n = n->next;
  for (; at > index; --at) n = n->prev;
  return n;
}

void* CursorList::GoTo(int index) {
  cursor_ = NodeAt(index);
  cursorIndex_ = cursor_ ? index : -1;
  return Current();
}

void* CursorList::ItemAt(int index) const {
  Node* n = NodeAt(index);
  return n ? n->item : nullptr;
}

void* CursorList::FindByName(const char* name, NameOf nameOf, bool caseSensitive) {
  if (count_ == 0 || !name || !*name || !nameOf) return nullptr;
  // With no cursor, the search begins at the head, so start is 0 and the wrap-around loop does
  // nothing.
  if (!cursor_) {
    cursor_ = head_;
    cursorIndex_ = 0;
  }
  auto matches = [&](Node* n) {
    const char* itemName = nameOf(n->item);
    if (!itemName || !*itemName) return false;
    return (caseSensitive ? platCompare(itemName, name) : platCompareNoCase(itemName, name)) == 0;
  };
  // start bounds the wrap-around pass, so each item is compared once even though the first loop
  // moves n.
  const int start = cursorIndex_;
  Node* n = cursor_;
  for (int i = start; n; n = n->next, ++i) {
    if (matches(n)) {
      cursor_ = n;
      cursorIndex_ = i;
      return n->item;
    }
  }
  n = head_;
  for (int i = 0; n && i < start; n = n->next, ++i) {
    if (matches(n)) {
      cursor_ = n;
      cursorIndex_ = i;
      return n->item;
    }
  }
  SetNone();
  return nullptr;
}

int CursorList::Move(int from, int to) {
  Node* n = NodeAt(from);
  if (!n || to < 0 || to >= count_) return 0;
  if (from != to) {
    // Unlink, then insert so that the item ends at index `to`. The cursor's
    // index no longer holds meanwhile, so the walk below must not start there.
    cursor_ = nullptr;
    cursorIndex_ = -1;
    if (n->prev) n->prev->next = n->next; else head_ = n->next;
    if (n->next) n->next->prev = n->prev; else tail_ = n->prev;
    --count_;
    // count_ is already one less here, so when to equals count_ there is no node and NodeAt
    // returns null. For example, moving index 1 to 4 in a list of 5 leaves 4 nodes, and the item
    // is appended as index 4. Moving 4 to 1 inserts it before the node now at index 1.
    Node* before = NodeAt(to);  // the node that will follow; null: append
    if (before) {
      n->prev = before->prev;
      n->next = before;
      if (before->prev) before->prev->next = n; else head_ = n;
      before->prev = n;
    } else {
      n->prev = tail_;
      n->next = nullptr;
      if (tail_) tail_->next = n; else head_ = n;
      tail_ = n;
    }
    ++count_;
  }
  // When from equals to, nothing is unlinked and the cursor just moves onto the item.
  cursor_ = n;
  cursorIndex_ = to;
  return 1;
}
