#pragma once

#include <cstdint>
#include <vector>

namespace tolk {

// round(factor * log10(power)) rounded half away from zero, for the many
// values of a run, without a logarithm per value: the powers at which the
// rounded value steps are worked out once, and the binary exponent and the
// top mantissa bits of a power pick the value a 1/256 octave cell starts
// with. Steps lie further apart than a cell (factor at most 100), so a cell
// holds at most one: one comparison settles the value. Powers outside
// lowest ... highest take the logarithm; the caller deals with powers that
// are not above 0.
class RoundedLogTable {
 public:
  RoundedLogTable(double factor, int lowest, int highest);
  int level(double power) const;

 private:
  int exactLevel(double power) const;

  double factor_;
  int lowest_;
  // stepUp_[i]: the smallest power whose value is lowest_ + i or more.
  std::vector<double> stepUp_;
  // The biased binary exponent of the lowest cell, and for every cell the
  // index in stepUp_ of the value its lowest power has.
  int firstExponent_ = 0;
  std::vector<std::int16_t> cellStep_;
};

}  // namespace tolk
