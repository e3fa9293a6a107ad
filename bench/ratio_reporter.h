#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace tolk::bench {

// Prints every run like the console reporter and keeps the fastest
// repetition's processor time of each benchmark, so that a program can
// compare two benchmarks measured in the same run. The benchmarks are
// single-threaded; on a shared machine, other work only ever adds time to a
// repetition, so the fastest one measures the code and not the neighbours.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& reports) override;

  // Time of `ours` divided by time of `yardstick` (both benchmark names
  // without the aggregate suffix), or a negative value when one is missing.
  double ratio(const std::string& ours, const std::string& yardstick) const;

 private:
  std::map<std::string, double> fastestNs_;
};

// Sets one side of a comparison to be repeated, many short times, with the
// statistic that RatioReporter keeps.
benchmark::internal::Benchmark* compared(benchmark::internal::Benchmark* benchmark);

// benchmark::Initialize with the repetitions of all benchmarks run in one
// random interleaved order, so that both sides of a ratio meet the same
// moments of a shared machine. Flags given on the command line still win.
void initializeInterleaved(int argc, char** argv);

// One comparison line: "label: ours / yardstick = r (limit x) ok|ABOVE LIMIT".
// Returns whether the ratio is within the limit.
bool printRatio(const std::string& label, double ratio, double limit);

}  // namespace tolk::bench
