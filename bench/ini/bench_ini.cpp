// Reading a weapon-style INI file with the typed fetch of every key in file
// order, and writing the same model, at 1,000 / 10,000 / 100,000 sections;
// the same read, fetch and write by the fair libinih peer (inih_peer.h). Both
// are timed in this process (Google Benchmark) and as whole processes (a
// fresh process per run, the file in the page cache). After the runs the
// program prints a table of our figures beside the peer's.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>

#include "engine/files/file_manager.h"
#include "engine/files/option_ini_file.h"
#include "engine/kernel/memory_manager.h"
#include "inih_peer.h"
#include "ours_fetch.h"
#include "process_runs.h"
#include "weapon_ini_generator.h"

namespace {

const int kSizes[] = {1000, 10000, 100000};
const char* const kFormat = "WeaponData%03d";

std::string g_dir;

std::string FilePath(int sections) { return g_dir + "/weapons" + std::to_string(sections) + ".ini"; }

double FileKb(int sections) {
  std::ifstream in(FilePath(sections), std::ios::binary | std::ios::ate);
  return static_cast<double>(in.tellg()) / 1024.0;
}

void MakeFiles() {
  char templ[] = "/tmp/bench_ini_XXXXXX";
  if (!::mkdtemp(templ)) std::abort();
  g_dir = templ;
  for (int n : kSizes) {
    std::string text = GenerateWeaponIni(n);
    std::ofstream(FilePath(n), std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
  }
}

void SetBytes(benchmark::State& state, int n) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(FileKb(n) * 1024));
}

void BM_ReadAndGet(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string path = FilePath(n);
  for (auto _ : state) {
    OptionIniFile ini;
    ini.iniOpen(path.c_str(), 0, 0);
    benchmark::DoNotOptimize(OursFetchKeys(ini, kFormat, n, WeaponBenchKeys()));
  }
  SetBytes(state, n);
}

void BM_PeerReadAndGet(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string path = FilePath(n);
  for (auto _ : state) {
    PeerIni ini;
    if (!PeerRead(path.c_str(), static_cast<size_t>(n), &ini)) state.SkipWithError("the peer failed");
    benchmark::DoNotOptimize(PeerFetchKeys(ini, kFormat, n, WeaponBenchKeys()));
  }
  SetBytes(state, n);
}

void BM_Write(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  OptionIniFile ini;
  ini.iniOpen(FilePath(n).c_str(), 0, 0);
  OursFetchKeys(ini, kFormat, n, WeaponBenchKeys());  // every key now has the kind it was read as
  const std::string out = g_dir + "/written.ini";
  for (auto _ : state) {
    if (!ini.iniWriteFile(out.c_str())) state.SkipWithError("write failed");
  }
  SetBytes(state, n);
}

void BM_PeerWrite(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  PeerIni ini;
  if (!PeerRead(FilePath(n).c_str(), static_cast<size_t>(n), &ini)) state.SkipWithError("the peer failed");
  const std::string out = g_dir + "/peer_written.ini";
  for (auto _ : state) {
    if (!PeerWrite(ini, out.c_str())) state.SkipWithError("write failed");
  }
  SetBytes(state, n);
}

void Register(const char* name, void (*fn)(benchmark::State&), bool peer) {
  if (peer && !PeerAvailable()) return;
  for (int n : kSizes) {
    auto* b = benchmark::RegisterBenchmark(name, fn)->Arg(n)->Unit(benchmark::kMillisecond)->UseRealTime();
    // The largest size takes seconds a run: one iteration each.
    if (n >= 100000) b->Iterations(1)->Repetitions(5);
    else b->MinWarmUpTime(0.3)->MinTime(0.5)->Repetitions(5);
  }
}

// Keeps the shortest time of the repetitions of each benchmark: the machine
// may be shared, and interference only ever adds time.
class Collector : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> seconds;     // real time
  std::map<std::string, double> cpuSeconds;  // CPU time
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.error_occurred || r.run_type != Run::RT_Iteration) continue;
      std::string key = r.run_name.function_name + "/" + r.run_name.args;
      double real = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
      double cpu = r.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
      if (!seconds.count(key) || real < seconds[key]) seconds[key] = real;
      if (!cpuSeconds.count(key) || cpu < cpuSeconds[key]) cpuSeconds[key] = cpu;
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

struct ProcessFigures {
  ProcessRun run;
  double readFetch = 0, write = 0;  // as the process measured them
  long growthKb = 0;                // peak less resident before the read
};

ProcessFigures RunReadProcess(const char* who, int n, bool write) {
  std::vector<std::string> args = {BENCH_READ_PROCESS, who, "ini", FilePath(n), std::to_string(n)};
  if (write) args.push_back(g_dir + "/process_" + who + ".ini");
  ProcessFigures f;
  f.run = BestOfRuns(args, n >= 100000 ? 2 : 5);
  long before = 0, peak = 0;
  if (f.run.ok) std::sscanf(f.run.output.c_str(), "%lf %lf %ld %ld", &f.readFetch, &f.write, &before, &peak);
  f.growthKb = peak - before;
  return f;
}

