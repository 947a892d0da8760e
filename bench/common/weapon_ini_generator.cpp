/*
 * Writes a synthetic weapon INI text of numbered sections. Each section holds every key of
 * WeaponBenchKeys in list order, with a value made from the section and key numbers. The same key
 * list drives the fetches on both sides, so a generated file can be read back key by key; the same
 * argument always gives the same text.
 */
#include "weapon_ini_generator.h"

#include <cstdio>

const std::vector<BenchKey>& WeaponBenchKeys() {
  using F = BenchKeyForm;
  // Built once on the first call and shared by the generator and the fetches; the order here is
  // the order of the keys in each section.
  static const std::vector<BenchKey> keys = {
      {"TypeName", F::kText}, {"FullName", F::kText}, {"ModelName", F::kText}, {"Mass", F::kFloat},
      {"Diameter", F::kFloat}, {"Length", F::kFloat}, {"AttachmentType", F::kText}, {"NationName", F::kText},
      {"StartYear", F::kInteger}, {"EndYear", F::kInteger}, {"Availability", F::kInteger},
      {"BaseQuantity", F::kInteger}, {"Exported", F::kBoolean}, {"ExportStartYear", F::kInteger},
      {"ExportAvailability", F::kInteger}, {"WeaponDataType", F::kInteger}, {"RailLaunched", F::kBoolean},
      {"RocketPod", F::kBoolean}, {"Retarded", F::kBoolean}, {"Streamlined", F::kBoolean},
      {"FinStabilized", F::kBoolean}, {"SpinStabilized", F::kBoolean}, {"HasGrowl", F::kBoolean},
      {"EffectClassName", F::kText}, {"ReleaseDelay", F::kFloat}, {"WarheadType", F::kInteger},
      {"Explosives", F::kFloat}, {"FusingDistance", F::kFloat}, {"GuidanceType", F::kInteger},
      {"Accuracy", F::kFloat}, {"MaxTurnRate", F::kFloat}, {"MaxLaunchG", F::kFloat}, {"LockonChance", F::kFloat},
      {"LaunchReliability", F::kFloat}, {"ArmingTime", F::kFloat}, {"SeekerFOV", F::kFloat},
      {"SeekerGimbleLimit", F::kFloat}, {"SeekerTrackRate", F::kFloat}, {"SeekerRange", F::kFloat},
      {"MinLaunchRange", F::kFloat}, {"MaxLaunchRange", F::kFloat}, {"Duration", F::kFloat},
      {"CounterCountermeasure", F::kFloat}, {"NoiseRejection", F::kFloat}, {"CapabilityFlags", F::kHex},
      {"BoosterStart", F::kFloat}, {"BoosterDuration", F::kFloat}, {"BoosterAccel", F::kFloat},
      {"BoosterEffectName", F::kText}, {"BoosterSoundName", F::kText}, {"BoosterPosition", F::kVector},
      {"SustainerDuration", F::kFloat}, {"SustainerAccel", F::kFloat}, {"SustainerEffectName", F::kText},
      {"SustainerSoundName", F::kText}, {"InFlightEffectName", F::kText}, {"InFlightSoundName", F::kText},
      {"Attachment01Position", F::kVector}, {"Attachment01Angle", F::kAngles}, {"LoadLimit", F::kFloat},
  };
  return keys;
}

std::string GenerateWeaponIni(int sections) {
  std::string out;
  // A guess at the bytes per section that only spares reallocations; the text may grow beyond it.
  out.reserve(static_cast<size_t>(sections) * 1800);
  char line[512];
  for (int s = 1; s <= sections; ++s) {
    // Section names follow the "WeaponData%03d" form the fetches use, starting from 1.
    std::snprintf(line, sizeof line, "[WeaponData%03d]\r\n", s);
    out += line;
    int k = 0;
    for (const BenchKey& key : WeaponBenchKeys()) {
      // k is the key's position; for section 1 and key 0, 61 % 10007 / 8 = 7.625.
      double f = (s * 61 + k * 7) % 10007 / 8.0;
      switch (key.form) {
        case BenchKeyForm::kText:
          // Text values differ by section and key, as in "TypeName_1_Mk0" for the first key of
          // section 1.
          std::snprintf(line, sizeof line, "%s=%s_%d_Mk%d\r\n", key.name, key.name, s, k);
          break;
        case BenchKeyForm::kFloat: std::snprintf(line, sizeof line, "%s=%f\r\n", key.name, f); break;
        // Years run from 1950 to 2009.
        case BenchKeyForm::kInteger: std::snprintf(line, sizeof line, "%s=%d\r\n", key.name, 1950 + (s + k) % 60); break;
        case BenchKeyForm::kBoolean:
          // Two of every three consecutive values of s + k give TRUE.
          std::snprintf(line, sizeof line, "%s=%s\r\n", key.name, (s + k) % 3 ? "TRUE" : "FALSE");
          break;
        case BenchKeyForm::kHex:
          // The product wraps in unsigned int and depends only on the section, so every hex key in
          // a section gets the same value.
          std::snprintf(line, sizeof line, "%s=0x%08lx\r\n", key.name, static_cast<unsigned long>(s * 2654435761u));
          break;
        case BenchKeyForm::kVector:
        case BenchKeyForm::kAngles:
          // Vectors are f, -f/3 and 2f.
          std::snprintf(line, sizeof line, "%s=%f,%f,%f\r\n", key.name, f, -f / 3, f * 2);
          break;
      }
      out += line;
      ++k;
    }
    // A blank line closes each section.
    out += "\r\n";
  }
  return out;
}
