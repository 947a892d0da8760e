// The weapon record: finishing rules, aero coefficients, copy naming, the
// list operations and the byte image.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/kernel/memory_manager.h"
#include "platform/plat_heap.h"
#include "tests/weapon_editor/data_support.h"
#include "weapon_editor/data/weapon_data.h"
#include "weapon_editor/data/weapon_kind.h"

namespace {

using datatest::EngineTest;

class WeaponRecordTest : public EngineTest {};

struct BombCase {
  int32_t warhead, guidance;
  uint32_t classBefore, classAfter;
};

TEST_F(WeaponRecordTest, BombRuleSetsStationClassFlagsAndReservedWords) {
  // Reading the table: guidance 0 gives unguided, 4 laser, and 5, 6 and 8 homing. Warhead 13 gives
  // the dispenser class whatever the guidance or the prior class. Guidance 7, 1 or -1 leave the
  // prior class untouched, so {0, 7, SC_BOMB_LASER} stays laser and {0, 7, 0} stays 0.
  const BombCase cases[] = {
      {0, 0, 0, SC_BOMB_UNGUIDED},     {0, 4, 0, SC_BOMB_LASER},       {0, 5, 0, SC_BOMB_HOMING},
      {0, 6, 0, SC_BOMB_HOMING},       {0, 8, 0, SC_BOMB_HOMING},      {13, 0, 0, SC_BOMB_DISPENSER},
      {13, 7, 0x2, SC_BOMB_DISPENSER}, {13, 99, 0, SC_BOMB_DISPENSER}, {0, 7, 0, 0},
      {0, 7, SC_BOMB_LASER, SC_BOMB_LASER}, {2, -1, SC_BOMB_HOMING, SC_BOMB_HOMING}, {0, 1, 0, 0},
  };
  for (const BombCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "warhead " << c.warhead << " guidance " << c.guidance);
    WeaponData* r = CreateWeaponData(WDT_BOMB);
    ASSERT_NE(r, nullptr);
    r->Guided.WarheadType = c.warhead;
    r->Guided.GuidanceType = c.guidance;
    r->StationClass = c.classBefore;
    // The delay and flag are set non-zero beforehand, so the checks below see the rule zero the
    // delay and keep WF_RETARDED.
    r->ReleaseDelay = 2.5f;
    r->WeaponFlags = WF_RETARDED;
    r->Guided.Explosives = 0.1f;
    FinishBombData(r);
    EXPECT_EQ(r->WeaponDataType, WDT_BOMB);
    EXPECT_EQ(r->StationClass, c.classAfter);
    // The bomb rule ORs 0x12 into the flags for every case, on top of whatever bits were already
    // set.
    EXPECT_EQ(r->WeaponFlags, WF_RETARDED | 0x12u);
    EXPECT_EQ(r->ReleaseDelay, 0.0f);
    EXPECT_EQ(r->Reserved336, -1);
    EXPECT_EQ(r->Reserved396, -1);
    EXPECT_EQ(r->Reserved400, -1);
    EXPECT_EQ(r->Reserved360, 0);
    // The scale is the fourth root of explosives times 8400. Here 0.1 gives 840, whose fourth root
    // is about 5.38.
    EXPECT_FLOAT_EQ(r->Guided.ExplosiveScale, static_cast<float>(std::pow(0.1f * 8400.0, 0.25)));
    DestroyWeaponData(r);
  }
}

struct MissileCase {
  int32_t guidance;
  uint32_t station, role;
};

