/*
 * Checks at compile time that WeaponData and each type part sit at the byte offsets of the binary
 * file, and holds the lists, the per-type finishing rules and the record allocation built on those
 * layouts. A record's image size comes from kRecordSizes by its WeaponDataType, and
 * CreateWeaponData and CopyWeaponData allocate just that many bytes, so only the common 476 bytes
 * and the type's own part exist in memory. The finishing rules run after the fields are filled,
 * setting the type, derived values and reserved words, and FinishWeaponData picks one by type.
 */
#include "weapon_editor/data/weapon_data.h"

#include <cmath>
#include <cstring>

#include "engine/files/record_list.h"
#include "engine/kernel/mem_alloc.h"
#include "engine/kernel/str_util.h"

// ---- layout checks: the byte image is a file format ---------------------------

#define WEAPON_AT(field, offset) static_assert(offsetof(WeaponData, field) == (offset), #field)
// Adds a field's offset inside its part to the part's offset in WeaponData, so each check names
// the absolute file offset.
#define PART_AT(part, type, field, offset)                                                   \
  static_assert(offsetof(WeaponData, part) + offsetof(type, field) == (offset), #part "." #field)

WEAPON_AT(TypeName, 0);
WEAPON_AT(FullName, 64);
WEAPON_AT(NationName, 192);
WEAPON_AT(Exported, 256);
WEAPON_AT(BaseQuantity, 258);
WEAPON_AT(StartYear, 260);
WEAPON_AT(EndYear, 262);
WEAPON_AT(ExportStartYear, 264);
WEAPON_AT(Availability, 266);
WEAPON_AT(ExportAvailability, 268);
WEAPON_AT(Reserved270, 270);
WEAPON_AT(ModelName, 272);
WEAPON_AT(Reserved336, 336);
WEAPON_AT(WeaponDataType, 340);
WEAPON_AT(StationClass, 344);
WEAPON_AT(WeaponFlags, 348);
WEAPON_AT(ReleaseDelay, 352);
WEAPON_AT(Mass, 356);
WEAPON_AT(Reserved360, 360);
WEAPON_AT(Diameter, 364);
WEAPON_AT(Length, 368);
WEAPON_AT(AeroCoefficients, 372);
WEAPON_AT(Reserved396, 396);
WEAPON_AT(Reserved400, 400);
WEAPON_AT(Reserved404, 404);
WEAPON_AT(EffectClassName, 408);
WEAPON_AT(Reserved472, 472);
// Every type part overlays the same bytes from offset 476, the end of the common part.
WEAPON_AT(Guided, 476);
WEAPON_AT(RocketPod, 476);
WEAPON_AT(GunPod, 476);
WEAPON_AT(Misc, 476);
WEAPON_AT(FuelTank, 476);
WEAPON_AT(Rack, 476);
static_assert(sizeof(WeaponData::AeroCoefficients) == 24);

PART_AT(Guided, WeaponGuidedPart, WarheadType, 476);
PART_AT(Guided, WeaponGuidedPart, Explosives, 480);
PART_AT(Guided, WeaponGuidedPart, FusingDistance, 484);
PART_AT(Guided, WeaponGuidedPart, ExplosiveScale, 488);
PART_AT(Guided, WeaponGuidedPart, GuidanceType, 492);
PART_AT(Guided, WeaponGuidedPart, Accuracy, 496);
PART_AT(Guided, WeaponGuidedPart, ArmingTime, 500);
PART_AT(Guided, WeaponGuidedPart, MaxTurnRate, 504);
PART_AT(Guided, WeaponGuidedPart, MaxLaunchG, 508);
PART_AT(Guided, WeaponGuidedPart, SeekerFOV, 512);
PART_AT(Guided, WeaponGuidedPart, SeekerGimbleLimit, 516);
PART_AT(Guided, WeaponGuidedPart, SeekerTrackRate, 520);
PART_AT(Guided, WeaponGuidedPart, SeekerRange, 524);
PART_AT(Guided, WeaponGuidedPart, LockonChance, 528);
PART_AT(Guided, WeaponGuidedPart, LaunchReliability, 532);
PART_AT(Guided, WeaponGuidedPart, Reserved536, 536);
PART_AT(Guided, WeaponGuidedPart, MinLaunchRange, 548);
PART_AT(Guided, WeaponGuidedPart, MaxLaunchRange, 552);
PART_AT(Guided, WeaponGuidedPart, Duration, 556);
PART_AT(Guided, WeaponGuidedPart, CounterCountermeasure, 560);
PART_AT(Guided, WeaponGuidedPart, NoiseRejection, 564);
PART_AT(Guided, WeaponGuidedPart, CapabilityFlags, 568);
PART_AT(Guided, WeaponGuidedPart, BoosterStart, 572);
PART_AT(Guided, WeaponGuidedPart, BoosterDuration, 576);
PART_AT(Guided, WeaponGuidedPart, BoosterAccel, 580);
PART_AT(Guided, WeaponGuidedPart, InFlightEffectName, 584);
PART_AT(Guided, WeaponGuidedPart, InFlightSoundName, 648);
PART_AT(Guided, WeaponGuidedPart, Reserved712, 712);
PART_AT(Guided, WeaponGuidedPart, BoosterEffectName, 720);
PART_AT(Guided, WeaponGuidedPart, BoosterSoundName, 784);
PART_AT(Guided, WeaponGuidedPart, Reserved848, 848);
PART_AT(Guided, WeaponGuidedPart, SustainerDuration, 856);
PART_AT(Guided, WeaponGuidedPart, SustainerAccel, 860);
PART_AT(Guided, WeaponGuidedPart, SustainerEffectName, 864);
PART_AT(Guided, WeaponGuidedPart, SustainerSoundName, 928);
PART_AT(Guided, WeaponGuidedPart, Reserved992, 992);
PART_AT(Guided, WeaponGuidedPart, BoosterPosition, 1000);
static_assert(WEAPON_COMMON_SIZE + sizeof(WeaponGuidedPart) == 1012);

PART_AT(RocketPod, WeaponRocketPodPart, RocketTypeName, 476);
PART_AT(RocketPod, WeaponRocketPodPart, Reserved540, 540);
PART_AT(RocketPod, WeaponRocketPodPart, Reserved544, 544);
PART_AT(RocketPod, WeaponRocketPodPart, NumRockets, 548);
PART_AT(RocketPod, WeaponRocketPodPart, ROF, 552);
PART_AT(RocketPod, WeaponRocketPodPart, FireInterval, 556);
PART_AT(RocketPod, WeaponRocketPodPart, FrontCoverNodeName, 560);
PART_AT(RocketPod, WeaponRocketPodPart, RearCoverNodeName, 624);
PART_AT(RocketPod, WeaponRocketPodPart, Reserved688, 688);
PART_AT(RocketPod, WeaponRocketPodPart, RocketPositions, 696);
PART_AT(RocketPod, WeaponRocketPodPart, FireEffectName, 1080);
PART_AT(RocketPod, WeaponRocketPodPart, Reserved1144, 1144);
PART_AT(RocketPod, WeaponRocketPodPart, FireEffectTime, 1148);
static_assert(WEAPON_COMMON_SIZE + sizeof(WeaponRocketPodPart) == 1152);

PART_AT(GunPod, WeaponGunPodPart, GunTypeName, 476);
PART_AT(GunPod, WeaponGunPodPart, Reserved540, 540);
PART_AT(GunPod, WeaponGunPodPart, Reserved544, 544);
PART_AT(GunPod, WeaponGunPodPart, MaxRounds, 548);
PART_AT(GunPod, WeaponGunPodPart, MuzzlePosition, 552);
PART_AT(GunPod, WeaponGunPodPart, AimDirection, 564);
PART_AT(GunPod, WeaponGunPodPart, LightPosition, 576);
PART_AT(GunPod, WeaponGunPodPart, EjectShells, 588);
PART_AT(GunPod, WeaponGunPodPart, EjectPosition, 592);
PART_AT(GunPod, WeaponGunPodPart, EjectVelocity, 604);
static_assert(WEAPON_COMMON_SIZE + sizeof(WeaponGunPodPart) == 616);

PART_AT(Misc, WeaponMiscPart, Reserved476, 476);
static_assert(WEAPON_COMMON_SIZE + sizeof(WeaponMiscPart) == 484);

PART_AT(FuelTank, WeaponFuelTankPart, MaxFuelAmount, 476);
PART_AT(FuelTank, WeaponFuelTankPart, Asymmetrical, 480);
PART_AT(FuelTank, WeaponFuelTankPart, RightModelName, 484);
PART_AT(FuelTank, WeaponFuelTankPart, Reserved548, 548);
static_assert(WEAPON_COMMON_SIZE + sizeof(WeaponFuelTankPart) == 552);

PART_AT(Rack, WeaponRackPart, AcceptedClasses, 476);
PART_AT(Rack, WeaponRackPart, NumWeapons, 480);
PART_AT(Rack, WeaponRackPart, LoadLimit, 484);
PART_AT(Rack, WeaponRackPart, LengthLimit, 488);
PART_AT(Rack, WeaponRackPart, AttachmentPositions, 492);
PART_AT(Rack, WeaponRackPart, AttachmentAngles, 564);
static_assert(WEAPON_COMMON_SIZE + sizeof(WeaponRackPart) == 636);

// The union makes the struct as large as its largest part, the rocket pod's 1152 bytes; records of
// smaller types are allocated shorter than sizeof(WeaponData).
static_assert(sizeof(WeaponData) == 1152, "the largest layout, the rocket pod");
static_assert(sizeof(float) == 4 && sizeof(int16_t) == 2);

#undef WEAPON_AT
#undef PART_AT

// ---- vocabularies ----------------------------------------------------------------

namespace {
// Each type's image: the common part and its own.
constexpr int32_t kRecordSizes[WEAPON_TYPE_COUNT] = {548, 1012, 1152, 616, 484, 552, 636};
// kRecordSizes is indexed by WeaponDataType value, so its order must match the enum; each check
// ties one entry to its layout, and a bomb's 548 stops exactly where the missile-only
// MinLaunchRange begins.
static_assert(kRecordSizes[WDT_BOMB] == offsetof(WeaponGuidedPart, MinLaunchRange) + WEAPON_COMMON_SIZE);
static_assert(kRecordSizes[WDT_MISSILE] == WEAPON_COMMON_SIZE + sizeof(WeaponGuidedPart));
static_assert(kRecordSizes[WDT_ROCKET_POD] == WEAPON_COMMON_SIZE + sizeof(WeaponRocketPodPart));
static_assert(kRecordSizes[WDT_GUN_POD] == WEAPON_COMMON_SIZE + sizeof(WeaponGunPodPart));
static_assert(kRecordSizes[WDT_MISC_STORE] == WEAPON_COMMON_SIZE + sizeof(WeaponMiscPart));
static_assert(kRecordSizes[WDT_FUEL_TANK] == WEAPON_COMMON_SIZE + sizeof(WeaponFuelTankPart));
static_assert(kRecordSizes[WDT_WEAPONS_RACK] == WEAPON_COMMON_SIZE + sizeof(WeaponRackPart));
// The station classes each rack type of kRackTypes carries.
const uint32_t kRackAcceptedClasses[RACK_TYPE_COUNT] = {0x3, 0x1000, 0x4000, 0x3, 0x200, 0x3};
}  // namespace

// Entries sit in WeaponDataType order, which lets WeaponTypeLabel index the table by the type
// value.
const KeyChoice kWeaponTypes[WEAPON_TYPE_COUNT] = {
    {WDT_BOMB, "Bomb"},           {WDT_MISSILE, "Missile"},     {WDT_ROCKET_POD, "Rocket Pod"},
    {WDT_GUN_POD, "Gun Pod"},     {WDT_MISC_STORE, "Misc. Store"}, {WDT_FUEL_TANK, "Fuel Tank"},
    {WDT_WEAPONS_RACK, "Weapons Rack"}};

const char* WeaponTypeLabel(int32_t type) {
  // The range check comes first, so a type of 7 or -1 gives null instead of reading past the
  // table.
  return type >= 0 && type < WEAPON_TYPE_COUNT ? kWeaponTypes[type].label : nullptr;
}

int32_t WeaponRecordSize(int32_t type) {
  // Zero marks an unknown type; CreateWeaponData treats it as failure.
  return type >= 0 && type < WEAPON_TYPE_COUNT ? kRecordSizes[type] : 0;
}

const KeyChoice kAvailabilities[AVAILABILITY_COUNT] = {
    {0, "Very Rare"}, {1, "Rare"}, {2, "Common"}, {3, "Very Common"}};

const KeyChoice kGuidanceTypes[GUIDANCE_TYPE_COUNT] = {
    {0, "None"},          {1, "Wire Guided"},    {2, "Radio Command Guided"},     {3, "Semi-Auto Command Guided"},
    {4, "Laser Guided"},  {5, "TV Homing"},      {6, "IIR Homing"},               {7, "Inertial Homing"},
    {8, "GPS Homing"},    {9, "Anti-Radiation"}, {10, "Heat Seeking"},            {11, "Beam Rider"},
    {12, "Semi-Active Radar Homing"},            {13, "Active Radar Homing"}};

// Copies entries 0, 4, 5, 6 and 8 by index, the same guidance values FinishBombData maps to a
// station class.
const KeyChoice kBombGuidanceTypes[BOMB_GUIDANCE_COUNT] = {
    kGuidanceTypes[0], kGuidanceTypes[4], kGuidanceTypes[5], kGuidanceTypes[6], kGuidanceTypes[8]};

const KeyChoice kWarheadTypes[WARHEAD_TYPE_COUNT] = {
    {0, "High Explosives"},           {1, "Armor Piercing"},        {2, "HEAT"},
    {3, "Incendiary"},                {4, "Napalm"},                {5, "Fuel Air Explosives"},
    {6, "Penetrator"},                {7, "Runway Cratering"},      {8, "Cluster: Anti-Personnel"},
    {9, "Cluster: Anti-Tank"},        {10, "Cluster: Mixed AP/AT"}, {11, "Cluster: Incendiary"},
    {12, "Cluster: Runway Cratering"}, {13, "Area Weapon Dispenser"}, {14, "Nuclear Fission"},
    {15, "Nuclear Fusion"}};

const KeyChoice kCapabilities[CAPABILITY_COUNT] = {
    {CAP_TERMINAL_GUIDANCE, "Terminal Guidance"},
    {CAP_MIDCOURSE_CORRECTION, "Mid-course Correction"},
    {CAP_TARGET_MEMORY, "Target Memory"},
    {CAP_HOME_ON_JAM, "Home on Jam"},
    {CAP_OPTICAL_BACKUP, "Optical Backup"},
    {CAP_IFF_INTERROGATOR, "IFF Interrogator"},
    {CAP_SEEKER_UNCAGE, "Seeker Uncage"},
    {CAP_SEEKER_SLAVE, "Seeker Slave"},
    {CAP_REAR_60_ASPECT, "Rear 60 Aspect"},
    {CAP_REAR_180_ASPECT, "Rear 180 Aspect"},
    {CAP_ALL_ASPECT, "All Aspect"},
    {CAP_LOW_FREQ, "Low Freq."},
    {CAP_MID_FREQ, "Mid Freq."},
    {CAP_HIGH_FREQ, "High Freq."},
    {CAP_VERY_HIGH_FREQ, "Very High Freq."},
    {CAP_MICROWAVE_FREQ, "Microwave Freq."},
    {CAP_SUSTAINER_MOTOR, "Sustainer Motor"},
};

const KeyChoice kAttachmentGroups[ATTACHMENT_GROUP_COUNT] = {
    {WF_NATO, "NATO"}, {WF_WP, "WP", "Warsaw Pact"}, {WF_USAF, "USAF"}, {WF_USN, "USN"}};

// Order matters: kRackAcceptedClasses is indexed in parallel, so a new rack type needs an entry at
// the same position there.
const KeyChoice kRackTypes[RACK_TYPE_COUNT] = {
    {SC_TWIN_BOMB, "TWIN_BOMB", "Twin Bomb Rack"},
    {SC_TWIN_IRM, "TWIN_IRM", "Twin IRM Rack"},
    {SC_TWIN_AHM, "TWIN_AHM", "Twin AHM Rack"},
    {SC_TRIPLE_BOMB, "TRIPLE_BOMB", "Triple Bomb Rack"},
    {SC_TRIPLE_EOGR, "TRIPLE_EOGR", "Triple Homing Rocket Rack"},
    {SC_MULTIPLE_BOMB, "MULTIPLE_BOMB", "Multiple Bomb Rack"},
};

const KeyChoice* RackTypeByStationClass(uint32_t stationClass) {
  for (const KeyChoice& rack : kRackTypes) {
    // An exact match is needed, so a station class with several bits set, or one that is not a
    // rack type, finds nothing.
    if (rack.value == stationClass) return &rack;
  }
  return nullptr;
}

const KeyChoice* RackTypeByToken(const char* token) {
  // A null token finds nothing instead of reaching the comparison.
  if (token == nullptr) return nullptr;
  for (const KeyChoice& rack : kRackTypes) {
    if (strEqual(token, rack.label, 0)) return &rack;
  }
  return nullptr;
}

uint32_t RackAcceptedClasses(uint32_t stationClass) {
  const KeyChoice* rack = RackTypeByStationClass(stationClass);
  // The pointer difference is the rack's index in kRackTypes, which selects the parallel entry; an
  // unknown code yields 0.
  return rack != nullptr ? kRackAcceptedClasses[rack - kRackTypes] : 0;
}

// ---- finishing rules -------------------------------------------------------------

namespace {
// Fourth root of explosives times 8400: an Explosives of 1 gives about 9.573, and 0 gives 0.
float ExplosiveScaleOf(float explosives) {
  return static_cast<float>(std::pow(explosives * 8400.0, 0.25));
}
}  // namespace

void FinishBombData(WeaponData* r) {
  r->WeaponDataType = WDT_BOMB;
  r->Guided.ExplosiveScale = ExplosiveScaleOf(r->Guided.Explosives);
  // Warhead 13 is checked before guidance, so a dispenser gets SC_BOMB_DISPENSER whatever its
  // GuidanceType; otherwise guidance values other than 0, 4, 5, 6 and 8 keep the class already in
  // the record.
  if (r->Guided.WarheadType == 13) {
    r->StationClass = SC_BOMB_DISPENSER;
  } else {
    switch (r->Guided.GuidanceType) {
      case 0: r->StationClass = SC_BOMB_UNGUIDED; break;
      case 4: r->StationClass = SC_BOMB_LASER; break;
      case 5: case 6: case 8: r->StationClass = SC_BOMB_HOMING; break;
      default: break;  // keeps the class it had
    }
  }
  // Bombs never keep a release delay; any value read is replaced.
  r->ReleaseDelay = 0.0f;
  // Flags are ORed in, so bits set earlier, such as attachment groups, stay.
  r->WeaponFlags |= WF_AIR_TO_GROUND | WF_BOMB_STORE;
  // These reserved words always leave with these values, whatever was read.
  r->Reserved336 = -1;
  r->Reserved396 = -1;
  r->Reserved400 = -1;
}

void FinishMissileData(WeaponData* r) {
  r->WeaponDataType = WDT_MISSILE;
  r->Guided.ExplosiveScale = ExplosiveScaleOf(r->Guided.Explosives);
  uint32_t station;
  uint32_t role;
  // Each guidance value picks a station class and a role bit: 10 to 13 are air-to-air, 1 to 9
  // air-to-ground, and 0 or any value outside 1-13 falls to default, which gives the unguided
  // class and both roles.
  switch (r->Guided.GuidanceType) {
    case 1: station = SC_MISSILE_WIRE; role = WF_AIR_TO_GROUND; break;
    case 2: case 3: station = SC_MISSILE_COMMAND; role = WF_AIR_TO_GROUND; break;
    case 4: station = SC_MISSILE_LASER; role = WF_AIR_TO_GROUND; break;
    case 5: case 6: case 7: case 8: station = SC_MISSILE_HOMING; role = WF_AIR_TO_GROUND; break;
    case 9: station = SC_MISSILE_ANTIRADAR; role = WF_AIR_TO_GROUND; break;
    case 10: station = SC_MISSILE_HEAT; role = WF_AIR_TO_AIR; break;
    case 11: case 12: station = SC_MISSILE_SEMIACTIVE; role = WF_AIR_TO_AIR; break;
    case 13: station = SC_MISSILE_ACTIVE; role = WF_AIR_TO_AIR; break;
    default: station = SC_MISSILE_UNGUIDED; role = WF_AIR_TO_AIR | WF_AIR_TO_GROUND; break;
  }
  r->StationClass = station;
  // The role is added to the existing flags and never replaces them.
  r->WeaponFlags |= role;
  r->Reserved336 = -1;
  r->Reserved396 = -1;
  r->Reserved400 = -1;
  // Missiles also fix the three reserved pairs inside their own part, which a bomb's shorter image
  // does not contain.
  r->Guided.Reserved712[0] = r->Guided.Reserved712[1] = -1;
  r->Guided.Reserved848[0] = r->Guided.Reserved848[1] = -1;
  r->Guided.Reserved992[0] = r->Guided.Reserved992[1] = -1;
}

void FinishRocketPodData(WeaponData* r) {
  r->WeaponDataType = WDT_ROCKET_POD;
  r->StationClass = SC_ROCKET_POD;
  r->WeaponFlags |= WF_AIR_TO_GROUND;
  r->ReleaseDelay = 0.0f;
  // ROF 2 gives 0.5; ROF 0 or the least denormal makes the quotient overflow to infinity, and that
  // value is stored.
  r->RocketPod.FireInterval = 1.0f / r->RocketPod.ROF;
  r->RocketPod.Reserved540 = -1;
  r->RocketPod.Reserved688[0] = r->RocketPod.Reserved688[1] = -1;
  r->RocketPod.Reserved1144 = -1;
  // Unlike the other reserved words of the pod, these two are set to 0 rather than -1.
  r->RocketPod.Reserved544 = 0;
  r->Reserved360 = 0;
}

void FinishGunPodData(WeaponData* r) {
  r->WeaponDataType = WDT_GUN_POD;
  r->StationClass = SC_GUN_POD;
  r->WeaponFlags |= WF_AIR_TO_AIR | WF_AIR_TO_GROUND;
  r->ReleaseDelay = 0.0f;
  r->GunPod.Reserved540 = -1;
  r->GunPod.Reserved544 = 0;
}

void FinishFuelTankData(WeaponData* r) {
  r->WeaponDataType = WDT_FUEL_TANK;
  r->StationClass = SC_FUEL_TANK;
  // Only the type, station class and Reserved360 are set; a fuel tank has no derived fields.
  r->Reserved360 = 0;
}

void FinishWeaponsRackData(WeaponData* r) {
  // The rack type lives in StationClass, which this rule reads but never sets.
  r->WeaponDataType = WDT_WEAPONS_RACK;
  r->Reserved360 = 0;
  // A rack of none of the six types keeps what it had.
  if (const uint32_t accepted = RackAcceptedClasses(r->StationClass)) r->Rack.AcceptedClasses = accepted;
}

void FinishWeaponData(WeaponData* r) {
  // Dispatch only; WDT_MISC_STORE has no rule, so its reserved words keep the values read.
  switch (r->WeaponDataType) {
    case WDT_BOMB: FinishBombData(r); break;
    case WDT_MISSILE: FinishMissileData(r); break;
    case WDT_ROCKET_POD: FinishRocketPodData(r); break;
    case WDT_GUN_POD: FinishGunPodData(r); break;
    case WDT_FUEL_TANK: FinishFuelTankData(r); break;
    case WDT_WEAPONS_RACK: FinishWeaponsRackData(r); break;
    default: break;
  }
}

void FinishAttachmentGroups(WeaponData* r) {
  // Acts only when all four group bits 24-27 are clear: flags 0x2 become 0xFF000002, while a
  // record with WF_NATO set is left as it is.
  if ((r->WeaponFlags & WF_GROUP_BITS) == 0) r->WeaponFlags |= WF_ALL_GROUPS;
}

void ComputeAeroCoefficients(WeaponData* r) {
  // Diameter 2 gives an area of about 3.1416; with Diameter 0 every coefficient except [5] becomes
  // zero.
  const float area = r->Diameter * r->Diameter * 0.785398185f;
  const bool streamlined = (r->WeaponFlags & WF_STREAMLINED) != 0;
  const bool retarded = (r->WeaponFlags & WF_RETARDED) != 0;
  const bool fins = (r->WeaponFlags & WF_FIN_STABILIZED) != 0;
  const bool spin = (r->WeaponFlags & WF_SPIN_STABILIZED) != 0;
  // Worked case, Diameter 1, streamlined and fin-stabilised: area 0.7854, c1 0.0942, c2 equal to
  // c1, [2] 1.0996, [3] -0.1571, [4] -0.0785, [5] 0.
  const float c1 = area * (streamlined ? 0.12f : 0.2f);
  float c2 = c1;
  // Retarded wins over the stabilisation flags, so c2 is eight times c1 even with fins or spin;
  // only a store with no retarder and neither fins nor spin gets 1.2 times.
  if (retarded) {
    c2 = c1 * 8.0f;
  } else if (!fins && !spin) {
    c2 = c1 * 1.2f;
  }
  r->AeroCoefficients[0] = c1;
  r->AeroCoefficients[1] = c2;
  r->AeroCoefficients[2] = area * (spin ? 0.8f : 1.4f);
  r->AeroCoefficients[3] = area * ((!fins && !spin) ? 0.2f : -0.2f);
  r->AeroCoefficients[4] = area * -0.1f;
  r->AeroCoefficients[5] = spin ? 1.0f : 0.0f;
}

// ---- records ---------------------------------------------------------------------

WeaponData* CreateWeaponData(int32_t type) {
  // Size 0 means the type is outside 0-6, so no block is allocated.
  const int32_t size = WeaponRecordSize(type);
  if (size == 0) return nullptr;
  // Only the type's image size is allocated, e.g. 548 bytes for a bomb, so struct fields beyond
  // that size must not be touched for this record.
  void* block = memAllocate(static_cast<size_t>(size));
  if (block == nullptr) return nullptr;
  // Zero-fill so reserved words and unread fields start at 0 until a finishing rule sets them.
  std::memset(block, 0, static_cast<size_t>(size));
  WeaponData* record = static_cast<WeaponData*>(block);
  record->WeaponDataType = type;
  return record;
}

WeaponData* CopyWeaponData(const WeaponData* source) {
  // The byte count comes from the source's own type, so a copy is exactly as long as its image.
  return source != nullptr ? CopyRecordNamed(source, static_cast<size_t>(WeaponRecordSize(source->WeaponDataType)))
                           : nullptr;
}

void DestroyWeaponData(WeaponData* record) {
  // Null is accepted and ignored.
  if (record != nullptr) memRelease(record);
}
