// The programs in their real windows, on an X display (Xvfb, with a window
// manager): the start of each program to its first painted (empty) window
// beside a minimal Qt Widgets program (minimal_window.cpp); a confirmed Open
// of 10,000 records to its painted rows; a start with a 10,000-record FILE to
// its painted rows; and 100,000 records opened, then scrolled, copied,
// deleted, moved and saved. The programs' test variants are driven by UI
// scripts (as the end-to-end tests drive them) and report when they paint
// (EDITORS_TIMING_REPORT); every time is taken from the one steady clock.
//
// Without DISPLAY the benchmark starts Xvfb (and openbox, when there is one)
// on a display of its own. Prints a table at the end.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "documents.h"
#include "editor_shell/app_engine.h"
#include "editor_shell/list_window_dlg.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

long long Now() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

double Seconds(long long ns) { return static_cast<double>(ns) / 1e9; }

struct Event {
  std::string name;
  long long ns = 0;
  long long detail = 0;
  long long cpuNs = 0;  // the program's processor time so far
};

struct WindowRun {
  bool ok = false;
  long long started = 0;  // just before the program was started
  std::vector<Event> events;

  // The first event of that name (and detail, when given) at or after `from`; null when none.
  const Event* First(const char* name, long long from = 0, long long detail = -1) const {
    for (const Event& e : events) {
      if (e.name == name && e.ns >= from && (detail < 0 || e.detail == detail)) return &e;
    }
    return nullptr;
  }
};

fs::path g_dir;

pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string v = *e;
    if (v.rfind("QT_QPA_PLATFORM=", 0) == 0 || v.rfind("EDITORS_", 0) == 0) continue;
    env.push_back(v);
  }
  env.insert(env.end(), extraEnv.begin(), extraEnv.end());
  std::vector<char*> argv, envp;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (std::string& v : env) envp.push_back(v.data());
  envp.push_back(nullptr);
  pid_t pid = -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Runs a program in `cwd` with a UI script (none: empty) to its end (at most
// two minutes) and collects what it reported.
WindowRun RunWindow(const std::string& program, const std::vector<std::string>& args, const std::string& script,
                    const fs::path& cwd) {
  WindowRun run;
  const fs::path report = g_dir / "timing.txt", scriptPath = g_dir / "script.txt";
  fs::remove(report);
  std::ofstream(scriptPath) << script;
  std::vector<std::string> all = {program};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<std::string> env = {"QT_QPA_PLATFORM=xcb", "EDITORS_TIMING_REPORT=" + report.string()};
  if (!script.empty()) {
    env.push_back("EDITORS_UI_SCRIPT=" + scriptPath.string());
    env.push_back("EDITORS_UI_SCRIPT_GRACE=30");
  }
  const fs::path previous = fs::current_path();
  fs::current_path(cwd);
  run.started = Now();
  const pid_t pid = Spawn(all, env);
  fs::current_path(previous);
  if (pid <= 0) return run;
  int status = -1;
  for (int waited = 0; waited < 120000; waited += 10) {
    if (waitpid(pid, &status, WNOHANG) == pid) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (waited + 10 >= 120000) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
    }
  }
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  std::ifstream in(report);
  Event e;
  while (in >> e.name >> e.ns >> e.detail >> e.cpuNs) run.events.push_back(e);
  return run;
}

// The shortest of several figures (a shared machine only ever adds time);
// -1 when none was had.
struct Best {
  double value = -1;
  void Add(double v) {
    if (v >= 0 && (value < 0 || v < value)) value = v;
  }
};

// The program's test variant: the shipped program, with the UI-script
// interpreter in its window module (the shipped module has none).
std::string Bin(const char* name) { return std::string(EDITORS_BINARY_DIR) + "/programs/testing/" + name; }

