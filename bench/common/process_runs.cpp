/*
 * Runs a program to its end through the measuring program and captures its standard output through
 * a pipe. The wall time, processor time and peak memory come from the last line that the measuring
 * program adds. Each try in BestOfRuns is one RunProcess, and StatusKb reads this process's own
 * memory from /proc for ResidentKb and PeakResidentKb.
 */
#include "process_runs.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

extern char** environ;

namespace {

// Returns the number after the field name, in the kB units /proc prints; -1 when no line starts
// with that field.
long StatusKb(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  const size_t length = std::strlen(field);
  while (std::getline(in, line)) {
    if (line.compare(0, length, field) == 0) return std::atol(line.c_str() + length);
  }
  return -1;
}

}  // namespace

ProcessRun RunProcess(const std::vector<std::string>& args) {
  ProcessRun run;
  std::vector<char*> argv;
  // Through the small measuring process (measure.cpp), whose child starts
  // its peak resident memory afresh.
  argv.push_back(const_cast<char*>(BENCH_MEASURE_PROGRAM));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // In the child, standard output becomes the pipe's write end and the read end is closed.
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  pid_t pid;
  const bool started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  // The parent closes its write end so that read sees end of file once the child exits; output is
  // drained before waitpid so that a full pipe cannot stall the child.
  close(pipeFds[1]);
  char buffer[4096];
  ssize_t n;
  while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0) run.output.append(buffer, static_cast<size_t>(n));
  close(pipeFds[0]);
  if (!started) return run;
  int status = -1;
  const bool waited = waitpid(pid, &status, 0) == pid;
  run.ok = waited && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  // The last line is the measuring process's own.
  const size_t last = run.output.rfind("measure ");
  if (last == std::string::npos ||
      std::sscanf(run.output.c_str() + last, "measure %lf %lf %ld", &run.wall, &run.cpu, &run.maxRssKb) != 3) {
    run.ok = false;
  } else {
    // The measuring line and anything after it are cut from the output, leaving only what the
    // program itself wrote.
    run.output.erase(last);
  }
  return run;
}

ProcessRun BestOfRuns(const std::vector<std::string>& args, int tries) {
  ProcessRun best;
  for (int t = 0; t < tries; ++t) {
    ProcessRun run = RunProcess(args);
    // The first failed run is returned at once.
    if (!run.ok) return run;
    if (!best.ok || run.wall < best.wall) best = run;
  }
  return best;
}

long ResidentKb() { return StatusKb("VmRSS:"); }
long PeakResidentKb() { return StatusKb("VmHWM:"); }

std::string SelfPath() {
  char self[4096];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  // readlink adds no terminator, so the string is built from the length it returns; on failure the
  // path is empty.
  return n > 0 ? std::string(self, static_cast<size_t>(n)) : std::string();
}
