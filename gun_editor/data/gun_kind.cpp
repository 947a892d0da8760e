/*
 * Describes gun records to the generic record code and writes each record's binary image. kGunKeys
 * binds each text-file key to its GunData member, its dialog label and its display unit;
 * GunKind::Keys hands that table out. For the binary file, PutImage asks GunImage for a
 * GUN_RECORD_SIZE-byte image and writes it as one chunk. GunImage copies the record's bytes as
 * they lie in memory, and on big-endian hosts passes them to SwapGunImageBytes, which tells
 * SwapImageNumbers which byte ranges are text.
 */
#include "gun_editor/data/gun_kind.h"

#include <bit>
#include <cstring>

namespace {

// G(x) expands to RECORD_FIELD(GunData, x), so each key is tied to the GunData member of the same
// name; it is undefined right after the table so it cannot reach other code.
#define G(member) RECORD_FIELD(GunData, member)

// The keys of a gun section, in the order the writer writes them, each with
// what the gun dialog shows of it.
constexpr RecordKey kGunKeys[] = {
    TextKey("TypeName", G(TypeName)).Label("Type Name").Required(),
    TextKey("FullName", G(FullName)).Label("Full Name"),
    FloatKey("Caliber", G(Caliber)).Label("Caliber (mm)"),
    FloatKey("ROF", G(ROF)).Label("ROF (rpm)"),
    FloatKey("MuzzleVel", G(MuzzleVel)).Label("Muzzle Vel. (m/s)"),
    FloatKey("AmmoWt", G(AmmoWt)).Label("Ammo Wt (g)").Shown(FieldUnit::kGrams),
    FloatKey("WarheadWt", G(WarheadWt)).Label("Warhead Wt (g)").Shown(FieldUnit::kGrams),
    FloatKey("Reliability", G(Reliability)).Label("Reliability"),
    FloatKey("Accuracy", G(Accuracy)).Label("Accuracy"),
    BoolKey("AddLight", G(AddLight)).Label("Add Light Source"),
    FloatKey("MaxLightRange", G(MaxLightRange)).Label("Max Light Range"),
    ColorKey("FireColor", G(FireColor)).Label("Gun Fire Color ( R - G - B )"),
    TextKey("GunFireEffect", G(GunFireEffect)).Label("Gun Fire Effect Name"),
    TextKey("GunFireSound", G(GunFireSound)).Label("Gun Fire Sound Name"),
    TextKey("EffectClassName", G(EffectClassName)).Label("Gun Effect Name"),
    FloatKey("EffectTime", G(EffectTime)).Label("Effect Time"),
    TextKey("TracerTexture", G(TracerTexture)).Label("Tracer Material Name"),
    FloatKey("TracerSize", G(TracerSize)).Label("Tracer Size"),
    FloatKey("TracerDistFactor", G(TracerDistFactor)).Label("Tracer Dist. Factor"),
    FloatKey("TracerLength", G(TracerLength)).Label("Tracer Length"),
    FloatKey("MaxVisibleDist", G(MaxVisibleDist)).Label("Max Visible Dist"),
    FloatKey("MaxStreakVisibleDist", G(MaxStreakVisibleDist)).Label("Max Streak Dist"),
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
  // A stack buffer of exactly one image; GunImage fills all GUN_RECORD_SIZE bytes before they are
  // written.
  uint8_t image[GUN_RECORD_SIZE];
  GunImage(*r, image);
  chunks.Bytes(image, GUN_RECORD_SIZE);
  // Each gun ends its record straight after its bytes, since no type word or size is written
  // before it.
  chunks.EndRecord();
}

void GunImage(const GunData& record, uint8_t* image) {
  // The image is the struct's memory as it stands, so GunData's layout must match the file layout
  // for at least GUN_RECORD_SIZE bytes.
  std::memcpy(image, &record, GUN_RECORD_SIZE);
  // Decided at compile time: a little-endian host already holds the file's byte order, and only a
  // big-endian host reverses the numbers.
  if constexpr (std::endian::native == std::endian::big) SwapGunImageBytes(image);
}

void SwapGunImageBytes(uint8_t* image) {
  // The callback answers, for one offset, the length of the text range that starts exactly there
  // (244 gives 128) and 0 for any other offset, including offsets inside a range.
  SwapImageNumbers(image, GUN_RECORD_SIZE, kShortsBegin, kShortsEnd, [](size_t offset) -> size_t {
    for (const ByteRange& r : kTextBytes) {
      if (r.offset == offset) return r.length;
    }
    return 0;
  });
}
