// The gun record kind: what the generic record files (record_file.h), the
// record list and the batch conversion need to know of guns. The text data
// file holds one section "GunData%03d" per record with the 22 keys of
// kGunKeys (gun_kind.cpp); the binary data file the record count, then each
// record's 560-byte image, with no type word.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/files/record_file.h"
#include "gun_editor/data/gun_data.h"

struct GunKind {
  using Record = GunData;
  static constexpr const char* kSectionFormat = "GunData%03d";
  static constexpr DocumentKindNames kNames{"GunData", "gun"};
  static constexpr size_t kLargestImage = GUN_RECORD_SIZE;

  static RecordKeys Keys();
  // Every counted section holds a gun.
  static bool Classify(OptionIniFile&, const char*, int32_t* type, std::string*) {
    *type = 0;
    return true;
  }
  static int32_t TypeOf(const GunData&) { return 0; }
  static void SetType(GunData&, int32_t) {}
  static size_t Size(const GunData&) { return GUN_RECORD_SIZE; }
  static GunData* Create(int32_t) { return CreateGunData(); }
  static void Destroy(GunData* r) { DestroyGunData(r); }
  static GunData* Copy(const GunData* r) { return CopyGunData(r); }
  static void Finish(GunData* r) { FinishGunData(r); }
  static void BeforeSave(GunData*) {}
  static bool HasImage(const GunData&) { return true; }
  static void PutImage(BinaryChunks& chunks, GunData* r);
};

// The document's ordered gun records. Each node owns its record.
using GunList = RecordList<GunKind>;
using GunListOwner = RecordListOwner<GunKind>;
using GunFileOwner = RecordFileOwner<GunKind>;

// The little-endian 560-byte image of a record.
void GunImage(const GunData& record, uint8_t* image);
// Reverses the byte order of every number of a gun image in place.
void SwapGunImageBytes(uint8_t* image);
