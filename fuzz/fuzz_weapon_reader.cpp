// Arbitrary text as a weapon data file: read it, then save what was read.
// No crash, no read outside a record, whatever the counts, types and texts say.
//
// The text is served through a real file in a private temporary directory.
// Directive lines are turned into comments first: an #include would reach
// real files of the machine (the INI parser's own fuzz target covers includes
// through an in-memory file table).
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/files/file_manager.h"
#include "engine/kernel/memory_manager.h"
#include "weapon_editor/data/weapon_file.h"

namespace {
std::string g_dir;

std::string WithoutDirectives(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '#' && (i == 0 || text[i - 1] == '\n' || text[i - 1] == '\r' || text[i - 1] == '\0')) text[i] = ';';
  }
  return text;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // In memory where possible: replacing a file by rename is slow on some disks.
  std::string pattern = std::string(access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + "/fuzz-weapon-XXXXXX";
  g_dir = mkdtemp(pattern.data());
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(g_dir, ignored);
  });
  memInitialize();
  g_pFileManager = fmgGetFileManager();
  g_pFileManager->Initialize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = g_dir + "/w.ini";
  const std::string text = WithoutDirectives(data, size);
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
  WeaponListOwner owner;
  WeaponReadReport report;
  if (ReadWeaponFile(owner, path.c_str(), &report)) {
    for (WeaponData* r = owner.list.First(); r != nullptr; r = owner.list.Next()) {
      if (WeaponRecordSize(r->WeaponDataType) == 0 || r->WeaponDataType == WDT_MISC_STORE) __builtin_trap();
    }
    WriteWeaponFile(owner.list, (g_dir + "/out.ini").c_str(), nullptr);
  }
  owner.list.Clear();
  return 0;
}