// A display: the caller's, or Xvfb (and openbox) of our own.
struct Display {
  pid_t server = -1, manager = -1;
  bool Start() {
    if (std::getenv("DISPLAY") != nullptr) return true;
    for (int n = 90; n < 100; ++n) {
      if (fs::exists("/tmp/.X11-unix/X" + std::to_string(n))) continue;
      const std::string name = ":" + std::to_string(n);
      server = Spawn({"/usr/bin/Xvfb", name, "-screen", "0", "1920x1080x24", "-nolisten", "tcp"}, {});
      if (server <= 0) return false;
      for (int i = 0; i < 100 && !fs::exists("/tmp/.X11-unix/X" + std::to_string(n)); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      setenv("DISPLAY", name.c_str(), 1);
      if (access("/usr/bin/openbox", X_OK) == 0) manager = Spawn({"/usr/bin/openbox"}, {});
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      return true;
    }
    return false;
  }
  ~Display() {
    for (pid_t p : {manager, server}) {
      if (p > 0) {
        kill(p, SIGTERM);
        waitpid(p, nullptr, 0);
      }
    }
  }
};

struct Program {
  const char* name;
  bool weapons;
  fs::path cwd;
  std::string doc10k, doc100k;
};

std::string FileName(const std::string& path) { return fs::path(path).filename().string(); }

// Start to the first paint of the (empty) list: the time, and the program's
// processor time by then (the steadier figure on a shared machine).
struct StartFigures {
  double wall = -1, cpu = -1;
};

StartFigures StartOf(const WindowRun& run) {
  StartFigures f;
  const Event* paint = run.First("paint");
  if (run.ok && paint) f = {Seconds(paint->ns - run.started), Seconds(paint->cpuNs)};
  return f;
}

// A program's window title for a document name, as the scripts wait for it
// (Qt's title, with its mark for unsaved changes).
std::string Caption(const Program& p, const std::string& document) { return document + "[*] - " + p.name; }

StartFigures StartSeconds(const Program& p) {
  return StartOf(RunWindow(Bin(p.name), {}, "wait " + Caption(p, "Untitled") + "\nclose\n", p.cwd));
}

StartFigures MinimalStartSeconds() { return StartOf(RunWindow(std::string(BENCH_MINIMAL_WINDOW), {}, "", g_dir)); }

using L = CListWindowDlg;

// A UI-script line that clicks the list window's control `id`.
std::string Click(int id) { return "click " + std::to_string(id); }

// The script that opens `doc` in the main window and waits for its caption.
std::string OpenScript(const Program& p, const std::string& doc) {
  return "wait " + Caption(p, "Untitled") + "\n" + Click(L::IDC_FILE_OPEN) + "\nfile " + doc + "\nwait " +
         Caption(p, FileName(doc)) + "\n";
}

// A confirmed Open to the first paint of all the rows.
double OpenSeconds(const Program& p, const std::string& doc, int rows) {
  const std::string script = OpenScript(p, doc) + "sleep 300\nclose\n";
  const WindowRun run = RunWindow(Bin(p.name), {}, script, p.cwd);
  const Event* chosen = run.First("chosen");
  const Event* paint = chosen ? run.First("paint", chosen->ns, rows) : nullptr;
  return run.ok && paint ? Seconds(paint->ns - chosen->ns) : -1;
}

// A start with FILE to the first paint of all its rows.
double FileStartSeconds(const Program& p, const std::string& doc, int rows) {
  const WindowRun run =
      RunWindow(Bin(p.name), {doc}, "wait " + Caption(p, FileName(doc)) + "\nsleep 300\nclose\n", p.cwd);
  const Event* paint = run.First("paint", 0, rows);
  return run.ok && paint ? Seconds(paint->ns - run.started) : -1;
}

struct Step {
  const char* label;
  std::string command;  // a UI-script line
  const char* event;    // what the program reports when it takes the step
  int detail;
};

// The 100,000-record story: Open, then each step to its painted list (Save:
// to its end, it changes no row).
const Step kSteps[] = {
    {"Page Down", "key PageDown", "key", -1}, {"End", "key End", "key", -1},
    {"Home", "key Home", "key", -1},
    {"Copy", Click(L::IDC_COPY_RECORD), "command", L::IDC_COPY_RECORD},
    {"Delete", Click(L::IDC_DELETE_RECORD), "command", L::IDC_DELETE_RECORD},
    {"Move Up", Click(L::IDC_MOVE_UP), "command", L::IDC_MOVE_UP},
    {"Move Down", Click(L::IDC_MOVE_DOWN), "command", L::IDC_MOVE_DOWN},
    {"Save", Click(L::IDC_FILE_SAVE), "command", L::IDC_FILE_SAVE},
};
constexpr int kStepCount = sizeof kSteps / sizeof kSteps[0];

struct Story {
  double open = -1;
  double steps[kStepCount];
  Story() { std::fill(std::begin(steps), std::end(steps), -1.0); }
};

Story LargeStory(const Program& p, const std::string& doc, int rows) {
  Story story;
  std::string script =
      OpenScript(p, doc) + "sleep 500\nclick-row " + std::to_string(L::IDC_LIST) + " 0\nsleep 300\n";
  for (const Step& s : kSteps) script += s.command + "\nsleep 400\n";
  script += "sleep 1000\nclose\n";
  const WindowRun run = RunWindow(Bin(p.name), {}, script, p.cwd);
  if (!run.ok) return story;
  const Event* chosen = run.First("chosen");
  const Event* paint = chosen ? run.First("paint", chosen->ns, rows) : nullptr;
  if (paint) story.open = Seconds(paint->ns - chosen->ns);
  long long from = paint ? paint->ns : 0;
  for (int i = 0; i < kStepCount; ++i) {
    const Step& s = kSteps[i];
    const Event* begun = run.First(s.event, from, s.detail);
    if (!begun) break;
    const bool save = std::strcmp(s.label, "Save") == 0;
    const Event* end = save ? run.First("done", begun->ns, s.detail) : run.First("paint", begun->ns + 1);
    if (end) story.steps[i] = Seconds(end->ns - begun->ns);
    from = begun->ns + 1;
  }
  return story;
}

void PrintFigure(double v) {
  if (v < 0) std::printf("   failed");
  else std::printf(" %8.3f", v);
}

}  // namespace

