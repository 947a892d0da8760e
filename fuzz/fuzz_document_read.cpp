// Fuzz target: the whole read of a weapon document as Open, the conversion
// and the check take it: ReadDocumentText through its includes, with its
// refusals (not text, no sections, no records of the kind, the read budget)
// and its notes (sections not kept, includes not read, duplicates, ignored
// keys), then the sections counted and classified and the notes worded. Files
// are served from memory as in the INI parser's target (a.ini, b.ini and c.ini
// are files, "dev.ini" and "pipe.ini" devices, every other name missing); the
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
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/files/file_manager.h"
#include "engine/files/record_file.h"
#include "engine/kernel/fmg_name.h"
#include "engine/kernel/memory_manager.h"
#include "platform/plat_mbcs.h"
#include "weapon_editor/data/weapon_kind.h"

namespace {

class MemoryFileManager : public FileManager {
 public:
  std::vector<std::pair<std::string, std::string>> files;

  int Open(const char* name, int) override {
    if (!name || !*name) return -1;
    char bare[PLAT_MAX_PATH];
    fmgRemoveFilePath(name, bare, sizeof bare);
    if (IsDevice(bare)) {
      ++deviceOpens;
      return Add(kDevice);
    }
    for (size_t i = 0; i < files.size(); ++i)
      if (platCompareNoCase(files[i].first.c_str(), bare) == 0) return Add(i);
    return -1;
  }
  int OpenRegular(const char* name, int* notRegular) override {
    char bare[PLAT_MAX_PATH];
    fmgRemoveFilePath(name ? name : "", bare, sizeof bare);
    *notRegular = IsDevice(bare) ? 1 : 0;
    return *notRegular ? -1 : Open(name, 0);
  }
  void Close(int id) override { open_.erase(id); }
  long Read(int id, void* buffer, size_t count) override {
    auto it = open_.find(id);
    if (it == open_.end()) return 0;
    if (count > 777) count = 777;  // small reads make the reader loop as it must
    if (it->second.file == kDevice) {
      std::memset(buffer, 0, count);
      return static_cast<long>(count);
    }
    const std::string& data = files[it->second.file].second;
    const size_t left = it->second.position < data.size() ? data.size() - it->second.position : 0;
    if (count > left) count = left;
    std::memcpy(buffer, data.data() + it->second.position, count);
    it->second.position += count;
    return static_cast<long>(count);
  }
  long Seek(int id, long offset, int origin) override {
    auto it = open_.find(id);
    if (it == open_.end()) return -1;
    if (it->second.file == kDevice) return origin == 0 && offset == 0 ? 0 : -1;
    const long base = origin == 0   ? 0
                      : origin == 1 ? static_cast<long>(it->second.position)
                                    : static_cast<long>(files[it->second.file].second.size());
    if (base + offset < 0) return -1;
    it->second.position = static_cast<size_t>(base + offset);
    return base + offset;
  }
  int GetFileIdentity(int id, FileIdentity* identity) override {
    auto it = open_.find(id);
    if (it == open_.end()) return 0;
    identity->device = 1;
    identity->inode = it->second.file + 1;
    identity->entry = -1;
    return 1;
  }
  size_t OpenCount() const { return open_.size(); }
  int deviceOpens = 0;

 private:
  static constexpr size_t kDevice = static_cast<size_t>(-1);
  static bool IsDevice(const char* bare) {
    return platCompareNoCase(bare, "dev.ini") == 0 || platCompareNoCase(bare, "pipe.ini") == 0;
  }
  int Add(size_t file) {
    open_[next_] = Handle{file, 0};
    return next_++;
  }
  struct Handle {
    size_t file;
    size_t position;
  };
  std::map<int, Handle> open_;
  int next_ = 100;
};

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
  const char* names[] = {"main.ini", "a.ini", "b.ini", "c.ini"};
  size_t start = 0;
  for (int i = 0; i < 4; ++i) {
    const size_t cut = input.find("\n@@@\n", start);
    fm.files.emplace_back(names[i], input.substr(start, cut == std::string::npos ? std::string::npos : cut - start));
    if (cut == std::string::npos) break;
    start = cut + 5;
  }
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
