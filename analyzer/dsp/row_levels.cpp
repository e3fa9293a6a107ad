/*
 * Works out once per run which FFT bins (Linear) or BandTable bands (Log, Oct/3) feed each display
 * row, then turns each column's averaged magnitudes into row codes. The constructor fills either
 * rowBins_ or rowBands_ with bandUsed_, and levels picks linearLevels or bandLevels by scale_.
 * Both clamp bin reads to lastBin_ and pass powers scaled by powerScale_ through code_. bandLevels
 * fills bandLevel_ as scratch before reading it per row, which is why it is not const.
 */
#include "analyzer/dsp/row_levels.h"

#include <algorithm>
#include <cmath>

#include "analyzer/base/rounding.h"
#include "analyzer/dsp/level_code.h"

namespace tolk {

RowLevels::RowLevels(const RowLayout& layout, int fftSize, int sampleRateHz)
    : scale_(layout.scale),
      rowCount_(std::max(1, layout.rowCount)),
      lastBin_(fftSize / 2 - 1),
      powerScale_(double(fftSize) / sampleRateHz) {
  const int rows = rowCount_;
  if (scale_ == FrequencyScale::Linear) {
    // Example: fftSize 4096, 48000 Hz, 0 to 24000 Hz over 100 rows gives 20.48 bins per row, so 20
    // bins are summed from starts 0, 20, 41 and so on; rows can skip or share a bin, as each start
    // is rounded on its own.
    const float binsPerRow =
        float(fftSize * (layout.highHz - layout.lowHz) / (double(sampleRateHz) * rows));
    // A row narrower than half a bin would round to 0 bins; it reads one instead.
    const int binsSummed = std::max(1, roundToInt(binsPerRow));
    const float first = float(layout.lowHz * fftSize / sampleRateHz);
    for (int m = 0; m < rows; ++m) {
      const int start = roundToInt(first + float(m) * binsPerRow);
      rowBins_.push_back({start, start + binsSummed - 1});
    }
    // Linear rows need no band table, so bands_, bandUsed_ and bandLevel_ stay empty.
    return;
  }

  bands_ = buildBandTable(fftSize, sampleRateHz, layout.bandsPerOctave);
  bandUsed_.assign(bands_.bandCount + 1, false);
  bandLevel_.assign(bands_.bandCount + 1, 0);
  const double logLow = std::log10(layout.lowHz);
  // With one row the step is 0, so that row's low and high bands coincide.
  const double step = rows > 1 ? (std::log10(layout.highHz) - logLow) / (rows - 1) : 0.0;
  const double logBase = std::log10(double(BandTable::kBaseFreqHz));
  const auto bandAt = [&](double logFreq) {
    // Truncating picks the band a log frequency falls in; frequencies below the base or above the
    // table clamp to the first or last band.
    return std::clamp(truncToInt((logFreq - logBase) / bands_.logStep), 0,
                      std::max(0, bands_.bandCount - 1));
  };
  for (int m = 0; m < rows; ++m) {
    const int low = bandAt(logLow + m * step);
    const int high = bandAt(logLow + (m + 1) * step);
    // A gap of 0 or 1 band gives the row only its low band, e.g. bands 10 and 11 give 10..10,
    // while 10 and 13 give 10..13, so neighbouring wide rows share their edge band.
    const Range range{low, high - low > 1 ? high : low};
    rowBands_.push_back(range);
    // Only marked bands get a logarithm per column in bandLevels.
    for (int b = range.first; b <= range.last; ++b) bandUsed_[b] = true;
  }
}

void RowLevels::levels(std::span<const double> average, std::span<std::int16_t> rows) {
  if (scale_ == FrequencyScale::Linear) {
    linearLevels(average, rows);
  } else {
    bandLevels(average, rows);
  }
}

void RowLevels::linearLevels(std::span<const double> average, std::span<std::int16_t> rows) const {
  for (std::size_t m = 0; m < rowBins_.size(); ++m) {
    const Range bins = rowBins_[m];
    double sum = 0;
    for (int k = bins.first; k <= bins.last; ++k) {
      // Bins at or beyond the last place read the last place.
      const double magnitude = average[std::clamp(k, 0, lastBin_)];
      sum += magnitude * magnitude;
    }
    // The mean squared magnitude over the row's bins, so rows with different bin counts stay
    // comparable.
    rows[m] = code_(powerScale_ * sum / (bins.last - bins.first + 1));
  }
}

void RowLevels::bandLevels(std::span<const double> average, std::span<std::int16_t> rows) {
  // Log keeps the largest squared magnitude of a band; ThirdOctave sums them.
  const bool largest = scale_ == FrequencyScale::Log;
  for (int b = 0; b <= bands_.bandCount; ++b) {
    if (!bandUsed_[b]) continue;
    double power = 0;
    for (int j = 0; j < bands_.bandBinCount[b]; ++j) {
      const double magnitude = average[std::clamp(bands_.bandStartBin[b] + j, 0, lastBin_)];
      const double square = magnitude * magnitude;
      power = largest ? std::max(power, square) : power + square;
    }
    // Bands no row uses keep their last code and are never read.
    bandLevel_[b] = code_(powerScale_ * power);
  }
  for (std::size_t m = 0; m < rowBands_.size(); ++m) {
    const Range range = rowBands_[m];
    // The row shows the loudest band code in its range; bandAt clamps to bandCount - 1, so
    // range.last + 1 stays within bandLevel_.
    rows[m] =
        *std::max_element(bandLevel_.begin() + range.first, bandLevel_.begin() + range.last + 1);
  }
}

}  // namespace tolk
