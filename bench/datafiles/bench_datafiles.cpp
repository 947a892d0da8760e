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

#include "editor_shell/app_engine.h"
#include "editor_shell/batch_convert.h"
#include "gun_editor/data/gun_batch.h"
#include "gun_editor/data/gun_file.h"
#include "process_runs.h"
#include "weapon_editor/data/weapon_batch.h"
#include "weapon_editor/data/weapon_file.h"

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

void Name(char* field, size_t size, const char* stem, int n) { std::snprintf(field, size, "%s %d", stem, n); }

float Value(int n, int k) { return static_cast<float>((n * 37 + k * 11) % 5000) / 8.0f; }

void Fill(float (&v)[3], int n, int k) {
  v[0] = Value(n, k), v[1] = Value(n, k + 1), v[2] = -Value(n, k + 2);
}

// A mixed record: types 0, 1, 2, 3, 5 and 6 in turn.
WeaponData* MixedWeapon(int n) {
  static const int32_t kTypes[] = {0, 1, 2, 3, 5, 6};
  const int32_t type = kTypes[n % 6];
  WeaponData* r = CreateWeaponData(type);
  Name(r->TypeName, sizeof r->TypeName, "Store", n);
  Name(r->FullName, sizeof r->FullName, "Generated store number", n);
  Name(r->ModelName, sizeof r->ModelName, "model", n % 97);
  std::strcpy(r->NationName, "USA");
  r->Mass = Value(n, 1), r->Diameter = Value(n, 2) / 100, r->Length = Value(n, 3) / 10;
  r->StartYear = static_cast<int16_t>(1950 + n % 60), r->EndYear = 2020, r->Availability = n % 4;
  r->BaseQuantity = static_cast<int16_t>(n % 500), r->Exported = n % 2;
  r->WeaponFlags = (n % 3 == 0 ? WF_NATO | WF_USAF : WF_WP) | (n % 5 == 0 ? WF_STREAMLINED : 0u);
  switch (type) {
    case WDT_BOMB:
    case WDT_MISSILE: {
      std::strcpy(r->EffectClassName, "Explosion");
      WeaponGuidedPart& g = r->Guided;
      g.WarheadType = n % 16, g.GuidanceType = n % 14, g.Explosives = Value(n, 4), g.Accuracy = 0.5f;
      g.SeekerRange = Value(n, 5) * 10;
      if (type == WDT_MISSILE) {
        g.MinLaunchRange = 300, g.MaxLaunchRange = Value(n, 6) * 10, g.CapabilityFlags = 0x10000005;
        std::strcpy(g.BoosterEffectName, "Smoke");
        std::strcpy(g.InFlightSoundName, "Flight");
        Fill(g.BoosterPosition, n, 7);
        FinishMissileData(r);
      } else {
        FinishBombData(r);
      }
      break;
    }
    case WDT_ROCKET_POD: {
      WeaponRocketPodPart& p = r->RocketPod;
      std::strcpy(p.RocketTypeName, "Hydra 70");
      p.NumRockets = 7 + n % 13, p.ROF = 10;
      for (int i = 0; i < p.NumRockets; ++i) Fill(p.RocketPositions[i], n, i);
      FinishRocketPodData(r);
      break;
    }
    case WDT_GUN_POD:
      std::strcpy(r->GunPod.GunTypeName, "M61A1");
      r->GunPod.MaxRounds = 1200, r->GunPod.EjectShells = n % 2;
      Fill(r->GunPod.MuzzlePosition, n, 1);
      Fill(r->GunPod.EjectPosition, n, 2);
      FinishGunPodData(r);
      break;
    case WDT_FUEL_TANK:
      r->FuelTank.MaxFuelAmount = Value(n, 8), r->FuelTank.Asymmetrical = n % 2;
      std::strcpy(r->FuelTank.RightModelName, "right");
      FinishFuelTankData(r);
      break;
    case WDT_WEAPONS_RACK:
      r->StationClass = kRackTypes[n % RACK_TYPE_COUNT].stationClass;
      r->Rack.NumWeapons = 3, r->Rack.LoadLimit = 500;
      for (int i = 0; i < 3; ++i) {
        Fill(r->Rack.AttachmentPositions[i], n, i);
        r->Rack.AttachmentAngles[i][2] = 0.25f * static_cast<float>(i);
      }
      FinishWeaponsRackData(r);
      break;
  }
  return r;
}

