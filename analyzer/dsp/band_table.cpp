/*
 * Maps fractional-octave bands to FFT bins. The bands start at kBaseFreqHz and are spaced logStep
 * decades apart, and the table records each band's first bin and how many bins it spans.
 */
#include "analyzer/dsp/band_table.h"

#include <algorithm>
#include <cmath>

#include "analyzer/base/rounding.h"

namespace tolk {

BandTable buildBandTable(int fftSize, int sampleRateHz, int bandsPerOctave) {
  BandTable table;
  table.bandsPerOctave = bandsPerOctave;
  table.logStep = float(std::log10(2.0) / bandsPerOctave);
  const double logBase = std::log10(double(BandTable::kBaseFreqHz));
  // The band count is the number of steps that fit between the base frequency and half the sample
  // rate; it is clamped so it is never negative.
  table.bandCount =
      std::max(0, roundToInt((std::log10(sampleRateHz / 2.0) - logBase) / table.logStep));

  // Lower edge of band l in FFT bins.
  const auto edgeBins = [&](int l) {
    return float(fftSize * std::pow(10.0, logBase + l * double(table.logStep)) / sampleRateHz);
  };
  const int count = table.bandCount;
  table.bandStartBin.resize(count + 1);
  table.bandBinCount.resize(count + 1);
  float previousEdge = edgeBins(0);
  table.bandStartBin[0] = std::int16_t(roundToInt(previousEdge));
  for (int l = 1; l <= count; ++l) {
    const float edge = edgeBins(l);
    table.bandStartBin[l] = std::int16_t(roundToInt(edge));
    // Every band covers at least one bin. Example: edges at 10.0 and 13.0 give 13 - 10 - 1 = 2,
    // plus 1, so 3 bins.
    table.bandBinCount[l - 1] =
        std::int16_t(roundToInt(std::max(0.0f, edge - previousEdge - 1.0f)) + 1);
    previousEdge = edge;
  }
  // The extra entry at index count repeats the last band's width, so all count + 1 entries hold a
  // value; it is 1 when there are no bands.
  table.bandBinCount[count] = count > 0 ? table.bandBinCount[count - 1] : std::int16_t(1);
  return table;
}

}  // namespace tolk
