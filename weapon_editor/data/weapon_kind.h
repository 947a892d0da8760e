// The weapon record kind: what the generic record files (record_file.h), the
// record list and the batch conversion need to know of weapons. The keys of a
// section are in the table kWeaponKeys (weapon_keys.cpp); the text data file
// holds one section "WeaponData%03d" per record, the binary data file the
// record count and, per record, its type word and its byte image.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/files/record_check.h"
#include "engine/files/record_file.h"
#include "weapon_editor/data/weapon_data.h"

struct WeaponKind {
  using Record = WeaponData;
  static constexpr const char* kSectionFormat = "WeaponData%03d";
  static constexpr DocumentKindNames kNames{"WeaponData", "weapon"};
  static constexpr size_t kLargestImage = sizeof(WeaponData);
  // The key that gives a record's type (a new record of a spreadsheet row).
  static constexpr const char* kTypeKey = "WeaponDataType";

  static RecordKeys Keys();
  // A counted section holds a record of its WeaponDataType unless that is 4
  // ("type 4": the misc. store has no editor) or outside 0-6 ("unknown type 9").
  static bool Classify(OptionIniFile& ini, const char* section, int32_t* type, std::string* why);
  static int32_t TypeOf(const WeaponData& r) { return r.WeaponDataType; }
  static void SetType(WeaponData& r, int32_t type) { r.WeaponDataType = type; }
  static size_t Size(const WeaponData& r) { return static_cast<size_t>(WeaponRecordSize(r.WeaponDataType)); }
  static WeaponData* Create(int32_t type) { return CreateWeaponData(type); }
  static void Destroy(WeaponData* r) { DestroyWeaponData(r); }
  static WeaponData* Copy(const WeaponData* r) { return CopyWeaponData(r); }
  static void Finish(WeaponData* r) { FinishWeaponData(r); }
  // AeroCoefficients follow the dimensions at every save.
  static void BeforeSave(WeaponData* r) { ComputeAeroCoefficients(r); }
  // Every type the reader takes: all but the misc. store.
  static bool HasImage(const WeaponData& r);
  // The type word and the image, the coefficients freshly computed.
  static void PutImage(BinaryChunks& chunks, WeaponData* r);
  // For the check: the names the keys give of other records, as their
  // descriptions say (a gun pod names a gun of the gun file, a rocket pod a
  // bomb or missile of its own document).
  static void CheckReferences(const WeaponData& r, RecordReferences& refs);
  static const char* TypeLabel(int32_t type) { return WeaponTypeLabel(type); }
};

// The document's ordered weapon records. Each node owns its record.
using WeaponList = RecordList<WeaponKind>;
using WeaponListOwner = RecordListOwner<WeaponKind>;
using WeaponFileOwner = RecordFileOwner<WeaponKind>;

// The little-endian byte image of a record (WeaponRecordSize of its type
// bytes) into `image`; the number of bytes, 0 for a type outside 0-6.
size_t WeaponImage(const WeaponData& record, uint8_t* image);
// Reverses the byte order of every number of an image of that type in place
// (texts and reserved bytes stay): how a big-endian host makes the image
// little-endian.
void SwapWeaponImageBytes(uint8_t* image, int32_t type);
