// The record list's lifetime rule: records and nodes come from the engine
// heap, so a list that still holds records when the heap goes is emptied
// first (its records destroyed while the heap exists) and reported; the list
// is then empty and safe to use or destroy.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/files/record_list.h"
#include "engine/kernel/engine_globals.h"
#include "engine/kernel/memory_manager.h"
#include "files_test_support.h"

namespace {

using files_test::TraceCount;

struct Item {
  char TypeName[8];
};

int g_destroyed = 0;

struct ItemKind {
  using Record = Item;
  static Item* Create() {
    auto* item = static_cast<Item*>(memAllocate(sizeof(Item)));
    if (item != nullptr) std::strcpy(item->TypeName, "item");
    return item;
  }
  static void Destroy(Item* item) {
    if (item == nullptr) return;
    ++g_destroyed;
    memRelease(item);
  }
};

class RecordListLifetime : public files_test::FilesTest {
 protected:
  void SetUp() override {
    FilesTest::SetUp();
    g_destroyed = 0;
    memInitialize();
  }
  void TearDown() override {
    if (g_pMemoryManager != nullptr) memDeinitialize();
    FilesTest::TearDown();
  }
};

TEST_F(RecordListLifetime, ListsStillHoldingRecordsAreEmptiedWhenTheHeapGoes) {
  RecordList<ItemKind> held, emptied, idle;
  for (int i = 0; i < 3; ++i) ASSERT_EQ(held.Append(ItemKind::Create()), 1);
  ASSERT_EQ(emptied.Append(ItemKind::Create()), 1);
  emptied.Clear();
  ASSERT_EQ(g_destroyed, 1);

  memDeinitialize();
  EXPECT_EQ(g_destroyed, 4);  // the three held ones, while the heap still existed
  EXPECT_EQ(TraceCount("Record list still held 3 records when the engine stopped!"), 1);
  EXPECT_EQ(held.Count(), 0);
  EXPECT_EQ(held.CursorIndex(), -1);
  EXPECT_EQ(held.First(), nullptr);

  // A later engine run finds the lists usable; nothing is reported twice.
  memInitialize();
  ASSERT_EQ(held.Append(ItemKind::Create()), 1);
  held.Clear();
  memDeinitialize();
  EXPECT_EQ(TraceCount("Record list still held 3 records when the engine stopped!"), 1);
  EXPECT_EQ(TraceCount("Record list still held 1 records when the engine stopped!"), 0);
}

TEST_F(RecordListLifetime, SwappedListsKeepTheirRecordsAndCopiesAreNamed) {
  RecordList<ItemKind> a, b;
  ASSERT_EQ(a.Append(ItemKind::Create()), 1);
  Item* copy = CopyRecordNamed(a.First(), sizeof(Item));
  ASSERT_NE(copy, nullptr);
  EXPECT_STREQ(copy->TypeName, "Copy of");  // cut to the field's 7 bytes
  ASSERT_EQ(b.Append(copy), 1);
  ASSERT_EQ(b.Append(ItemKind::Create()), 1);
  a.Swap(b);
  EXPECT_EQ(a.Count(), 2);
  EXPECT_EQ(b.Count(), 1);
  memDeinitialize();
  EXPECT_EQ(g_destroyed, 3);
  EXPECT_EQ(TraceCount("Record list still held 2 records when the engine stopped!"), 1);
  EXPECT_EQ(TraceCount("Record list still held 1 records when the engine stopped!"), 1);
}

}  // namespace
