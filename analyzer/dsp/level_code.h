#pragma once

#include <cstdint>

#include "analyzer/dsp/rounded_log_table.h"

namespace tolk {

// Spectrum levels are stored as codes in quarter decibels: 40 log10(power),
// rounded half away from zero, where power is a power density N * M^2 / rate
// (or a mean of such values). A power that is not above 0 (or not a number)
// gives 0, which also stands for "no energy".
std::int16_t levelCode(double power);

// levelCode() from a table, for the many rows of a run: the same codes
// without a logarithm per value.
class LevelCodeTable {
 public:
  std::int16_t operator()(double power) const;

 private:
  RoundedLogTable table_{40.0, -1600, 1600};
};

}  // namespace tolk