int main(int argc, char** argv) {
  // "start": only the start figures (quicker, for trying out).
  const bool startOnly = argc > 1 && std::strcmp(argv[1], "start") == 0;
  char pattern[] = "/tmp/bench-windows-XXXXXX";
  if (mkdtemp(pattern) == nullptr) return 1;
  g_dir = pattern;
  Display display;
  if (!display.Start()) {
    std::fprintf(stderr, "no DISPLAY and no Xvfb to start\n");
    return 1;
  }
  std::vector<Program> programs = {{"Stowmaster", true, g_dir / "stowmaster", "", ""},
                                   {"Bolttrace", false, g_dir / "bolttrace", "", ""}};
  if (!appStartEngine()) return 1;
  for (Program& p : programs) {
    fs::create_directories(p.cwd);
    p.doc10k = (g_dir / (std::string(p.weapons ? "weapons" : "guns") + "10000.ini")).string();
    p.doc100k = (g_dir / (std::string(p.weapons ? "weapons" : "guns") + "100000.ini")).string();
    if (!WriteGeneratedDocument(p.weapons, 10000, p.doc10k.c_str()) ||
        !WriteGeneratedDocument(p.weapons, 100000, p.doc100k.c_str()))
      return 1;
  }
  appStopEngine();

  // Start: the programs and the minimal program in turn, shortest of fifteen.
  Best minimal, start[2], minimalCpu, startCpu[2], open[2], fileStart[2];
  for (int round = 0; round < 15; ++round) {
    const StartFigures m = MinimalStartSeconds();
    minimal.Add(m.wall);
    minimalCpu.Add(m.cpu);
    for (int i = 0; i < 2; ++i) {
      const StartFigures f = StartSeconds(programs[i]);
      start[i].Add(f.wall);
      startCpu[i].Add(f.cpu);
    }
  }
  std::printf("Start to the first painted window (shortest of 15): minimal %.4f s (CPU %.4f s)\n", minimal.value,
              minimalCpu.value);
  for (int i = 0; i < 2; ++i) {
    std::printf("  %-10s %.4f s (x%.2f), CPU %.4f s (x%.2f)\n", programs[i].name, start[i].value,
                start[i].value / minimal.value, startCpu[i].value, startCpu[i].value / minimalCpu.value);
  }
  if (startOnly) return 0;
  for (int round = 0; round < 5; ++round) {
    for (int i = 0; i < 2; ++i) {
      open[i].Add(OpenSeconds(programs[i], programs[i].doc10k, 10000));
      fileStart[i].Add(FileStartSeconds(programs[i], programs[i].doc10k, 10000));
    }
  }
  Story large[2];
  for (int i = 0; i < 2; ++i) {
    for (int round = 0; round < 2; ++round) {
      const Story s = LargeStory(programs[i], programs[i].doc100k, 100000);
      if (large[i].open < 0 || (s.open >= 0 && s.open < large[i].open)) large[i].open = s.open;
      for (int k = 0; k < kStepCount; ++k) {
        Best b;
        b.Add(large[i].steps[k]);
        b.Add(s.steps[k]);
        large[i].steps[k] = b.value;
      }
    }
  }

  std::printf("Windows on display %s (xcb), shortest of the runs (seconds):\n", std::getenv("DISPLAY"));
  std::printf("  start to the first painted window: minimal Qt Widgets program %.3f\n", minimal.value);
  for (int i = 0; i < 2; ++i) {
    const Program& p = programs[i];
    std::printf("  %s\n", p.name);
    std::printf("    start to the first painted window    %.3f  (x%.2f the minimal program; CPU x%.2f)\n",
                start[i].value, minimal.value > 0 ? start[i].value / minimal.value : 0,
                minimalCpu.value > 0 ? startCpu[i].value / minimalCpu.value : 0);
    std::printf("    Open of 10,000 records, confirmed to painted rows      %.3f\n", open[i].value);
    std::printf("    start with a 10,000-record FILE to painted rows         %.3f  (limit 1.5 x (start + Open) = %.3f)\n",
                fileStart[i].value, 1.5 * (start[i].value + open[i].value));
    std::printf("    100,000 records: Open to painted rows                   %.3f\n", large[i].open);
    std::printf("    then, each to its painted list (Save: to its end):");
    for (int k = 0; k < kStepCount; ++k) {
      std::printf("\n      %-10s", kSteps[k].label);
      PrintFigure(large[i].steps[k]);
    }
    std::printf("\n");
  }
  std::error_code ignored;
  fs::remove_all(g_dir, ignored);
  return 0;
}
