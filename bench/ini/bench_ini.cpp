// Reading a weapon-style INI file and fetching every key in file order with
// the typed getters, and writing the same model, at 1,000 / 10,000 / 50,000
// sections; the same read and fetch with libinih storing into a
// std::unordered_map and converting with strtol / strtod. After the runs the
// program prints the ratio to libinih, the growth of the time with the
// section count, the write rate and the peak resident memory of a read.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <strings.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <unordered_map>

#include "engine/files/file_manager.h"
#include "engine/files/option_ini_file.h"
#include "engine/kernel/memory_manager.h"
#include "weapon_ini_generator.h"

#if BENCH_HAVE_INIH
#include <ini.h>
#endif

namespace {

const int kSizes[] = {1000, 10000, 50000};

std::string g_dir;

std::string FilePath(int sections) { return g_dir + "/weapons" + std::to_string(sections) + ".ini"; }

size_t FileSize(int sections) {
  std::ifstream in(FilePath(sections), std::ios::binary | std::ios::ate);
  return static_cast<size_t>(in.tellg());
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

// Fetches every key of every section in file order; returns a checksum.
double FetchAll(OptionIniFile& ini) {
  double sum = 0;
  char text[260];
  char section[32];
  int count = ini.iniCountSections("WeaponData%03d");
  for (int s = 1; s <= count; ++s) {
    std::snprintf(section, sizeof section, "WeaponData%03d", s);
    for (const BenchKey& key : WeaponBenchKeys()) {
      switch (key.form) {
        case BenchKeyForm::kText:
          ini.iniGetString(section, key.name, "", text, sizeof text, INI_CASE_KEEP);
          sum += static_cast<unsigned char>(text[0]);
          break;
        case BenchKeyForm::kFloat: sum += ini.iniGetFloat(section, key.name, 0.0f); break;
        case BenchKeyForm::kInteger: sum += ini.iniGetInteger(section, key.name, 0); break;
        case BenchKeyForm::kBoolean: sum += ini.iniGetBoolean(section, key.name, 0); break;
        case BenchKeyForm::kHex: sum += ini.iniGetHex(section, key.name, 0); break;
        case BenchKeyForm::kVector: sum += ini.iniGetVector(section, key.name).z; break;
        case BenchKeyForm::kAngles: sum += ini.iniGetAngles(section, key.name).y; break;
      }
    }
  }
  return sum;
}

void BM_ReadAndGet(benchmark::State& state) {
  int n = static_cast<int>(state.range(0));
  std::string path = FilePath(n);
  for (auto _ : state) {
    OptionIniFile ini;
    ini.iniOpen(path.c_str(), 0, 0);
    benchmark::DoNotOptimize(FetchAll(ini));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(FileSize(n)));
}

void BM_Write(benchmark::State& state) {
  int n = static_cast<int>(state.range(0));
  OptionIniFile ini;
  ini.iniOpen(FilePath(n).c_str(), 0, 0);
  FetchAll(ini);  // every key now has the kind it was read as
  std::string out = g_dir + "/written" + std::to_string(n) + ".ini";
  std::string text;
  ini.iniWriteToBuffer(&text);
  for (auto _ : state) {
    if (!ini.iniWriteFile(out.c_str())) state.SkipWithError("write failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

#if BENCH_HAVE_INIH
struct InihValue {
  long integer;
  double number;
  std::string text;
};
using InihMap = std::unordered_map<std::string, InihValue>;

int InihHandler(void* user, const char* section, const char* name, const char* value) {
  std::string key = section;
  key += '\x1f';
  key += name;
  static_cast<InihMap*>(user)->emplace(
      std::move(key), InihValue{std::strtol(value, nullptr, 10), std::strtod(value, nullptr), value});
  return 1;
}

double InihFetchAll(const InihMap& map, int count) {
  double sum = 0;
  char text[260];
  std::string key;
  char section[32];
  for (int s = 1; s <= count; ++s) {
    std::snprintf(section, sizeof section, "WeaponData%03d", s);
    for (const BenchKey& k : WeaponBenchKeys()) {
      key.assign(section);
      key += '\x1f';
      key += k.name;
      auto it = map.find(key);
      if (it == map.end()) continue;
      const InihValue& v = it->second;
      switch (k.form) {
        case BenchKeyForm::kText:
          std::strncpy(text, v.text.c_str(), sizeof text - 1);
          text[sizeof text - 1] = '\0';
          sum += static_cast<unsigned char>(text[0]);
          break;
        case BenchKeyForm::kFloat: sum += static_cast<float>(v.number); break;
        case BenchKeyForm::kInteger: sum += static_cast<int>(v.integer); break;
        case BenchKeyForm::kBoolean: sum += strcasecmp(v.text.c_str(), "TRUE") == 0 ? 1 : v.integer != 0; break;
        case BenchKeyForm::kHex: sum += std::strtoul(v.text.c_str(), nullptr, 0); break;
        case BenchKeyForm::kVector:
        case BenchKeyForm::kAngles: {
          char* end = nullptr;
          double x = std::strtod(v.text.c_str(), &end);
          double y = *end == ',' ? std::strtod(end + 1, &end) : 0;
          double z = *end == ',' ? std::strtod(end + 1, &end) : 0;
          sum += x + y + z;
          break;
        }
      }
    }
  }
  return sum;
}

void BM_InihReadAndGet(benchmark::State& state) {
  int n = static_cast<int>(state.range(0));
  std::string path = FilePath(n);
  for (auto _ : state) {
    InihMap map;
    if (ini_parse(path.c_str(), InihHandler, &map) != 0) state.SkipWithError("inih failed");
    benchmark::DoNotOptimize(InihFetchAll(map, n));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(FileSize(n)));
}
#endif

// Keeps the shortest time of the repetitions of each benchmark: the machine
// may be shared, and interference only ever adds time.
class Collector : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> seconds;     // real time
  std::map<std::string, double> cpuSeconds;  // process CPU time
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

long StatusKb(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  size_t length = std::strlen(field);
  while (std::getline(in, line)) {
    if (line.compare(0, length, field) == 0) return std::atol(line.c_str() + length + 1);
  }
  return -1;
}

double CpuSeconds() {
  timespec t;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// One read with getters in a fresh process of this program (started with
// --first-read ours|inih PATH SECTIONS): nothing freed by earlier runs is
// reused, so every page the read needs is new to the process, as when the
// editor opens a file. Prints "rss-before peak cpu-seconds" (KiB, KiB, s).
int FirstRead(const char* which, const char* path, int sections) {
  long before = StatusKb("VmRSS:");
  double start = CpuSeconds();
  double sum = 0;
  long peak = 0;
  if (std::strcmp(which, "ours") == 0) {
    OptionIniFile ini;
    ini.iniOpen(path, 0, 0);
    sum = FetchAll(ini);
    peak = StatusKb("VmHWM:");
  } else {
#if BENCH_HAVE_INIH
    InihMap map;
    if (ini_parse(path, InihHandler, &map) != 0) return 1;
    sum = InihFetchAll(map, sections);
    peak = StatusKb("VmHWM:");
#else
    return 1;
#endif
  }
  double cpu = CpuSeconds() - start;
  benchmark::DoNotOptimize(sum);
  std::printf("%ld %ld %.6f\n", before, peak, cpu);
  return 0;
}

struct FirstReadResult {
  long growthKb = 0;  // peak less before
  double cpu = 0;     // shortest of the tries
};

FirstReadResult RunFirstRead(const char* self, const char* which, int n, int tries) {
  FirstReadResult best;
  for (int t = 0; t < tries; ++t) {
    std::string command = std::string("'") + self + "' --first-read " + which + " '" + FilePath(n) + "' " +
                          std::to_string(n);
    FILE* child = ::popen(command.c_str(), "r");
    if (!child) continue;
    long before = 0, peak = 0;
    double cpu = 0;
    int got = std::fscanf(child, "%ld %ld %lf", &before, &peak, &cpu);
    ::pclose(child);
    if (got != 3) continue;
    if (best.cpu == 0 || cpu < best.cpu) best.cpu = cpu;
    best.growthKb = peak - before;
  }
  return best;
}

void PrintFirstReads(const char* self) {
  std::printf("\nFirst read with getters in a fresh process (CPU time, shortest of 3; peak resident memory less before):\n");
  double previous = 0;
  int previousN = 0;
  for (int n : kSizes) {
    FirstReadResult ours = RunFirstRead(self, "ours", n, 3);
    FirstReadResult inih = RunFirstRead(self, "inih", n, 3);
    double file = static_cast<double>(FileSize(n)) / 1024.0;
    std::printf("  %6d sections: %.4f s", n, ours.cpu);
    if (inih.cpu > 0) std::printf(" vs libinih %.4f s, ratio %.2f", inih.cpu, ours.cpu / inih.cpu);
    if (previous > 0) std::printf("; %dx sections: %.2fx time", n / previousN, ours.cpu / previous);
    std::printf("\n           file %8.0f KiB, peak - before %8ld KiB, ratio %.2f\n", file, ours.growthKb,
                static_cast<double>(ours.growthKb) / file);
    previous = ours.cpu;
    previousN = n;
  }
}

}  // namespace

BENCHMARK(BM_ReadAndGet)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->UseRealTime()->MinWarmUpTime(0.5)->MinTime(1.0)->Repetitions(5);
#if BENCH_HAVE_INIH
BENCHMARK(BM_InihReadAndGet)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->UseRealTime()->MinWarmUpTime(0.5)->MinTime(1.0)->Repetitions(5);
#endif
BENCHMARK(BM_Write)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->UseRealTime()->MinWarmUpTime(0.5)->MinTime(1.0)->Repetitions(5);

int main(int argc, char** argv) {
  memInitialize();
  g_pFileManager = fmgGetFileManager();
  g_pFileManager->Initialize();
  if (argc == 5 && std::strcmp(argv[1], "--first-read") == 0) return FirstRead(argv[2], argv[3], std::atoi(argv[4]));
  MakeFiles();
  char self[4096] = {};
  if (::readlink("/proc/self/exe", self, sizeof self - 1) > 0) PrintFirstReads(self);
  // The repeated runs below read into memory the process already holds: by
  // default the C library hands blocks above its thresholds back to the
  // system after every run (and moves the thresholds as it goes), so the
  // larger sizes would pay for page faults on each run that the smaller
  // ones, reusing their memory, do not. The first reads above include them.
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, INT_MAX);
  benchmark::Initialize(&argc, argv);
  Collector collector;
  benchmark::RunSpecifiedBenchmarks(&collector);

  // The machine may be shared: the process's CPU time is the steadier
  // measure; real time is shown beside it.
  auto get = [&](const std::map<std::string, double>& m, const std::string& name, int n) {
    auto it = m.find(name + "/" + std::to_string(n));
    return it == m.end() ? 0.0 : it->second;
  };
  auto cpu = [&](const std::string& name, int n) { return get(collector.cpuSeconds, name, n); };
  auto real = [&](const std::string& name, int n) { return get(collector.seconds, name, n); };
  std::printf("\nRepeated read + getters against libinih + unordered_map + strtol/strtod (below 1 is faster):\n");
  for (int n : kSizes) {
    double ours = cpu("BM_ReadAndGet", n), inih = cpu("BM_InihReadAndGet", n);
    if (ours > 0 && inih > 0) {
      std::printf("  %6d sections: CPU %.4f s vs %.4f s, ratio %.2f (real time ratio %.2f)\n", n, ours, inih,
                  ours / inih, real("BM_ReadAndGet", n) / real("BM_InihReadAndGet", n));
    }
  }
  std::printf("\nGrowth of repeated read + getters with the section count (CPU time):\n");
  if (cpu("BM_ReadAndGet", 1000) > 0 && cpu("BM_ReadAndGet", 10000) > 0)
    std::printf("  1,000 -> 10,000 (10x sections): %.2fx time\n", cpu("BM_ReadAndGet", 10000) / cpu("BM_ReadAndGet", 1000));
  if (cpu("BM_ReadAndGet", 10000) > 0 && cpu("BM_ReadAndGet", 50000) > 0)
    std::printf("  10,000 -> 50,000 (5x sections): %.2fx time\n", cpu("BM_ReadAndGet", 50000) / cpu("BM_ReadAndGet", 10000));
  std::printf("\nWrite rate (bytes written / real time, CPU time in brackets):\n");
  for (int n : kSizes) {
    double t = real("BM_Write", n);
    if (t > 0) {
      OptionIniFile ini;
      ini.iniOpen(FilePath(n).c_str(), 0, 0);
      FetchAll(ini);
      std::string text;
      ini.iniWriteToBuffer(&text);
      double bytes = static_cast<double>(text.size());
      std::printf("  %6d sections: %.1f MB/s (%.1f MB/s)\n", n, bytes / t / 1e6, bytes / cpu("BM_Write", n) / 1e6);
    }
  }
  std::string cleanup = "rm -rf '" + g_dir + "'";
  if (std::system(cleanup.c_str()) != 0) std::fprintf(stderr, "cannot remove %s\n", g_dir.c_str());
  benchmark::Shutdown();
  return 0;
}
