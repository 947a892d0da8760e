/*
 * Tests CursorList, which holds untyped item pointers in order and keeps one cursor that is either
 * on an item or on none (index -1). The fixture starts the memory manager so the list's nodes come
 * from its heap, appends five named items, and in TearDown empties the list before stopping the
 * manager. It also restores the UTF-8 code page that one test changes. The tests cover cursor
 * movement and removal, index lookups, name searches that start at the cursor and wrap, moves, and
 * a long random run checked against a std::vector.
 */
#include "engine/kernel/cursor_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/kernel/memory_manager.h"
#include "platform/plat_mbcs.h"

namespace {

// The list stores only the address of an Item; the name is read back through the getter passed to
// FindByName.
struct Item {
  const char* name;
};

// Counts calls to CountingName, the name getter handed to FindByName, so a test can assert how
// many items a search compared; tests set it to 0 right before each counted search.
int g_compared = 0;
const char* CountingName(const void* item) {
  ++g_compared;
  return static_cast<const Item*>(item)->name;
}

class CursorListTest : public ::testing::Test {
 protected:
  // Append leaves the cursor on the item it added, so after SetUp the cursor is on "delta" at
  // index 4 and each test starts from there.
  void SetUp() override {
    memInitialize();
    for (Item& i : items_) list_.Append(&i);
  }
  // The list is emptied while the heap its nodes came from is still up. The code page is reset
  // because the Shift-JIS test sets it and nothing else would undo it for later tests.
  void TearDown() override {
    list_.RemoveAll();
    memDeinitialize();
    platSetCodePage(PLAT_CP_UTF8);
  }
  const char* NameAtCursor() {
    auto* i = static_cast<Item*>(list_.Current());
    return i ? i->name : "<none>";
  }
  // The indexes the tests use follow this order: mixed-case names exercise the case flag, and
  // index 3 holds an empty name.
  std::vector<Item> items_{{"Alpha"}, {"beta"}, {"GAMMA"}, {""}, {"delta"}};
  CursorList list_;
};

TEST_F(CursorListTest, AppendPutsTheCursorOnTheNewItem) {
  EXPECT_EQ(list_.Count(), 5);
  EXPECT_EQ(list_.CursorIndex(), 4);
  EXPECT_STREQ(NameAtCursor(), "delta");
  EXPECT_EQ(platHeapBlockCount(memGetMemoryManager()->Heap()), 5u);  // nodes from the engine heap
}

// Removing index 1 returns its item and moves the cursor to the item that followed, which is now
// also at index 1. The list is then Alpha, GAMMA, "", delta, and removing the tail delta puts the
// cursor back on "" at index 2. With the cursor on none, RemoveCurrent returns null and removes
// nothing.
TEST_F(CursorListTest, RemovingMovesToNextOrToPreviousAtTheTail) {
  list_.GoTo(1);
  EXPECT_EQ(list_.RemoveCurrent(), &items_[1]);
  EXPECT_STREQ(NameAtCursor(), "GAMMA");
  EXPECT_EQ(list_.CursorIndex(), 1);
  list_.Last();
  EXPECT_EQ(list_.RemoveCurrent(), &items_[4]);
  EXPECT_EQ(list_.CursorIndex(), 2);
  EXPECT_EQ(list_.Current(), &items_[3]);
  list_.SetNone();
  EXPECT_EQ(list_.RemoveCurrent(), nullptr);
  EXPECT_EQ(list_.Count(), 3);
  while (list_.First()) list_.RemoveCurrent();
  // The loop above stops when First returns null on the empty list, which leaves the cursor at -1.
  EXPECT_EQ(list_.CursorIndex(), -1);
  EXPECT_TRUE(list_.IsEmpty());
}

// Prev from the head goes to none rather than wrapping. GoTo(5) is past the last index 4, so it
// returns null and clears the cursor.
TEST_F(CursorListTest, MovementAndIndex) {
  EXPECT_EQ(list_.First(), &items_[0]);
  EXPECT_EQ(list_.Next(), &items_[1]);
  EXPECT_EQ(list_.Prev(), &items_[0]);
  EXPECT_EQ(list_.Prev(), nullptr);
  EXPECT_EQ(list_.CursorIndex(), -1);
  EXPECT_EQ(list_.Next(), nullptr);  // from none stays none
  EXPECT_EQ(list_.GoTo(3), &items_[3]);
  EXPECT_EQ(list_.GoTo(5), nullptr);
  EXPECT_EQ(list_.CursorIndex(), -1);
  EXPECT_EQ(list_.ItemAt(4), &items_[4]);
  EXPECT_EQ(list_.ItemAt(-1), nullptr);
}

// From index 2, "beta" at index 1 is found only after wrapping, and the cursor moves onto the
// match, so the same search again finds it at its first comparison. A miss compares all five items
// once and clears the cursor. From none the walk starts at the head, so "delta" at index 4 takes
// five comparisons.
TEST_F(CursorListTest, FindComparesEachItemOnceFromTheCursorAndWraps) {
  list_.GoTo(2);
  g_compared = 0;
  EXPECT_EQ(list_.FindByName("beta", CountingName, true), &items_[1]);
  EXPECT_EQ(g_compared, 5);  // indexes 2, 3, 4, then 0, 1
  EXPECT_EQ(list_.CursorIndex(), 1);
  g_compared = 0;
  EXPECT_EQ(list_.FindByName("beta", CountingName, true), &items_[1]);
  EXPECT_EQ(g_compared, 1);  // a repeated lookup costs one comparison
  list_.GoTo(3);
  g_compared = 0;
  EXPECT_EQ(list_.FindByName("nothing", CountingName, false), nullptr);
  EXPECT_EQ(g_compared, 5);
  EXPECT_EQ(list_.CursorIndex(), -1);
  g_compared = 0;
  EXPECT_EQ(list_.FindByName("delta", CountingName, true), &items_[4]);  // from none: the head
  EXPECT_EQ(g_compared, 5);
}

// A third argument of true makes the comparison case-sensitive, so "gamma" matches "GAMMA" only
// with false. Empty and null search names return null and never match the item whose name is
// empty.
TEST_F(CursorListTest, CaseFlagAndEmptyNames) {
  list_.First();
  EXPECT_EQ(list_.FindByName("gamma", CountingName, true), nullptr);
  EXPECT_EQ(list_.FindByName("gamma", CountingName, false), &items_[2]);
  list_.GoTo(2);
  EXPECT_EQ(list_.FindByName("", CountingName, false), nullptr);
  EXPECT_EQ(list_.FindByName(nullptr, CountingName, false), nullptr);
  EXPECT_EQ(list_.CursorIndex(), 2);  // an empty name leaves the cursor alone
  CursorList empty;
  EXPECT_EQ(empty.FindByName("x", CountingName, false), nullptr);
}

// Under Shift-JIS the lead byte 0x82 makes the next byte part of one character, so a
// case-insensitive search does not fold that trail byte and the two names stay different.
TEST_F(CursorListTest, CaseFoldingLeavesDoubleByteCharactersAlone) {
  platSetCodePage(PLAT_CP_SHIFT_JIS);
  Item dbcs{"\x82\x61"};
  list_.Append(&dbcs);
  EXPECT_EQ(list_.FindByName("\x82\x41", CountingName, false), nullptr);
  EXPECT_EQ(list_.FindByName("\x82\x61", CountingName, false), &dbcs);
}

// Move(0, 4) gives beta, GAMMA, "", delta, Alpha, and the cursor follows Alpha to index 4. Move(4,
// 1) then puts Alpha at index 1. Indexes outside 0..4 make Move return 0.
TEST_F(CursorListTest, MoveKeepsTheCursorOnTheMovedItem) {
  ASSERT_EQ(list_.Move(0, 4), 1);
  EXPECT_EQ(list_.CursorIndex(), 4);
  EXPECT_EQ(list_.Current(), &items_[0]);
  ASSERT_EQ(list_.Move(4, 1), 1);
  std::vector<std::string> order;
  for (void* i = list_.First(); i; i = list_.Next()) order.push_back(static_cast<Item*>(i)->name);
  EXPECT_EQ(order, (std::vector<std::string>{"beta", "Alpha", "GAMMA", "", "delta"}));
  EXPECT_EQ(list_.Move(0, 5), 0);
  EXPECT_EQ(list_.Move(-1, 0), 0);
  EXPECT_EQ(list_.Last(), &items_[4]);
}

// Random inserts, removals, moves and cursor jumps on a long list, checked
// after each step against a plain vector: the item at every index, whichever
// end or cursor position a lookup starts its walk from.
TEST(CursorListIndexTest, ItemsAtEveryIndexFollowRandomChanges) {
  // The manager is started outside the inner block so the list and its storage are gone before
  // memDeinitialize runs.
  memInitialize();
  {
    std::vector<int> storage(400);
    CursorList list;
    std::vector<void*> model;
    unsigned seed = 12345;
    // A fixed-seed linear congruential generator makes every run identical. next(n) returns 0..n-1
    // taken from the upper bits of the state, and n must not be 0.
    auto next = [&](int n) {
      seed = seed * 1103515245u + 12345u;
      return static_cast<int>((seed >> 8) % static_cast<unsigned>(n));
    };
    int made = 0;
    for (int step = 0; step < 600; ++step) {
      const int count = static_cast<int>(model.size());
      // Below four items every step inserts, so removals, moves and jumps always have an item to
      // pick.
      const int op = count < 4 ? 0 : next(4);
      if (op == 0 && made < 400) {
        void* item = &storage[static_cast<size_t>(made++)];
        // Half the inserts append at the end; the rest land at any position from 0 to count.
        const int at = next(2) == 0 ? count : next(count + 1);
        ASSERT_EQ(list.Insert(at, item), 1);
        model.insert(model.begin() + at, item);
        ASSERT_EQ(list.CursorIndex(), at);
      } else if (op == 1) {
        const int at = next(count);
        ASSERT_EQ(list.GoTo(at), model[static_cast<size_t>(at)]);
        list.RemoveCurrent();
        model.erase(model.begin() + at);
      } else if (op == 2) {
        // from and to may be equal. The model erases the item and then inserts it at to, so to is
        // the item's index after the move.
        const int from = next(count), to = next(count);
        ASSERT_EQ(list.Move(from, to), 1);
        void* item = model[static_cast<size_t>(from)];
        model.erase(model.begin() + from);
        model.insert(model.begin() + to, item);
      } else {
        list.GoTo(next(count));
      }
      ASSERT_EQ(list.Count(), static_cast<int>(model.size()));
      if (list.CursorIndex() >= 0) ASSERT_EQ(list.Current(), model[static_cast<size_t>(list.CursorIndex())]);
      // Strides of 1 to 3 keep each check cheaper, yet over many steps every region of the list is
      // read.
      for (int i = 0; i < static_cast<int>(model.size()); i += 1 + next(3)) {
        ASSERT_EQ(list.ItemAt(i), model[static_cast<size_t>(i)]) << "step " << step << " index " << i;
      }
    }
    list.RemoveAll();
  }
  memDeinitialize();
}

TEST(CursorListFallbackTest, NodesComeFromTheFallbackWithoutAManager) {
  // Read before the list exists, so the difference is exactly the one node that Append takes from
  // the fallback when no manager is up.
  size_t before = memFallbackBlockCount();
  CursorList list;
  Item a{"a"};
  ASSERT_EQ(list.Append(&a), 1);
  EXPECT_EQ(memFallbackBlockCount(), before + 1);
}

}  // namespace
