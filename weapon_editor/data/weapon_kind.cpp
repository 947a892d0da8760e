/*
 * Gives weapon records their binary form and their reading rule. Classify accepts a counted
 * section by its WeaponDataType. PutImage writes a type word and then the record's byte image.
 * WeaponImage copies the first WeaponRecordSize bytes of the record and, on a big-endian host
 * only, byte-swaps the numbers in place. The swap leaves alone the text and reserved ranges listed
 * for each layout, which it finds by their exact start offsets.
 */
#include "weapon_editor/data/weapon_kind.h"

#include <bit>
#include <cstring>

namespace {

// ---- byte images ------------------------------------------------------------------

struct ByteRange {
  uint16_t offset;
  uint16_t length;
};
// Texts and reserved byte arrays of each layout: never byte-swapped.
constexpr ByteRange kCommonBytes[] = {{0, 256}, {272, 64}, {408, 64}};
// Offsets are positions in the image. A range is passed over only when the swap reaches its exact
// start, so each entry must begin where a field begins.
constexpr ByteRange kGuidedBytes[] = {{536, 12}, {584, 128}, {720, 128}, {864, 128}};
constexpr ByteRange kRocketPodBytes[] = {{476, 64}, {560, 128}, {1080, 64}};
constexpr ByteRange kGunPodBytes[] = {{476, 64}};
constexpr ByteRange kFuelTankBytes[] = {{484, 64}};
// These sixteen bytes fill exactly the gap between the first two common ranges, which end at 256
// and resume at 272.
constexpr size_t kShortsBegin = 256, kShortsEnd = 272;  // the int16 fields and 2 reserved bytes

template <size_t N>
const ByteRange* FindRange(const ByteRange (&ranges)[N], size_t offset) {
  for (const ByteRange& r : ranges) {
    if (offset == r.offset) return &r;
  }
  return nullptr;
}

// The common ranges are checked first, so offsets 0, 272 and 408 are kept for every type. A type
// without a case, such as the weapons rack, keeps only those.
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

// The types the reader takes: every type with a layout but the misc. store.
bool IsReadType(int32_t type) { return type != WDT_MISC_STORE && WeaponRecordSize(type) != 0; }

}  // namespace

bool WeaponKind::Classify(OptionIniFile& ini, const char* section, int32_t* type, std::string* why) {
  *type = SectionReader(ini, section).Int("WeaponDataType");
  if (IsReadType(*type)) return true;
  *why = *type == WDT_MISC_STORE ? "type 4" : "unknown type " + std::to_string(*type);
  return false;
}

bool WeaponKind::HasImage(const WeaponData& r) { return IsReadType(r.WeaponDataType); }

void WeaponKind::PutImage(BinaryChunks& chunks, WeaponData* r) {
  // The coefficients are recomputed before the copy, so the image holds values that match the
  // current dimensions.
  ComputeAeroCoefficients(r);
  chunks.Int32LE(r->WeaponDataType);
  uint8_t image[sizeof(WeaponData)];
  chunks.Bytes(image, WeaponImage(*r, image));
  chunks.EndRecord();
}

size_t WeaponImage(const WeaponData& record, uint8_t* image) {
  const int32_t size = WeaponRecordSize(record.WeaponDataType);
  if (size == 0) return 0;
  std::memcpy(image, &record, static_cast<size_t>(size));
  if constexpr (std::endian::native == std::endian::big) SwapWeaponImageBytes(image, record.WeaponDataType);
  return static_cast<size_t>(size);
}

void SwapWeaponImageBytes(uint8_t* image, int32_t type) {
  SwapImageNumbers(image, static_cast<size_t>(WeaponRecordSize(type)), kShortsBegin, kShortsEnd,
                   [type](size_t offset) -> size_t {
                     const ByteRange* text = TextRangeAt(type, offset);
                     return text != nullptr ? text->length : 0;
                   });
}

void WeaponKind::CheckReferences(const WeaponData& r, RecordReferences& refs) {
  CheckNamedRecords(Keys(), &r, r.WeaponDataType, refs);
}
