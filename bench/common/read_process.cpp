// One read of an INI file as a fresh process, for the whole-process figures
// of the benchmarks: ours (the INI model and its typed getters) or the peer
// (libinih into maps, inih_peer.h), optionally followed by a write of the
// model read.
//
//   bench_read_process ours|peer ini FILE SECTIONS [OUT]   the generated 60-key file
//   bench_read_process peer weapons|guns FILE SECTIONS [OUT]  a weapon or gun document
//
//   bench_read_process generate FILE SECTIONS                the generated file itself
//
// SECTIONS is the number of sections (the peer reserves room for them).
//
// Prints one line: "read_fetch WRITE rss_before peak checksum" (seconds,
// seconds, KiB, KiB): the time of the read with the fetch of every key, the
// time of the write (0 without OUT), the resident memory before the read and
// its peak.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/files/file_manager.h"
#include "engine/files/option_ini_file.h"
#include "engine/kernel/memory_manager.h"
#include "inih_peer.h"
#include "ours_fetch.h"
#include "process_runs.h"

namespace {

double Since(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "generate") == 0) {
    const std::string text = GenerateWeaponIni(std::atoi(argv[3]));
    FILE* f = std::fopen(argv[2], "wb");
    return f != nullptr && std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fclose(f) == 0 ? 0 : 1;
  }
  if (argc < 5) return 2;
  const bool ours = std::strcmp(argv[1], "ours") == 0;
  const std::string kind = argv[2];
  const char* file = argv[3];
  const bool generated = kind == "ini";
  const int sections = std::atoi(argv[4]);
  const char* out = argc > 5 ? argv[5] : nullptr;
  if (ours && !generated) return 2;

  const long before = ResidentKb();
  double sum = 0, readFetch = 0, write = 0;
  long peak = 0;
  if (ours) {
    memInitialize();
    g_pFileManager = fmgGetFileManager();
    g_pFileManager->Initialize();
    const auto start = std::chrono::steady_clock::now();
    OptionIniFile ini;
    ini.iniOpen(file, 0, 0);
    sum = OursFetchKeys(ini, "WeaponData%03d", sections, WeaponBenchKeys());
    readFetch = Since(start);
    peak = PeakResidentKb();
    if (out != nullptr) {
      const auto w = std::chrono::steady_clock::now();
      if (!ini.iniWriteFile(out)) return 1;
      write = Since(w);
    }
  } else {
    const auto start = std::chrono::steady_clock::now();
    PeerIni ini;
    if (!PeerRead(file, static_cast<size_t>(sections), &ini)) return 1;
    if (generated) {
      sum = PeerFetchKeys(ini, "WeaponData%03d", sections, WeaponBenchKeys());
    } else {
      sum = kind == "weapons" ? PeerFetchWeapons(ini) : PeerFetchGuns(ini);
    }
    readFetch = Since(start);
    peak = PeakResidentKb();
    if (out != nullptr) {
      const auto w = std::chrono::steady_clock::now();
      if (!PeerWrite(ini, out)) return 1;
      write = Since(w);
    }
  }
  if (PeakResidentKb() > peak) peak = PeakResidentKb();
  std::printf("%.6f %.6f %ld %ld %g\n", readFetch, write, before, peak, sum);
  return 0;
}
