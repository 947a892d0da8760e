// Arbitrary text as a gun data file: read it, then save what was read.
// No crash, no read outside a record, whatever the counts and texts say.
#include "fuzz_data_file.h"
#include "gun_editor/data/gun_kind.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_data_file::Initialize("gun");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzz_data_file::ReadThenSave<GunListOwner>(data, size, [](GunListOwner&) {});
}
