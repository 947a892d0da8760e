// The weapon record: one store an aircraft can carry, in seven byte layouts
// that are also the records of the binary data file. Every offset below is a
// file format and is checked at compile time (weapon_data.cpp).
//
// One type serves every layout: the common part (bytes 0-475) followed by a
// union of the type-specific parts. A record is allocated at its own type's
// image size (WeaponRecordSize), zero-filled, and only the common part and its
// type's part are ever used. It is never copied by value (the copy is
// deleted, since the struct is larger than most records): CopyWeaponData and
// WeaponImage copy its own bytes.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/files/record_keys.h"

// ---- vocabularies ---------------------------------------------------------

enum WeaponDataType : int32_t {
  WDT_BOMB = 0,
  WDT_MISSILE = 1,
  WDT_ROCKET_POD = 2,
  WDT_GUN_POD = 3,
  WDT_MISC_STORE = 4,
  WDT_FUEL_TANK = 5,
  WDT_WEAPONS_RACK = 6,
};
constexpr int32_t WEAPON_TYPE_COUNT = 7;

// One-bit codes of the kind of station a store needs.
enum StationClass : uint32_t {
  SC_NONE = 0,
  SC_BOMB_UNGUIDED = 0x1,        // bomb, GuidanceType 0
  SC_BOMB_LASER = 0x2,           // bomb, GuidanceType 4
  SC_BOMB_HOMING = 0x4,          // bomb, GuidanceType 5, 6 or 8
  SC_BOMB_DISPENSER = 0x8,       // bomb with WarheadType 13
  SC_MISSILE_UNGUIDED = 0x20,    // missile, GuidanceType 0 or outside 1-13
  SC_MISSILE_WIRE = 0x40,        // GuidanceType 1
  SC_MISSILE_COMMAND = 0x80,     // GuidanceType 2 or 3
  SC_MISSILE_LASER = 0x100,      // GuidanceType 4
  SC_MISSILE_HOMING = 0x200,     // GuidanceType 5-8
  SC_MISSILE_ANTIRADAR = 0x400,  // GuidanceType 9
  SC_MISSILE_HEAT = 0x1000,      // GuidanceType 10
  SC_MISSILE_SEMIACTIVE = 0x2000,  // GuidanceType 11 or 12
  SC_MISSILE_ACTIVE = 0x4000,    // GuidanceType 13
  SC_ROCKET_POD = 0x8000,
  SC_GUN_POD = 0x10000,
  SC_FUEL_TANK = 0x800000,
  SC_TWIN_BOMB = 0x1000000,
  SC_TWIN_IRM = 0x2000000,
  SC_TWIN_AHM = 0x4000000,
  SC_TRIPLE_BOMB = 0x8000000,
  SC_TRIPLE_EOGR = 0x10000000,
  SC_MULTIPLE_BOMB = 0x20000000,
};

enum WeaponFlags : uint32_t {
  WF_AIR_TO_AIR = 0x1,
  WF_AIR_TO_GROUND = 0x2,
  WF_BOMB_STORE = 0x10,
  WF_RAIL_LAUNCHED = 0x20,
  WF_ROCKET_POD = 0x40,
  WF_SHOW_ROCKETS = 0x80,
  WF_HAS_GROWL = 0x200,
  WF_STREAMLINED = 0x20000,
  WF_RETARDED = 0x40000,
  WF_FIN_STABILIZED = 0x80000,
  WF_SPIN_STABILIZED = 0x100000,
  WF_NATO = 0x1000000,
  WF_WP = 0x2000000,
  WF_USAF = 0x4000000,
  WF_USN = 0x8000000,
  WF_GROUP_BITS = 0x0F000000,   // the four attachment groups
  WF_ALL_GROUPS = 0xFF000000,   // every attachment group (bits 24-31)
};

// Missile CapabilityFlags.
enum WeaponCapability : uint32_t {
  CAP_TERMINAL_GUIDANCE = 0x1,
  CAP_MIDCOURSE_CORRECTION = 0x2,
  CAP_TARGET_MEMORY = 0x4,
  CAP_HOME_ON_JAM = 0x8,
  CAP_OPTICAL_BACKUP = 0x10,
  CAP_IFF_INTERROGATOR = 0x20,
  CAP_SEEKER_UNCAGE = 0x40,
  CAP_SEEKER_SLAVE = 0x80,
  CAP_REAR_60_ASPECT = 0x100,
  CAP_REAR_180_ASPECT = 0x200,
  CAP_ALL_ASPECT = 0x400,
  CAP_LOW_FREQ = 0x1000,
  CAP_MID_FREQ = 0x2000,
  CAP_HIGH_FREQ = 0x4000,
  CAP_VERY_HIGH_FREQ = 0x8000,
  CAP_MICROWAVE_FREQ = 0x10000,
  CAP_SUSTAINER_MOTOR = 0x10000000,
};