TEST_F(WeaponRecordTest, MissileRuleByGuidance) {
  // Guidance alone chooses the class, and the prior class 0x8 is replaced in every case. Guidance
  // 14 and -5 lie outside the table and get the same result as 0: class 0x20 with role bits 0x3.
  const MissileCase cases[] = {
      {0, 0x20, 0x3},   {1, 0x40, 0x2},   {2, 0x80, 0x2},    {3, 0x80, 0x2},   {4, 0x100, 0x2},
      {5, 0x200, 0x2},  {6, 0x200, 0x2},  {7, 0x200, 0x2},   {8, 0x200, 0x2},  {9, 0x400, 0x2},
      {10, 0x1000, 0x1}, {11, 0x2000, 0x1}, {12, 0x2000, 0x1}, {13, 0x4000, 0x1}, {14, 0x20, 0x3},
      {-5, 0x20, 0x3},
  };
  for (const MissileCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "guidance " << c.guidance);
    WeaponData* r = CreateWeaponData(WDT_MISSILE);
    ASSERT_NE(r, nullptr);
    r->Guided.GuidanceType = c.guidance;
    r->ReleaseDelay = 1.25f;
    r->WeaponFlags = WF_HAS_GROWL;
    r->StationClass = 0x8;
    FinishMissileData(r);
    EXPECT_EQ(r->StationClass, c.station);
    EXPECT_EQ(r->WeaponFlags, WF_HAS_GROWL | c.role);
    EXPECT_EQ(r->ReleaseDelay, 1.25f);  // missiles keep their release delay
    // The missile rule sets each of these reserved words, in the common part and in the guided
    // part, to -1.
    for (int32_t word : {r->Reserved336, r->Reserved396, r->Reserved400, r->Guided.Reserved712[0],
                         r->Guided.Reserved712[1], r->Guided.Reserved848[0], r->Guided.Reserved848[1],
                         r->Guided.Reserved992[0], r->Guided.Reserved992[1]}) {
      EXPECT_EQ(word, -1);
    }
    DestroyWeaponData(r);
  }
}

// Rocket pod, gun pod and fuel tank each get a fixed station class. Reserved words are seeded
// non-zero to show which ones each rule clears to 0 and which it sets to -1.
TEST_F(WeaponRecordTest, OtherRulesSetTypeClassAndReservedWords) {
  WeaponData* pod = CreateWeaponData(WDT_ROCKET_POD);
  pod->RocketPod.ROF = 4.0f;
  pod->ReleaseDelay = 3.0f;
  pod->Reserved360 = 7;
  pod->RocketPod.Reserved544 = 9;
  FinishRocketPodData(pod);
  EXPECT_EQ(pod->StationClass, SC_ROCKET_POD);
  // The pod rule sets the flags to exactly 0x2. The record started with no flags, so nothing else
  // shows.
  EXPECT_EQ(pod->WeaponFlags, 0x2u);
  EXPECT_EQ(pod->ReleaseDelay, 0.0f);
  // FireInterval is 1 / ROF, so 4 rounds per second give 0.25.
  EXPECT_EQ(pod->RocketPod.FireInterval, 0.25f);
  EXPECT_EQ(pod->RocketPod.Reserved540, -1);
  EXPECT_EQ(pod->RocketPod.Reserved688[0], -1);
  EXPECT_EQ(pod->RocketPod.Reserved688[1], -1);
  EXPECT_EQ(pod->RocketPod.Reserved1144, -1);
  EXPECT_EQ(pod->RocketPod.Reserved544, 0);
  EXPECT_EQ(pod->Reserved360, 0);
  // With ROF 0 the same division gives infinity, which is what the test expects.
  pod->RocketPod.ROF = 0.0f;
  FinishRocketPodData(pod);
  EXPECT_EQ(pod->RocketPod.FireInterval, std::numeric_limits<float>::infinity());
  DestroyWeaponData(pod);

  WeaponData* gun = CreateWeaponData(WDT_GUN_POD);
  gun->ReleaseDelay = 1.0f;
  gun->GunPod.Reserved544 = 5;
  FinishGunPodData(gun);
  EXPECT_EQ(gun->WeaponDataType, WDT_GUN_POD);
  EXPECT_EQ(gun->StationClass, SC_GUN_POD);
  // Gun pod flags become 0x3. Reserved336 stays at the zero from creation.
  EXPECT_EQ(gun->WeaponFlags, 0x3u);
  EXPECT_EQ(gun->ReleaseDelay, 0.0f);
  EXPECT_EQ(gun->GunPod.Reserved540, -1);
  EXPECT_EQ(gun->GunPod.Reserved544, 0);
  EXPECT_EQ(gun->Reserved336, 0);
  DestroyWeaponData(gun);

  WeaponData* tank = CreateWeaponData(WDT_FUEL_TANK);
  tank->Reserved360 = 3;
  tank->ReleaseDelay = 1.5f;
  // The fuel tank rule sets the class and clears Reserved360 but leaves the flags and the release
  // delay as they were.
  FinishFuelTankData(tank);
  EXPECT_EQ(tank->StationClass, SC_FUEL_TANK);
  EXPECT_EQ(tank->Reserved360, 0);
  EXPECT_EQ(tank->WeaponFlags, 0u);
  EXPECT_EQ(tank->ReleaseDelay, 1.5f);
  DestroyWeaponData(tank);
}

