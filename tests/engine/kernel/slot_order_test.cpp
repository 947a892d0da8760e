// The operations of each service are reached through its table of virtual
// functions, so their slot order is part of the contract with libraries.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

#include "engine/kernel/clock.h"
#include "engine/kernel/debug_system.h"
#include "engine/kernel/dll_manager.h"
#include "engine/kernel/interface_manager.h"
#include "engine/kernel/memory_manager.h"
#include "engine/kernel/random_table.h"

namespace {

// Slot of a virtual member function under the Itanium C++ ABI, where a
// pointer to a virtual member holds 1 + the byte offset in the table.
template <typename F>
std::ptrdiff_t Slot(F f) {
  struct Rep {
    std::ptrdiff_t ptr;
    std::ptrdiff_t adj;
  } rep;
  static_assert(sizeof(F) == sizeof(Rep));
  std::memcpy(&rep, &f, sizeof rep);
  return (rep.ptr & 1) ? (rep.ptr - 1) / static_cast<std::ptrdiff_t>(sizeof(void*)) : -1;
}

TEST(SlotOrderTest, EveryServiceKeepsItsTableOrder) {
  EXPECT_EQ(Slot(&IInterfaceManager::RegisterInterface), 0);
  EXPECT_EQ(Slot(&IInterfaceManager::UnregisterInterface), 1);
  EXPECT_EQ(Slot(&IInterfaceManager::GetInterface), 2);
  EXPECT_EQ(Slot(&IInterfaceManager::ReleaseInterface), 3);
  EXPECT_EQ(Slot(&IInterfaceManager::IsOwnerUnreferenced), 4);

  EXPECT_EQ(Slot(&DebugSystem::Log), 0);
  EXPECT_EQ(Slot(&DebugSystem::LogTagged), 1);
  EXPECT_EQ(Slot(&DebugSystem::LogV), 2);
  EXPECT_EQ(Slot(&DebugSystem::SetLevel), 3);
  EXPECT_EQ(Slot(&DebugSystem::SetMode), 4);

  EXPECT_EQ(Slot(&MemoryManager::Alloc), 0);
  EXPECT_EQ(Slot(&MemoryManager::Free), 1);
  EXPECT_EQ(Slot(&MemoryManager::Reserved2), 2);
  EXPECT_EQ(Slot(&MemoryManager::memCompactMemory), 3);
  EXPECT_EQ(Slot(&MemoryManager::Reserved4), 4);

  EXPECT_EQ(Slot(&DllLibraryManager::SetLibraryPath), 0);
  EXPECT_EQ(Slot(&DllLibraryManager::GetLibraryPath), 1);
  EXPECT_EQ(Slot(&DllLibraryManager::LoadDll), 2);
  EXPECT_EQ(Slot(&DllLibraryManager::FreeDll), 3);
  EXPECT_EQ(Slot(&DllLibraryManager::FreeAllDlls), 4);

  EXPECT_EQ(Slot(&Clock::Reset), 0);
  EXPECT_EQ(Slot(&Clock::SetMinFrameTime), 1);
  EXPECT_EQ(Slot(&Clock::GetElapsedMs), 2);
  EXPECT_EQ(Slot(&Clock::GetElapsedSeconds), 3);
  EXPECT_EQ(Slot(&Clock::Update), 4);
  EXPECT_EQ(Slot(&Clock::GetDeltaMs), 5);
  EXPECT_EQ(Slot(&Clock::GetDeltaSeconds), 6);
  EXPECT_EQ(Slot(&Clock::GetRate), 7);
  EXPECT_EQ(Slot(&Clock::WaitSinceUpdate), 8);

  EXPECT_EQ(Slot(&RandomTable::Seed), 0);
  EXPECT_EQ(Slot(&RandomTable::GetSeed), 1);
  EXPECT_EQ(Slot(&RandomTable::RandomFloat), 2);
  EXPECT_EQ(Slot(&RandomTable::RandomIntScaled), 3);
  EXPECT_EQ(Slot(&RandomTable::RandomInt), 4);
}

}  // namespace
