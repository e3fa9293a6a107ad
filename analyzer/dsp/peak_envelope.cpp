#include "analyzer/dsp/peak_envelope.h"

#include <algorithm>

#include "analyzer/base/rounding.h"

namespace tolk {

PeakEnvelope peakEnvelope(std::span<const float> samples, int windowLength, int sampleRateHz,
                          double msPerColumn, int limit) {
  const int count = int(samples.size());
  const int centre = std::min(count, windowLength) / 2;
  const int reach = std::max(1, truncToInt(sampleRateHz * msPerColumn / 1000.0));
  const int first = std::max(0, centre - reach + 1);
  const int last = std::min(count - 1, centre + reach - 1);
  // Rounding keeps the order of values, so only the extremes need rounding.
  // Eight independent lanes let the compiler use vector minimum and maximum;
  // the extremes do not depend on the order they are taken in.
  constexpr int kLanes = 8;
  float largestOf[kLanes] = {};
  float smallestOf[kLanes] = {};
  int m = first;
  for (; m + kLanes <= last + 1; m += kLanes) {
    for (int j = 0; j < kLanes; ++j) {
      largestOf[j] = std::max(largestOf[j], samples[m + j]);
      smallestOf[j] = std::min(smallestOf[j], samples[m + j]);
    }
  }
  for (; m <= last; ++m) {
    largestOf[0] = std::max(largestOf[0], samples[m]);
    smallestOf[0] = std::min(smallestOf[0], samples[m]);
  }
  const float largest = *std::max_element(largestOf, largestOf + kLanes);
  const float smallest = *std::min_element(smallestOf, smallestOf + kLanes);
  return {std::min(roundToInt(largest), limit), std::max(roundToInt(smallest), -limit)};
}

}  // namespace tolk