// The values of the weapon's lists, each with the text the list window or a
// dialog shows for it (the key table, weapon_kind.h, offers the same lists).
// The "Data Type" labels by WeaponDataType: "Bomb" ... "Weapons Rack".
extern const KeyChoice kWeaponTypes[WEAPON_TYPE_COUNT];
// The label of a data type; null outside 0-6.
const char* WeaponTypeLabel(int32_t type);
// Byte size of a type's image (548, 1012, 1152, 616, 484, 552, 636); 0
// outside 0-6.
int32_t WeaponRecordSize(int32_t type);

constexpr int AVAILABILITY_COUNT = 4;
extern const KeyChoice kAvailabilities[AVAILABILITY_COUNT];  // "Very Rare" ...
constexpr int GUIDANCE_TYPE_COUNT = 14;
extern const KeyChoice kGuidanceTypes[GUIDANCE_TYPE_COUNT];  // "None" ...
constexpr int WARHEAD_TYPE_COUNT = 16;
extern const KeyChoice kWarheadTypes[WARHEAD_TYPE_COUNT];  // "High Explosives" ...
// Guidance types the bomb dialog offers, in order: 0, 4, 5, 6, 8.
constexpr int BOMB_GUIDANCE_COUNT = 5;
extern const KeyChoice kBombGuidanceTypes[BOMB_GUIDANCE_COUNT];
// Warhead types the missile dialog offers: the first three.
constexpr int MISSILE_WARHEAD_COUNT = 3;

// Missile CapabilityFlags bits with their dialog labels, in table order.
constexpr int CAPABILITY_COUNT = 17;
extern const KeyChoice kCapabilities[CAPABILITY_COUNT];

// Attachment group tokens of the key AttachmentType with their WeaponFlags
// bit, in writing order, and the dialog's names ("Warsaw Pact" for "WP").
constexpr int ATTACHMENT_GROUP_COUNT = 4;
extern const KeyChoice kAttachmentGroups[ATTACHMENT_GROUP_COUNT];

// Rack type tokens of the key WeaponsRackType with their StationClass code
// and the dialog's names ("Twin Bomb Rack").
constexpr int RACK_TYPE_COUNT = 6;
extern const KeyChoice kRackTypes[RACK_TYPE_COUNT];
// The rack entry for a station code, or null.
const KeyChoice* RackTypeByStationClass(uint32_t stationClass);
// The rack entry whose token equals `token` without regard to case, or null.
const KeyChoice* RackTypeByToken(const char* token);
// The station classes a rack of that station code carries; 0 when the code
// is none of the six rack types.
uint32_t RackAcceptedClasses(uint32_t stationClass);

// ---- record layouts ---------------------------------------------------------

constexpr int MAX_ROCKETS = 32;
constexpr int MAX_RACK_WEAPONS = 6;

// Bombs use bytes 476-547 of this part; missiles all of it (476-1011).
struct WeaponGuidedPart {
  int32_t WarheadType;
  float Explosives;
  float FusingDistance;
  float ExplosiveScale;  // derived
  int32_t GuidanceType;
  float Accuracy;
  float ArmingTime;
  float MaxTurnRate;
  float MaxLaunchG;
  float SeekerFOV;
  float SeekerGimbleLimit;  // missiles only
  float SeekerTrackRate;
  float SeekerRange;
  float LockonChance;  // missiles only
  float LaunchReliability;
  uint8_t Reserved536[12];
  // Missile part.
  float MinLaunchRange;
  float MaxLaunchRange;
  float Duration;
  float CounterCountermeasure;
  float NoiseRejection;
  uint32_t CapabilityFlags;
  float BoosterStart;
  float BoosterDuration;
  float BoosterAccel;
  char InFlightEffectName[64];
  char InFlightSoundName[64];
  int32_t Reserved712[2];
  char BoosterEffectName[64];
  char BoosterSoundName[64];
  int32_t Reserved848[2];
  float SustainerDuration;
  float SustainerAccel;
  char SustainerEffectName[64];
  char SustainerSoundName[64];
  int32_t Reserved992[2];
  float BoosterPosition[3];
};

