// The gun record: one aircraft gun type. Its 560-byte image is the record of
// the binary gun data file; every offset is checked at compile time
// (gun_data.cpp).
#pragma once
#include <cstddef>
#include <cstdint>


struct GunData {
  char TypeName[64];
  char FullName[128];
  float Caliber;    // mm
  float ROF;        // rounds per minute
  float MuzzleVel;  // m/s
  float AmmoWt;     // kg
  float WarheadWt;  // kg
  float Accuracy;
  float Reliability;
  float CaliberTerm;       // derived: -(Caliber * 0.001)^2
  float FireInterval;      // derived: 60 / ROF
  float ExplosiveScale;    // derived: (WarheadWt * 8400)^0.25
  float InverseMuzzleVel;  // derived: 1 / MuzzleVel
  int32_t Reserved236[2];
  char GunFireEffect[64];
  char GunFireSound[64];
  int32_t Reserved372[2];
  uint8_t Reserved380[2];
  int16_t AddLight;
  float FireColor[3];  // red, green, blue, each 0-1
  float MaxLightRange;
  float EffectTime;
  char TracerTexture[64];
  int32_t Reserved468;
  float TracerSize;
  float TracerDistFactor;
  float TracerLength;
  float MaxVisibleDist;
  float MaxStreakVisibleDist;
  char EffectClassName[64];
  int32_t Reserved556;
};

constexpr size_t GUN_RECORD_SIZE = 560;

// Sets the derived fields and the reserved words; the file reader and the
// gun edit dialog call the very same function.
void FinishGunData(GunData* record);

// A zero-filled record, or null when the allocation fails.
GunData* CreateGunData();
// A byte copy named "Copy of " + the source's TypeName (cut to 63 bytes
// without splitting a character), or null when the allocation fails.
GunData* CopyGunData(const GunData* source);
void DestroyGunData(GunData* record);