TEST_F(WeaponRecordTest, RackAcceptsByRackType) {
  // A rack station class sets AcceptedClasses outright, so 0x4000 becomes 0x3 for SC_TRIPLE_BOMB.
  // Station 0 or a non-rack class such as SC_BOMB_LASER leaves the prior value in place. The
  // station class itself is never changed.
  const struct {
    uint32_t station, acceptedBefore, acceptedAfter;
  } cases[] = {
      {SC_TWIN_BOMB, 0, 0x3},        {SC_TWIN_IRM, 0, 0x1000},       {SC_TWIN_AHM, 0, 0x4000},
      {SC_TRIPLE_BOMB, 0x4000, 0x3}, {SC_TRIPLE_EOGR, 0, 0x200},     {SC_MULTIPLE_BOMB, 0, 0x3},
      {0, 0, 0},                     {0, 0x1000, 0x1000},            {SC_BOMB_LASER, 0x200, 0x200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << "class 0x" << c.station);
    WeaponData* r = CreateWeaponData(WDT_WEAPONS_RACK);
    r->StationClass = c.station;
    r->Rack.AcceptedClasses = c.acceptedBefore;
    r->Reserved360 = 4;
    FinishWeaponsRackData(r);
    EXPECT_EQ(r->WeaponDataType, WDT_WEAPONS_RACK);
    EXPECT_EQ(r->StationClass, c.station);
    EXPECT_EQ(r->Rack.AcceptedClasses, c.acceptedAfter);
    EXPECT_EQ(r->Reserved360, 0);
    DestroyWeaponData(r);
  }
}

