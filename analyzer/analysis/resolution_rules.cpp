/*
 * Picks the FFT size and frequency resolution of an analysis. automaticResolutionHz derives a
 * resolution from the band, the rows and the column time. automaticResolution or manualResolution
 * then turn a resolution into a ResolutionChoice, held within what a size of 512 to 16384 can give
 * and stated as tenths of that size's bin width.
 */
#include "analyzer/analysis/resolution_rules.h"

#include <algorithm>

#include "analyzer/base/rounding.h"

namespace tolk {

namespace {

constexpr int kFftSizes[] = {512, 1024, 2048, 4096, 8192, 16384};
constexpr float kLogScaleResolutionHz = 20;
constexpr int kMostRowsPerResolution = 500;

// The resolution as tenths of a bin width, rounded and held to 10 ... 100. For example, 60 Hz at
// 48000 Hz and size 1024 (46.875 Hz bins) gives 600 / 46.875 = 12.8, so 13.
int tenthsOf(float resolutionHz, int sampleRateHz, int fftSize) {
  const float binWidth = float(sampleRateHz) / fftSize;
  return std::clamp(roundToInt(resolutionHz * 10 / binWidth), 10, 100);
}

}  // namespace

float automaticResolutionHz(FrequencyScale scale, double lowHz, double highHz, int sampleRateHz,
                            double msPerColumn, int bandHeight) {
  if (scale != FrequencyScale::Linear) return kLogScaleResolutionHz;
  const float band = float(highHz - lowHz);
  const float ceiling = float(sampleRateHz) * 10 / 512;
  // At least one row, so a band height of zero or less cannot divide by zero. For example, 0 ...
  // 24000 Hz over 400 rows gives 60 Hz; a 10 ms column sets a floor of 1000 / 120 = 8.33 Hz, so 60
  // stays.
  float resolution = band / float(std::max(1, std::min(bandHeight, kMostRowsPerResolution)));
  const float timeLimited = float(1000 / (12 * msPerColumn));
  if (timeLimited > resolution) resolution = timeLimited;
  if (ceiling < resolution) resolution = ceiling;
  return resolution;
}

int fftSizeForResolution(int sampleRateHz, double resolutionHz) {
  const double rate = sampleRateHz;
  const double limited = std::clamp(resolutionHz, rate / 16384, 5 * rate / 512);
  for (const int size : kFftSizes) {
    const double binWidth = rate / size;
    // Sizes double, so each size's window of one to five bin widths overlaps the next and the
    // first match is the smallest. For example, 60 Hz at 48000 Hz skips 512 (93.75 Hz bins) and
    // takes 1024.
    if (binWidth <= limited && 5 * binWidth >= limited) return size;
  }
  return 16384;
}

ResolutionChoice automaticResolution(float resolutionHz, int sampleRateHz) {
  ResolutionChoice choice;
  choice.freqResolutionHz = resolutionHz;
  choice.fftSize = fftSizeForResolution(sampleRateHz, resolutionHz);
  // Caps at 20 rate / 512 (1875 Hz at 48000 Hz) and raises to rate / 16384 (about 2.93 Hz); the
  // size was already chosen from the value before these limits.
  if (float(sampleRateHz) * 20 / choice.freqResolutionHz < 512) {
    choice.freqResolutionHz = float(sampleRateHz) * 20 / 512;
  }
  if (float(sampleRateHz) / choice.freqResolutionHz > 16384) {
    choice.freqResolutionHz = float(sampleRateHz) / 16384;
  }
  choice.resolutionTenths = tenthsOf(choice.freqResolutionHz, sampleRateHz, choice.fftSize);
  return choice;
}

ResolutionChoice manualResolution(int fftSize, float resolutionHz, int sampleRateHz) {
  const float binWidth = float(sampleRateHz) / fftSize;
  ResolutionChoice choice;
  choice.fftSize = fftSize;
  choice.freqResolutionHz = std::clamp(resolutionHz, binWidth, 10 * binWidth);
  choice.resolutionTenths = tenthsOf(choice.freqResolutionHz, sampleRateHz, fftSize);
  return choice;
}

}  // namespace tolk
