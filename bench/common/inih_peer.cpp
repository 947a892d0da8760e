/*
 * Reads an INI file with libinih into nested hash maps, then fetches keys out of them by name and
 * form, summing every converted value into a double checksum. OnKey fills the maps during PeerRead
 * and keeps in a Reader the section it last filled. Get and GetAll look keys up and pass them to
 * Convert; FetchWeapon picks a key table by the record's type; GetNumbered and ForEachNumbered
 * walk numbered keys and sections. PeerWrite puts the maps back out as text, and without libinih
 * at build time PeerRead always fails.
 */
#include "inih_peer.h"

#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#if BENCH_HAVE_INIH
#include <ini.h>
#endif

namespace {

// Each newly made section reserves room for this many keys, so a section of up to this many keys
// is never rehashed while it is filled.
constexpr size_t kKeysPerSection = 64;

// Parse state for one PeerRead: the target, plus the section last filled and its name, so that
// consecutive keys skip the outer lookup.
struct Reader {
  PeerIni* ini = nullptr;
  std::string lastName;
  PeerIni::Section* last = nullptr;
};

#if BENCH_HAVE_INIH
int OnKey(void* user, const char* section, const char* name, const char* value) {
  Reader& r = *static_cast<Reader*>(user);
  // Keys come section by section: the section's map is looked up once.
  if (r.last == nullptr || r.lastName != section) {
    auto [it, made] = r.ini->sections.try_emplace(section);
    if (made) it->second.reserve(kKeysPerSection);
    // The pointer stays valid across later inserts, because rehashing an unordered_map keeps
    // references to its elements.
    r.last = &it->second;
    r.lastName = section;
  }
  r.last->try_emplace(name, value);  // the first of two equal keys wins
  // A nonzero return tells libinih to keep parsing.
  return 1;
}
#endif

// One key's value in its form, added up into a checksum.
double Convert(const std::string& v, BenchKeyForm form) {
  switch (form) {
    case BenchKeyForm::kText: {
      // Text is copied into a 260-byte field, truncating longer values, and only its first byte
      // counts; an empty value adds 0.
      char field[260];
      std::snprintf(field, sizeof field, "%s", v.c_str());
      return static_cast<unsigned char>(field[0]);
    }
    case BenchKeyForm::kFloat: return static_cast<float>(std::strtod(v.c_str(), nullptr));
    case BenchKeyForm::kInteger: return static_cast<int>(std::strtol(v.c_str(), nullptr, 10));
    case BenchKeyForm::kBoolean:
      // TRUE and FALSE match in any case; anything else is read as an integer, so "2" is true and
      // "yes" is false.
      if (strcasecmp(v.c_str(), "TRUE") == 0) return 1;
      if (strcasecmp(v.c_str(), "FALSE") == 0) return 0;
      return std::strtol(v.c_str(), nullptr, 10) != 0;
    // Base 0 reads a 0x prefix as hexadecimal and a leading 0 as octal, so "0x1F" gives 31.
    case BenchKeyForm::kHex: return std::strtoul(v.c_str(), nullptr, 0);
    case BenchKeyForm::kVector:
    case BenchKeyForm::kAngles: {
      char* end = nullptr;
      double x = std::strtod(v.c_str(), &end);
      // Missing parts count as 0, and each part is first narrowed to float: "1.5,2" gives 1.5 + 2
      // + 0 = 3.5.
      double y = *end == ',' ? std::strtod(end + 1, &end) : 0;
      double z = *end == ',' ? std::strtod(end + 1, &end) : 0;
      return static_cast<float>(x) + static_cast<float>(y) + static_cast<float>(z);
    }
  }
  return 0;
}

// A fetch of one key: its converted value, 0 when absent.
double Get(const PeerIni::Section& s, const char* key, BenchKeyForm form) {
  auto it = s.find(key);
  // An absent key adds 0 without any conversion.
  return it == s.end() ? 0 : Convert(it->second, form);
}

double GetAll(const PeerIni::Section& s, const std::vector<BenchKey>& keys) {
  double sum = 0;
  for (const BenchKey& k : keys) sum += Get(s, k.name, k.form);
  return sum;
}

using F = BenchKeyForm;

// Per-type key tables; FetchWeapon reads one of them and then kCommon for every type it handles.
const std::vector<BenchKey> kBomb = {
    {"Retarded", F::kBoolean}, {"Streamlined", F::kBoolean}, {"FinStabilized", F::kBoolean},
    {"SpinStabilized", F::kBoolean}, {"WarheadType", F::kInteger}, {"Explosives", F::kFloat},
    {"FusingDistance", F::kFloat}, {"GuidanceType", F::kInteger}, {"Accuracy", F::kFloat},
    {"MaxTurnRate", F::kFloat}, {"MaxLaunchG", F::kFloat}, {"LaunchReliability", F::kFloat},
    {"ArmingTime", F::kFloat}, {"SeekerFOV", F::kFloat}, {"SeekerTrackRate", F::kFloat},
    {"SeekerRange", F::kFloat}};
const std::vector<BenchKey> kMissile = {
    {"RailLaunched", F::kBoolean}, {"RocketPod", F::kBoolean}, {"Retarded", F::kBoolean},
    {"Streamlined", F::kBoolean}, {"FinStabilized", F::kBoolean}, {"SpinStabilized", F::kBoolean},
    {"HasGrowl", F::kBoolean}, {"ReleaseDelay", F::kFloat}, {"WarheadType", F::kInteger},
    {"Explosives", F::kFloat}, {"FusingDistance", F::kFloat}, {"GuidanceType", F::kInteger},
    {"Accuracy", F::kFloat}, {"MaxTurnRate", F::kFloat}, {"MaxLaunchG", F::kFloat}, {"LockonChance", F::kFloat},
    {"LaunchReliability", F::kFloat}, {"ArmingTime", F::kFloat}, {"SeekerFOV", F::kFloat},
    {"SeekerGimbleLimit", F::kFloat}, {"SeekerTrackRate", F::kFloat}, {"SeekerRange", F::kFloat},
    {"MinLaunchRange", F::kFloat}, {"MaxLaunchRange", F::kFloat}, {"Duration", F::kFloat},
    {"CounterCountermeasure", F::kFloat}, {"NoiseRejection", F::kFloat}, {"CapabilityFlags", F::kHex},
    {"BoosterStart", F::kFloat}, {"BoosterDuration", F::kFloat}, {"BoosterAccel", F::kFloat},
    {"BoosterEffectName", F::kText}, {"BoosterSoundName", F::kText}, {"BoosterPosition", F::kVector},
    {"SustainerDuration", F::kFloat}, {"SustainerAccel", F::kFloat}, {"SustainerEffectName", F::kText},
    {"SustainerSoundName", F::kText}, {"InFlightEffectName", F::kText}, {"InFlightSoundName", F::kText}};
const std::vector<BenchKey> kRocketPod = {
    {"RocketTypeName", F::kText}, {"ROF", F::kFloat}, {"FireEffectName", F::kText},
    {"FireEffectTime", F::kFloat}, {"FrontCoverNodeName", F::kText}, {"RearCoverNodeName", F::kText},
    {"ShowRockets", F::kBoolean}};
const std::vector<BenchKey> kGunPod = {
    {"GunTypeName", F::kText}, {"MaxRounds", F::kInteger}, {"MuzzlePosition", F::kVector},
    {"LightPosition", F::kVector}, {"AimDirection", F::kVector}};
const std::vector<BenchKey> kRack = {
    {"WeaponsRackType", F::kText}, {"LoadLimit", F::kFloat}, {"LengthLimit", F::kFloat}};
const std::vector<BenchKey> kCommon = {
    {"TypeName", F::kText}, {"FullName", F::kText}, {"ModelName", F::kText}, {"Mass", F::kFloat},
    {"Diameter", F::kFloat}, {"Length", F::kFloat}, {"EffectClassName", F::kText},
    {"AttachmentType", F::kText}, {"NationName", F::kText}, {"StartYear", F::kInteger},
    {"EndYear", F::kInteger}, {"Availability", F::kInteger}, {"BaseQuantity", F::kInteger}};
const std::vector<BenchKey> kGun = {
    {"TypeName", F::kText}, {"FullName", F::kText}, {"Caliber", F::kFloat}, {"ROF", F::kFloat},
    {"MuzzleVel", F::kFloat}, {"AmmoWt", F::kFloat}, {"WarheadWt", F::kFloat}, {"Reliability", F::kFloat},
    {"Accuracy", F::kFloat}, {"AddLight", F::kBoolean}, {"MaxLightRange", F::kFloat},
    {"FireColor", F::kVector}, {"GunFireEffect", F::kText}, {"GunFireSound", F::kText},
    {"EffectClassName", F::kText}, {"EffectTime", F::kFloat}, {"TracerTexture", F::kText},
    {"TracerSize", F::kFloat}, {"TracerDistFactor", F::kFloat}, {"TracerLength", F::kFloat},
    {"MaxVisibleDist", F::kFloat}, {"MaxStreakVisibleDist", F::kFloat}};

// Keys numbered 1 ... count (the count clamped to `most`), each a vector.
double GetNumbered(const PeerIni::Section& s, const char* countKey, int most, const char* const* formats) {
  // An absent count key is read as "0"; the count is then clamped to 0 ... most, and the count
  // itself adds to the sum.
  long count = std::strtol(s.count(countKey) ? s.at(countKey).c_str() : "0", nullptr, 10);
  if (count < 0) count = 0;
  if (count > most) count = most;
  double sum = static_cast<double>(count);
  char key[32];
  // Every format is printed with the same number, so for racks n 2 gives Attachment02Position and
  // then Attachment02Angle; a count of 40 rockets is cut to 32.
  for (int n = 1; n <= count; ++n) {
    for (const char* const* f = formats; *f != nullptr; ++f) {
      std::snprintf(key, sizeof key, *f, n);
      sum += Get(s, key, F::kVector);
    }
  }
  return sum;
}

double FetchWeapon(const PeerIni::Section& s) {
  // A record without WeaponDataType reads as type 0 and gets the first table.
  const int type = static_cast<int>(Get(s, "WeaponDataType", F::kInteger));
  double sum = type;
  switch (type) {
    case 0: sum += GetAll(s, kBomb); break;
    case 1: sum += GetAll(s, kMissile); break;
    case 2: {
      static const char* const rockets[] = {"Rocket%02dPosition", nullptr};
      sum += GetAll(s, kRocketPod) + GetNumbered(s, "NumRockets", 32, rockets);
      break;
    }
    case 3:
      sum += GetAll(s, kGunPod);
      // The eject keys are fetched only when EjectShells is nonzero, just as the fuel tank's right
      // model is fetched only when Asymmetrical is set.
      if (Get(s, "EjectShells", F::kInteger) != 0)
        sum += Get(s, "EjectPosition", F::kVector) + Get(s, "EjectVelocity", F::kVector);
      break;
    case 5:
      sum += Get(s, "MaxFuelAmount", F::kFloat);
      if (Get(s, "Asymmetrical", F::kBoolean) != 0) sum += Get(s, "RightModelName", F::kText);
      break;
    case 6: {
      static const char* const racks[] = {"Attachment%02dPosition", "Attachment%02dAngle", nullptr};
      sum += GetAll(s, kRack) + GetNumbered(s, "NumWeapons", 6, racks);
      break;
    }
    // Types without a case add only their type number and get no common keys.
    default: return sum;  // not read
  }
  sum += GetAll(s, kCommon);
  // The export keys are fetched only for records with Exported set.
  if (Get(s, "Exported", F::kBoolean) != 0)
    sum += Get(s, "ExportStartYear", F::kInteger) + Get(s, "ExportAvailability", F::kInteger);
  return sum;
}

template <typename Each>
double ForEachNumbered(const PeerIni& ini, const char* format, Each each) {
  double sum = 0;
  char name[32];
  // Sections are walked from 1 up to the first missing number, so a gap at 3 stops the walk even
  // when 4 exists; past 999 the %03d name simply grows wider.
  for (int i = 1;; ++i) {
    std::snprintf(name, sizeof name, format, i);
    auto it = ini.sections.find(name);
    if (it == ini.sections.end()) break;
    sum += each(it->second);
  }
  return sum;
}

}  // namespace

