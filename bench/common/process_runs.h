// Whole-process measurements for the benchmarks: a program run to its end as
// a fresh process (wall time, processor time, peak resident memory), and the
// resident memory of this process.
#pragma once
#include <string>
#include <vector>

struct ProcessRun {
  bool ok = false;      // started, and ended with status 0
  double wall = 0;      // seconds from start to end
  double cpu = 0;       // user + system seconds of the process
  long maxRssKb = 0;    // peak resident memory of the whole process
  std::string output;   // what it wrote on standard output
};

// Runs args[0] with its arguments; standard output is captured.
ProcessRun RunProcess(const std::vector<std::string>& args);

// The run with the shortest wall time of `tries` (a shared machine only ever
// adds time); not ok when any run failed.
ProcessRun BestOfRuns(const std::vector<std::string>& args, int tries);

// This process's resident memory now and at its peak, in KiB (-1 unknown).
long ResidentKb();
long PeakResidentKb();

// The absolute path of this program.
std::string SelfPath();
