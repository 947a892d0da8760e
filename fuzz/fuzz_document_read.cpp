// Fuzz target: the whole read of a weapon document as Open, the conversion
// and the check take it: ReadDocumentText through its includes, with its
// refusals (not text, no sections, no records of the kind, the read budget)
// and its notes (sections not kept, includes not read, duplicates, ignored
// keys), then the sections counted and classified and the notes worded. Files
// are served from memory (memory_file_manager.h: a.ini, b.ini and c.ini are
// files, "dev.ini" and "pipe.ini" devices, every other name missing); the
// working directory is an empty folder of its own, so that the read's look
// for a journal or a lock file beside the document finds nothing real.
//
// Input: one control byte, then up to four files separated by "\n@@@\n":
// main.ini, a.ini, b.ini, c.ini. Control bits: 1 read as Open does (the save
// lock taken, a journal recovered), 2 regular files only, 4 code page 932.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/files/record_file.h"
#include "engine/kernel/memory_manager.h"
#include "memory_file_manager.h"
#include "platform/plat_mbcs.h"
#include "weapon_editor/data/weapon_kind.h"

namespace {

using fuzz_memory::MemoryFileManager;

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string pattern =
      std::string(access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + "/fuzz-document-XXXXXX";
  static std::string dir = mkdtemp(pattern.data());
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  });
  if (chdir(dir.c_str()) != 0) std::abort();
  memInitialize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t control = data[0];
  const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
  MemoryFileManager fm;
  fm.Split(input, {"main.ini", "a.ini", "b.ini", "c.ini"});
  platSetCodePage(control & 4 ? PLAT_CP_SHIFT_JIS : PLAT_CP_UTF8);
  FileManager* saved = g_pFileManager;
  g_pFileManager = &fm;
  {
    OptionIniFile ini;
    IniReadBudget budget;
    budget.directives = 200;  // files that include each other in branches stay quick
    budget.textBytes = 1 << 20;
    budget.duplicateNotes = 50;
    budget.strayKeyNotes = 50;
    ini.SetReadBudget(budget);
    RecordReadReport report;
    int records = 0;
    const DocumentReadOptions options{(control & 1) != 0, (control & 2) != 0};
    const DocumentTextRead read = ScanRecordSections<WeaponKind>(
        ini, "main.ini", &report,
        [&](const char* section, int32_t type) {
          WeaponData* r = WeaponKind::Create(type);
          if (r == nullptr) return false;
          ReadRecordSection<WeaponKind>(ini, section, r);
          WeaponKind::Destroy(r);
          ++records;
          return true;
        },
        options);
    Check(fm.OpenCount() == 0);
    Check(fm.deviceOpens == 0);  // an include never opens a device as a file
    Check((read == DOCUMENT_READ_REFUSED) == !report.refusal.empty());
    if (read == DOCUMENT_READ_DONE) {
      const IniReadReport& r = ini.ReadReport();
      // A document without sections holds no text outside them.
      Check(ini.SectionCount() > 0 || r.strayLines == 0);
      Check(static_cast<int>(r.strayKeys.size()) <= budget.strayKeyNotes);
      Check(report.ignoredKeys.size() == r.strayKeys.size());
      for (const IniStrayKeyNote& k : r.strayKeys) Check(k.line > 0 && !k.key.empty() && k.directiveLine < k.line);
      Check(records + static_cast<int>(report.skipped.size()) >= ini.iniCountSections(WeaponKind::kSectionFormat));
    }
    Check(report.interruptedSave == SAVE_RECOVERY_NONE);  // no journal in the empty folder
    DocumentNotesWarning(report, "main.ini");
  }
  g_pFileManager = saved;
  platSetCodePage(PLAT_CP_UTF8);
  return 0;
}