bool PeerAvailable() { return BENCH_HAVE_INIH != 0; }

bool PeerRead(const char* path, size_t sectionHint, PeerIni* ini) {
#if BENCH_HAVE_INIH
  // Reserving the outer map for the expected section count keeps it from rehashing as sections
  // arrive.
  ini->sections.reserve(sectionHint);
  Reader reader;
  reader.ini = ini;
  // ini_parse returns 0 only on success; a failed open or a parse error gives a nonzero result,
  // and so false here.
  return ini_parse(path, OnKey, &reader) == 0;
#else
  return false;
#endif
}

double PeerFetchKeys(const PeerIni& ini, const char* format, int count, const std::vector<BenchKey>& keys) {
  double sum = 0;
  char name[32];
  for (int i = 1; i <= count; ++i) {
    std::snprintf(name, sizeof name, format, i);
    auto it = ini.sections.find(name);
    // Unlike the numbered walk, a missing section here is skipped and the loop goes on up to
    // count.
    if (it != ini.sections.end()) sum += GetAll(it->second, keys);
  }
  return sum;
}

double PeerFetchWeapons(const PeerIni& ini) { return ForEachNumbered(ini, "WeaponData%03d", FetchWeapon); }

double PeerFetchGuns(const PeerIni& ini) {
  return ForEachNumbered(ini, "GunData%03d", [](const PeerIni::Section& s) { return GetAll(s, kGun); });
}

bool PeerWrite(const PeerIni& ini, const char* path) {
  FILE* f = std::fopen(path, "wb");
  if (f == nullptr) return false;
  std::string line;
  bool ok = true;
  // Sections and keys come out in hash-map order, not in the order of the file that was read.
  for (const auto& [name, keys] : ini.sections) {
    line.assign("[").append(name).append("]\r\n");
    // fwrite runs before ok is tested, so after one failed write the rest are still tried but the
    // result is false; fclose is always called.
    ok = std::fwrite(line.data(), 1, line.size(), f) == line.size() && ok;
    for (const auto& [key, value] : keys) {
      line.assign(key).append("=").append(value).append("\r\n");
      ok = std::fwrite(line.data(), 1, line.size(), f) == line.size() && ok;
    }
    ok = std::fwrite("\r\n", 1, 2, f) == 2 && ok;
  }
  return std::fclose(f) == 0 && ok;
}
