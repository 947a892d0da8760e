// Open of a 10,000-record document in the weapon and the gun list window,
// through the real Qt windows offscreen. Each iteration runs the window's
// Open command; the Open dialog is answered at once by a host that forwards
// everything else to the Qt host, and the time runs from that confirmation
// to the list filled and the pending events (painting included) processed.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "editor_shell/app_engine.h"
#include "gun_editor/bolttrace_editor.h"
#include "platform/dialog/dialog_host.h"
#include "platform/qt/qt_app.h"
#include "platform/testing/qt/qt_test_hooks.h"
#include "platform/window_manager.h"
#include "weapon_editor/stowmaster_editor.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRecords = 10000;

// Answers every Open dialog with one path and notes when it did.
class ConfirmingHost : public dlg::Host {
 public:
  explicit ConfirmingHost(dlg::Host& inner) : inner_(inner) {}
  int RunModal(dlg::Dialog& d) override { return inner_.RunModal(d); }
  int ShowMessageBox(dlg::Dialog* owner, const std::string& text, const std::string& caption,
                     unsigned style) override {
    return inner_.ShowMessageBox(owner, text, caption, style);
  }
  bool ChooseFile(const dlg::FileDialogRequest&, std::string& path) override {
    path = file;
    confirmed = Clock::now();
    return true;
  }
  std::string file;
  Clock::time_point confirmed;

 private:
  dlg::Host& inner_;
};

ConfirmingHost* g_host = nullptr;

void WriteWeapons(const std::string& path) {
  WeaponList list;
  for (int i = 0; i < kRecords; ++i) {
    static const int32_t types[] = {WDT_BOMB, WDT_MISSILE, WDT_ROCKET_POD, WDT_GUN_POD,
                                    WDT_FUEL_TANK, WDT_WEAPONS_RACK};
    WeaponData* r = CreateWeaponData(types[i % 6]);
    std::snprintf(r->TypeName, sizeof r->TypeName, "Store %05d", i);
    r->Mass = 50.0f + static_cast<float>(i % 900);
    r->Diameter = 0.2f;
    r->Length = 2.5f;
    FinishWeaponData(r);
    list.Append(r);
  }
  if (!WriteRecordFile(list, path.c_str(), nullptr)) std::abort();
}

void WriteGuns(const std::string& path) {
  GunList list;
  for (int i = 0; i < kRecords; ++i) {
    GunData* r = CreateGunData();
    std::snprintf(r->TypeName, sizeof r->TypeName, "Gun %05d", i);
    r->Caliber = 7.62f + static_cast<float>(i % 30);
    r->ROF = 600.0f + static_cast<float>(i % 5000);
    r->MuzzleVel = 700.0f + static_cast<float>(i % 400);
    r->WarheadWt = 0.01f;
    FinishGunData(r);
    list.Append(r);
  }
  if (!WriteRecordFile(list, path.c_str(), nullptr)) std::abort();
}

// One Open of `path` in `window` per iteration.
void OpenInto(benchmark::State& state, CListWindowDlg& window, const std::string& path) {
  g_host->file = path;
  for (auto _ : state) {
    window.OnFileOpen();
    PlatMessage msg;
    platWindowManager().PeekMessage(nullptr, &msg);  // paint what changed
    const auto done = Clock::now();
    state.SetIterationTime(std::chrono::duration<double>(done - g_host->confirmed).count());
    if (window.List(CListWindowDlg::IDC_LIST).GetItemCount() != kRecords) {
      state.SkipWithError("the list was not filled");
      break;
    }
  }
}

// Runs the window modally and the benchmark inside its modal loop.
void RunInside(CListWindowDlg& window, const char* name, const std::string& path) {
  dlg::qt::OnNextShown([&](dlg::Dialog&) {
    benchmark::RegisterBenchmark(name, [&](benchmark::State& s) { OpenInto(s, window, path); })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(10);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::ClearRegisteredBenchmarks();
    window.EndDialog(dlg::IDCANCEL);
  });
  window.DoModal();
}

// One program's window in this process: Qt ends the program's windows with
// its main window, so each window kind runs in a process of its own.
int RunOne(int argc, char** argv, bool weapons) {
  char pattern[] = "/tmp/bench-listwindow-XXXXXX";
  const char* dir = mkdtemp(pattern);
  if (dir == nullptr || chdir(dir) != 0) return 1;
  int status = 0;
  {
    dlg::qt::Application app(argc, argv);
    ConfirmingHost host(dlg::CurrentHost());
    g_host = &host;
    dlg::SetHost(&host);
    appStartEngine();
    const std::string path = std::string(dir) + (weapons ? "/weapons.ini" : "/guns.ini");
    if (weapons) {
      WriteWeapons(path);
      CStowmasterDlg window;
      RunInside(window, "Open/Stowmaster/10000", path);
    } else {
      WriteGuns(path);
      CBolttraceDlg window;
      RunInside(window, "Open/Bolttrace/10000", path);
    }
    appStopEngine();
    status = app.Finish(0);
  }
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  benchmark::Initialize(&argc, argv);
  int failures = 0;
  for (bool weapons : {true, false}) {
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid == 0) _exit(RunOne(argc, argv, weapons));
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
      ++failures;
  }
  return failures == 0 ? 0 : 1;
}
