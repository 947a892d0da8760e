// Open (read, finishing rules, list build) and save (both files) of
// generated weapon and gun documents of 1,000, 10,000 and 100,000 records in
// this process; then the batch conversion of 10,000 and 100,000 records as
// whole processes (the programs themselves) beside the fair libinih peer's
// read, fetch and write of the same file (inih_peer.h), with a table of the
// figures at the end.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "document/batch_convert.h"
#include "document/record_batch_kind.h"
#include "documents.h"
#include "editor_shell/app_engine.h"
#include "gun_editor/data/gun_kind.h"
#include "process_runs.h"
#include "weapon_editor/data/weapon_kind.h"

namespace {

// A working directory for the whole run, removed at exit (the name is never
// destroyed, so the exit handler can still use it).
const std::string& WorkDir() {
  static const std::string* dir = [] {
    char pattern[] = "/tmp/bench-datafiles-XXXXXX";
    const char* made = mkdtemp(pattern);
    auto* name = new std::string(made != nullptr ? made : "/tmp");
    std::atexit([] {
      std::error_code ignored;
      if (WorkDir() != "/tmp") std::filesystem::remove_all(WorkDir(), ignored);
    });
    return name;
  }();
  return *dir;
}

// The text file of a generated document of `count` records (written once).
std::string WeaponDocument(int count) {
  static std::map<int, std::string> made;
  if (made.count(count)) return made[count];
  const std::string path = WorkDir() + "/weapons" + std::to_string(count) + ".ini";
  appStartEngine();
  WriteGeneratedDocument(true, count, path.c_str());
  appStopEngine();
  return made[count] = path;
}

std::string GunDocument(int count) {
  static std::map<int, std::string> made;
  if (made.count(count)) return made[count];
  const std::string path = WorkDir() + "/guns" + std::to_string(count) + ".ini";
  appStartEngine();
  WriteGeneratedDocument(false, count, path.c_str());
  appStopEngine();
  return made[count] = path;
}

void Sizes(benchmark::internal::Benchmark* b) {
  b->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
}

void BM_WeaponOpen(benchmark::State& state) {
  const std::string path = WeaponDocument(static_cast<int>(state.range(0)));
  appStartEngine();
  for (auto _ : state) {
    WeaponListOwner owner;
    if (!ReadRecordFile(owner, path.c_str())) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(owner.list.Count());
  }
  appStopEngine();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WeaponOpen)->Apply(Sizes);

void BM_WeaponSave(benchmark::State& state) {
  const std::string path = WeaponDocument(static_cast<int>(state.range(0)));
  const std::string out = WorkDir() + "/saved_weapons.ini";
  appStartEngine();
  {
    WeaponListOwner owner;
    ReadRecordFile(owner, path.c_str());
    for (auto _ : state) {
      if (!WriteRecordFile(owner.list, out.c_str(), nullptr)) state.SkipWithError("save failed");
    }
  }
  appStopEngine();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WeaponSave)->Apply(Sizes);

void BM_GunOpen(benchmark::State& state) {
  const std::string path = GunDocument(static_cast<int>(state.range(0)));
  appStartEngine();
  for (auto _ : state) {
    GunListOwner owner;
    if (!ReadRecordFile(owner, path.c_str())) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(owner.list.Count());
  }
  appStopEngine();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_GunOpen)->Apply(Sizes);

void BM_GunSave(benchmark::State& state) {
  const std::string path = GunDocument(static_cast<int>(state.range(0)));
  const std::string out = WorkDir() + "/saved_guns.ini";
  appStartEngine();
  {
    GunListOwner owner;
    ReadRecordFile(owner, path.c_str());
    for (auto _ : state) {
      if (!WriteRecordFile(owner.list, out.c_str(), nullptr)) state.SkipWithError("save failed");
    }
  }
  appStopEngine();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_GunSave)->Apply(Sizes);

// What the batch conversion does apart from its process and engine: read the
// text file and write the binary file.
void BM_WeaponReadWriteBinary(benchmark::State& state) {
  const std::string path = WeaponDocument(static_cast<int>(state.range(0)));
  const std::string out = WorkDir() + "/rw.dat";
  appStartEngine();
  for (auto _ : state) {
    WeaponListOwner owner;
    if (!ReadRecordFile(owner, path.c_str()) || !WriteRecordBinaryFile(owner.list, out.c_str(), nullptr)) {
      state.SkipWithError("read or write failed");
    }
  }
  appStopEngine();
}
BENCHMARK(BM_WeaponReadWriteBinary)->Arg(10000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The conversion in this process: engine bring-up, read, write, shutdown.
void BM_WeaponConvertInProcess(benchmark::State& state) {
  const std::string path = WeaponDocument(static_cast<int>(state.range(0)));
  // Its one line of output goes nowhere.
  std::fflush(stdout);
  const int saved = dup(1);
  const int null = open("/dev/null", O_WRONLY);
  dup2(null, 1);
  for (auto _ : state) {
    RecordBatchKind<WeaponKind> kind("Stowmaster");
    if (batchConvert(kind, appBatchShell(), path.c_str(), nullptr) != 0) state.SkipWithError("conversion failed");
    std::fflush(stdout);
  }
  dup2(saved, 1);
  close(saved);
  close(null);
}
BENCHMARK(BM_WeaponConvertInProcess)->Arg(10000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

struct ConvertFigures {
  ProcessRun ours, oursBinary, peer;
  double fileKb = 0;
};

// One document kind at one size: our conversion with OUTPUT, without OUTPUT,
// and the peer's read, fetch and write of the same file.
ConvertFigures MeasureConvert(const char* program, const char* peerKind, const std::string& path, int n) {
  ConvertFigures f;
  const int tries = n >= 100000 ? 3 : 7;
  const std::string bin = std::string(EDITORS_BINARY_DIR) + "/programs/" + program;
  f.ours = BestOfRuns({bin, "--convert", path, WorkDir() + "/converted.ini"}, tries);
  f.oursBinary = BestOfRuns({bin, "--convert", path}, tries);
  f.peer = BestOfRuns({BENCH_READ_PROCESS, "peer", peerKind, path, std::to_string(n), WorkDir() + "/peer.ini"}, tries);
  f.fileKb = static_cast<double>(std::filesystem::file_size(path)) / 1024.0;
  return f;
}

void PrintConvertTable() {
  std::printf("\nBatch conversion as whole processes (fresh process per run, file in the page cache; best of 7, of 3 at\n"
              "100,000): PROGRAM --convert FILE OUT.ini beside the peer's read + fetch + write of FILE.\n");
  std::printf("  %-10s %-7s %-8s %-24s %-24s %-14s %-16s %-10s\n", "program", "records", "file KiB", "wall s ours/peer",
              "CPU s ours/peer", "without OUT", "peak RSS/file", "growth/file");
  for (const char* program : {"Stowmaster", "Bolttrace"}) {
    const bool weapons = std::strcmp(program, "Stowmaster") == 0;
    const std::string bin = std::string(EDITORS_BINARY_DIR) + "/programs/" + program;
    const ProcessRun idle = BestOfRuns({bin, "--help"}, 3);
    double previous = 0;
    for (int n : {10000, 100000}) {
      const std::string path = weapons ? WeaponDocument(n) : GunDocument(n);
      const ConvertFigures f = MeasureConvert(program, weapons ? "weapons" : "guns", path, n);
      if (!f.ours.ok || !f.peer.ok || !f.oursBinary.ok || !idle.ok) {
        std::printf("  %-10s %-7d a run failed\n", program, n);
        continue;
      }
      std::printf("  %-10s %-7d %-8.0f %.3f/%.3f (x%.2f)    %.3f/%.3f (x%.2f)    %.3f s        %.2f/%.2f       %.2f\n", program, n,
                  f.fileKb, f.ours.wall, f.peer.wall, f.ours.wall / f.peer.wall, f.ours.cpu, f.peer.cpu,
                  f.ours.cpu / f.peer.cpu, f.oursBinary.wall, f.ours.maxRssKb / f.fileKb, f.peer.maxRssKb / f.fileKb,
                  (f.ours.maxRssKb - idle.maxRssKb) / f.fileKb);
      if (previous > 0) std::printf("             10,000 -> 100,000 records: %.2fx CPU time\n", f.ours.cpu / previous);
      previous = f.ours.cpu;
    }
  }
  std::printf("  peak RSS/file: the whole process's peak resident memory over the file size (ours/peer); growth/file:\n"
              "  ours less the program's own at rest (PROGRAM --help), over the file size.\n");
}

}  // namespace

int main(int argc, char** argv) {
  // --write-weapons N PATH / --write-guns N PATH: a generated document of N
  // records (both files), for measuring the programs by hand.
  if (argc == 4 && (std::strcmp(argv[1], "--write-weapons") == 0 || std::strcmp(argv[1], "--write-guns") == 0)) {
    if (!appStartEngine()) return 1;
    const int done = WriteGeneratedDocument(argv[1][8] == 'w', std::atoi(argv[2]), argv[3]);
    appStopEngine();
    return done ? 0 : 1;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  PrintConvertTable();
  benchmark::Shutdown();
  return 0;
}
