#include "engine/kernel/cursor_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/kernel/memory_manager.h"
#include "platform/plat_mbcs.h"

namespace {

struct Item {
  const char* name;
};

int g_compared = 0;
const char* CountingName(const void* item) {
  ++g_compared;
  return static_cast<const Item*>(item)->name;
}

class CursorListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    memInitialize();
    for (Item& i : items_) list_.Append(&i);
  }
  void TearDown() override {
    list_.RemoveAll();
    memDeinitialize();
    platSetCodePage(PLAT_CP_UTF8);
  }
  const char* NameAtCursor() {
    auto* i = static_cast<Item*>(list_.Current());
    return i ? i->name : "<none>";
  }
  std::vector<Item> items_{{"Alpha"}, {"beta"}, {"GAMMA"}, {""}, {"delta"}};
  CursorList list_;
};

TEST_F(CursorListTest, AppendPutsTheCursorOnTheNewItem) {
  EXPECT_EQ(list_.Count(), 5);
  EXPECT_EQ(list_.CursorIndex(), 4);
  EXPECT_STREQ(NameAtCursor(), "delta");
  EXPECT_EQ(platHeapBlockCount(memGetMemoryManager()->Heap()), 5u);  // nodes from the engine heap
}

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
  EXPECT_EQ(list_.CursorIndex(), -1);
  EXPECT_TRUE(list_.IsEmpty());
}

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

TEST_F(CursorListTest, CaseFoldingLeavesDoubleByteCharactersAlone) {
  platSetCodePage(PLAT_CP_SHIFT_JIS);
  Item dbcs{"\x82\x61"};
  list_.Append(&dbcs);
  EXPECT_EQ(list_.FindByName("\x82\x41", CountingName, false), nullptr);
  EXPECT_EQ(list_.FindByName("\x82\x61", CountingName, false), &dbcs);
}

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

TEST(CursorListFallbackTest, NodesComeFromTheFallbackWithoutAManager) {
  size_t before = memFallbackBlockCount();
  CursorList list;
  Item a{"a"};
  ASSERT_EQ(list.Append(&a), 1);
  EXPECT_EQ(memFallbackBlockCount(), before + 1);
}

}  // namespace
