#include "analyzer/display/palette_index.h"

#include <algorithm>

#include "analyzer/base/rounding.h"

namespace tolk {

namespace {

constexpr int kLowestRampIndex = 4;
constexpr int kHighestRampIndex = 235;

}  // namespace

int paletteIndex(int code, int levelMinDb, int levelMaxDb) {
  if (code == 0) return kLowestRampIndex;
  // A range of width 0 maps everything above the level to the top, the rest
  // to the bottom (the division gives an infinity or a NaN).
  const double index =
      double(code - 4 * levelMinDb) * 240.0 / (4.0 * (double(levelMaxDb) - levelMinDb));
  return std::clamp(truncToInt(index), kLowestRampIndex, kHighestRampIndex);
}

}  // namespace tolk
