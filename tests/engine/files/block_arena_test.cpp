// BlockArena, the storage of an INI model's sections and keys: pieces in
// order from large blocks, growth in place of the newest piece, and blocks
// released whole. Under AddressSanitizer a pointer kept past the release of
// the model (or of its arena) must still be caught.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>

#include "engine/files/block_arena.h"
#include "engine/files/option_ini_file.h"
#include "engine/files/option_ini_model.h"

namespace {

TEST(BlockArena, PiecesAreAlignedDistinctAndReleasedWhole) {
  BlockArena arena;
  std::set<uintptr_t> seen;
  size_t total = 0;
  for (size_t i = 0; i < 20000; ++i) {
    const size_t bytes = 1 + i % 40;
    auto* piece = static_cast<unsigned char*>(arena.Allocate(bytes));
    ASSERT_NE(piece, nullptr);
    ASSERT_EQ(reinterpret_cast<uintptr_t>(piece) % 8, 0u);
    std::memset(piece, static_cast<int>(i), bytes);  // writable to its end
    ASSERT_TRUE(seen.insert(reinterpret_cast<uintptr_t>(piece)).second);
    total += bytes;
  }
  EXPECT_GT(arena.BlockCount(), 1u);
  EXPECT_LT(arena.BlockCount(), 20u) << "blocks, not one allocation each";
  EXPECT_GE(arena.BytesInBlocks(), total);
  void* big = arena.Allocate(5 * 1024 * 1024);  // larger than any block so far
  ASSERT_NE(big, nullptr);
  std::memset(big, 1, 5 * 1024 * 1024);
  arena.Release();
  EXPECT_EQ(arena.BlockCount(), 0u);
  EXPECT_EQ(arena.BytesInBlocks(), 0u);
  EXPECT_NE(arena.Allocate(16), nullptr) << "usable again after a release";
}

TEST(BlockArena, OnlyTheNewestPieceGrowsInPlace) {
  BlockArena arena;
  char* a = static_cast<char*>(arena.Allocate(24));
  ASSERT_TRUE(arena.Extend(a, 24, 48));
  ASSERT_TRUE(arena.Extend(a, 48, 72));
  std::memset(a, 7, 72);
  char* b = static_cast<char*>(arena.Allocate(8));
  EXPECT_EQ(b, a + 72);
  EXPECT_FALSE(arena.Extend(a, 72, 96)) << "another piece lies behind it";
  EXPECT_TRUE(arena.Extend(b, 8, 16));
  EXPECT_FALSE(arena.Extend(b, 16, 1u << 30)) << "beyond the block";
  EXPECT_FALSE(arena.Extend(b, 16, 8)) << "never smaller";
}

// A model's keys keep their place while more are added anywhere.
TEST(BlockArena, KeysNeverMoveWhileTheModelGrows) {
  OptionIniFile ini;
  ini.iniOpen("never_written", 0, 1);
  ASSERT_EQ(ini.iniSetInteger("A", "first", 1), 1);
  OptionIniKey* first = ini.KeyAt(0, 0);
  for (int i = 0; i < 3000; ++i) {
    const std::string key = "k" + std::to_string(i);
    ASSERT_EQ(ini.iniSetInteger(i % 3 ? "A" : "B", key.c_str(), i), 1);
  }
  EXPECT_EQ(ini.KeyAt(0, 0), first);
  EXPECT_STREQ(iniKeyName(first), "first");
  EXPECT_EQ(ini.KeyCount(0), 2001);
  EXPECT_EQ(ini.KeyCount(1), 1000);
  EXPECT_EQ(iniKeyInteger(ini.iniFindKey(ini.iniFindSection("A"), "k2999")), 2999);
  EXPECT_EQ(iniKeyInteger(ini.iniFindKey(ini.iniFindSection("B"), "k2997")), 2997);
}

#if defined(__SANITIZE_ADDRESS__)
#define ARENA_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ARENA_UNDER_ASAN 1
#endif
#endif

#if ARENA_UNDER_ASAN
// What the arena gives back must be unusable: were its blocks pooled or left
// unpoisoned, these reads would go unnoticed.
const char* KeyTextAfter(bool reload) {
  static OptionIniFile ini;
  ini.iniOpen("never_written", 0, 1);
  ini.iniSetString("S", "key", "value");
  OptionIniKey* key = ini.KeyAt(0, 0);
  if (reload) {
    ini.iniReload();
  } else {
    ini.iniClose();
  }
  return iniKeyText(key);  // reads the key record itself
}

TEST(BlockArenaDeathTest, AStaleKeyOfAClosedModelIsCaught) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(KeyTextAfter(false), "heap-use-after-free");
  EXPECT_DEATH(KeyTextAfter(true), "heap-use-after-free");
}

TEST(BlockArenaDeathTest, TheUnusedPartOfABlockIsPoisoned) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        BlockArena arena;
        volatile char* piece = static_cast<char*>(arena.Allocate(8));
        piece[8] = 1;
      },
      "use-after-poison");
}
#else
TEST(BlockArenaDeathTest, AStaleKeyOfAClosedModelIsCaught) {
  GTEST_SKIP() << "shown by the AddressSanitizer build";
}
#endif

}  // namespace
