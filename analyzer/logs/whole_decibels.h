#pragma once

#include <cstdint>
#include <vector>

namespace tolk {

// 10 log10(power) rounded half away from zero, for the many values of a map
// log, without a logarithm per value: the powers at which the rounded level
// steps are worked out once, and the binary exponent and the top mantissa
// bits of a power pick the level a 1/256 octave cell starts with. Steps lie
// a decibel (a third of an octave) apart, so a cell holds at most one: one
// comparison settles the level. A power that is not above 0 gives 0; powers
// beyond the table take the logarithm.
class WholeDecibels {
 public:
  WholeDecibels();
  int level(double power) const;

 private:
  static constexpr int kLowestDb = -400;
  static constexpr int kHighestDb = 400;
  static constexpr int kCellBits = 8;  // mantissa bits that pick a cell
  // stepUp_[i]: the smallest power whose level is kLowestDb + i or more.
  std::vector<double> stepUp_;
  // The biased binary exponent of the lowest cell, and for every cell the
  // index in stepUp_ of the level its lowest power has.
  int firstExponent_ = 0;
  std::vector<std::int16_t> cellStep_;
};

}  // namespace tolk
