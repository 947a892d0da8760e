#include "gun_editor/data/gun_kind.h"

#include <bit>
#include <cstring>

namespace {

#define G(member) RECORD_FIELD(GunData, member)

// The keys of a gun section, in the order the writer writes them.
constexpr RecordKey kGunKeys[] = {
    TextKey("TypeName", G(TypeName)),
    TextKey("FullName", G(FullName)),
    FloatKey("Caliber", G(Caliber)),
    FloatKey("ROF", G(ROF)),
    FloatKey("MuzzleVel", G(MuzzleVel)),
    FloatKey("AmmoWt", G(AmmoWt)),
    FloatKey("WarheadWt", G(WarheadWt)),
    FloatKey("Reliability", G(Reliability)),
    FloatKey("Accuracy", G(Accuracy)),
    BoolKey("AddLight", G(AddLight)),
    FloatKey("MaxLightRange", G(MaxLightRange)),
    ColorKey("FireColor", G(FireColor)),
    TextKey("GunFireEffect", G(GunFireEffect)),
    TextKey("GunFireSound", G(GunFireSound)),
    TextKey("EffectClassName", G(EffectClassName)),
    FloatKey("EffectTime", G(EffectTime)),
    TextKey("TracerTexture", G(TracerTexture)),
    FloatKey("TracerSize", G(TracerSize)),
    FloatKey("TracerDistFactor", G(TracerDistFactor)),
    FloatKey("TracerLength", G(TracerLength)),
    FloatKey("MaxVisibleDist", G(MaxVisibleDist)),
    FloatKey("MaxStreakVisibleDist", G(MaxStreakVisibleDist)),
};

#undef G

// Texts of the image: never byte-swapped. Bytes 380-383 are 16-bit words.
struct ByteRange {
  uint16_t offset;
  uint16_t length;
};
constexpr ByteRange kTextBytes[] = {{0, 192}, {244, 128}, {404, 64}, {492, 64}};
constexpr size_t kShortsBegin = 380, kShortsEnd = 384;

}  // namespace

RecordKeys GunKind::Keys() { return kGunKeys; }

void GunKind::PutImage(BinaryChunks& chunks, GunData* r) {
  uint8_t image[GUN_RECORD_SIZE];
  GunImage(*r, image);
  chunks.Bytes(image, GUN_RECORD_SIZE);
  chunks.EndRecord();
}

void GunImage(const GunData& record, uint8_t* image) {
  std::memcpy(image, &record, GUN_RECORD_SIZE);
  if constexpr (std::endian::native == std::endian::big) SwapGunImageBytes(image);
}

void SwapGunImageBytes(uint8_t* image) {
  SwapImageNumbers(image, GUN_RECORD_SIZE, kShortsBegin, kShortsEnd, [](size_t offset) -> size_t {
    for (const ByteRange& r : kTextBytes) {
      if (r.offset == offset) return r.length;
    }
    return 0;
  });
}
