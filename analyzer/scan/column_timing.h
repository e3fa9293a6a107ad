#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace tolk {

// The times of the columns a scroll view painted, as many as the display
// holds: they measure the real time per column and tell whether the run
// kept an even pace.
class ColumnTiming {
 public:
  explicit ColumnTiming(int displayColumns);

  void add(std::int64_t timeMs);
  int stored() const { return stored_; }

  // The span of the stored times over the intervals between them; nothing
  // with fewer than two columns.
  std::optional<double> measuredMsPerColumn() const;
  // The timing-irregularity flag the file analysis of the capture gets: the
  // steps between stored columns (only those that move forward) have a mean
  // not above their standard deviation, the run lasted more than 15
  // minutes, or fewer than two columns were painted.
  bool irregular(std::int64_t runMs) const;

 private:
  std::int64_t at(int age) const;  // 0 = oldest stored

  std::vector<std::int64_t> times_;
  int next_ = 0;
  int stored_ = 0;
};

}  // namespace tolk