TEST_F(WeaponRecordTest, AeroCoefficients) {
  // With A = pi d^2 / 4 (0.7853982 for 1 m): c1 is 0.12 A when streamlined and fin-stabilized,
  // else 0.2 A. c2 equals c1 with fins or spin, is 1.2 c1 with neither, and 1.6 A when retarded.
  // c3 is 1.4 A, or 0.8 A with spin. c4 is -0.2 A when stabilized, +0.2 A otherwise. c5 is -0.1 A.
  // c6 is 1 only with spin.
  const struct {
    float diameter;
    uint32_t flags;
    float c[6];
  } cases[] = {
      // Streamlined, fin-stabilized, 1 m.
      {1.0f, WF_STREAMLINED | WF_FIN_STABILIZED, {0.0942478f, 0.0942478f, 1.0995574f, -0.1570796f, -0.0785398f, 0}},
      // Neither fins nor spin: c2 = 1.2 c1 and c4 positive.
      {1.0f, 0, {0.1570796f, 0.1884956f, 1.0995574f, 0.1570796f, -0.0785398f, 0}},
      // Retarded wins over the stabilisation.
      {1.0f, WF_RETARDED | WF_FIN_STABILIZED, {0.1570796f, 1.2566371f, 1.0995574f, -0.1570796f, -0.0785398f, 0}},
      // Spin: c3 0.8 A, c6 1.
      {2.0f, WF_SPIN_STABILIZED, {0.6283185f, 0.6283185f, 2.5132741f, -0.6283185f, -0.3141593f, 1}},
      // Diameter 0: zeros except c6.
      {0.0f, WF_SPIN_STABILIZED | WF_STREAMLINED, {0, 0, 0, 0, 0, 1}},
      {0.0f, 0, {0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    // Three types give the same six numbers for the same diameter and flags.
    for (int32_t type : {WDT_BOMB, WDT_FUEL_TANK, WDT_WEAPONS_RACK}) {
      SCOPED_TRACE(::testing::Message() << "diameter " << c.diameter << " flags " << c.flags << " type " << type);
      WeaponData* r = CreateWeaponData(type);
      r->Diameter = c.diameter;
      r->WeaponFlags = c.flags;
      // The planted 99 must be replaced, even by 0 when the diameter is 0, so all six coefficients
      // are written.
      r->AeroCoefficients[2] = 99.0f;
      ComputeAeroCoefficients(r);
      for (int i = 0; i < 6; ++i) EXPECT_NEAR(r->AeroCoefficients[i], c.c[i], 1e-6) << "c" << i + 1;
      DestroyWeaponData(r);
    }
  }
}

TEST_F(WeaponRecordTest, CreateZeroFilledAndRefusesUnknownTypes) {
  // Every type from 0 to WEAPON_TYPE_COUNT - 1 is checked over its own record size, not
  // sizeof(WeaponData).
  for (int32_t type = 0; type < WEAPON_TYPE_COUNT; ++type) {
    WeaponData* r = CreateWeaponData(type);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->WeaponDataType, type);
    const auto* bytes = reinterpret_cast<const uint8_t*>(r);
    for (size_t i = 0; i < static_cast<size_t>(WeaponRecordSize(type)); ++i) {
      // Bytes 340 to 343 hold WeaponDataType, which the image test also reads at offset 340, so
      // they are the only non-zero bytes.
      if (i < 340 || i >= 344) {
        ASSERT_EQ(bytes[i], 0) << "byte " << i;
      }
    }
    DestroyWeaponData(r);
  }
  // -1 and 7 fall outside the type range, and creation returns null for them.
  EXPECT_EQ(CreateWeaponData(-1), nullptr);
  EXPECT_EQ(CreateWeaponData(7), nullptr);
}

// A record takes its own type's size from the engine's heap, and its copy
// the same: no type pays for the largest layout.
TEST_F(WeaponRecordTest, RecordsAndCopiesTakeTheirTypesSize) {
  PlatHeap* heap = memGetMemoryManager()->Heap();
  for (int32_t type = 0; type < WEAPON_TYPE_COUNT; ++type) {
    const size_t before = platHeapBytesInUse(heap);
    WeaponData* r = CreateWeaponData(type);
    ASSERT_NE(r, nullptr);
    // The in-use count must grow by exactly WeaponRecordSize, then by twice it once the copy
    // exists, and return to the start after both are destroyed.
    EXPECT_EQ(platHeapBytesInUse(heap) - before, static_cast<size_t>(WeaponRecordSize(type))) << type;
    WeaponData* copy = CopyWeaponData(r);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(platHeapBytesInUse(heap) - before, 2 * static_cast<size_t>(WeaponRecordSize(type))) << type;
    EXPECT_EQ(copy->WeaponDataType, type);
    DestroyWeaponData(copy);
    DestroyWeaponData(r);
    EXPECT_EQ(platHeapBytesInUse(heap), before);
  }
}

TEST_F(WeaponRecordTest, CopyIsAByteCopyNamedCopyOf) {
  // "Copy of " is 8 bytes and the result is capped at 63 bytes, which leaves 55 bytes of the old
  // name. So 60 or 63 letters both come out as 55.
  const struct {
    std::string name, expected;
  } cases[] = {
      {"Hammer B-1", "Copy of Hammer B-1"},
      {std::string(60, 'A'), "Copy of " + std::string(55, 'A')},
      {std::string(63, 'B'), "Copy of " + std::string(55, 'B')},
      {"", "Copy of "},
      // A two-byte character that would straddle the 63rd byte is left out whole.
      {std::string(54, 'C') + "\xC3\xA9" + "D", "Copy of " + std::string(54, 'C')},
      {std::string(53, 'C') + "\xC3\xA9" + "D", "Copy of " + std::string(53, 'C') + "\xC3\xA9"},
  };
  for (const auto& c : cases) {
    WeaponData* r = CreateWeaponData(WDT_ROCKET_POD);
    // No terminator is copied. The zero fill from creation ends the name.
    std::memcpy(r->TypeName, c.name.data(), c.name.size());
    r->Mass = 250.0f;
    // The last rocket slot and the count are set so the byte comparison below covers data out to
    // the end of the pod layout.
    r->RocketPod.RocketPositions[31][2] = 4.5f;
    r->RocketPod.NumRockets = 19;
    WeaponData* copy = CopyWeaponData(r);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(std::string(copy->TypeName), c.expected);
    EXPECT_LE(std::strlen(copy->TypeName), 63u);
    // From offset 64 to the end of the type's size, the copy matches the original byte for byte.
    // Only the name field in front differs.
    EXPECT_EQ(std::memcmp(reinterpret_cast<const char*>(copy) + 64, reinterpret_cast<const char*>(r) + 64,
                          static_cast<size_t>(WeaponRecordSize(WDT_ROCKET_POD)) - 64),
              0);
    DestroyWeaponData(copy);
    DestroyWeaponData(r);
  }
}

// The sizes are checked against the layouts at compile time (weapon_data.cpp).
TEST_F(WeaponRecordTest, VocabulariesAndSizes) {
  for (int t = 0; t < WEAPON_TYPE_COUNT; ++t) {
    // kWeaponTypes is indexed by type value, and every type's size covers at least the common
    // part.
    EXPECT_EQ(kWeaponTypes[t].value, static_cast<uint32_t>(t));  // a type's label is its own
    EXPECT_GE(WeaponRecordSize(t), static_cast<int32_t>(WEAPON_COMMON_SIZE));
  }
  EXPECT_STREQ(WeaponTypeLabel(WDT_MISC_STORE), "Misc. Store");
  // 7 is past the last type: it has no label and size 0, and -1 also has size 0.
  EXPECT_EQ(WeaponTypeLabel(7), nullptr);
  EXPECT_EQ(WeaponRecordSize(7), 0);
  EXPECT_EQ(WeaponRecordSize(-1), 0);
  EXPECT_STREQ(kGuidanceTypes[12].label, "Semi-Active Radar Homing");
  EXPECT_STREQ(kWarheadTypes[13].label, "Area Weapon Dispenser");
  EXPECT_STREQ(kAvailabilities[3].label, "Very Common");
  // Lookup needs the exact token: "triple_eogr" finds entry 4, while "TRIPLE" finds nothing.
  EXPECT_EQ(RackTypeByToken("triple_eogr"), &kRackTypes[4]);
  EXPECT_EQ(RackTypeByToken("TRIPLE"), nullptr);
  // This is the same mapping the rack rule applied in RackAcceptsByRackType.
  EXPECT_EQ(RackAcceptedClasses(SC_TWIN_AHM), 0x4000u);
}

// Names of the records from the head, cursor restored.
std::vector<std::string> Names(WeaponList& list) {
  std::vector<std::string> names;
  for (int i = 0; i < list.Count(); ++i) names.push_back(list.At(i)->TypeName);
  return names;
}

// Makes a fuel-tank record for the list tests. strcpy does no length check, so names must fit
// TypeName.
WeaponData* Named(const char* name) {
  WeaponData* r = CreateWeaponData(WDT_FUEL_TANK);
  std::strcpy(r->TypeName, name);
  return r;
}

TEST_F(WeaponRecordTest, ListAppendRemoveWalkClear) {
  WeaponList list;
  // An empty list reports cursor -1.
  EXPECT_EQ(list.CursorIndex(), -1);
  for (const char* n : {"a", "b", "c", "d"}) {
    ASSERT_TRUE(list.Append(Named(n)));
    // Each append leaves the cursor on the new last record.
    EXPECT_EQ(list.CursorIndex(), list.Count() - 1);
    EXPECT_STREQ(list.Current()->TypeName, n);
  }
  std::string walked;
  // First puts the cursor at the head and Next advances it. The walk ends when Next returns null
  // past the tail.
  for (WeaponData* r = list.First(); r != nullptr; r = list.Next()) walked += r->TypeName;
  EXPECT_EQ(walked, "abcd");

  list.GoTo(1);
  list.RemoveCurrent();  // the cursor moves to the next record
  EXPECT_EQ(Names(list), (std::vector<std::string>{"a", "c", "d"}));
  EXPECT_STREQ(list.Current()->TypeName, "c");
  EXPECT_EQ(list.CursorIndex(), 1);
  list.GoTo(2);
  list.RemoveCurrent();  // the tail: the cursor moves back
  EXPECT_STREQ(list.Current()->TypeName, "c");
  EXPECT_EQ(list.CursorIndex(), 1);

  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.CursorIndex(), -1);
  EXPECT_EQ(list.First(), nullptr);
}

