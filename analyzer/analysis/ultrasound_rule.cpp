/*
 * Chooses the time expansion for a file's sample rate: rates up to 96000 Hz are analysed as they
 * are, and higher ones are divided by a multiplier.
 */
#include "analyzer/analysis/ultrasound_rule.h"

#include "analyzer/analysis/analysis_messages.h"
#include "analyzer/base/rounding.h"

namespace tolk {

namespace {

constexpr int kHighestPlainRateHz = 96000;
constexpr int kLargestMultiplier = 20;
constexpr int kBaseRatesHz[] = {48000, 44100, 32000, 22050, 16000, 11025};

}  // namespace

Result<AnalysisRate> analysisRateFor(int fileRateHz) {
  if (fileRateHz <= kHighestPlainRateHz) return AnalysisRate{1, fileRateHz};
  for (const int base : kBaseRatesHz) {
    // For example, 48000 divides 192000 Hz, giving a multiplier of 4.
    if (fileRateHz % base != 0) continue;
    const int multiplier = fileRateHz / base;
    const int rate = fileRateHz / multiplier;
    if (multiplier <= kLargestMultiplier && rate >= 11025 && rate <= 48000) {
      return AnalysisRate{multiplier, rate};
    }
  }
  // For example, no base divides 250000 Hz, so 250000 / 48000 = 5.2 rounds to 5 and the rate
  // becomes 50000 Hz.
  const int multiplier = roundToInt(fileRateHz / 48000.0);
  if (multiplier > kLargestMultiplier)
    return Error{analysis_messages::kRateOutOfRange, ErrorKind::Unsupported};
  return AnalysisRate{multiplier, roundToInt(double(fileRateHz) / multiplier)};
}

}  // namespace tolk
