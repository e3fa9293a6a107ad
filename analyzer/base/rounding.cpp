#include "analyzer/base/rounding.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace tolk {

namespace {

constexpr double kIntMax = std::numeric_limits<int>::max();
constexpr double kIntMin = std::numeric_limits<int>::min();

}  // namespace

// Both are written with integer conversions rather than std::round and
// std::trunc, which are library calls on the baseline x86-64 instruction set
// and showed up in the profile of the column pipeline.

int roundToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= kIntMax) return std::numeric_limits<int>::max();
  if (value <= kIntMin) return std::numeric_limits<int>::min();
  const double magnitude = std::fabs(value);
  const auto whole = std::int64_t(magnitude);        // exact: truncation toward zero
  const bool up = magnitude - double(whole) >= 0.5;  // the fraction is exact too
  const std::int64_t rounded = whole + (up ? 1 : 0);
  const std::int64_t signedRounded = value < 0 ? -rounded : rounded;
  if (signedRounded > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return int(signedRounded);
}

int truncToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= kIntMax) return std::numeric_limits<int>::max();
  if (value <= kIntMin) return std::numeric_limits<int>::min();
  return int(std::int64_t(value));
}

}  // namespace tolk
