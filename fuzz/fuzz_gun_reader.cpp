// Arbitrary text as a gun data file: read it, then save what was read.
// No crash, no read outside a record, whatever the counts and texts say.
#include "fuzz/fuzz_data_file.h"
#include "gun_editor/data/gun_kind.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_data_file::Initialize("gun");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz_data_file::WriteInput(data, size);
  GunListOwner owner;
  RecordReadReport report;
  if (ReadRecordFile(owner, path.c_str(), &report)) {
    WriteRecordFile(owner.list, fuzz_data_file::OutputPath().c_str(), nullptr);
  }
  owner.list.Clear();
  return 0;
}