void PrintProcessTable() {
  std::printf("\nWhole processes (fresh process per run, file in the page cache; best of 5, of 2 at 100,000):\n");
  std::printf("  %-8s %-9s %-28s %-28s %-10s %-10s\n", "sections", "file KiB", "read+fetch s (ours / peer)",
              "read+fetch+write s", "peak/file", "RSS/file");
  double previous = 0;
  for (int n : kSizes) {
    ProcessFigures ours = RunReadProcess("ours", n, false), peer = RunReadProcess("peer", n, false);
    ProcessFigures oursW = RunReadProcess("ours", n, true), peerW = RunReadProcess("peer", n, true);
    const double file = FileKb(n);
    std::printf("  %-8d %-9.0f %.3f / %.3f (x%.2f)         %.3f / %.3f (x%.2f)        %.2f/%.2f  %.2f/%.2f\n", n, file,
                ours.run.wall, peer.run.wall, ours.run.wall / peer.run.wall, oursW.run.wall, peerW.run.wall,
                oursW.run.wall / peerW.run.wall, ours.growthKb / file, peer.growthKb / file,
                ours.run.maxRssKb / file, peer.run.maxRssKb / file);
    std::printf("           CPU s: %.3f / %.3f, with write %.3f / %.3f; inside the process: read+fetch %.3f / %.3f, "
                "write %.3f / %.3f\n",
                ours.run.cpu, peer.run.cpu, oursW.run.cpu, peerW.run.cpu, ours.readFetch, peer.readFetch,
                oursW.write, peerW.write);
    if (previous > 0) std::printf("           growth from the size before: %.2fx time\n", ours.run.wall / previous);
    previous = ours.run.wall;
  }
  std::printf("  peak/file: peak resident memory of the process less its resident memory before the read, over the\n"
              "  file size (ours/peer); RSS/file: the whole process's peak resident memory over the file size.\n");
}

}  // namespace

int main(int argc, char** argv) {
  memInitialize();
  g_pFileManager = fmgGetFileManager();
  g_pFileManager->Initialize();
  MakeFiles();
  benchmark::Initialize(&argc, argv);
  const bool processes = PeerAvailable();
  // The repeated runs below read into memory the process already holds: by
  // default the C library hands blocks above its thresholds back to the
  // system after every run (and moves the thresholds as it goes), so the
  // larger sizes would pay for page faults on each run that the smaller
  // ones, reusing their memory, do not. The whole-process figures include them.
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, INT_MAX);
  Register("BM_ReadAndGet", BM_ReadAndGet, false);
  Register("BM_PeerReadAndGet", BM_PeerReadAndGet, true);
  Register("BM_Write", BM_Write, false);
  Register("BM_PeerWrite", BM_PeerWrite, true);
  Collector collector;
  benchmark::RunSpecifiedBenchmarks(&collector);

  auto get = [&](const std::map<std::string, double>& m, const std::string& name, int n) {
    auto it = m.find(name + "/" + std::to_string(n));
    return it == m.end() ? 0.0 : it->second;
  };
  std::printf("\nIn this process (shortest of the repetitions; real time, CPU time in brackets):\n");
  for (int n : kSizes) {
    const double ours = get(collector.seconds, "BM_ReadAndGet", n), peer = get(collector.seconds, "BM_PeerReadAndGet", n);
    const double oursW = get(collector.seconds, "BM_Write", n), peerW = get(collector.seconds, "BM_PeerWrite", n);
    std::printf("  %6d sections: read+fetch %.4f s vs peer %.4f s (peer/ours %.2fx, CPU %.2fx); write %.4f s vs %.4f s\n",
                n, ours, peer, ours > 0 ? peer / ours : 0,
                get(collector.cpuSeconds, "BM_ReadAndGet", n) > 0
                    ? get(collector.cpuSeconds, "BM_PeerReadAndGet", n) / get(collector.cpuSeconds, "BM_ReadAndGet", n)
                    : 0,
                oursW, peerW);
  }
  if (get(collector.seconds, "BM_ReadAndGet", 10000) > 0)
    std::printf("  read+fetch 10,000 -> 100,000 sections: %.2fx time\n",
                get(collector.seconds, "BM_ReadAndGet", 100000) / get(collector.seconds, "BM_ReadAndGet", 10000));
  if (processes) PrintProcessTable();
  std::string cleanup = "rm -rf '" + g_dir + "'";
  if (std::system(cleanup.c_str()) != 0) std::fprintf(stderr, "cannot remove %s\n", g_dir.c_str());
  benchmark::Shutdown();
  return 0;
}
