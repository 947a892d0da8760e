/*
 * Converts weapon records between sections of an option-ini text document and fixed-size binary
 * images. Reading goes section by section: the WeaponDataType key picks the layout, the type's own
 * keys are read, then FinishWeaponData runs, then the keys every type shares. Finished records
 * gather in a fresh list that the owner gets only once the scan succeeds. Writing emits the shared
 * keys, the type word and the type's keys for each section, while the binary file holds a record
 * count and then each record's type word and raw image. On big-endian hosts the image's numbers
 * are swapped, except in the text ranges listed per layout.
 */
#include "weapon_editor/data/weapon_file.h"

#include <bit>
#include <cstdio>
#include <cstring>

#include "engine/files/option_ini_file.h"
#include "engine/files/pending_file.h"
#include "engine/kernel/num_convert.h"
#include "engine/kernel/str_util.h"

namespace {

constexpr const char* kSectionFormat = kWeaponSectionFormat;
constexpr const char* kSectionPrefix = "WeaponData";
constexpr size_t kWorkText = 260;  // AttachmentType and WeaponsRackType are read up to 259 bytes
constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr double kDegreesPerRadian = 57.29577951308232;

// ---- byte images ------------------------------------------------------------------

struct ByteRange {
  // Byte offset into a record image; the range runs from here for length bytes.
  uint16_t offset;
  uint16_t length;
};
// Texts and reserved byte arrays of each layout: never byte-swapped.
constexpr ByteRange kCommonBytes[] = {{0, 256}, {272, 64}, {408, 64}};
// Bombs and missiles share the guided layout, so TextRangeAt gives both this table.
constexpr ByteRange kGuidedBytes[] = {{536, 12},  {584, 128}, {720, 128}, {864, 128}};
constexpr ByteRange kRocketPodBytes[] = {{476, 64}, {560, 128}, {1080, 64}};
constexpr ByteRange kGunPodBytes[] = {{476, 64}};
constexpr ByteRange kFuelTankBytes[] = {{484, 64}};
constexpr size_t kShortsBegin = 256, kShortsEnd = 272;  // the int16 fields and 2 reserved bytes

template <size_t N>
const ByteRange* FindRange(const ByteRange (&ranges)[N], size_t offset) {
  for (const ByteRange& r : ranges) {
    if (offset == r.offset) return &r;
  }
  return nullptr;
}

// The common ranges are checked first, so every type, even one without a layout of its own, keeps
// its first three texts unswapped.
const ByteRange* TextRangeAt(int32_t type, size_t offset) {
  if (const ByteRange* r = FindRange(kCommonBytes, offset)) return r;
  switch (type) {
    case WDT_BOMB:
    case WDT_MISSILE: return FindRange(kGuidedBytes, offset);
    case WDT_ROCKET_POD: return FindRange(kRocketPodBytes, offset);
    case WDT_GUN_POD: return FindRange(kGunPodBytes, offset);
    case WDT_FUEL_TANK: return FindRange(kFuelTankBytes, offset);
    default: return nullptr;
  }
}

// ---- reading ----------------------------------------------------------------------

// Degrees yaw, pitch, roll in the file; radians pitch, yaw, roll in memory.
// Only a text with two commas is taken, else (0, 0, 0). Converted in double
// precision, as the writer does, so that a saved angle reads back to the
// very radians it was saved from.
void ReadAngles(SectionReader& in, const char* key, float (&v)[3]) {
  char text[kWorkText];
  in.Text(key, text, sizeof text);
  // Zeroed before parsing, so a text with fewer than two commas leaves all three angles at 0.
  v[0] = v[1] = v[2] = 0.0f;
  // Each comma is overwritten with a terminator, so text, second and third become three strings;
  // e.g. "90,10,0" gives v[1] = 90 × 0.01745 = 1.5708 (yaw), v[0] = 0.1745 (pitch) and v[2] = 0
  // (roll).
  char* second = const_cast<char*>(strFindChar(text, ','));
  if (second == nullptr) return;
  *second++ = '\0';
  char* third = const_cast<char*>(strFindChar(second, ','));
  if (third == nullptr) return;
  *third++ = '\0';
  v[1] = static_cast<float>(numStrtod(text) * kRadiansPerDegree);
  v[0] = static_cast<float>(numStrtod(second) * kRadiansPerDegree);
  v[2] = static_cast<float>(numStrtod(third) * kRadiansPerDegree);
}

// Splits text in place at the commas, trims each piece and ORs in the flag of every token it
// equals. Unknown pieces add nothing and a repeated token sets the same bit again. If no piece
// matches, every group is returned, so a list of unknown tokens behaves like an empty one.
uint32_t ParseAttachmentGroups(char* text) {
  uint32_t groups = 0;
  bool matched = false;
  char* piece = text;
  while (piece != nullptr) {
    char* comma = const_cast<char*>(strFindChar(piece, ','));
    if (comma != nullptr) *comma = '\0';
    strTrim(piece);
    for (const AttachmentGroupInfo& group : kAttachmentGroups) {
      if (strEqual(piece, group.token, 0)) {
        groups |= group.flag;
        matched = true;
      }
    }
    piece = comma != nullptr ? comma + 1 : nullptr;
  }
  return matched ? groups : static_cast<uint32_t>(WF_ALL_GROUPS);
}

// Reads only the bomb's keys. Missile-only fields such as ReleaseDelay, LockonChance and the
// booster values keep what the zero-filled record holds.
void ReadBombKeys(SectionReader& in, WeaponData* r) {
  in.Flag("Retarded", WF_RETARDED, r->WeaponFlags);
  in.Flag("Streamlined", WF_STREAMLINED, r->WeaponFlags);
  in.Flag("FinStabilized", WF_FIN_STABILIZED, r->WeaponFlags);
  in.Flag("SpinStabilized", WF_SPIN_STABILIZED, r->WeaponFlags);
  WeaponGuidedPart& g = r->Guided;
  g.WarheadType = in.Int("WarheadType");
  g.Explosives = in.Float("Explosives");
  g.FusingDistance = in.Float("FusingDistance");
  g.GuidanceType = in.Int("GuidanceType");
  g.Accuracy = in.Float("Accuracy");
  g.MaxTurnRate = in.Float("MaxTurnRate");
  g.MaxLaunchG = in.Float("MaxLaunchG");
  g.LaunchReliability = in.Float("LaunchReliability");
  g.ArmingTime = in.Float("ArmingTime");
  g.SeekerFOV = in.Float("SeekerFOV");
  g.SeekerTrackRate = in.Float("SeekerTrackRate");
  g.SeekerRange = in.Float("SeekerRange");
}

void ReadMissileKeys(SectionReader& in, WeaponData* r) {
  in.Flag("RailLaunched", WF_RAIL_LAUNCHED, r->WeaponFlags);
  in.Flag("RocketPod", WF_ROCKET_POD, r->WeaponFlags);
  in.Flag("Retarded", WF_RETARDED, r->WeaponFlags);
  in.Flag("Streamlined", WF_STREAMLINED, r->WeaponFlags);
  in.Flag("FinStabilized", WF_FIN_STABILIZED, r->WeaponFlags);
  in.Flag("SpinStabilized", WF_SPIN_STABILIZED, r->WeaponFlags);
  in.Flag("HasGrowl", WF_HAS_GROWL, r->WeaponFlags);
  r->ReleaseDelay = in.Float("ReleaseDelay");
  WeaponGuidedPart& g = r->Guided;
  g.WarheadType = in.Int("WarheadType");
  g.Explosives = in.Float("Explosives");
  g.FusingDistance = in.Float("FusingDistance");
  g.GuidanceType = in.Int("GuidanceType");
  g.Accuracy = in.Float("Accuracy");
  g.MaxTurnRate = in.Float("MaxTurnRate");
  g.MaxLaunchG = in.Float("MaxLaunchG");
  g.LockonChance = in.Float("LockonChance");
  g.LaunchReliability = in.Float("LaunchReliability");
  g.ArmingTime = in.Float("ArmingTime");
  g.SeekerFOV = in.Float("SeekerFOV");
  g.SeekerGimbleLimit = in.Float("SeekerGimbleLimit");
  g.SeekerTrackRate = in.Float("SeekerTrackRate");
  g.SeekerRange = in.Float("SeekerRange");
  g.MinLaunchRange = in.Float("MinLaunchRange");
  g.MaxLaunchRange = in.Float("MaxLaunchRange");
  g.Duration = in.Float("Duration");
  g.CounterCountermeasure = in.Float("CounterCountermeasure");
  g.NoiseRejection = in.Float("NoiseRejection");
  g.CapabilityFlags = in.Hex("CapabilityFlags");
  g.BoosterStart = in.Float("BoosterStart");
  g.BoosterDuration = in.Float("BoosterDuration");
  g.BoosterAccel = in.Float("BoosterAccel");
  // Text fields are read into the record's fixed arrays, so their size bounds what a section can
  // store.
  in.Text("BoosterEffectName", g.BoosterEffectName);
  in.Text("BoosterSoundName", g.BoosterSoundName);
  in.Vector("BoosterPosition", g.BoosterPosition);
  g.SustainerDuration = in.Float("SustainerDuration");
  g.SustainerAccel = in.Float("SustainerAccel");
  in.Text("SustainerEffectName", g.SustainerEffectName);
  in.Text("SustainerSoundName", g.SustainerSoundName);
  in.Text("InFlightEffectName", g.InFlightEffectName);
  in.Text("InFlightSoundName", g.InFlightSoundName);
}

void ReadRocketPodKeys(SectionReader& in, WeaponData* r) {
  WeaponRocketPodPart& p = r->RocketPod;
  in.Text("RocketTypeName", p.RocketTypeName);
  // Clamped to 0..MAX_ROCKETS so that the position loop below cannot index past RocketPositions;
  // e.g. NumRockets = -2 stores 0 and reads no positions.
  int32_t count = in.Int("NumRockets");
  if (count < 0) count = 0;
  if (count > MAX_ROCKETS) count = MAX_ROCKETS;
  p.NumRockets = count;
  p.ROF = in.Float("ROF");
  in.Text("FireEffectName", p.FireEffectName);
  p.FireEffectTime = in.Float("FireEffectTime");
  in.Text("FrontCoverNodeName", p.FrontCoverNodeName);
  in.Text("RearCoverNodeName", p.RearCoverNodeName);
  in.Flag("ShowRockets", WF_SHOW_ROCKETS, r->WeaponFlags);
  char key[32];
  // Keys count from 01, so Rocket01Position fills RocketPositions[0].
  for (int n = 1; n <= count; ++n) {
    std::snprintf(key, sizeof key, "Rocket%02dPosition", n);
    in.Vector(key, p.RocketPositions[n - 1]);
  }
}

void ReadGunPodKeys(SectionReader& in, WeaponData* r) {
  WeaponGunPodPart& p = r->GunPod;
  in.Text("GunTypeName", p.GunTypeName);
  p.MaxRounds = in.Int("MaxRounds");
  in.Vector("MuzzlePosition", p.MuzzlePosition);
  in.Vector("LightPosition", p.LightPosition);
  in.Vector("AimDirection", p.AimDirection);
  p.EjectShells = in.Int("EjectShells");
  // Eject keys are read only when EjectShells is nonzero; otherwise EjectPosition and
  // EjectVelocity stay zero.
  if (p.EjectShells != 0) {
    in.Vector("EjectPosition", p.EjectPosition);
    in.Vector("EjectVelocity", p.EjectVelocity);
  }
}

void ReadFuelTankKeys(SectionReader& in, WeaponData* r) {
  WeaponFuelTankPart& p = r->FuelTank;
  p.MaxFuelAmount = in.Float("MaxFuelAmount");
  p.Asymmetrical = in.Bool("Asymmetrical") ? 1 : 0;
  // RightModelName is read only for an asymmetrical tank and stays empty otherwise.
  if (p.Asymmetrical != 0) in.Text("RightModelName", p.RightModelName);
}

void ReadWeaponsRackKeys(SectionReader& in, WeaponData* r) {
  WeaponRackPart& p = r->Rack;
  char rackType[kWorkText];
  in.Text("WeaponsRackType", rackType, sizeof rackType);
  // The rack is stored only as its station class; an empty or unknown token gives class 0.
  const RackTypeInfo* rack = RackTypeByToken(rackType);
  r->StationClass = rack != nullptr ? rack->stationClass : 0;
  int32_t count = in.Int("NumWeapons");
  if (count < 0) count = 0;
  // Same clamp as the rocket count, so AttachmentPositions and AttachmentAngles stay within
  // MAX_RACK_WEAPONS entries.
  if (count > MAX_RACK_WEAPONS) count = MAX_RACK_WEAPONS;
  p.NumWeapons = count;
  p.LoadLimit = in.Float("LoadLimit");
  p.LengthLimit = in.Float("LengthLimit");
  char key[32];
  for (int n = 1; n <= count; ++n) {
    std::snprintf(key, sizeof key, "Attachment%02dPosition", n);
    in.Vector(key, p.AttachmentPositions[n - 1]);
    std::snprintf(key, sizeof key, "Attachment%02dAngle", n);
    // Angles go through ReadAngles, so a missing or malformed angle key gives (0, 0, 0) for that
    // attachment.
    ReadAngles(in, key, p.AttachmentAngles[n - 1]);
  }
}

void ReadCommonKeys(SectionReader& in, WeaponData* r) {
  in.Text("TypeName", r->TypeName);
  in.Text("FullName", r->FullName);
  in.Text("ModelName", r->ModelName);
  r->Mass = in.Float("Mass");
  r->Diameter = in.Float("Diameter");
  r->Length = in.Float("Length");
  in.Text("EffectClassName", r->EffectClassName);
  char groups[kWorkText];
  in.Text("AttachmentType", groups, sizeof groups);
  in.Text("NationName", r->NationName);
  r->StartYear = in.Short("StartYear");
  r->EndYear = in.Short("EndYear");
  r->Availability = in.Short("Availability");
  r->BaseQuantity = in.Short("BaseQuantity");
  r->Exported = in.Bool("Exported") ? 1 : 0;
  // Export keys are read only when Exported is true; otherwise both stay zero, even if the section
  // holds them.
  if (r->Exported != 0) {
    r->ExportStartYear = in.Short("ExportStartYear");
    r->ExportAvailability = in.Short("ExportAvailability");
  }
  // The group bits are ORed onto WeaponFlags, keeping the flags the type's keys set earlier; an
  // empty AttachmentType gives every group.
  r->WeaponFlags |= groups[0] == '\0' ? static_cast<uint32_t>(WF_ALL_GROUPS) : ParseAttachmentGroups(groups);
}

// The types the reader takes: every type with a layout but the misc. store.
bool IsReadType(int32_t type) { return type != WDT_MISC_STORE && WeaponRecordSize(type) != 0; }

// A record of a type the reader takes, zero-filled, from its section.
void ReadRecordKeys(SectionReader& in, WeaponData* r, int32_t type) {
  // The type is stored before dispatch because FinishWeaponData and the writer both go by
  // r->WeaponDataType.
  r->WeaponDataType = type;
  switch (type) {
    case WDT_BOMB: ReadBombKeys(in, r); break;
    case WDT_MISSILE: ReadMissileKeys(in, r); break;
    case WDT_ROCKET_POD: ReadRocketPodKeys(in, r); break;
    case WDT_GUN_POD: ReadGunPodKeys(in, r); break;
    case WDT_FUEL_TANK: ReadFuelTankKeys(in, r); break;
    case WDT_WEAPONS_RACK: ReadWeaponsRackKeys(in, r); break;
    default: break;
  }
  // Runs after the type's keys and before the common keys, so it sees the type part already
  // filled.
  FinishWeaponData(r);
  ReadCommonKeys(in, r);
}

// ---- writing ----------------------------------------------------------------------

// "yaw,pitch,roll" in degrees from radians pitch, yaw, roll, in double
// precision (see the reader).
void WriteAngles(SectionWriter& out, const char* key, const float (&v)[3]) {
  char text[512];
  // Arguments go yaw (v[1]), pitch (v[0]), roll (v[2]), the file order ReadAngles expects;
  // multiplying the float by a double keeps the conversion in double precision.
  numFormatFixedTriple(v[1] * kDegreesPerRadian, v[0] * kDegreesPerRadian, v[2] * kDegreesPerRadian, text, sizeof text);
  out.String(key, text);
}

// Joins the tokens of the set group bits with commas, in the order of kAttachmentGroups.
void AttachmentTypeText(uint32_t flags, char* out, size_t size) {
  out[0] = '\0';
  // All groups give an empty text, which ReadCommonKeys turns back into every group. Flags with no
  // group bit at all also give an empty text and so read back as every group.
  if ((flags & WF_ALL_GROUPS) == WF_ALL_GROUPS) return;
  for (const AttachmentGroupInfo& group : kAttachmentGroups) {
    if ((flags & group.flag) == 0) continue;
    if (out[0] != '\0') strConcat(out, ",", size);
    strConcat(out, group.token, size);
  }
}

// Writes the shared keys first and then the type's keys, the same set ReadRecordKeys takes for
// each type.
void WriteRecordKeys(SectionWriter& out, const WeaponData* r) {
  out.Text("TypeName", r->TypeName);
  out.Text("FullName", r->FullName);
  out.Text("ModelName", r->ModelName);
  out.Float("Mass", r->Mass);
  out.Float("Diameter", r->Diameter);
  out.Float("Length", r->Length);
  char groups[32];
  AttachmentTypeText(r->WeaponFlags, groups, sizeof groups);
  out.String("AttachmentType", groups);
  out.Text("NationName", r->NationName);
  out.Int("StartYear", r->StartYear);
  out.Int("EndYear", r->EndYear);
  out.Int("Availability", r->Availability);
  out.Int("BaseQuantity", r->BaseQuantity);
  out.Bool("Exported", r->Exported != 0);
  // Export keys are written even for a record that is not exported; the reader ignores them then.
  out.Int("ExportStartYear", r->ExportStartYear);
  out.Int("ExportAvailability", r->ExportAvailability);
  // Readers pick the layout by this key alone, so a section without it falls to an unknown type.
  out.Int("WeaponDataType", r->WeaponDataType);

  const uint32_t flags = r->WeaponFlags;
  char key[32];
  switch (r->WeaponDataType) {
    case WDT_BOMB: {
      const WeaponGuidedPart& g = r->Guided;
      out.Flag("Retarded", flags, WF_RETARDED);
      out.Flag("Streamlined", flags, WF_STREAMLINED);
      out.Flag("FinStabilized", flags, WF_FIN_STABILIZED);
      out.Flag("SpinStabilized", flags, WF_SPIN_STABILIZED);
      // EffectClassName is written only in bomb and missile sections, while ReadCommonKeys looks
      // for it in every type.
      out.Text("EffectClassName", r->EffectClassName);
      out.Int("WarheadType", g.WarheadType);
      out.Float("Explosives", g.Explosives);
      out.Float("FusingDistance", g.FusingDistance);
      out.Int("GuidanceType", g.GuidanceType);
      out.Float("Accuracy", g.Accuracy);
      out.Float("MaxTurnRate", g.MaxTurnRate);
      out.Float("MaxLaunchG", g.MaxLaunchG);
      out.Float("LaunchReliability", g.LaunchReliability);
      out.Float("ArmingTime", g.ArmingTime);
      out.Float("SeekerFOV", g.SeekerFOV);
      out.Float("SeekerTrackRate", g.SeekerTrackRate);
      out.Float("SeekerRange", g.SeekerRange);
      break;
    }
    case WDT_MISSILE: {
      const WeaponGuidedPart& g = r->Guided;
      out.Flag("RailLaunched", flags, WF_RAIL_LAUNCHED);
      out.Flag("RocketPod", flags, WF_ROCKET_POD);
      out.Flag("Retarded", flags, WF_RETARDED);
      out.Flag("Streamlined", flags, WF_STREAMLINED);
      out.Flag("FinStabilized", flags, WF_FIN_STABILIZED);
      out.Flag("SpinStabilized", flags, WF_SPIN_STABILIZED);
      out.Flag("HasGrowl", flags, WF_HAS_GROWL);
      out.Text("EffectClassName", r->EffectClassName);
      out.Float("ReleaseDelay", r->ReleaseDelay);
      out.Int("WarheadType", g.WarheadType);
      out.Float("Explosives", g.Explosives);
      out.Float("FusingDistance", g.FusingDistance);
      out.Int("GuidanceType", g.GuidanceType);
      out.Float("Accuracy", g.Accuracy);
      out.Float("MaxTurnRate", g.MaxTurnRate);
      out.Float("MaxLaunchG", g.MaxLaunchG);
      out.Float("LockonChance", g.LockonChance);
      out.Float("LaunchReliability", g.LaunchReliability);
      out.Float("ArmingTime", g.ArmingTime);
      out.Float("SeekerFOV", g.SeekerFOV);
      out.Float("SeekerGimbleLimit", g.SeekerGimbleLimit);
      out.Float("SeekerTrackRate", g.SeekerTrackRate);
      out.Float("SeekerRange", g.SeekerRange);
      out.Float("MinLaunchRange", g.MinLaunchRange);
      out.Float("MaxLaunchRange", g.MaxLaunchRange);
      out.Float("Duration", g.Duration);
      out.Float("CounterCountermeasure", g.CounterCountermeasure);
      out.Float("NoiseRejection", g.NoiseRejection);
      out.Hex("CapabilityFlags", g.CapabilityFlags);
      out.Float("BoosterStart", g.BoosterStart);
      out.Float("BoosterDuration", g.BoosterDuration);
      out.Float("BoosterAccel", g.BoosterAccel);
      out.Text("BoosterEffectName", g.BoosterEffectName);
      out.Text("BoosterSoundName", g.BoosterSoundName);
      out.Vector("BoosterPosition", g.BoosterPosition);
      out.Float("SustainerDuration", g.SustainerDuration);
      out.Float("SustainerAccel", g.SustainerAccel);
      out.Text("SustainerEffectName", g.SustainerEffectName);
      out.Text("SustainerSoundName", g.SustainerSoundName);
      out.Text("InFlightEffectName", g.InFlightEffectName);
      out.Text("InFlightSoundName", g.InFlightSoundName);
      break;
    }
    case WDT_ROCKET_POD: {
      const WeaponRocketPodPart& p = r->RocketPod;
      out.Text("RocketTypeName", p.RocketTypeName);
      out.Int("NumRockets", p.NumRockets);
      out.Float("ROF", p.ROF);
      out.Text("FireEffectName", p.FireEffectName);
      out.Float("FireEffectTime", p.FireEffectTime);
      out.Text("FrontCoverNodeName", p.FrontCoverNodeName);
      out.Text("RearCoverNodeName", p.RearCoverNodeName);
      out.Flag("ShowRockets", flags, WF_SHOW_ROCKETS);
      // The same clamp as the reader, so an out-of-range NumRockets cannot index past
      // RocketPositions while writing.
      const int count = p.NumRockets < 0 ? 0 : (p.NumRockets > MAX_ROCKETS ? MAX_ROCKETS : p.NumRockets);
      for (int n = 1; n <= count; ++n) {
        std::snprintf(key, sizeof key, "Rocket%02dPosition", n);
        out.Vector(key, p.RocketPositions[n - 1]);
      }
      break;
    }
    case WDT_GUN_POD: {
      const WeaponGunPodPart& p = r->GunPod;
      out.Text("GunTypeName", p.GunTypeName);
      out.Int("MaxRounds", p.MaxRounds);
      out.Vector("MuzzlePosition", p.MuzzlePosition);
      out.Vector("LightPosition", p.LightPosition);
      out.Vector("AimDirection", p.AimDirection);
      out.Int("EjectShells", p.EjectShells);
      // Eject keys are written only when the reader would take them.
      if (p.EjectShells != 0) {
        out.Vector("EjectPosition", p.EjectPosition);
        out.Vector("EjectVelocity", p.EjectVelocity);
      }
      break;
    }
    case WDT_FUEL_TANK: {
      const WeaponFuelTankPart& p = r->FuelTank;
      out.Float("MaxFuelAmount", p.MaxFuelAmount);
      out.Bool("Asymmetrical", p.Asymmetrical != 0);
      if (p.Asymmetrical != 0) out.Text("RightModelName", p.RightModelName);
      break;
    }
    case WDT_WEAPONS_RACK: {
      const WeaponRackPart& p = r->Rack;
      // A station class without a rack entry writes no WeaponsRackType key, and such a section
      // reads back as class 0.
      if (const RackTypeInfo* rack = RackTypeByStationClass(r->StationClass)) {
        out.String("WeaponsRackType", rack->token);
      }
      out.Int("NumWeapons", p.NumWeapons);
      out.Float("LoadLimit", p.LoadLimit);
      out.Float("LengthLimit", p.LengthLimit);
      const int count =
          p.NumWeapons < 0 ? 0 : (p.NumWeapons > MAX_RACK_WEAPONS ? MAX_RACK_WEAPONS : p.NumWeapons);
      for (int n = 1; n <= count; ++n) {
        std::snprintf(key, sizeof key, "Attachment%02dPosition", n);
        out.Vector(key, p.AttachmentPositions[n - 1]);
        std::snprintf(key, sizeof key, "Attachment%02dAngle", n);
        WriteAngles(out, key, p.AttachmentAngles[n - 1]);
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace

// ---- public --------------------------------------------------------------------------

std::string WeaponSkipText(const WeaponSkippedSection& skipped) {
  // Short reason for a skipped section, shown in the report's notKept entries.
  switch (skipped.reason) {
    case WEAPON_SKIP_AFTER_GAP: return "after a gap";
    case WEAPON_SKIP_MISC_STORE: return "type 4";
    case WEAPON_SKIP_UNKNOWN_TYPE: return "unknown type " + std::to_string(skipped.type);
    case WEAPON_SKIP_NO_MEMORY: return "out of memory";
    case WEAPON_SKIP_FOREIGN: return "not a weapon record";
  }
  // Reached for a reason value outside the listed cases.
  return "not read";
}

std::string WeaponWriteErrorText(const char* fileName) { return DocumentWriteErrorText(fileName); }

// Copies the first WeaponRecordSize bytes of the record as they lie in memory; image must hold
// that many bytes. It returns 0 and writes nothing for a type without a layout.
size_t WeaponImage(const WeaponData& record, uint8_t* image) {
  const int32_t size = WeaponRecordSize(record.WeaponDataType);
  if (size == 0) return 0;
  std::memcpy(image, &record, static_cast<size_t>(size));
  // Only big-endian hosts swap, matching the little-endian type word written beside each image.
  if constexpr (std::endian::native == std::endian::big) SwapWeaponImageBytes(image, record.WeaponDataType);
  return static_cast<size_t>(size);
}

// The callback tells SwapImageNumbers how many bytes to leave unswapped from an offset: a text's
// length where one begins, else 0. The int16 fields lie between kShortsBegin and kShortsEnd.
void SwapWeaponImageBytes(uint8_t* image, int32_t type) {
  SwapImageNumbers(image, static_cast<size_t>(WeaponRecordSize(type)), kShortsBegin, kShortsEnd,
                   [type](size_t offset) -> size_t {
                     const ByteRange* text = TextRangeAt(type, offset);
                     return text != nullptr ? text->length : 0;
                   });
}

// Sets a record to what saving and reloading it would give: counts clamped, angles passed through
// degree text, group flags normalized. A record of a type the reader does not take is left as it
// is.
void WeaponRecordAsText(WeaponData* record) {
  if (record == nullptr || !IsReadType(record->WeaponDataType)) return;
  OptionIniFile ini;
  ini.iniOpen(nullptr, 0, 1);
  // The scratch ini holds a single section named "R", written and then read back.
  SectionWriter out(ini, "R", true);
  WriteRecordKeys(out, record);
  // If writing fails, the record keeps its old contents.
  if (!out.Ok()) return;
  // Zero-filled with its type set, as ReadRecordKeys expects.
  WeaponData read{};
  read.WeaponDataType = record->WeaponDataType;
  ReadWeaponRecord(ini, "R", &read);
  // The coefficients are no key: they follow the dimensions at the next save.
  std::memcpy(read.AeroCoefficients, record->AeroCoefficients, sizeof read.AeroCoefficients);
  // The record holds its own type's bytes only.
  std::memcpy(static_cast<void*>(record), &read, static_cast<size_t>(WeaponRecordSize(read.WeaponDataType)));
}

namespace {

// A record's type word and image into the binary file's chunks (its
// AeroCoefficients freshly computed); nothing for a type without an image.
void PutWeaponImage(BinaryChunks& chunks, WeaponData* r) {
  // ComputeAeroCoefficients runs before the image is taken, so it changes the caller's record as
  // well as the file's bytes.
  if (!chunks.Ok() || WeaponRecordSize(r->WeaponDataType) == 0) return;
  ComputeAeroCoefficients(r);
  chunks.Int32LE(r->WeaponDataType);
  // Sized for the whole WeaponData, so any type's image fits.
  uint8_t image[sizeof(WeaponData)];
  chunks.Bytes(image, WeaponImage(*r, image));
  chunks.EndRecord();
}

// The image of the record that a section just set reads back as: what a
// conversion of the written text gives.
void PutWeaponImageAsText(BinaryChunks& chunks, OptionIniFile& text, const char* section) {
  // Rebuilds the record from the section just written, so the binary image matches what converting
  // the text gives, not the record in memory.
  const int32_t type = SectionReader(text, section).Int("WeaponDataType");
  if (!IsReadType(type)) return;
  WeaponData r{};
  r.WeaponDataType = type;
  ReadWeaponRecord(text, section, &r);
  PutWeaponImage(chunks, &r);
}

// Counts only the types the reader takes; this is the count written ahead of the images.
int CountImages(WeaponList& list) {
  int count = 0;
  ForEachRecord(list, [&](WeaponData* r) {
    if (IsReadType(r->WeaponDataType)) ++count;
  });
  return count;
}

// The walk holds list by reference, so it must not be used after list is gone.
WeaponWalk WalkList(WeaponList& list) {
  return [&list](const std::function<void(WeaponData*)>& body) { ForEachRecord(list, body); };
}

}  // namespace

// The binary file starts with count as a little-endian int32, then one chunk for each record the
// walk visits; returns what chunks.Finish gives.
int WriteWeaponImages(PendingFile& out, int count, const WeaponWalk& walk) {
  BinaryChunks chunks(out, sizeof(WeaponData));
  chunks.Int32LE(count);
  walk([&](WeaponData* r) { PutWeaponImage(chunks, r); });
  return chunks.Finish();
}

// Writes text sections with WriteRecordKeys and takes each binary image from the section just
// written, via PutWeaponImageAsText.
bool WriteWeaponDocument(PendingFile& binary, SectionStream& text, int count, const WeaponWalk& walk) {
  return WriteDocumentRecords<WeaponData>(binary, text, sizeof(WeaponData), count, kSectionFormat, walk,
                                          PutWeaponImageAsText, WriteRecordKeys);
}

int WriteWeaponBinary(WeaponList& list, PendingFile& out) { return WriteWeaponImages(out, CountImages(list), WalkList(list)); }

// Reads keys for the type already in r->WeaponDataType; r should be zero-filled, as the readers
// leave untouched fields as they find them.
void ReadWeaponRecord(OptionIniFile& ini, const char* section, WeaponData* r) {
  SectionReader in(ini, section);
  ReadRecordKeys(in, r, r->WeaponDataType);
}

// Visits each weapon section in the document; report must be non-null. onRecord returns false when
// it cannot keep a record, which is noted as out of memory.
DocumentTextRead ScanWeaponSections(OptionIniFile& ini, const char* path, WeaponReadReport* report,
                                    const std::function<bool(const char* section, int32_t type)>& onRecord) {
  const DocumentTextRead read = ForEachDocumentSection(
      ini, path, kSectionFormat, DocumentKindNames{kSectionPrefix, "weapon"}, report,
      [&](const char* section) {
        // A section without a WeaponDataType key reads the Int default and is judged by it.
        const int32_t type = SectionReader(ini, section).Int("WeaponDataType");
        if (!IsReadType(type)) {
          // Misc stores and unknown types are listed as skipped and never reach onRecord.
          report->skipped.push_back(
              {section, type == WDT_MISC_STORE ? WEAPON_SKIP_MISC_STORE : WEAPON_SKIP_UNKNOWN_TYPE, type});
        } else if (!onRecord(section, type)) {
          report->skipped.push_back({section, WEAPON_SKIP_NO_MEMORY, type});
        }
      },
      [&](const char* name, bool foreign) {
        // Sections not read as records are kept by name, as foreign or as following a gap; their
        // type is recorded as 0.
        report->skipped.push_back({name, foreign ? WEAPON_SKIP_FOREIGN : WEAPON_SKIP_AFTER_GAP, 0});
      });
  // Builds one notKept line from every entry in report->skipped, so a report that already holds
  // entries gets them listed again.
  for (const WeaponSkippedSection& s : report->skipped) {
    report->notKept.push_back(NoteName(s.name) + " (" + WeaponSkipText(s) + ")");
  }
  return read;
}

// Returns 0 on a failed or refused read, leaving the owner's records untouched, and 1 otherwise. A
// report is optional and is reset before use.
int ReadWeaponFile(WeaponFileOwner& owner, const char* path, WeaponReadReport* report) {
  WeaponReadReport local;
  WeaponReadReport& rep = report != nullptr ? *report : local;
  rep = WeaponReadReport();

  OptionIniFile ini;
  WeaponList fresh;
  // Records are built into a local list, so a scan that fails partway leaves the owner's list as
  // it was.
  const DocumentTextRead read = ScanWeaponSections(ini, path, &rep, [&](const char* section, int32_t type) {
    WeaponData* r = CreateWeaponData(type);
    if (r == nullptr) return false;
    ReadWeaponRecord(ini, section, r);
    // A record the list cannot take is destroyed here, and the section is reported as out of
    // memory.
    if (fresh.Append(r)) return true;
    DestroyWeaponData(r);
    return false;
  });
  switch (read) {
    case DOCUMENT_READ_FAILED:
    case DOCUMENT_READ_REFUSED: return 0;
    // An empty document clears the owner's list and counts as a successful read.
    case DOCUMENT_READ_EMPTY: owner.ClearWeaponList(); return 1;
    case DOCUMENT_READ_DONE: break;
  }
  ini.iniClose();

  // The owner's list is replaced only here, after the scan has succeeded; the rows are added
  // through AddWeaponRow.
  rep.records = HandOverRecords(
      fresh, [&] { owner.ClearWeaponList(); }, [&]() -> WeaponList& { return owner.Weapons(); },
      [&](int row, WeaponData* r) { owner.AddWeaponRow(row, r); });
  return 1;
}

int WriteWeaponBinaryFile(WeaponList& list, const char* binaryPath, WeaponFileMessages* messages,
                          const char* inputPath) {
  // The binary image count comes from CountImages, so misc stores and types without a layout are
  // left out of it.
  return WriteDocumentBinaryFile(binaryPath, [&](PendingFile& out) { return WriteWeaponBinary(list, out); },
                                 messages, inputPath);
}

int WriteWeaponFile(WeaponList& list, const char* path, WeaponFileMessages* messages, const char* inputPath) {
  // The records' own coefficients follow their dimensions, as the binary file's do.
  ForEachRecord(list, [](WeaponData* r) { ComputeAeroCoefficients(r); });
  return WriteDocumentFiles(
      path,
      [&](PendingFile& binary, SectionStream& text) {
        // The count is taken before writing and must match the images written for the same list.
        return WriteWeaponDocument(binary, text, CountImages(list), WalkList(list));
      },
      messages, inputPath);
}
