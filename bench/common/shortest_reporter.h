// A console reporter that also keeps, per benchmark function, the shortest
// real and CPU time of its runs (in seconds), for the ratios a benchmark
// prints at its end.
#pragma once
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class ShortestReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> seconds, cpuSeconds;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.error_occurred || r.run_type != Run::RT_Iteration) continue;
      const double s = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
      const double cpu = r.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
      const std::string name = r.run_name.function_name;
      if (!seconds.count(name) || s < seconds[name]) seconds[name] = s;
      if (!cpuSeconds.count(name) || cpu < cpuSeconds[name]) cpuSeconds[name] = cpu;
    }
    ConsoleReporter::ReportRuns(runs);
  }
};
