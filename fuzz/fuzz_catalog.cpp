// Fuzz target: the catalog reader and archived-file handles. The input is
// the catalog file itself, served from an in-memory file (memfd); every file
// the catalog lists is opened, read in pieces, sought and read interleaved,
// and the catalog is closed while a handle is still open.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/files/catalog_file.h"
#include "engine/files/file_manager.h"
#include "engine/kernel/memory_manager.h"

namespace {

int g_memfd = -1;
std::string g_path;

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  memInitialize();
  g_memfd = ::memfd_create("fuzz_catalog", 0);
  if (g_memfd < 0) return 0;
  g_path = "/proc/self/fd/" + std::to_string(g_memfd);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (g_memfd < 0) return 0;
  if (::ftruncate(g_memfd, 0) != 0) return 0;
  if (size > 0 && ::pwrite(g_memfd, data, size, 0) != static_cast<ssize_t>(size)) return 0;

  FileManager fm;
  fm.Initialize();
  if (fm.OpenCatalog(g_path.c_str())) {
    CatalogFile* cat = fm.CatalogAt(0);
    int count = cat->FileCount();
    char buffer[64];
    int held = -1;
    for (int i = 0; i < count && i < 64; ++i) {
      const CatalogFileHeader* entry = cat->File(i);
      Check(entry->length >= 0 && static_cast<long long>(entry->offset) + entry->length <= static_cast<long long>(size));
      std::string bare = entry->name;
      // A damaged name may hold separators: keep the lookups off real paths.
      if (bare.find_first_of("/\\") != std::string::npos) continue;
      std::string name = "dir\\" + bare;
      long length = fm.GetSize(name.c_str());
      int id = fm.Open(name.c_str(), 0);
      if (id == -1) continue;
      Check(id != 0);
      long total = 0;
      for (long n; (n = fm.Read(id, buffer, 1 + (i % 17))) > 0;) total += n;
      Check(total <= length);
      fm.Seek(id, -total / 2, 2);
      fm.Seek(id, 3, 1);
      fm.Read(id, buffer, sizeof buffer);
      if (held != -1) {
        fm.Read(held, buffer, 5);
        fm.Read(id, buffer, 5);
        fm.Close(held);
      }
      held = id;
    }
    fm.CloseCatalog(g_path.c_str());
    if (held != -1) {
      Check(fm.Read(held, buffer, sizeof buffer) == 0);
      Check(fm.Seek(held, 0, 0) == -1);
      fm.Close(held);
    }
    Check(fm.OpenFileCount() == 0);
  }
  fm.Deinitialize();
  return 0;
}
