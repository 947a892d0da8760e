/*
 * Builds weapon and gun record lists in memory from each record's index alone and hands each list
 * to the editors' record writer. Value derives every number from the index and a key offset, Name
 * gives each record distinct text, and Fill makes three-part vectors. MixedWeapon sets the common
 * weapon fields, then the fields of its type, and ends with that type's Finish call; MixedGun does
 * the same for guns. The same index always gives the same record, so repeated runs write identical
 * documents.
 */
#include "documents.h"

#include <cstdio>
#include <cstring>

#include "gun_editor/data/gun_kind.h"
#include "weapon_editor/data/weapon_kind.h"

namespace {

// snprintf cuts the text to the field's size, so a long stem or number is truncated rather than
// written past the field; stem "Gun" with n 12 gives "Gun 12".
void Name(char* field, size_t size, const char* stem, int n) { std::snprintf(field, size, "%s %d", stem, n); }

// The result is a multiple of 1/8 from 0 to 624.875; for n 2 and k 1, (74 + 11) % 5000 = 85, which
// gives 10.625.
float Value(int n, int k) { return static_cast<float>((n * 37 + k * 11) % 5000) / 8.0f; }

void Fill(float (&v)[3], int n, int k) {
  // The third part is negated, so z is never positive while x and y are never negative.
  v[0] = Value(n, k), v[1] = Value(n, k + 1), v[2] = -Value(n, k + 2);
}

// A mixed record: types 0, 1, 2, 3, 5 and 6 in turn.
WeaponData* MixedWeapon(int n) {
  // Types cycle with the index: record n takes kTypes[n % 6], so record 7 takes type 1.
  static const int32_t kTypes[] = {0, 1, 2, 3, 5, 6};
  const int32_t type = kTypes[n % 6];
  WeaponData* r = CreateWeaponData(type);
  Name(r->TypeName, sizeof r->TypeName, "Store", n);
  Name(r->FullName, sizeof r->FullName, "Generated store number", n);
  // Model names repeat every 97 records, so record 100 shares "model 3" with record 3.
  Name(r->ModelName, sizeof r->ModelName, "model", n % 97);
  std::strcpy(r->NationName, "USA");
  r->Mass = Value(n, 1), r->Diameter = Value(n, 2) / 100, r->Length = Value(n, 3) / 10;
  r->StartYear = static_cast<int16_t>(1950 + n % 60), r->EndYear = 2020, r->Availability = n % 4;
  r->BaseQuantity = static_cast<int16_t>(n % 500), r->Exported = n % 2;
  // Records whose index divides by 3 get the NATO and USAF flags and the rest get WP; every fifth
  // record also gets streamlined, so record 15 gets all three.
  r->WeaponFlags = (n % 3 == 0 ? WF_NATO | WF_USAF : WF_WP) | (n % 5 == 0 ? WF_STREAMLINED : 0u);
  switch (type) {
    case WDT_BOMB:
    case WDT_MISSILE: {
      std::strcpy(r->EffectClassName, "Explosion");
      WeaponGuidedPart& g = r->Guided;
      g.WarheadType = n % 16, g.GuidanceType = n % 14, g.Explosives = Value(n, 4), g.Accuracy = 0.5f;
      g.SeekerRange = Value(n, 5) * 10;
      if (type == WDT_MISSILE) {
        g.MinLaunchRange = 300, g.MaxLaunchRange = Value(n, 6) * 10, g.CapabilityFlags = 0x10000005;
        std::strcpy(g.BoosterEffectName, "Smoke");
        std::strcpy(g.InFlightSoundName, "Flight");
        Fill(g.BoosterPosition, n, 7);
        FinishMissileData(r);
      } else {
        FinishBombData(r);
      }
      break;
    }
    case WDT_ROCKET_POD: {
      WeaponRocketPodPart& p = r->RocketPod;
      std::strcpy(p.RocketTypeName, "Dart 70");
      // Rocket counts run from 7 to 19, and each rocket gets its own position.
      p.NumRockets = 7 + n % 13, p.ROF = 10;
      for (int i = 0; i < p.NumRockets; ++i) Fill(p.RocketPositions[i], n, i);
      FinishRocketPodData(r);
      break;
    }
    case WDT_GUN_POD:
      std::strcpy(r->GunPod.GunTypeName, "Cannon C-20A");
      r->GunPod.MaxRounds = 1200, r->GunPod.EjectShells = n % 2;
      Fill(r->GunPod.MuzzlePosition, n, 1);
      Fill(r->GunPod.EjectPosition, n, 2);
      FinishGunPodData(r);
      break;
    case WDT_FUEL_TANK:
      r->FuelTank.MaxFuelAmount = Value(n, 8), r->FuelTank.Asymmetrical = n % 2;
      std::strcpy(r->FuelTank.RightModelName, "right");
      FinishFuelTankData(r);
      break;
    case WDT_WEAPONS_RACK:
      r->StationClass = kRackTypes[n % RACK_TYPE_COUNT].value;
      r->Rack.NumWeapons = 3, r->Rack.LoadLimit = 500;
      for (int i = 0; i < 3; ++i) {
        Fill(r->Rack.AttachmentPositions[i], n, i);
        r->Rack.AttachmentAngles[i][2] = 0.25f * static_cast<float>(i);
      }
      FinishWeaponsRackData(r);
      break;
  }
  return r;
}

GunData* MixedGun(int n) {
  GunData* g = CreateGunData();
  Name(g->TypeName, sizeof g->TypeName, "Gun", n);
  Name(g->FullName, sizeof g->FullName, "Generated gun number", n);
  // Calibers run from 7.62 to 36.62 and rates of fire from 600 to 5599.
  g->Caliber = 7.62f + static_cast<float>(n % 30), g->ROF = 600 + static_cast<float>(n % 5000);
  g->MuzzleVel = 800 + Value(n, 1), g->AmmoWt = 0.1f, g->WarheadWt = Value(n, 2) / 1000;
  g->Reliability = 0.99f, g->Accuracy = 0.5f, g->AddLight = static_cast<int16_t>(n % 2);
  g->FireColor[0] = 1, g->FireColor[1] = 0.5f;
  std::strcpy(g->GunFireEffect, "MuzzleFlash");
  std::strcpy(g->GunFireSound, "Fire");
  std::strcpy(g->TracerTexture, "tracer");
  g->TracerSize = 0.5f, g->MaxVisibleDist = 3000;
  FinishGunData(g);
  return g;
}

}  // namespace

int WriteGeneratedDocument(bool weapons, int count, const char* path) {
  if (weapons) {
    WeaponList list;
    // Records are appended in index order starting at 0, and the writer's 1 or 0 is returned as it
    // stands.
    for (int i = 0; i < count; ++i) list.Append(MixedWeapon(i));
    return WriteRecordFile(list, path, nullptr);
  }
  GunList list;
  for (int i = 0; i < count; ++i) list.Append(MixedGun(i));
  return WriteRecordFile(list, path, nullptr);
}
