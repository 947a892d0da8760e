// Arbitrary text as a weapon data file: read it, then save what was read.
// No crash, no read outside a record, whatever the counts, types and texts say.
#include "fuzz_data_file.h"
#include "weapon_editor/data/weapon_kind.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_data_file::Initialize("weapon");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzz_data_file::ReadThenSave<WeaponListOwner>(data, size, [](WeaponListOwner& owner) {
    for (WeaponData* r = owner.list.First(); r != nullptr; r = owner.list.Next()) {
      if (WeaponRecordSize(r->WeaponDataType) == 0 || r->WeaponDataType == WDT_MISC_STORE) __builtin_trap();
    }
  });
}
