/*
 * Turns a power into a quarter-decibel code, either by taking a logarithm or by looking the level
 * up in a precomputed table.
 */
#include "analyzer/dsp/level_code.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "analyzer/base/rounding.h"

namespace tolk {

namespace {

// Saturates at the int16 limits instead of wrapping.
std::int16_t toCode(int value) {
  return std::int16_t(std::clamp<int>(value, std::numeric_limits<std::int16_t>::min(),
                                      std::numeric_limits<std::int16_t>::max()));
}

}  // namespace

std::int16_t levelCode(double power) {
  if (!(power > 0.0)) return 0;
  // Each decade adds 40 codes: a power of 10 gives 40.
  return toCode(roundToInt(40.0 * std::log10(power)));
}

std::int16_t LevelCodeTable::operator()(double power) const {
  if (!(power > 0.0)) return 0;
  return toCode(table_.level(power));
}

}  // namespace tolk
