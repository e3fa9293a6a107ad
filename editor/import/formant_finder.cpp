/*
 * Turns one spectrum into one frame's pitch and formants, and tidies a finished document
 * afterwards. FormantFinder runs the pitch search on the raw levels, then smoothSpectrum, then the
 * band search, which reads both raw and smoothed levels, and converts the peaks' dB to frame
 * levels with dbToLevel. Map import calls postProcessLevels and then carrySilentFrequencies over
 * the whole document, so formants zeroed by separation also keep a frequency.
 */
#include "editor/import/formant_finder.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "editor/model/rounding.h"

namespace fseq {

namespace {

// 127 steps over the 70 dB from −100 to −30 dB: 127 / 70 ≈ 1.8143.
constexpr double kLevelStepsPerDb = 1.8143;
constexpr double kLoudestDb = -30;
constexpr double kPeakFloorDb = -100;
constexpr double kPitchSearchStopHz = 8000;
constexpr double kBandSearchStopHz = 8010;

}  // namespace

std::int32_t dbToLevel(double db) {
  // Example: −65 dB gives (−35) × 1.8143 + 127 ≈ 63.50, rounded to 63; −29 dB gives about 128.8,
  // so 129.
  const double level = (db - kLoudestDb) * kLevelStepsPerDb + 127;
  if (std::isnan(level)) return 0;
  constexpr double kLimit = std::numeric_limits<std::int32_t>::max();
  // Clamping to the int32 range before the cast makes ±infinity give the int32 limits.
  return static_cast<std::int32_t>(roundHalfEven(std::clamp(level, -kLimit, kLimit)));
}

double levelToDb(double level) {
  return (level - 127) / kLevelStepsPerDb + kLoudestDb;
}

int findPitchPoint(const SpectrumImportBuffer& buffer, double maxHz) {
  double curF = 0;
  double peak = kPeakFloorDb;
  int best = 1;
  int i = 1;
  // Each pass reads point i into curF before comparing, so the first point at or above maxHz is
  // still examined and then ends the loop; the strict > keeps the lower point on a tie, and with
  // no level above −100 dB point 1 is returned.
  while (maxHz > curF) {
    curF = buffer.freq[i];
    if (buffer.level[i] > peak) {
      peak = buffer.level[i];
      best = i;
    }
    ++i;
    // After point 744 is read, curF jumps to 8000 Hz, which ends the loop for any maxHz up to 8000
    // Hz before point 745 is read.
    if (i == kPitchSearchEndPoint) curF = kPitchSearchStopHz;
  }
  return best;
}

std::array<FormantPeak, 8> findFormants(const SpectrumImportBuffer& buffer,
                                        const FormantBands& bands, int endPoint) {
  std::array<FormantPeak, 8> peaks{};
  int i = 1;
  double curF = 0;
  const auto step = [&] {
    ++i;
    if (i == endPoint) curF = kBandSearchStopHz;
  };
  for (int k = 0; k < 8; ++k) {
    if (bands.skipToLower) {
      // i and curF carry over from the band before; the skip reads points until one reaches
      // lowerHz and steps past it, and it does nothing when curF is already there.
      while (bands.lowerHz[k] > curF) {
        curF = buffer.freq[i];
        step();
      }
    }
    FormantPeak& peak = peaks[k];
    // i is still 1 only when no point has been read yet; otherwise the peak is seeded from the
    // band's first point, which the loop below reads again.
    if (i == 1) {
      peak = {1, kPeakFloorDb, 1, kPeakFloorDb};
    } else {
      peak = {i, buffer.level[i], i, buffer.smoothed[i]};
    }
    // The point that ends this loop is the first at or above upperHz and counts for this band; the
    // next band starts after it.
    while (bands.upperHz[k] > curF) {
      curF = buffer.freq[i];
      if (buffer.level[i] > peak.voicedDb) {
        peak.voicedDb = buffer.level[i];
        peak.voicedPoint = i;
      }
      if (buffer.smoothed[i] > peak.unvoicedDb) {
        peak.unvoicedDb = buffer.smoothed[i];
        peak.unvoicedPoint = i;
      }
      step();
    }
  }
  return peaks;
}

FormantFinderResult FormantFinder(SpectrumImportBuffer& buffer, int points,
                                  const ImportSettings& settings, int bandEndPoint,
                                  FseqFrame& frame) {
  FormantFinderResult result;
  result.pitchPoint = findPitchPoint(buffer, settings.pitchFinderMax);
  frame.setPitch(FreqSettings(buffer.freq[result.pitchPoint]));
  smoothSpectrum(buffer, points);
  result.formants = findFormants(buffer, formantBands(settings), bandEndPoint);
  for (int k = 0; k < 8; ++k) {
    const FormantPeak& peak = result.formants[k];
    frame.setVoiced(k, FreqSettings(buffer.freq[peak.voicedPoint]));
    frame.voicedLevel(k) = dbToLevel(peak.voicedDb);
    frame.setUnvoiced(k, FreqSettings(buffer.freq[peak.unvoicedPoint]));
    frame.unvoicedLevel(k) = dbToLevel(peak.unvoicedDb);
  }
  return result;
}

void postProcessLevels(FseqDocument& document, const ImportSettings& settings) {
  for (FseqFrame& frame : document.frames) {
    for (int k = 0; k < kFormantCount; ++k) {
      std::int32_t& voiced = frame.voicedLevel(k);
      std::int32_t& unvoiced = frame.unvoicedLevel(k);
      voiced = std::clamp(voiced, 0, 127);
      unvoiced = std::clamp(unvoiced, 0, 127);
      if (!settings.separateBands) continue;
      // Levels are clamped first, so 200/−5 becomes 127/0. With a threshold of 10, 95/85 keeps the
      // voiced level (a difference of 10 is not below it) and 90/85 keeps the unvoiced one.
      if (settings.differenceThreshold > voiced - unvoiced) {
        voiced = 0;
      } else {
        unvoiced = 0;
      }
    }
  }
}

void carrySilentFrequencies(FseqDocument& document) {
  // Starting at the second frame and reading the already updated previous frame lets one frequency
  // fill a whole run of silent frames; only frequencies change, and the levels stay 0.
  for (std::size_t j = 1; j < document.frames.size(); ++j) {
    const FseqFrame& previous = document.frames[j - 1];
    FseqFrame& frame = document.frames[j];
    for (int k = 0; k < kFormantCount; ++k) {
      if (frame.voicedLevel(k) == 0) frame.setVoiced(k, previous.voiced(k));
      if (frame.unvoicedLevel(k) == 0) frame.setUnvoiced(k, previous.unvoiced(k));
    }
  }
}

}  // namespace fseq
