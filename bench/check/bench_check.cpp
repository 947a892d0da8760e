// The check (document_check.h) of a generated weapon document of 100,000
// records against a generated gun document of 10,000 records, beside the
// open of both documents (the reader into record lists); the goal is a check
// within 2x of that read. Prints the ratio at the end.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "document/document_check.h"
#include "documents.h"
#include "shortest_reporter.h"
#include "editor_shell/app_engine.h"
#include "gun_editor/data/gun_kind.h"
#include "weapon_editor/data/weapon_kind.h"

namespace {

constexpr int kWeapons = 100000, kGuns = 10000;

// Makes the two documents once for the whole run in a fresh temporary folder, so the timed
// functions only read them; when mkdtemp fails it falls back to /tmp itself.
struct Files {
  std::string dir, weapons, guns;
  Files() {
    char pattern[] = "/tmp/bench-check-XXXXXX";
    dir = mkdtemp(pattern) != nullptr ? pattern : "/tmp";
    weapons = dir + "/weapons.ini";
    guns = dir + "/guns.ini";
    // The writer needs the engine up, and it is stopped again afterwards so that each benchmark
    // starts and stops its own.
    appStartEngine();
    WriteGeneratedDocument(true, kWeapons, weapons.c_str());
    WriteGeneratedDocument(false, kGuns, guns.c_str());
    appStopEngine();
  }
  ~Files() {
    std::error_code ignored;
    // Only a folder made by mkdtemp is removed; with the /tmp fallback the two files stay behind.
    if (dir != "/tmp") std::filesystem::remove_all(dir, ignored);
  }
};

// Set by main before any benchmark runs; both benchmark functions take the file paths from it.
Files* g_files = nullptr;

void BM_ReadBoth(benchmark::State& state) {
  appStartEngine();
  for (auto _ : state) {
    WeaponListOwner weapons;
    GunListOwner guns;
    if (!ReadRecordFile(weapons, g_files->weapons.c_str()) || !ReadRecordFile(guns, g_files->guns.c_str()))
      state.SkipWithError("read failed");
    benchmark::DoNotOptimize(weapons.list.Count() + guns.list.Count());
  }
  appStopEngine();
}

void BM_Check(benchmark::State& state) {
  appStartEngine();
  size_t problems = 0;
  for (auto _ : state) {
    CheckNameSet guns;
    CheckReport report;
    std::string why;
    // The gun names must be read first, because the weapon check is handed that name set to look
    // names up in; if the read fails, the short-circuit skips the check.
    if (!ReadRecordNames<GunKind>(g_files->guns.c_str(), "guns.ini", &guns, &why) ||
        !CheckRecordFile<WeaponKind>(g_files->weapons.c_str(), {"weapons.ini", &guns}, &report, &why))
      state.SkipWithError("check failed");
    // Only the last iteration's count survives, and it becomes the "problems" counter.
    problems = report.problems.size();
  }
  appStopEngine();
  state.counters["problems"] = static_cast<double>(problems);
}
}  // namespace

int main(int argc, char** argv) {
  Files files;
  g_files = &files;
  benchmark::Initialize(&argc, argv);
  for (auto* b : {benchmark::RegisterBenchmark("BM_ReadBoth", BM_ReadBoth),
                  benchmark::RegisterBenchmark("BM_Check", BM_Check)}) {
    // Each run is one iteration and there are five repetitions; the reporter keeps the shortest of
    // the five for each function.
    b->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(1)->Repetitions(5);
  }
  ShortestReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double read = reporter.seconds["BM_ReadBoth"], check = reporter.seconds["BM_Check"];
  const double readCpu = reporter.cpuSeconds["BM_ReadBoth"], checkCpu = reporter.cpuSeconds["BM_Check"];
  // A function that failed or never reported reads as 0 here, because map operator[] inserts 0,
  // and then no ratio is printed.
  if (read > 0 && check > 0 && readCpu > 0) {
    std::printf("\nCheck of %d weapons against %d guns: %.3f s (CPU %.3f s); reading both documents: %.3f s "
                "(CPU %.3f s); ratio %.2fx (CPU %.2fx; goal: at most 2x). Shortest of 5 runs each.\n",
                kWeapons, kGuns, check, checkCpu, read, readCpu, check / read, checkCpu / readCpu);
  }
  benchmark::Shutdown();
  return 0;
}
