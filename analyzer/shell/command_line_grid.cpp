/*
 * Picks an FFT block size for a command-line analysis. It first takes the power of two nearest, in
 * octaves, to the sample rate divided by the width of two rows of the band. If that block lasts
 * longer than twelve columns, it takes the power nearest to twelve columns' worth of frames
 * instead.
 */
#include "analyzer/shell/command_line_grid.h"

#include <algorithm>
#include <cmath>

#include "analyzer/base/rounding.h"

namespace tolk {

namespace {

constexpr int kSmallestPower = 9;  // 512
constexpr int kLargestPower = 14;  // 16384
constexpr double kMostColumnsPerBlock = 12;

// Rounding log2 finds the nearest power in octaves, and the exponent is clamped to 9..14. For
// example, 1215 frames give log2 ≈ 10.25, which rounds to 10 and so to 1024.
int sizeNearest(double frames) {
  return 1 << std::clamp(roundToInt(std::log2(frames)), kSmallestPower, kLargestPower);
}

}  // namespace

int commandLineFftSize(int sampleRateHz, int lowHz, int highHz, int rows, double msPerColumn) {
  // A band of no width asks for the finest resolution there is.
  const double rowPairHz = std::max(2.0 * (highHz - lowHz) / std::max(rows, 1), 1e-3);
  const int size = sizeNearest(sampleRateHz / rowPairHz);
  // Compares the block's length in ms with twelve columns. At 48000 Hz, 16384 frames last 341 ms,
  // which is more than 12 × 5 = 60 ms, so the size nearest to 2880 frames is used: 2048.
  if (size * 1000.0 / sampleRateHz <= kMostColumnsPerBlock * msPerColumn) return size;
  return sizeNearest(sampleRateHz * kMostColumnsPerBlock * msPerColumn / 1000);
}

}  // namespace tolk
