/*
 * Drives the runner with recording sinks fed a tone block, checking the order of sink calls, when
 * columns carry bin power densities, the effect of a changed averaging weight, and that unusable
 * settings give no runner.
 */
#include "analyzer/analysis/column_runner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace tolk {
namespace {

constexpr int kFft = 1024;
constexpr int kRateHz = 48000;

// kFft 16-bit mono frames of a cosine in the middle of bin 16.
std::vector<std::uint8_t> toneBlock(double amplitude) {
  std::vector<std::uint8_t> bytes;
  for (int i = 0; i < kFft; ++i) {
    // Bin 16 of 1024 points at 48000 Hz is 750 Hz; each sample is stored low byte first.
    const auto v = std::int16_t(std::lround(amplitude * std::cos(2 * M_PI * 16 * i / kFft)));
    bytes.push_back(std::uint8_t(v & 0xFF));
    bytes.push_back(std::uint8_t((v >> 8) & 0xFF));
  }
  return bytes;
}

ColumnSettings settings() {
  ColumnSettings s;
  s.fftSize = kFft;
  s.sampleRateHz = kRateHz;
  // 1024 frames at 48000 Hz span 21.33 ms, one block.
  s.windowMs = float(1000.0 * kFft / kRateHz);
  s.msPerColumn = 10;
  s.averagingTimeMs = 1000;  // the first hundred columns form a plain mean
  s.rows = {FrequencyScale::Linear, kFft / 2, 0, kRateHz / 2.0};
  return s;
}

// Writes down what it was given, under its name.
class RecordingSink : public ColumnSink {
 public:
  RecordingSink(std::string name, std::vector<std::string>& calls, bool readsBins)
      : name_(std::move(name)), calls_(calls), readsBins_(readsBins) {}
  void column(const Column& column) override {
    calls_.push_back(name_ + " " + std::to_string(column.index));
    // Keeps channel 0's densities, which stay empty unless some sink asked the runner for them.
    densities.push_back(column.channels[0].binPowerDensity);
  }
  bool readsBinPowerDensities() const override { return readsBins_; }
  std::vector<std::vector<double>> densities;

 private:
  std::string name_;
  // Shared by every sink of a test, so their entries interleave and show the call order.
  std::vector<std::string>& calls_;
  bool readsBins_;
};

TEST(ColumnRunnerTest, EveryColumnGoesToEverySinkInOrder) {
  std::vector<std::string> calls;
  RecordingSink image("image", calls, false);
  RecordingSink log("log", calls, false);
  auto runner = ColumnRunner::create(settings(), {&image, &log});
  ASSERT_TRUE(runner);
  const auto block = toneBlock(8000);
  for (int c = 0; c < 3; ++c)
    EXPECT_EQ(runner->run({block.data(), SampleFormat::Pcm16, 0}).index, c);
  EXPECT_EQ(calls,
            (std::vector<std::string>{"image 0", "log 0", "image 1", "log 1", "image 2", "log 2"}));
  // Nobody asked for the bin power densities.
  EXPECT_TRUE(image.densities[0].empty());
}

TEST(ColumnRunnerTest, ASinkThatReadsTheBinsGetsThemForEveryColumn) {
  std::vector<std::string> calls;
  RecordingSink image("image", calls, false);
  RecordingSink log("log", calls, true);
  auto runner = ColumnRunner::create(settings(), {&image, &log});
  ASSERT_TRUE(runner);
  const auto block = toneBlock(8000);
  runner->run({block.data(), SampleFormat::Pcm16, 0});
  ASSERT_EQ(log.densities[0].size(), std::size_t(kFft / 2));
  // The tone's bin must stand over a million times above bin 200.
  EXPECT_GT(log.densities[0][16], 1e6 * log.densities[0][200]);
  // The image sink gets the densities too although it never asked, because all sinks share one
  // column.
  EXPECT_EQ(image.densities[0], log.densities[0]);  // one column value for all
}

TEST(ColumnRunnerTest, AReMeasuredAveragingWeightActsOnTheNextColumn) {
  std::vector<std::string> calls;
  RecordingSink log("log", calls, true);
  auto runner = ColumnRunner::create(settings(), {&log});
  ASSERT_TRUE(runner);
  const auto loud = toneBlock(8000);
  const auto silent = toneBlock(0);
  runner->run({loud.data(), SampleFormat::Pcm16, 0});
  runner->run({silent.data(), SampleFormat::Pcm16, 0});
  // Mean of one loud and one silent column: half the magnitude, a quarter of the power.
  EXPECT_NEAR(log.densities[1][16] / log.densities[0][16], 0.25, 1e-9);
  // The new weight applies from the next column, whose density for the silent block is expected to
  // be exactly zero.
  runner->averager().setWeight(1.0);
  runner->run({silent.data(), SampleFormat::Pcm16, 0});
  EXPECT_EQ(log.densities[2][16], 0.0);
}

TEST(ColumnRunnerTest, SettingsThePipelineCannotTakeGiveNoRunner) {
  ColumnSettings bad = settings();
  // An FFT size of 1000 and three channels are each expected to make the pipeline refuse the
  // settings.
  bad.fftSize = 1000;
  EXPECT_FALSE(ColumnRunner::create(bad));
  bad = settings();
  bad.channels = 3;
  EXPECT_FALSE(ColumnRunner::create(bad));
}

}  // namespace
}  // namespace tolk
