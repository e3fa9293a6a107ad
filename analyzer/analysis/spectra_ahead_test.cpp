/*
 * Checks SpectraAhead against one SpectrumStage run column by column, with no helper, one and the
 * most allowed, on generated 16-bit stereo sound. A second test destroys the object at several
 * points of a run, so its destructor must stop and join helpers that are busy or waiting. A third
 * checks that settings no stage can be built from give no object.
 */
#include "analyzer/analysis/spectra_ahead.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace tolk {
namespace {

constexpr int kFft = 1024;
constexpr int kHop = 300;
constexpr int kColumns = 150;

// Two channels of a chirp and a tone, 16-bit, enough for every column.
std::vector<std::uint8_t> stereoSound() {
  std::vector<std::uint8_t> bytes;
  // One block plus a hop per column, so the last column's block still lies inside: 1024 + 150 ×
  // 300 = 46024 frames.
  const int frames = kFft + kColumns * kHop;
  for (int i = 0; i < frames; ++i) {
    const double t = i / 48000.0;
    for (const double v : {12000 * std::sin(2 * M_PI * (200 + 3000 * t) * t),
                           5000 * std::sin(2 * M_PI * 2000 * t)}) {
      // Each frame is two little-endian 16-bit samples, four bytes, which is why column c starts
      // at byte c × kHop × 4.
      const auto s = std::int16_t(std::lround(v));
      bytes.push_back(std::uint8_t(s & 0xFF));
      bytes.push_back(std::uint8_t((s >> 8) & 0xFF));
    }
  }
  return bytes;
}

ColumnSettings stereoSettings() {
  ColumnSettings settings;
  settings.fftSize = kFft;
  settings.channels = 2;
  settings.windowMs = 15;
  settings.msPerColumn = 6.25;
  return settings;
}

// With any number of helpers the spectra are exactly those one stage
// computes column after column, and they come in order.
TEST(SpectraAheadTest, GivesEveryColumnAsOneStageComputesIt) {
  const std::vector<std::uint8_t> sound = stereoSound();
  const ColumnSettings settings = stereoSettings();
  const auto inputOf = [&](int c) {
    return ColumnInput{sound.data() + std::size_t(c) * kHop * 4, SampleFormat::Pcm16, 3.0};
  };
  auto reference = SpectrumStage::create(settings);
  ASSERT_TRUE(reference.has_value());
  ChannelSpectrum expected = reference->emptySpectrum();
  // 0 is the plain loop on the caller's thread; 3 is the most create allows.
  for (const int helpers : {0, 1, 3}) {
    SCOPED_TRACE(helpers);
    const auto ahead = SpectraAhead::create(settings, kColumns, inputOf, helpers);
    ASSERT_TRUE(ahead);
    for (int c = 0; c < kColumns; ++c) {
      const std::span<const ChannelSpectrum> spectra = ahead->get(c);
      ASSERT_EQ(spectra.size(), 2u);
      for (int channel = 0; channel < 2; ++channel) {
        // One reused spectrum is recomputed per column and channel. Exact float equality is
        // required because each helper's own stage, built from the same settings, must give
        // identical results.
        reference->compute(inputOf(c), channel, expected);
        const ChannelSpectrum& got = spectra[std::size_t(channel)];
        ASSERT_EQ(got.peakMax, expected.peakMax) << "column " << c;
        ASSERT_EQ(got.peakMin, expected.peakMin) << "column " << c;
        ASSERT_EQ(got.totalLevelDb, expected.totalLevelDb) << "column " << c;
        ASSERT_TRUE(std::equal(expected.block.begin(), expected.block.begin() + kFft / 2,
                               got.block.begin()))
            << "column " << c << " channel " << channel;
      }
    }
  }
}

// A run stopped early leaves helpers that are computing ahead; they end with it.
TEST(SpectraAheadTest, AStoppedRunEndsItsHelpers) {
  const std::vector<std::uint8_t> sound = stereoSound();
  const auto inputOf = [&](int c) {
    return ColumnInput{sound.data() + std::size_t(c) * kHop * 4, SampleFormat::Pcm16, 0.0};
  };
  // 0 takes nothing, 1 frees one column, and 40 exceeds the 32 slots, so helpers have run the full
  // way ahead and wait for room when the object goes.
  for (const int taken : {0, 1, 40}) {
    const auto ahead = SpectraAhead::create(stereoSettings(), kColumns, inputOf, 3);
    ASSERT_TRUE(ahead);
    for (int c = 0; c < taken; ++c) EXPECT_EQ(ahead->get(c).size(), 2u);
  }
}

TEST(SpectraAheadTest, SettingsWithoutAWindowGiveNothing) {
  ColumnSettings settings = stereoSettings();
  settings.fftSize = 1000;  // not a power of two
  // No stage can be built for this size, so create returns null before any thread starts.
  EXPECT_FALSE(SpectraAhead::create(
      settings, 10, [](int) { return ColumnInput{}; }, 1));
}

}  // namespace
}  // namespace tolk
