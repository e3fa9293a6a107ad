/*
 * Keeps the paint times of the last displayColumns columns in a ring and derives from them the
 * time per column and a flag for an uneven pace. add writes at next_ and wraps around; at(age)
 * maps an age counted from the oldest stored time to its slot, so both measurements read the times
 * oldest first.
 */
#include "analyzer/scan/column_timing.h"

#include <algorithm>
#include <cmath>

namespace tolk {

namespace {

constexpr std::int64_t kLongestRegularRunMs = 900000;

}  // namespace

// At least two slots, so that two times can ever be stored for a measurement.
ColumnTiming::ColumnTiming(int displayColumns) : times_(std::size_t(std::max(displayColumns, 2))) {}

void ColumnTiming::add(std::int64_t timeMs) {
  times_[std::size_t(next_)] = timeMs;
  next_ = (next_ + 1) % int(times_.size());
  stored_ = std::min(stored_ + 1, int(times_.size()));
}

std::int64_t ColumnTiming::at(int age) const {
  const int size = int(times_.size());
  // Adding size keeps the operand non-negative, since next_ - stored_ is never below -size.
  return times_[std::size_t((next_ - stored_ + age + size) % size)];
}

std::optional<double> ColumnTiming::measuredMsPerColumn() const {
  if (stored_ < 2) return std::nullopt;
  // For example, times 0, 100 and 300 give (300 - 0) / 2 = 150 ms per column.
  return double(at(stored_ - 1) - at(0)) / (stored_ - 1);
}

bool ColumnTiming::irregular(std::int64_t runMs) const {
  if (stored_ < 2 || runMs > kLongestRegularRunMs) return true;
  double sum = 0;
  double squares = 0;
  int steps = 0;
  for (int i = 1; i < stored_; ++i) {
    const auto step = double(at(i) - at(i - 1));
    if (step <= 0) continue;
    sum += step;
    squares += step * step;
    ++steps;
  }
  if (steps == 0) return true;
  const double mean = sum / steps;
  const double variance =
      steps > 1 ? std::max(0.0, (squares - steps * mean * mean) / (steps - 1)) : 0;
  return mean <= std::sqrt(variance);
}

}  // namespace tolk
