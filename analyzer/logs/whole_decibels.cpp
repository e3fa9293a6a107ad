#include "analyzer/logs/whole_decibels.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "analyzer/base/rounding.h"

namespace tolk {

namespace {

constexpr int kMantissaBits = 52;

int exactLevel(double power) {
  return roundToInt(10 * std::log10(power));
}

int biasedExponent(double power) {
  return int(std::bit_cast<std::uint64_t>(power) >> kMantissaBits);
}

}  // namespace

WholeDecibels::WholeDecibels() : stepUp_(kHighestDb - kLowestDb + 2) {
  for (int i = 0; i < int(stepUp_.size()); ++i) {
    // Start from the power of the half-decibel boundary and settle on the
    // first power the exact rule puts at this level or above.
    const int level = kLowestDb + i;
    double power = std::pow(10.0, (level - 0.5) / 10);
    while (exactLevel(power) >= level) power = std::nextafter(power, 0.0);
    while (exactLevel(power) < level) power = std::nextafter(power, HUGE_VAL);
    stepUp_[i] = power;
  }
  firstExponent_ = biasedExponent(stepUp_.front());
  const int exponents = biasedExponent(stepUp_.back()) - firstExponent_ + 1;
  cellStep_.resize(std::size_t(exponents) << kCellBits);
  for (std::size_t cell = 0; cell < cellStep_.size(); ++cell) {
    const auto bits = (std::uint64_t(firstExponent_) << kMantissaBits) +
                      (std::uint64_t(cell) << (kMantissaBits - kCellBits));
    const double lowest = std::bit_cast<double>(bits);
    // The last step at or below the cell's lowest power; the first cell may
    // start below the table, and its powers in range are at level index 0 or 1.
    const auto above = std::upper_bound(stepUp_.begin(), stepUp_.end(), lowest);
    cellStep_[cell] = std::int16_t(std::max<std::ptrdiff_t>(0, above - stepUp_.begin() - 1));
  }
}

int WholeDecibels::level(double power) const {
  if (!(power > 0)) return 0;
  if (power < stepUp_.front() || power >= stepUp_.back()) return exactLevel(power);
  const auto bits = std::bit_cast<std::uint64_t>(power);
  const auto cell =
      (bits >> (kMantissaBits - kCellBits)) - (std::uint64_t(firstExponent_) << kCellBits);
  const int i = cellStep_[cell];
  return kLowestDb + i + (power >= stepUp_[std::size_t(i) + 1] ? 1 : 0);
}

}  // namespace tolk
