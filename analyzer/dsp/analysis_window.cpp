/*
 * Builds the Hann analysis window, centred in an FFT block. buildAnalysisWindow checks the block
 * size and the rate, turns the window length from milliseconds into samples, and constructs the
 * window. It gives nothing on bad arguments or a failed allocation.
 */
#include "analyzer/dsp/analysis_window.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <new>

#include "analyzer/base/rounding.h"

namespace tolk {

namespace {

// The window's period constant, kept at the precision the analyzer has
// always used so that levels stay comparable with earlier analyses.
constexpr double kTwoPi = 6.28318530718;

constexpr int kSmallestFftSize = 512;
constexpr int kLargestFftSize = 16384;

}  // namespace

AnalysisWindow::AnalysisWindow(int fftSize, int windowLength)
    : windowLength_(windowLength), coefficients_(fftSize, 0.0), work_(fftSize, 0.0f) {
  // Coefficients outside the central windowLength samples stay zero. Because i runs from -half to
  // half - 1, an odd length drops its last sample, and a length under two leaves the loop empty.
  const int half = windowLength / 2;
  const int centre = fftSize / 2;
  for (int i = -half; i < half; ++i) {
    coefficients_[centre + i] = 0.5 * std::cos(kTwoPi * i / (2.0 * half)) + 0.5;
  }
}

std::optional<AnalysisWindow> buildAnalysisWindow(int fftSize, int sampleRateHz, float windowMs) {
  if (fftSize < kSmallestFftSize || fftSize > kLargestFftSize ||
      !std::has_single_bit(unsigned(fftSize)) || sampleRateHz <= 0 || !(windowMs > 0.0f)) {
    return std::nullopt;
  }
  // Example: 85.3 ms at 48000 Hz is 4094.4 samples, truncated to 4094; a longer window is clamped
  // to fftSize.
  const float lengthSamples = windowMs * float(sampleRateHz) / 1000.0f;
  const int windowLength = std::clamp(truncToInt(lengthSamples), 0, fftSize);
  try {
    return AnalysisWindow(fftSize, windowLength);
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
}

}  // namespace tolk
