#include "analyzer/dsp/rounded_log_table.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "analyzer/base/rounding.h"

namespace tolk {

namespace {

constexpr int kMantissaBits = 52;
constexpr int kCellBits = 8;  // mantissa bits that pick a cell

int biasedExponent(double power) {
  return int(std::bit_cast<std::uint64_t>(power) >> kMantissaBits);
}

}  // namespace

RoundedLogTable::RoundedLogTable(double factor, int lowest, int highest)
    : factor_(factor), lowest_(lowest), stepUp_(std::size_t(highest - lowest + 2)) {
  for (int i = 0; i < int(stepUp_.size()); ++i) {
    // Start from the power of the half-step boundary and settle on the
    // first power the exact rule puts at this value or above.
    const int value = lowest + i;
    double power = std::pow(10.0, (value - 0.5) / factor);
    while (exactLevel(power) >= value) power = std::nextafter(power, 0.0);
    while (exactLevel(power) < value) power = std::nextafter(power, HUGE_VAL);
    stepUp_[i] = power;
  }
  firstExponent_ = biasedExponent(stepUp_.front());
  const int exponents = biasedExponent(stepUp_.back()) - firstExponent_ + 1;
  cellStep_.resize(std::size_t(exponents) << kCellBits);
  for (std::size_t cell = 0; cell < cellStep_.size(); ++cell) {
    const auto bits = (std::uint64_t(firstExponent_) << kMantissaBits) +
                      (std::uint64_t(cell) << (kMantissaBits - kCellBits));
    const double cellLowest = std::bit_cast<double>(bits);
    // The last step at or below the cell's lowest power; the first cell may
    // start below the table, and its powers in range are at index 0 or 1.
    const auto above = std::upper_bound(stepUp_.begin(), stepUp_.end(), cellLowest);
    cellStep_[cell] = std::int16_t(std::max<std::ptrdiff_t>(0, above - stepUp_.begin() - 1));
  }
}

int RoundedLogTable::exactLevel(double power) const {
  return roundToInt(factor_ * std::log10(power));
}

int RoundedLogTable::level(double power) const {
  if (!(power >= stepUp_.front() && power < stepUp_.back())) return exactLevel(power);
  const auto bits = std::bit_cast<std::uint64_t>(power);
  const auto cell =
      (bits >> (kMantissaBits - kCellBits)) - (std::uint64_t(firstExponent_) << kCellBits);
  const int i = cellStep_[cell];
  return lowest_ + i + (power >= stepUp_[std::size_t(i) + 1] ? 1 : 0);
}

}  // namespace tolk
