/*
 * Pins the gun record's layout to its 560-byte binary image with compile-time offset checks,
 * derives the computed fields from the entered ones, and creates, copies and frees records through
 * the engine allocator.
 */
#include "gun_editor/data/gun_data.h"

#include <cmath>
#include <cstring>

#include "engine/files/record_list.h"
#include "engine/kernel/mem_alloc.h"

// A changed field type or order stops the build here instead of shifting fields inside the binary
// file's records.
#define GUN_AT(field, offset) static_assert(offsetof(GunData, field) == (offset), #field)
GUN_AT(TypeName, 0);
GUN_AT(FullName, 64);
GUN_AT(Caliber, 192);
GUN_AT(ROF, 196);
GUN_AT(MuzzleVel, 200);
GUN_AT(AmmoWt, 204);
GUN_AT(WarheadWt, 208);
GUN_AT(Accuracy, 212);
GUN_AT(Reliability, 216);
GUN_AT(CaliberTerm, 220);
GUN_AT(FireInterval, 224);
GUN_AT(ExplosiveScale, 228);
GUN_AT(InverseMuzzleVel, 232);
GUN_AT(Reserved236, 236);
GUN_AT(GunFireEffect, 244);
GUN_AT(GunFireSound, 308);
GUN_AT(Reserved372, 372);
GUN_AT(Reserved380, 380);
GUN_AT(AddLight, 382);
GUN_AT(FireColor, 384);
GUN_AT(MaxLightRange, 396);
GUN_AT(EffectTime, 400);
GUN_AT(TracerTexture, 404);
GUN_AT(Reserved468, 468);
GUN_AT(TracerSize, 472);
GUN_AT(TracerDistFactor, 476);
GUN_AT(TracerLength, 480);
GUN_AT(MaxVisibleDist, 484);
GUN_AT(MaxStreakVisibleDist, 488);
GUN_AT(EffectClassName, 492);
GUN_AT(Reserved556, 556);
#undef GUN_AT
static_assert(sizeof(GunData) == GUN_RECORD_SIZE);

void FinishGunData(GunData* r) {
  // Example: Caliber 20 gives CaliberTerm -0.0004; ROF 600 gives FireInterval 0.1; WarheadWt 0.1
  // gives 840^0.25, about 5.38; MuzzleVel 800 gives 0.00125.
  const float metres = r->Caliber * 0.001f;
  r->CaliberTerm = -metres * metres;
  r->FireInterval = 60.0f / r->ROF;
  r->ExplosiveScale = static_cast<float>(std::pow(r->WarheadWt * 8400.0, 0.25));
  r->InverseMuzzleVel = 1.0f / r->MuzzleVel;
  // The reserved words are set to -1 on every finish, whatever the reader or dialog left there.
  r->Reserved236[0] = r->Reserved236[1] = -1;
  r->Reserved372[0] = r->Reserved372[1] = -1;
}

GunData* CreateGunData() {
  void* block = memAllocate(sizeof(GunData));
  if (block == nullptr) return nullptr;
  // Zero-filled, so every text is terminated and every number starts at 0.
  std::memset(block, 0, sizeof(GunData));
  return static_cast<GunData*>(block);
}

GunData* CopyGunData(const GunData* source) { return CopyRecordNamed(source, GUN_RECORD_SIZE); }

void DestroyGunData(GunData* record) {
  // A null record is ignored.
  if (record != nullptr) memRelease(record);
}
