/*
 * Converts between a frequency in Hz, the coarse and fine pair the editor edits, and the two 7-bit
 * bytes a dump stores. A pair's frequency is the base of its octave, which doubles with each
 * coarse step from (1, 0), times kFineRatio to the power fine. FreqSettings inverts this by
 * searching octaves downward, then fine steps upward. FS1RToFseq and FseqToFS1R map a pair to and
 * from a 14-bit dump value.
 */
#include "editor/model/freq_pair.h"

#include <algorithm>
#include <cmath>

#include "editor/model/report.h"
#include "editor/model/rounding.h"

namespace fseq {

namespace {

constexpr double kLowestOctaveBaseHz = 0.013435364;  // the frequency of (1, 0)
constexpr double kFineRatio = 1.005429901;           // 2^(1/128) to eight places
constexpr double kDumpStepsPerFine = 3.98;
constexpr int kDumpCoarseOffset = 41;

// Frequencies within this relative distance of a step boundary count as lying
// on it, so that rounding error in the repeated multiplication below cannot
// push the frequency of a pair one fine step up.
constexpr double kBoundaryTolerance = 1e-9;

double octaveBaseHz(std::int32_t coarse) {
  // ldexp scales by 2^(coarse − 1), so coarse 0 is half the (1, 0) frequency and coarse 3 is four
  // times it.
  return std::ldexp(kLowestOctaveBaseHz, coarse - 1);
}

}  // namespace

double FreqValue2(std::int32_t coarse, std::int32_t fine) {
  coarse = std::clamp(coarse, 0, kMaxCoarse);
  fine = std::clamp(fine, 0, kMaxFine);
  return octaveBaseHz(coarse) * std::pow(kFineRatio, fine);
}

FreqPair FreqSettings(double hz) {
  // Frequencies at or below the base of coarse 0, and NaN, all give (0, 0).
  if (!(hz > octaveBaseHz(0) * (1 + kBoundaryTolerance))) return {0, 0};

  std::int32_t coarse = kMaxCoarse;
  double base = octaveBaseHz(coarse);
  // Finds the highest octave whose base does not exceed hz.
  while (base > hz * (1 + kBoundaryTolerance)) {
    --coarse;
    base = octaveBaseHz(coarse);
  }

  // Finds the smallest fine from 1 up whose frequency reaches hz, so a frequency between two steps
  // goes to the upper one.
  std::int32_t fine = 1;
  double step = base * kFineRatio;
  while (fine <= kMaxFine && step < hz * (1 - kBoundaryTolerance)) {
    ++fine;
    step *= kFineRatio;
  }
  // The loop can stop with fine one past kMaxFine.
  return {coarse, std::min(fine, kMaxFine)};
}

std::string FreqValue(std::int32_t coarse, std::int32_t fine) {
  const double hz = FreqValue2(coarse, fine);
  // Decimals shrink as the value grows: 5.383 Hz prints with three, 523.3 Hz with one, and 1500 Hz
  // with none.
  const int decimals = hz < 10 ? 3 : hz < 100 ? 2 : hz < 1000 ? 1 : 0;
  return fixedPoint(hz, decimals);
}

DumpFreqBytes FS1RToFseq(std::int32_t coarse, std::int32_t fine) {
  // E.g. (17, 24): (41 + 68) × 128 + round(95.52) = 14048, which gives bytes 109 and 96. Clamping
  // to 0x3FFF keeps both bytes within 7 bits.
  const std::int64_t value = (kDumpCoarseOffset + 4 * std::int64_t{coarse}) * 128 +
                             roundHalfEven(fine * kDumpStepsPerFine);
  const auto clamped = static_cast<std::uint16_t>(std::clamp<std::int64_t>(value, 0, 0x3FFF));
  return {static_cast<std::uint8_t>(clamped >> 7), static_cast<std::uint8_t>(clamped & 0x7F)};
}

FreqPair FseqToFS1R(std::uint8_t high, std::uint8_t low) {
  // Reverses FS1RToFseq: high 109 and low 96 give octaves 17.0, coarse 17 and fine round(96 /
  // 3.98) = 24. A quarter octave left over in high adds 128 to the count from the low byte.
  const double octaves = (high - kDumpCoarseOffset) / 4.0;
  const auto coarse = static_cast<std::int32_t>(truncate(octaves));
  const auto fine = static_cast<std::int32_t>(
      roundHalfEven(((octaves - coarse) * 512 + low) / kDumpStepsPerFine));
  return {coarse, fine};
}

}  // namespace fseq
