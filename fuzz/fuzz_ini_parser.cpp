// Fuzz target: the INI parser with its includes, lookups, typed getters and
// setters and the writer. Files are served from memory (memory_file_manager.h):
// a.ini, b.ini and c.ini are files, "dev.ini" and "pipe.ini" a device and a
// FIFO, every other name is missing. Files that include each other in
// branches run into the read budget, lowered here so that such inputs stay
// quick.
//
// Input: one control byte, then up to four files separated by "\n@@@\n":
// main.ini, a.ini, b.ini, c.ini. Control bits: 1 add missing keys, 2 code
// page 932, 4 exercise the setters.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/files/option_ini_file.h"
#include "engine/files/option_ini_model.h"
#include "engine/kernel/fmg_name.h"
#include "engine/kernel/memory_manager.h"
#include "memory_file_manager.h"
#include "platform/plat_mbcs.h"

namespace {

using fuzz_memory::MemoryFileManager;

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  memInitialize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t control = data[0];
  std::string input(reinterpret_cast<const char*>(data + 1), size - 1);

  MemoryFileManager fm;
  fm.Split(input, {"main.ini", "a.ini", "b.ini", "c.ini"});
  platSetCodePage(control & 2 ? PLAT_CP_SHIFT_JIS : PLAT_CP_UTF8);
  FileManager* saved = g_pFileManager;
  g_pFileManager = &fm;

  {
    // The models live across runs and are read again with iniReload, which
    // keeps the first pool block: a fresh model per run would spend most of
    // the time setting up its pool.
    static OptionIniFile* models[2];
    OptionIniFile*& model = models[control & 1];
    IniReadBudget budget;
    budget.directives = 200;
    budget.textBytes = 1 << 20;
    if (!model) {
      model = new OptionIniFile();
      model->SetReadBudget(budget);
      model->iniOpen("main", control & 1, 0);
    } else {
      model->iniReload();
    }
    OptionIniFile& ini = *model;
    Check(fm.OpenCount() == 0);
    // Every include that was not read is reported: the missing ones among them.
    const IniReadReport& report = ini.ReadReport();
    int missing = 0;
    for (const IniIncludeNote& note : report.includes) missing += note.reason == IniIncludeNote::kNotFound;
    Check(report.stop != INI_READ_COMPLETE || missing == fm.misses);
    Check(fm.deviceOpens == 0);
    int sections = ini.SectionCount();
    char text[300];
    int n = 0;
    for (int s = 0; s < sections; ++s) {
      const char* name = ini.SectionName(s);
      OptionIniSection* found = ini.iniFindSection(name);
      // Names are unique: a lookup finds exactly this section, unless its
      // name is empty, which no lookup finds.
      Check(*name ? found && iniSectionName(found) == name : found == nullptr);
      // Getters of keys that cannot be found (empty names) add keys: walk
      // only the keys that were read.
      const int keys = ini.KeyCount(s);
      for (int k = 0; k < keys; ++k) {
        OptionIniKey* key = ini.KeyAt(s, k);
        const char* keyName = iniKeyName(key);
        OptionIniKey* hit = found ? ini.iniFindKey(found, keyName) : nullptr;
        Check(*keyName && found ? hit == key : hit == nullptr);
        switch (n++ % 8) {
          case 0: ini.iniGetInteger(name, keyName, 1); break;
          case 1: ini.iniGetFloat(name, keyName, 1.0f); break;
          case 2: ini.iniGetString(name, keyName, "d", text, sizeof text, n % 3); break;
          case 3: ini.iniGetBoolean(name, keyName, 0); break;
          case 4: ini.iniGetHex(name, keyName, 5); break;
          case 5: ini.iniGetVector(name, keyName); break;
          case 6: ini.iniGetAngles(name, keyName); break;
          default: {
            float rgb[3] = {0, 0, 0};
            ini.iniGetColor(name, keyName, rgb);
            Check(!(rgb[0] < 0) && !(rgb[0] > 1));
          }
        }
      }
      if (control & 4) {
        ini.iniSetFloat(name, "f", static_cast<float>(s) * 1e30f);
        ini.iniSetString(name, name, name);
        ini.iniSetAngles(name, "ang", IniVector{1e38f, -1e38f, 0.5f});
      }
    }
    ini.iniCountSections("S%d");
    ini.iniGetInteger("missing section", "missing key", 3);
    std::string out;
    ini.iniWriteToBuffer(&out);

    // Whatever the writer made must read and write again.
    fm.files.assign(1, {"main.ini", out});
    static OptionIniFile* again = nullptr;
    if (!again) {
      again = new OptionIniFile();
      again->iniOpen("main", 0, 0);
    } else {
      again->iniReload();
    }
    std::string twice;
    again->iniWriteToBuffer(&twice);
  }

  g_pFileManager = saved;
  platSetCodePage(PLAT_CP_UTF8);
  return 0;
}
