/*
 * Checks the grid, ultrasound rate, resolution and layout functions against worked numbers, each
 * test feeding a few fixed cases and comparing every result with the value its rule should give.
 */
#include "analyzer/analysis/analysis_grid.h"

#include <gtest/gtest.h>

#include "analyzer/analysis/image_layout.h"
#include "analyzer/analysis/resolution_rules.h"
#include "analyzer/analysis/ultrasound_rule.h"

namespace tolk {
namespace {

TEST(AnalysisGrid, ColumnsStepByTheTimePerColumnAndTheLastBlockEndsInside) {
  // 1 s at 48000 Hz, 10 ms per column: 480 frames a step.
  auto grid = makeAnalysisGrid(48000, 1, 48000, 4096, 10, 100);
  ASSERT_TRUE(grid.ok());
  EXPECT_DOUBLE_EQ(grid.value().framesPerColumn, 480);
  EXPECT_EQ(grid.value().columnCount, 91);  // round((48000 - 4096) / 480) = round(91.47)
  EXPECT_EQ(grid.value().columnStartFrame(0), 0u);
  EXPECT_EQ(grid.value().columnStartFrame(1), 480u);
  const std::size_t last = grid.value().columnStartFrame(grid.value().columnCount - 1);
  EXPECT_LE(last + 4096, 48000u);
}

TEST(AnalysisGrid, StereoStepsCountSingleChannelSamplesAndStartOnWholeFrames) {
  // 10.01 ms at 44100 Hz: 441.441 frames, 882.882 values a column.
  auto grid = makeAnalysisGrid(44100, 2, 44100, 1024, 10.01, 50);
  ASSERT_TRUE(grid.ok());
  EXPECT_NEAR(grid.value().valuesPerColumn, 882.882, 1e-9);
  EXPECT_EQ(grid.value().columnStartFrame(1), 441u);   // round(882.882) = 883 values
  EXPECT_EQ(grid.value().columnStartFrame(3), 1324u);  // round(2648.646) = 2649 values
}

TEST(AnalysisGrid, TooFewSamplesOrTooShortAStepIsTimeScaleTooSmall) {
  struct Case {
    std::size_t frames;
    double msPerColumn;
  };
  // 4096 frames leave no spare values, 4000 leave -96 that round to zero columns, and 0.001 ms at
  // 48000 Hz is 0.048 frames, which rounds to zero before any column is counted.
  for (const Case c : {Case{4096, 10}, Case{4000, 10}, Case{48000, 0.001}}) {
    auto grid = makeAnalysisGrid(c.frames, 1, 48000, 4096, c.msPerColumn, 100);
    ASSERT_FALSE(grid.ok()) << c.frames << " frames, " << c.msPerColumn << " ms";
    EXPECT_EQ(grid.error().message, "Time Scale Too Small");
  }
}

TEST(UltrasoundRule, ExactBaseRatesWinElseTheRateOver48kRounded) {
  struct Case {
    int fileRateHz;
    int multiplier;
    int analysisRateHz;
  };
  // 352800 Hz is exactly 8 × 44100 and 192000 exactly 4 × 48000; 250000 and 500000 divide by 48000
  // to 5.2 and 10.4, rounded to 5 and 10 and giving 50000 Hz.
  for (const Case c : {Case{44100, 1, 44100}, Case{96000, 1, 96000}, Case{192000, 4, 48000},
                       Case{250000, 5, 50000}, Case{352800, 8, 44100}, Case{500000, 10, 50000}}) {
    auto rate = analysisRateFor(c.fileRateHz);
    ASSERT_TRUE(rate.ok()) << c.fileRateHz;
    EXPECT_EQ(rate.value().multiplier, c.multiplier) << c.fileRateHz;
    EXPECT_EQ(rate.value().sampleRateHz, c.analysisRateHz) << c.fileRateHz;
  }
  auto tooHigh = analysisRateFor(1100000);
  ASSERT_FALSE(tooHigh.ok());
  EXPECT_EQ(tooHigh.error().message, "Sampling Rate Out of Range");
}

TEST(ResolutionRules, AutomaticScrollResolutionAndItsFftSize) {
  // Band 0 ... 6000 Hz, 400 rows, 10 ms per column at 48000 Hz.
  const float a = automaticResolutionHz(FrequencyScale::Linear, 0, 6000, 48000, 10, 400);
  // 15 Hz is the 6000 Hz band over 400 rows.
  EXPECT_FLOAT_EQ(a, 15);
  const ResolutionChoice choice = automaticResolution(a, 48000);
  EXPECT_EQ(choice.fftSize, 4096);
  // Bins at 48000 / 4096 are 11.72 Hz wide, so 15 Hz is 1.28 bins, expected as 13 tenths.
  EXPECT_EQ(choice.resolutionTenths, 13);
  EXPECT_FLOAT_EQ(automaticResolutionHz(FrequencyScale::Log, 20, 24000, 48000, 10, 400), 20);
  EXPECT_EQ(fftSizeForResolution(48000, 20), 4096);
  // A short time step asks for a coarse resolution, never above rate * 10 / 512.
  EXPECT_FLOAT_EQ(automaticResolutionHz(FrequencyScale::Linear, 0, 6000, 48000, 0.05, 400), 937.5f);
}

TEST(ResolutionRules, AGivenResolutionStaysWithinOneToTenBinWidths) {
  struct Case {
    float givenHz;
    float resolutionHz;
    int tenths;
  };
  // 4096 points at 40960 Hz: bins of 10 Hz.
  for (const Case c : {Case{5, 10, 10}, Case{25, 25, 25}, Case{500, 100, 100}}) {
    const ResolutionChoice choice = manualResolution(4096, c.givenHz, 40960);
    EXPECT_FLOAT_EQ(choice.freqResolutionHz, c.resolutionHz) << c.givenHz;
    EXPECT_EQ(choice.resolutionTenths, c.tenths) << c.givenHz;
  }
}

TEST(ImageLayout, DualHalvesTheVisibleColumnsAndDoublesTheTimePerColumn) {
  ImageLayout layout;
  layout.imageLeft = 60;
  layout.imageRight = 760;
  EXPECT_EQ(visibleColumns(layout, false), 700);
  // Dual takes the left margin twice and halves the rest: (760 - 2 × 60) / 2 = 320.
  EXPECT_EQ(visibleColumns(layout, true), 320);
  // 7 s over 700 columns gives 10 ms; 6.4 s over the 320 dual columns gives 20 ms.
  EXPECT_NEAR(msPerColumnFor(7, layout, false), 10, 1e-6);
  EXPECT_NEAR(msPerColumnFor(6.4, layout, true), 20, 1e-6);
}

}  // namespace
}  // namespace tolk
