// PtrArray and StringPool: the capacity rules that the catalogs and the INI
// model depend on.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/files/ptr_array.h"
#include "engine/files/string_pool.h"

// The capacity limit is 65535: 65534 is accepted, while 65535 or a negative size fails and leaves
// capacity 0. A fixed array of capacity 0 accepts no entry.
TEST(PtrArray, ReserveSetsAnExactCapacityBelowTheLimit) {
  PtrArray a;
  EXPECT_EQ(a.Reserve(65534), 1);
  EXPECT_EQ(a.Capacity(), 65534);
  EXPECT_EQ(a.Reserve(65535), 0);
  EXPECT_EQ(a.Capacity(), 0);
  EXPECT_EQ(a.Reserve(-1), 0);
  EXPECT_EQ(a.Reserve(0), 1);
  a.SetFixedSize(true);
  int x = 0;
  EXPECT_EQ(a.Append(&x), 0) << "a fixed array of 0 entries takes nothing";
}

TEST(PtrArray, FixedArrayRefusesTheEntryBeyondItsCapacity) {
  PtrArray a;
  ASSERT_EQ(a.Reserve(2), 1);
  a.SetFixedSize(true);
  int items[3];
  EXPECT_EQ(a.Append(&items[0]), 1);
  EXPECT_EQ(a.Append(&items[1]), 1);
  EXPECT_EQ(a.Append(&items[2]), 0);
  EXPECT_EQ(a.Count(), 2);
  EXPECT_EQ(a.At(1), &items[1]);
}

// The first append sets capacity 8, and each later growth doubles it up to 32768; doubling again
// would reach 65536, so the append fails and the count stays.
TEST(PtrArray, GrowableArrayDoublesFromEightAndStopsBelowTheLimit) {
  PtrArray a;
  int x = 0;
  EXPECT_EQ(a.Append(&x), 1);
  EXPECT_EQ(a.Capacity(), 8);
  for (int i = 1; i < 32768; ++i) ASSERT_EQ(a.Append(&x), 1) << i;
  EXPECT_EQ(a.Capacity(), 32768);
  EXPECT_EQ(a.Append(&x), 0) << "doubling to 65,536 would pass the limit";
  EXPECT_EQ(a.Count(), 32768);
}

// Allocate(10) gives 11 bytes. An append needs used + length + 1 to stay below capacity:
// "12345678" takes 9, "x" needs 11, and "" needs 10, so only "" still fits.
TEST(StringPool, AppendNeedsRoomBelowTheCapacityAndChangesNothingOnFailure) {
  StringPool pool;
  ASSERT_EQ(pool.Allocate(10), 1);
  EXPECT_EQ(pool.Capacity(), 11u);
  char* a = pool.Append("12345678");  // 9 of 11 bytes
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(pool.Current(), a);
  EXPECT_EQ(pool.Append("x"), nullptr) << "9 + 1 + 1 is not below 11";
  EXPECT_EQ(pool.Used(), 9u);
  EXPECT_NE(pool.Append(""), nullptr);
  EXPECT_EQ(pool.Used(), 10u);
  EXPECT_EQ(pool.Append(""), nullptr);
}

// Next steps from one stored string to the following one; Seek accepts only the start of a string
// in the pool.
TEST(StringPool, WalksStringByStringAndSeeksOnlyRealStarts) {
  StringPool pool;
  ASSERT_EQ(pool.Allocate(64), 1);
  char* a = pool.Append("one");
  char* b = pool.Append("two");
  char* c = pool.Append("three");
  ASSERT_TRUE(a && b && c);
  ASSERT_EQ(pool.Seek(a), 1);
  EXPECT_STREQ(pool.Current(), "one");
  pool.Next();
  EXPECT_EQ(pool.Current(), b);
  pool.Next();
  pool.Next();
  EXPECT_FALSE(pool.More());
  EXPECT_EQ(pool.Seek(a + 1), 0) << "not the start of a string";
  EXPECT_EQ(pool.Seek(""), 0);
  pool.Clear();
  EXPECT_EQ(pool.Used(), 0u);
  EXPECT_EQ(a[0], '\0') << "clearing zero-fills";
}
