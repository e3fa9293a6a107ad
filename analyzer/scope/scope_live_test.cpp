// The plot as the live engine feeds it: blocks of sound through the column
// runner, one plot point per display row, and pictures of both Scope displays.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>

#include "analyzer/analysis/column_runner.h"
#include "analyzer/scope/scope_plot.h"
#include "test_support/temp_dir.h"

namespace tolk {
namespace {

constexpr int kFft = 4096;
constexpr int kRate = 48000;

// A voice-like sound: harmonics of `pitchHz` under two formant peaks, times
// `gain`, over a little deterministic noise.
double voice(double pitchHz, double gain, int i, std::uint32_t& noise) {
  double sum = 0;
  for (int h = 1; h * pitchHz < 6000; ++h) {
    const double f = h * pitchHz;
    const double envelope = 3000 * std::exp(-std::pow((f - 700) / 300, 2)) +
                            1500 * std::exp(-std::pow((f - 2400) / 500, 2)) + 60;
    sum += envelope * std::cos(2 * std::numbers::pi * f * i / kRate);
  }
  noise = noise * 1664525u + 1013904223u;
  return gain * sum + double(int(noise >> 24) - 128) / 4;
}

// One block of 16-bit frames; channel c of frame i is value(c, i).
template <class Value>
std::vector<std::uint8_t> pcm16Block(int channels, Value value) {
  std::vector<std::uint8_t> bytes;
  for (int i = 0; i < kFft; ++i) {
    for (int c = 0; c < channels; ++c) {
      const auto v = std::int16_t(std::clamp(std::lround(value(c, i)), -32768L, 32767L));
      bytes.push_back(std::uint8_t(v & 0xFF));
      bytes.push_back(std::uint8_t((v >> 8) & 0xFF));
    }
  }
  return bytes;
}

ColumnSettings liveSettings(int channels, int points) {
  ColumnSettings settings;
  settings.fftSize = kFft;
  settings.sampleRateHz = kRate;
  settings.channels = channels;
  settings.windowMs = float(1000.0 * kFft / kRate);
  settings.rows = {FrequencyScale::Linear, points, 0, 6000};
  return settings;
}

int highestPoint(const ScopePlot& plot, bool second) {
  int best = 0;
  for (int w = 1; w < plot.pointCount(); ++w) {
    const auto height = [&](int p) {
      return second ? plot.point(p).secondHeight : plot.point(p).mainHeight;
    };
    if (height(w) > height(best)) best = w;
  }
  return best;
}

// The pictures are made in the test's own folder and then put where people
// look at them by a rename: the tests run in two locales at once.
void keepPicture(const QImage& image, const std::string& name) {
  test_support::TempDir dir;
  const std::filesystem::path made = dir / name;
  ASSERT_TRUE(image.save(QString::fromStdString(made.string()), "PNG"));
  const std::filesystem::path shown = SCREENSHOT_FOLDER;
  std::filesystem::create_directories(shown);
  const std::filesystem::path part = shown / (name + "." + std::to_string(::getpid()));
  std::filesystem::copy_file(made, part);
  std::filesystem::rename(part, shown / name);
}

class ScopeLiveTest : public ::testing::Test {
 protected:
  ScopeView view(ScopeStyle style, ScopeChannels channels) const {
    ScopeView v;
    v.style = style;
    v.channels = channels;
    v.limits = ScopeLimits{0, 6000, 0, 90};
    v.grid = true;
    v.marker1Hz = 700;
    v.marker2Hz = 2400;
    return v;
  }
  int pointOf(const ScopePlot& plot, double hz) const {
    return int(std::lround(hz / 6000 * plot.pointCount()));
  }

  const WindowGeometry window_ = layoutWindow(800, 600);
  const ColorScale colors_ = cbColorScale();
};

TEST_F(ScopeLiveTest, Scope1ShowsTheSoundWithPeakAndReferenceTraces) {
  ScopePlot plot(window_, view(ScopeStyle::Line, ScopeChannels::Mono), colors_);
  auto runner = ColumnRunner::create(liveSettings(1, plot.pointCount()), {&plot});
  ASSERT_TRUE(runner);
  std::uint32_t noise = 1;
  // A pure 1500 Hz tone peaks at its point.
  const auto tone = pcm16Block(
      1, [](int, int i) { return 8000 * std::cos(2 * std::numbers::pi * 1500 * i / kRate); });
  runner->run({tone.data(), SampleFormat::Pcm16, 0.0});
  EXPECT_NEAR(highestPoint(plot, false), pointOf(plot, 1500), 1);

  // A held reference of a low voice, then louder and softer frames of a higher one.
  plot.setPeakHold(true);
  plot.captureReference();
  const auto low = pcm16Block(1, [&](int, int i) { return voice(110, 0.6, i, noise); });
  runner->run({low.data(), SampleFormat::Pcm16, 0.0});
  for (const double gain : {1.0, 0.5, 0.3}) {
    const auto block = pcm16Block(1, [&](int, int i) { return voice(180, gain, i, noise); });
    runner->run({block.data(), SampleFormat::Pcm16, 0.0});
  }
  const int formant = pointOf(plot, 720);  // the fourth harmonic, beside the first formant
  EXPECT_GT(plot.point(formant).peakHeight, plot.point(formant).mainHeight);
  EXPECT_TRUE(plot.referenceShown());
  int green = 0;
  int peak = 0;
  const DisplayPalette palette(colors_);
  for (int y = 0; y < plot.image().height(); ++y) {
    for (int x = 0; x < plot.image().width(); ++x) {
      green += plot.image().pixel(x, y) == qRgb(0, 200, 0);
      peak += plot.image().pixel(x, y) == palette.color(1);
    }
  }
  EXPECT_GT(green, plot.pointCount());
  EXPECT_GT(peak, plot.pointCount());
  keepPicture(plot.image(), "scope1.png");
}

TEST_F(ScopeLiveTest, Scope2ShowsBothChannelsInterleaved) {
  ScopePlot plot(window_, view(ScopeStyle::Bars, ScopeChannels::Dual), colors_);
  auto runner = ColumnRunner::create(liveSettings(2, plot.pointCount()), {&plot});
  ASSERT_TRUE(runner);
  std::uint32_t noise = 7;
  const auto block = pcm16Block(2, [&](int c, int i) {
    return c == 0 ? voice(150, 1.0, i, noise)
                  : 6000 * std::cos(2 * std::numbers::pi * 3000 * i / kRate);
  });
  for (int frame = 0; frame < 3; ++frame) runner->run({block.data(), SampleFormat::Pcm16, 0.0});
  EXPECT_NEAR(highestPoint(plot, true), pointOf(plot, 3000), 1);
  const int main = highestPoint(plot, false);
  EXPECT_NEAR(main * 6000.0 / plot.pointCount(), 750, 80);  // a harmonic in the first formant
  const ScopeGeometry& g = plot.geometry();
  const DisplayPalette palette(colors_);
  // The tone's neighbouring point, clear of the grid line at 3 kHz: its right
  // bar stands one pixel right of the left channel's.
  const int x = g.pointX(pointOf(plot, 3000) - 1);
  EXPECT_EQ(plot.image().pixel(x + 1, g.baseline - 5), palette.color(3));
  EXPECT_EQ(plot.image().pixel(x, g.baseline - 5), palette.color(2));
  keepPicture(plot.image(), "scope2.png");
}

}  // namespace
}  // namespace tolk