TEST_F(WeaponRecordTest, ListMoveFromSToT) {
  // Move(from, to) lifts the record at from and reinserts it at to. A to past the end puts it
  // last, so 1 -> 9 gives acdeb. A from outside 0..4 returns 0 and leaves the order unchanged.
  // Equal indices return 1.
  const struct {
    int from, to;
    const char* order;
    int result;
  } cases[] = {
      {2, 1, "acbde", 1}, {1, 2, "acbde", 1}, {0, 4, "bcdea", 1}, {4, 0, "eabcd", 1},
      {1, 9, "acdeb", 1}, {3, 3, "abcde", 1}, {5, 0, "abcde", 0}, {-1, 0, "abcde", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.from << " -> " << c.to);
    WeaponList list;
    for (const char* n : {"a", "b", "c", "d", "e"}) list.Append(Named(n));
    EXPECT_EQ(list.Move(c.from, c.to), c.result);
    std::string order;
    for (const std::string& n : Names(list)) order += n;
    EXPECT_EQ(order, c.order);
    if (c.result) {
      // The cursor ends on the destination, clamped to the last index: for 1 -> 9 with 5 records
      // it is 4.
      const int at = c.to >= list.Count() ? list.Count() - 1 : c.to;
      EXPECT_EQ(list.CursorIndex(), at);
      EXPECT_EQ(list.Current(), list.At(at));
    }
  }
}