GunData* MixedGun(int n) {
  GunData* g = CreateGunData();
  Name(g->TypeName, sizeof g->TypeName, "Gun", n);
  Name(g->FullName, sizeof g->FullName, "Generated gun number", n);
  g->Caliber = 7.62f + static_cast<float>(n % 30), g->ROF = 600 + static_cast<float>(n % 5000);
  g->MuzzleVel = 800 + Value(n, 1), g->AmmoWt = 0.1f, g->WarheadWt = Value(n, 2) / 1000;
  g->Reliability = 0.99f, g->Accuracy = 0.5f, g->AddLight = static_cast<int16_t>(n % 2);
  g->FireColor[0] = 1, g->FireColor[1] = 0.5f;
  std::strcpy(g->GunFireEffect, "MuzzleFlash");
  std::strcpy(g->GunFireSound, "Fire");
  std::strcpy(g->TracerTexture, "tracer");
  g->TracerSize = 0.5f, g->MaxVisibleDist = 3000;
  FinishGunData(g);
  return g;
}

// The text file of a generated document of `count` records (written once).
std::string WeaponDocument(int count) {
  static std::map<int, std::string> made;
  if (made.count(count)) return made[count];
  const std::string path = WorkDir() + "/weapons" + std::to_string(count) + ".ini";
  appStartEngine();
  {
    WeaponList list;
    for (int i = 0; i < count; ++i) list.Append(MixedWeapon(i));
    WriteWeaponFile(list, path.c_str(), nullptr);
  }
  appStopEngine();
  return made[count] = path;
}

std::string GunDocument(int count) {
  static std::map<int, std::string> made;
  if (made.count(count)) return made[count];
  const std::string path = WorkDir() + "/guns" + std::to_string(count) + ".ini";
  appStartEngine();
  {
    GunList list;
    for (int i = 0; i < count; ++i) list.Append(MixedGun(i));
    WriteGunFile(list, path.c_str(), nullptr);
  }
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
    if (!ReadWeaponFile(owner, path.c_str())) state.SkipWithError("read failed");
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
    ReadWeaponFile(owner, path.c_str());
    for (auto _ : state) {
      if (!WriteWeaponFile(owner.list, out.c_str(), nullptr)) state.SkipWithError("save failed");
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
    if (!ReadGunFile(owner, path.c_str())) state.SkipWithError("read failed");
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
    ReadGunFile(owner, path.c_str());
    for (auto _ : state) {
      if (!WriteGunFile(owner.list, out.c_str(), nullptr)) state.SkipWithError("save failed");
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
    if (!ReadWeaponFile(owner, path.c_str()) || !WriteWeaponBinaryFile(owner.list, out.c_str(), nullptr)) {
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
    WeaponBatchKind kind;
    if (batchConvert(kind, path.c_str(), nullptr) != 0) state.SkipWithError("conversion failed");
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

// --write-weapons N PATH / --write-guns N PATH: a generated document of N
// records (both files), for measuring the programs by hand.
int WriteDocument(bool weapons, int count, const char* path) {
  if (count < 0 || !appStartEngine()) return 1;
  int done;
  if (weapons) {
    WeaponList list;
    for (int i = 0; i < count; ++i) list.Append(MixedWeapon(i));
    done = WriteWeaponFile(list, path, nullptr);
  } else {
    GunList list;
    for (int i = 0; i < count; ++i) list.Append(MixedGun(i));
    done = WriteGunFile(list, path, nullptr);
  }
  appStopEngine();
  return done ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && (std::strcmp(argv[1], "--write-weapons") == 0 || std::strcmp(argv[1], "--write-guns") == 0))
    return WriteDocument(argv[1][8] == 'w', std::atoi(argv[2]), argv[3]);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  PrintConvertTable();
  benchmark::Shutdown();
  return 0;
}
