/*
 * Supplies the helpers for comparing two benchmarks in one run. compared() makes a benchmark
 * repeat and adds a fastest aggregate, and RatioReporter stores that aggregate's time under the
 * benchmark's name. ratio() then divides two stored times. initializeInterleaved has to run before
 * the benchmarks, and printRatio prints one verdict line.
 */
#include "bench/ratio_reporter.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace tolk::bench {

namespace {

constexpr char kFastest[] = "fastest";

}  // namespace

// 15 repetitions of at least 0.1 s each; the fastest statistic is the smallest repetition time.
benchmark::internal::Benchmark* compared(benchmark::internal::Benchmark* benchmark) {
  return benchmark->Repetitions(15)->MinTime(0.1)->ComputeStatistics(
      kFastest, [](const std::vector<double>& times) {
        return *std::min_element(times.begin(), times.end());
      });
}

void RatioReporter::ReportRuns(const std::vector<Run>& reports) {
  ConsoleReporter::ReportRuns(reports);
  for (const Run& run : reports) {
    if (run.error_occurred || run.run_type != Run::RT_Aggregate) continue;
    if (run.aggregate_name != kFastest) continue;
    // Processor time in nanoseconds per iteration; the unit only needs to
    // agree between the two sides of a ratio.
    std::string name = run.run_name.str();
    // Cuts the name at the first suffix present; find gives npos for an absent one, so a name with
    // neither stays whole.
    name = name.substr(0, std::min(name.find("/min_time:"), name.find("/repeats:")));
    fastestNs_[name] =
        run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
  }
}

double RatioReporter::ratio(const std::string& ours, const std::string& yardstick) const {
  const auto a = fastestNs_.find(ours);
  const auto b = fastestNs_.find(yardstick);
  // A negative result makes printRatio's ratio > 0 check fail.
  if (a == fastestNs_.end() || b == fastestNs_.end() || b->second <= 0) return -1;
  return a->second / b->second;
}

void initializeInterleaved(int argc, char** argv) {
  static char interleaved[] = "--benchmark_enable_random_interleaving=true";
  // Kept for the program's life, as the library may hold on to them.
  static std::vector<char*> arguments;
  // The interleaving flag comes before the command-line flags, so a flag given there, parsed
  // later, overrides it.
  arguments = {argv[0], interleaved};
  arguments.insert(arguments.end(), argv + 1, argv + argc);
  int count = int(arguments.size());
  benchmark::Initialize(&count, arguments.data());
}

bool printRatio(const std::string& label, double ratio, double limit) {
  const bool ok = ratio > 0 && ratio <= limit;
  std::printf("%-44s %6.2f  (limit %.2f) %s\n", label.c_str(), ratio, limit,
              ok ? "ok" : "ABOVE LIMIT");
  return ok;
}

}  // namespace tolk::bench