TEST_F(WeaponRecordTest, ListSwapExchangesContents) {
  WeaponList a, b;
  a.Append(Named("one"));
  a.Append(Named("two"));
  b.Append(Named("three"));
  // Swap exchanges whole contents, even when the two lists hold different counts.
  a.Swap(b);
  EXPECT_EQ(Names(a), (std::vector<std::string>{"three"}));
  EXPECT_EQ(Names(b), (std::vector<std::string>{"one", "two"}));
}

TEST_F(WeaponRecordTest, ImageIsLittleEndianAndSwapTouchesOnlyNumbers) {
  WeaponData* r = CreateWeaponData(WDT_MISSILE);
  std::strcpy(r->TypeName, "Kestrel AM-3");
  std::strcpy(r->Guided.BoosterSoundName, "whoosh");
  r->StartYear = 0x1234;
  r->Mass = 85.0f;  // 0x42AA0000
  r->Guided.CapabilityFlags = 0x10000005;
  uint8_t image[sizeof(WeaponData)];
  // WeaponImage returns the number of bytes written, 1012 for this missile.
  ASSERT_EQ(WeaponImage(*r, image), 1012u);
  // Little-endian numbers at their offsets.
  EXPECT_EQ(image[260], 0x34);
  EXPECT_EQ(image[261], 0x12);
  // The type word at 340 reads 1 for this missile, with its high byte 0.
  EXPECT_EQ(image[340], 1);
  EXPECT_EQ(image[343], 0);
  const uint8_t mass[4] = {0x00, 0x00, 0xAA, 0x42};
  EXPECT_EQ(std::memcmp(image + 356, mass, 4), 0);
  const uint8_t caps[4] = {0x05, 0x00, 0x00, 0x10};
  // CapabilityFlags 0x10000005 at offset 568, low byte first.
  EXPECT_EQ(std::memcmp(image + 568, caps, 4), 0);

  uint8_t swapped[sizeof(WeaponData)];
  std::memcpy(swapped, image, sizeof swapped);
  // Given the type, the swap reverses the bytes of each numeric field in place.
  SwapWeaponImageBytes(swapped, WDT_MISSILE);
  EXPECT_EQ(swapped[260], 0x12);
  EXPECT_EQ(swapped[261], 0x34);
  const uint8_t massBig[4] = {0x42, 0xAA, 0x00, 0x00};
  EXPECT_EQ(std::memcmp(swapped + 356, massBig, 4), 0);
  // Text stays in reading order: the name at 0 and the booster sound at 784, where the 7 compared
  // bytes include its terminator.
  EXPECT_EQ(std::memcmp(swapped, "Kestrel AM-3", 6), 0);
  EXPECT_EQ(std::memcmp(swapped + 784, "whoosh", 7), 0);
  // Swapping a second time restores the original image exactly.
  SwapWeaponImageBytes(swapped, WDT_MISSILE);
  EXPECT_EQ(std::memcmp(swapped, image, 1012), 0);
  DestroyWeaponData(r);
}

}  // namespace