struct WeaponRocketPodPart {
  char RocketTypeName[64];
  int32_t Reserved540;
  int32_t Reserved544;
  int32_t NumRockets;
  float ROF;
  float FireInterval;  // derived
  char FrontCoverNodeName[64];
  char RearCoverNodeName[64];
  int32_t Reserved688[2];
  float RocketPositions[MAX_ROCKETS][3];
  char FireEffectName[64];
  int32_t Reserved1144;
  float FireEffectTime;
};

struct WeaponGunPodPart {
  char GunTypeName[64];
  int32_t Reserved540;
  int32_t Reserved544;
  int32_t MaxRounds;
  float MuzzlePosition[3];
  float AimDirection[3];
  float LightPosition[3];
  int32_t EjectShells;
  float EjectPosition[3];
  float EjectVelocity[3];
};

struct WeaponMiscPart {
  int32_t Reserved476[2];
};

struct WeaponFuelTankPart {
  float MaxFuelAmount;
  int32_t Asymmetrical;
  char RightModelName[64];
  int32_t Reserved548;
};

struct WeaponRackPart {
  uint32_t AcceptedClasses;  // derived from the rack type
  int32_t NumWeapons;
  float LoadLimit;
  float LengthLimit;
  float AttachmentPositions[MAX_RACK_WEAPONS][3];
  float AttachmentAngles[MAX_RACK_WEAPONS][3];  // pitch, yaw, roll in radians
};

struct WeaponData {
  WeaponData() = default;
  WeaponData(const WeaponData&) = delete;
  WeaponData& operator=(const WeaponData&) = delete;

  char TypeName[64];
  char FullName[128];
  char NationName[64];
  int16_t Exported;
  int16_t BaseQuantity;
  int16_t StartYear;
  int16_t EndYear;
  int16_t ExportStartYear;
  int16_t Availability;
  int16_t ExportAvailability;
  uint8_t Reserved270[2];
  char ModelName[64];
  int32_t Reserved336;
  int32_t WeaponDataType;  // enum WeaponDataType
  uint32_t StationClass;   // enum StationClass
  uint32_t WeaponFlags;    // enum WeaponFlags
  float ReleaseDelay;
  float Mass;
  int32_t Reserved360;
  float Diameter;
  float Length;
  float AeroCoefficients[6];
  int32_t Reserved396;
  int32_t Reserved400;
  int32_t Reserved404;
  char EffectClassName[64];
  int32_t Reserved472;
  union {
    WeaponGuidedPart Guided;  // bombs and missiles
    WeaponRocketPodPart RocketPod;
    WeaponGunPodPart GunPod;
    WeaponMiscPart Misc;
    WeaponFuelTankPart FuelTank;
    WeaponRackPart Rack;
  };
};

constexpr size_t WEAPON_COMMON_SIZE = 476;

// ---- finishing rules ----------------------------------------------------------
// Each sets the type and the derived fields and reserved words of its type;
// the file reader and the edit dialogs call the very same functions.

void FinishBombData(WeaponData* record);
void FinishMissileData(WeaponData* record);
void FinishRocketPodData(WeaponData* record);
void FinishGunPodData(WeaponData* record);
void FinishFuelTankData(WeaponData* record);
void FinishWeaponsRackData(WeaponData* record);
// The rule of the record's own type; types without one (4, unknown) are left alone.
void FinishWeaponData(WeaponData* record);

// A record that names none of the four attachment groups (WeaponFlags bits
// 24-27) is fit for every group: bits 24-31 are set. Its text names no group
// ("AttachmentType="), which reads as every group, and the binary file says
// the same. Applied when an edit dialog is confirmed, after the type's
// finishing rule; the reader makes the same of a text that names no group.
void FinishAttachmentGroups(WeaponData* record);

// Fills AeroCoefficients from Diameter and the stabilisation flags.
void ComputeAeroCoefficients(WeaponData* record);

// ---- records ------------------------------------------------------------------

// A zero-filled record of that type (WeaponDataType set), of the type's image
// size, or null when the type is outside 0-6 or the allocation fails.
WeaponData* CreateWeaponData(int32_t type);
// A byte copy named "Copy of " + the source's TypeName (cut to 63 bytes
// without splitting a character), or null when the allocation fails.
WeaponData* CopyWeaponData(const WeaponData* source);
void DestroyWeaponData(WeaponData* record);
