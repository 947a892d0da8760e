// Round trips of random weapon records through both files.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "tests/weapon_editor/data_support.h"
#include "weapon_editor/data/weapon_data.h"
#include "weapon_editor/data/weapon_kind.h"

namespace {

using datatest::EngineTest;
using datatest::ReadBytes;

// mt19937 is seeded by each test with a fixed value, so every run draws the same records.
class Random {
 public:
  explicit Random(uint32_t seed) : rng_(seed) {}
  // Both bounds are inclusive.
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  uint32_t Bits() { return static_cast<uint32_t>(rng_()); }
  bool Coin() { return Int(0, 1) == 1; }
  // A value the "%f" text carries exactly: a multiple of 1/64.
  float Exact() { return static_cast<float>(Int(-64 * 4000, 64 * 4000)) / 64.0f; }
  // Any float at all, infinities and NaN included.
  float AnyFloat() {
    // Copies 32 random bits into a float unchanged, so denormals, infinities and NaN payloads can
    // all appear.
    const uint32_t bits = Bits();
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
  }
  // UTF-8 text of at most size - 1 bytes without blanks at its ends.
  template <size_t N>
  void Text(char (&field)[N]) {
    // Each piece is a whole UTF-8 character of 1 to 4 bytes, so the text never ends partway
    // through a character.
    static const char* const pieces[] = {"a", "Z", "0", "-", "_", ".", " ", "=", ";", "[", "#", ",", "\xC3\xA9",
                                         "\xE2\x82\xAC", "\xF0\x9F\x9A\x80"};
    std::memset(field, 0, N);
    // want is at most N - 1, which keeps the zeroed last byte as the terminator.
    const size_t want = static_cast<size_t>(Int(0, static_cast<int>(N) - 1));
    std::string text;
    while (true) {
      const std::string piece = pieces[Int(0, 14)];
      // Building stops at the first piece that would overshoot, so the text can end shorter than
      // want. For example, with want 3, "a" followed by the 4-byte character stops at "a".
      if (text.size() + piece.size() > want) break;
      text += piece;
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    while (!text.empty() && text.front() == ' ') text.erase(0, 1);
    std::memcpy(field, text.data(), text.size());
  }
  // Any bytes but the terminator, up to size - 1.
  template <size_t N>
  void AnyText(char (&field)[N]) {
    std::memset(field, 0, N);
    const int n = Int(0, static_cast<int>(N) - 1);
    // Bytes are drawn from 1 to 255, so no zero appears before the end.
    for (int i = 0; i < n; ++i) field[i] = static_cast<char>(Int(1, 255));
  }

 private:
  std::mt19937 rng_;
};

void Vec(Random& rnd, float (&v)[3]) {
  for (float& f : v) f = rnd.Exact();
}

// A random record of a type the editor creates, with values the text forms
// carry exactly, finished by its rule.
WeaponData* RandomRecord(Random& rnd) {
  // Types are drawn only from these six values; 4 is never created.
  static const int32_t kTypes[] = {0, 1, 2, 3, 5, 6};
  const int32_t type = kTypes[rnd.Int(0, 5)];
  WeaponData* r = CreateWeaponData(type);
  rnd.Text(r->TypeName);
  rnd.Text(r->FullName);
  rnd.Text(r->NationName);
  rnd.Text(r->ModelName);
  r->Mass = rnd.Exact(), r->Diameter = rnd.Exact(), r->Length = rnd.Exact();
  r->StartYear = static_cast<int16_t>(rnd.Int(-32768, 32767));
  r->EndYear = static_cast<int16_t>(rnd.Int(-32768, 32767));
  r->BaseQuantity = static_cast<int16_t>(rnd.Int(-32768, 32767));
  r->Availability = static_cast<int16_t>(rnd.Int(0, 3));
  r->Exported = rnd.Coin() ? 1 : 0;
  // The export fields are drawn only when Exported is set. Otherwise they keep the zero from
  // creation.
  if (r->Exported) {
    r->ExportStartYear = static_cast<int16_t>(rnd.Int(-32768, 32767));
    r->ExportAvailability = static_cast<int16_t>(rnd.Int(0, 3));
  }
  // Four random bits land at positions 24 to 27, redrawn until at least one is set.
  uint32_t groups = 0;
  while (groups == 0) groups = (rnd.Bits() & 0xF) << 24;
  r->WeaponFlags = groups;
  // Each listed flag is set on a coin toss.
  auto flag = [&](uint32_t bit) {
    if (rnd.Coin()) r->WeaponFlags |= bit;
  };
  switch (type) {
    case WDT_BOMB:
    case WDT_MISSILE: {
      rnd.Text(r->EffectClassName);
      for (uint32_t bit : {WF_RETARDED, WF_STREAMLINED, WF_FIN_STABILIZED, WF_SPIN_STABILIZED}) flag(bit);
      WeaponGuidedPart& g = r->Guided;
      // Warhead and guidance range from -2 to 20, past both ends of their tables, so the finishing
      // fallbacks are exercised too.
      g.WarheadType = rnd.Int(-2, 20);
      g.GuidanceType = rnd.Int(-2, 20);
      for (float* f : {&g.Explosives, &g.FusingDistance, &g.Accuracy, &g.ArmingTime, &g.MaxTurnRate, &g.MaxLaunchG,
                       &g.SeekerFOV, &g.SeekerTrackRate, &g.SeekerRange, &g.LaunchReliability}) {
        *f = rnd.Exact();
      }
      // Bombs stop after the shared guided fields. Booster, seeker limits and effect names are
      // filled only for missiles.
      if (type == WDT_BOMB) {
        FinishBombData(r);
        break;
      }
      for (uint32_t bit : {WF_RAIL_LAUNCHED, WF_ROCKET_POD, WF_HAS_GROWL}) flag(bit);
      r->ReleaseDelay = rnd.Exact();
      for (float* f : {&g.SeekerGimbleLimit, &g.LockonChance, &g.MinLaunchRange, &g.MaxLaunchRange, &g.Duration,
                       &g.CounterCountermeasure, &g.NoiseRejection, &g.BoosterStart, &g.BoosterDuration,
                       &g.BoosterAccel, &g.SustainerDuration, &g.SustainerAccel}) {
        *f = rnd.Exact();
      }
      g.CapabilityFlags = rnd.Bits();
      rnd.Text(g.InFlightEffectName);
      rnd.Text(g.InFlightSoundName);
      rnd.Text(g.BoosterEffectName);
      rnd.Text(g.BoosterSoundName);
      rnd.Text(g.SustainerEffectName);
      rnd.Text(g.SustainerSoundName);
      Vec(rnd, g.BoosterPosition);
      FinishMissileData(r);
      break;
    }
    case WDT_ROCKET_POD: {
      WeaponRocketPodPart& p = r->RocketPod;
      flag(WF_SHOW_ROCKETS);
      rnd.Text(p.RocketTypeName);
      rnd.Text(p.FrontCoverNodeName);
      rnd.Text(p.RearCoverNodeName);
      rnd.Text(p.FireEffectName);
      // Only the first NumRockets positions are filled. The rest stay zero.
      p.NumRockets = rnd.Int(0, MAX_ROCKETS);
      p.ROF = rnd.Exact();
      p.FireEffectTime = rnd.Exact();
      for (int i = 0; i < p.NumRockets; ++i) Vec(rnd, p.RocketPositions[i]);
      FinishRocketPodData(r);
      break;
    }
    case WDT_GUN_POD: {
      WeaponGunPodPart& p = r->GunPod;
      rnd.Text(p.GunTypeName);
      // MaxRounds takes any 32-bit pattern, negatives included.
      p.MaxRounds = static_cast<int32_t>(rnd.Bits());
      Vec(rnd, p.MuzzlePosition);
      Vec(rnd, p.AimDirection);
      Vec(rnd, p.LightPosition);
      // EjectShells is 0 or 1 to 3, and the eject vectors are drawn only when it is non-zero.
      p.EjectShells = rnd.Coin() ? rnd.Int(1, 3) : 0;
      if (p.EjectShells) {
        Vec(rnd, p.EjectPosition);
        Vec(rnd, p.EjectVelocity);
      }
      FinishGunPodData(r);
      break;
    }
    case WDT_FUEL_TANK: {
      r->FuelTank.MaxFuelAmount = rnd.Exact();
      r->FuelTank.Asymmetrical = rnd.Coin() ? 1 : 0;
      if (r->FuelTank.Asymmetrical) rnd.Text(r->FuelTank.RightModelName);
      FinishFuelTankData(r);
      break;
    }
    case WDT_WEAPONS_RACK: {
      WeaponRackPart& p = r->Rack;
      // Half the time the station class is one of the rack types, otherwise 0.
      r->StationClass = rnd.Coin() ? kRackTypes[rnd.Int(0, RACK_TYPE_COUNT - 1)].value : 0;
      p.NumWeapons = rnd.Int(0, MAX_RACK_WEAPONS);
      p.LoadLimit = rnd.Exact();
      p.LengthLimit = rnd.Exact();
      for (int i = 0; i < p.NumWeapons; ++i) {
        Vec(rnd, p.AttachmentPositions[i]);
        // The angle is a whole 1/64 degree within plus or minus 180, turned into radians. The
        // result is no longer a multiple of 1/64, so the round-trip test compares angles within
        // 2e-6.
        for (float& a : p.AttachmentAngles[i]) a = static_cast<float>(rnd.Int(-180 * 64, 180 * 64) / 64.0 * 0.017453292519943295);
      }
      FinishWeaponsRackData(r);
      break;
    }
  }
  return r;
}

// Any record of a type the editor creates: arbitrary bits in every number,
// arbitrary bytes in every text (terminated within its field), counts within
// their limits.
WeaponData* AnyRecord(Random& rnd) {
  static const int32_t kTypes[] = {0, 1, 2, 3, 5, 6};
  const int32_t type = kTypes[rnd.Int(0, 5)];
  WeaponData* r = CreateWeaponData(type);
  auto* bytes = reinterpret_cast<uint8_t*>(r);
  // The whole record is overwritten four bytes at a time with random bits, type and texts
  // included. Those are repaired below.
  for (size_t i = 0; i < static_cast<size_t>(WeaponRecordSize(type)); i += 4) {
    const uint32_t v = rnd.Bits();
    std::memcpy(bytes + i, &v, 4);
  }
  // The random fill overwrote the type word, so it is restored here.
  r->WeaponDataType = type;
  rnd.AnyText(r->TypeName);
  rnd.AnyText(r->FullName);
  rnd.AnyText(r->NationName);
  rnd.AnyText(r->ModelName);
  rnd.AnyText(r->EffectClassName);
  switch (type) {
    case WDT_MISSILE:
      rnd.AnyText(r->Guided.InFlightEffectName);
      rnd.AnyText(r->Guided.InFlightSoundName);
      rnd.AnyText(r->Guided.BoosterEffectName);
      rnd.AnyText(r->Guided.BoosterSoundName);
      rnd.AnyText(r->Guided.SustainerEffectName);
      rnd.AnyText(r->Guided.SustainerSoundName);
      break;
    case WDT_ROCKET_POD:
      rnd.AnyText(r->RocketPod.RocketTypeName);
      rnd.AnyText(r->RocketPod.FrontCoverNodeName);
      rnd.AnyText(r->RocketPod.RearCoverNodeName);
      rnd.AnyText(r->RocketPod.FireEffectName);
      // Counts are kept within their limits, while every other number keeps its random bits.
      r->RocketPod.NumRockets = rnd.Int(0, MAX_ROCKETS);
      break;
    case WDT_GUN_POD: rnd.AnyText(r->GunPod.GunTypeName); break;
    case WDT_FUEL_TANK: rnd.AnyText(r->FuelTank.RightModelName); break;
    case WDT_WEAPONS_RACK: r->Rack.NumWeapons = rnd.Int(0, MAX_RACK_WEAPONS); break;
    default: break;
  }
  return r;
}

class WeaponRoundTripTest : public EngineTest {};

TEST_F(WeaponRoundTripTest, RandomRecordsComeBackFieldByField) {
  // A fixed seed makes each of the 40 rounds repeat exactly.
  Random rnd(20240601);
  for (int round = 0; round < 40; ++round) {
    WeaponList saved;
    const int count = rnd.Int(1, 12);
    for (int i = 0; i < count; ++i) saved.Append(RandomRecord(rnd));
    const std::string path = dir_ / "round.ini";
    // WriteRecordFile returns 1 on success.
    ASSERT_EQ(WriteRecordFile(saved, path.c_str(), nullptr), 1);
    WeaponListOwner first;
    ASSERT_EQ(ReadRecordFile(first, path.c_str()), 1);
    ASSERT_EQ(first.list.Count(), count);
    // After one normalising save the angles come back exactly.
    ASSERT_EQ(WriteRecordFile(first.list, path.c_str(), nullptr), 1);
    WeaponListOwner second;
    ASSERT_EQ(ReadRecordFile(second, path.c_str()), 1);
    ASSERT_EQ(second.list.Count(), count);
    for (int i = 0; i < count; ++i) {
      SCOPED_TRACE(::testing::Message() << "round " << round << " record " << i);
      // Only the bytes of the record's own type size are compared.
      const size_t size = static_cast<size_t>(WeaponRecordSize(saved.At(i)->WeaponDataType));
      // expected is a zeroed full WeaponData, so a short record copied into it can still be read
      // through the rack fields.
      WeaponData expected{};
      std::memcpy(static_cast<void*>(&expected), saved.At(i), size);
      WeaponData* got = first.list.At(i);
      ComputeAeroCoefficients(got);  // derived at save
      // Rack angles from the first read must lie within 2e-6 of the saved ones, and the second
      // read must equal the first exactly. got's angles are then copied into expected so memcmp
      // checks every other byte exactly.
      if (expected.WeaponDataType == WDT_WEAPONS_RACK) {
        for (int k = 0; k < MAX_RACK_WEAPONS; ++k) {
          for (int j = 0; j < 3; ++j) {
            EXPECT_NEAR(got->Rack.AttachmentAngles[k][j], expected.Rack.AttachmentAngles[k][j], 2e-6);
            EXPECT_EQ(second.list.At(i)->Rack.AttachmentAngles[k][j], got->Rack.AttachmentAngles[k][j]);
          }
        }
        std::memcpy(expected.Rack.AttachmentAngles, got->Rack.AttachmentAngles, sizeof expected.Rack.AttachmentAngles);
      }
      // The message lambda runs only when the assertion fails. A difference then exists, so the
      // scan stops at the first differing byte.
      ASSERT_EQ(std::memcmp(&expected, got, size), 0) << "first differing byte "
                                                                   << [&] {
                                                                        const auto* a = reinterpret_cast<const uint8_t*>(&expected);
                                                                        const auto* b = reinterpret_cast<const uint8_t*>(got);
                                                                        size_t k = 0;
                                                                        while (a[k] == b[k]) ++k;
                                                                        return k;
                                                                      }();
    }
  }
}

// Records hold arbitrary bits, so the first save may change them. Only saving a list that has
// already gone through one save-and-read must give identical files.
TEST_F(WeaponRoundTripTest, AfterTheFirstSaveSaveReadSaveIsByteIdentical) {
  Random rnd(777);
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    WeaponList any;
    const int count = rnd.Int(1, 8);
    for (int i = 0; i < count; ++i) any.Append(AnyRecord(rnd));
    // Each save also writes a .dat file next to its .ini, with the same stem, which is what the
    // two ReadBytes calls compare.
    const std::string a = dir_ / "a.ini", b = dir_ / "b.ini";
    ASSERT_EQ(WriteRecordFile(any, a.c_str(), nullptr), 1);
    WeaponListOwner once;
    ASSERT_EQ(ReadRecordFile(once, a.c_str()), 1);
    // a.ini and a.dat are overwritten with the save of what was read back.
    ASSERT_EQ(WriteRecordFile(once.list, a.c_str(), nullptr), 1);
    WeaponListOwner twice;
    ASSERT_EQ(ReadRecordFile(twice, a.c_str()), 1);
    ASSERT_EQ(WriteRecordFile(twice.list, b.c_str(), nullptr), 1);
    EXPECT_EQ(ReadBytes(a), ReadBytes(b));
    EXPECT_EQ(ReadBytes(dir_ / "a.dat"), ReadBytes(dir_ / "b.dat"));
  }
}

}  // namespace
