// The diff by record (document_diff.h) of two generated weapon documents of
// 100,000 records each, the second with every 100th mass changed and every
// 1,000th record renamed, beside the open of both documents (the reader into
// record lists); the goal is a diff within 1.5x of that read. Prints the
// ratio at the end.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "document/document_diff.h"
#include "documents.h"
#include "shortest_reporter.h"
#include "editor_shell/app_engine.h"
#include "weapon_editor/data/weapon_kind.h"

namespace {

constexpr int kWeapons = 100000;

// Builds both documents on construction and removes them on destruction; ok becomes true only once
// the changed copy has been written.
struct Files {
  std::string dir, before, after;
  bool ok = false;
  Files() {
    char pattern[] = "/tmp/bench-diff-XXXXXX";
    // mkdtemp fills in pattern in place, so pattern then holds the new directory; on failure the
    // files go to /tmp, and the destructor then leaves it alone.
    dir = mkdtemp(pattern) != nullptr ? pattern : "/tmp";
    before = dir + "/old.ini";
    after = dir + "/new.ini";
    appStartEngine();
    WriteGeneratedDocument(true, kWeapons, before.c_str());
    WeaponListOwner owner;
    if (ReadRecordFile(owner, before.c_str())) {
      int n = 0;
      // n counts records in list order from 0, so record 0 gets both changes; record 1000, for
      // example, gets 1.5 more mass and the name "Renamed 1000". Every renamed record also has its
      // mass changed, because 1,000 is a multiple of 100.
      ForEachRecord(owner.list, [&](WeaponData* r) {
        if (n % 100 == 0) r->Mass += 1.5f;
        if (n % 1000 == 0) std::snprintf(r->TypeName, sizeof r->TypeName, "Renamed %d", n);
        ++n;
      });
      ok = WriteRecordFile(owner.list, after.c_str(), nullptr) == 1;
    }
    appStopEngine();
  }
  ~Files() {
    std::error_code ignored;
    if (dir != "/tmp") std::filesystem::remove_all(dir, ignored);
  }
};

// Points at the Files object that main creates before running the benchmarks, which read their
// paths through it.
Files* g_files = nullptr;

void BM_ReadBoth(benchmark::State& state) {
  appStartEngine();
  for (auto _ : state) {
    WeaponListOwner before, after;
    if (!ReadRecordFile(before, g_files->before.c_str()) || !ReadRecordFile(after, g_files->after.c_str()))
      state.SkipWithError("read failed");
    benchmark::DoNotOptimize(before.list.Count() + after.list.Count());
  }
  appStopEngine();
}

// The timed part includes reading both sides with ReadDiffSide, which is why BM_ReadBoth is the
// baseline. The counter reports the change count from the last iteration.
void BM_Diff(benchmark::State& state) {
  appStartEngine();
  size_t changes = 0;
  for (auto _ : state) {
    DiffSide before, after;
    std::string why;
    if (!ReadDiffSide<WeaponKind>(g_files->before.c_str(), "old.ini", &before, &why) ||
        !ReadDiffSide<WeaponKind>(g_files->after.c_str(), "new.ini", &after, &why))
      state.SkipWithError("read failed");
    changes = DiffDocuments(before, after).size();
  }
  appStopEngine();
  state.counters["changes"] = static_cast<double>(changes);
}
}  // namespace

int main(int argc, char** argv) {
  Files files;
  if (!files.ok) {
    std::fprintf(stderr, "bench_diff: the documents could not be made\n");
    return 1;
  }
  g_files = &files;
  benchmark::Initialize(&argc, argv);
  for (auto* b : {benchmark::RegisterBenchmark("BM_ReadBoth", BM_ReadBoth),
                  benchmark::RegisterBenchmark("BM_Diff", BM_Diff)}) {
    // One iteration per repetition: each of the 5 repetitions is a single full read or diff.
    b->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(1)->Repetitions(5);
  }
  ShortestReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double read = reporter.seconds["BM_ReadBoth"], diff = reporter.seconds["BM_Diff"];
  const double readCpu = reporter.cpuSeconds["BM_ReadBoth"], diffCpu = reporter.cpuSeconds["BM_Diff"];
  // The ratio is printed only when the times it divides are positive, so a failed or missing run
  // never divides by zero.
  if (read > 0 && diff > 0 && readCpu > 0) {
    std::printf("\nDiff of two documents of %d weapons: %.3f s (CPU %.3f s); reading both documents: %.3f s "
                "(CPU %.3f s); ratio %.2fx (CPU %.2fx; goal: at most 1.5x). Shortest of 5 runs each.\n",
                kWeapons, diff, diffCpu, read, readCpu, diff / read, diffCpu / readCpu);
  }
  benchmark::Shutdown();
  return 0;
}
