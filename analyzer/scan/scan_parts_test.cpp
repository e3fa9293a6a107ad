// The small parts of the Scan Input engine: buffer sizes, the run level,
// the trigger, the column times and the run's settings.
#include <gtest/gtest.h>

#include "analyzer/scan/column_timing.h"
#include "analyzer/scan/level_trigger.h"
#include "analyzer/scan/run_level.h"
#include "analyzer/scan/scan_buffers.h"
#include "analyzer/scan/scan_settings.h"

namespace tolk {
namespace {

// The expected numbers follow frames = rate × seconds and bytes = frames × channels × bytes per
// sample. For example, 96000 Hz stereo 24-bit gives 96000 × 2 = 192000 frames and 192000 × 2 × 3 =
// 1152000 bytes.
TEST(ScanBuffersTest, BuffersAreFourSecondsUpTo48000HzAndTwoAbove) {
  struct Case {
    SoundFormat format;
    int seconds;
    std::int64_t frames, bytes;
  };
  const Case cases[] = {
      {{48000, 1, 16}, 4, 192000, 384000},
      {{44100, 2, 16}, 4, 176400, 705600},
      {{96000, 1, 16}, 2, 192000, 384000},
      {{96000, 2, 24}, 2, 192000, 1152000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format.sampleRateHz);
    // 44100 and 48000 Hz get four seconds and 96000 Hz gets two, so 48000 and 96000 mono both come
    // to 192000 frames.
    EXPECT_EQ(secondsPerBuffer(c.format.sampleRateHz), c.seconds);
    EXPECT_EQ(framesPerBuffer(c.format), c.frames);
    EXPECT_EQ(bytesPerBuffer(c.format), c.bytes);
  }
}

TEST(RunLevelTest, RisesOverTheFirstTwentyFramesThenFollowsTheLastTwenty) {
  RunLevel level;
  // Before twenty frames have been added, the level is the sum of the frame levels over twenty
  // slots, with the empty slots at 0. One 60 dB frame gives 60 / 20 = 3, two give 6.
  const double expected[] = {3, 6, 9};
  for (long frame = 0; frame < 3; ++frame) {
    level.add(frame, 60);
    EXPECT_DOUBLE_EQ(level.levelDb(), expected[frame]);
  }
  for (long frame = 3; frame < 20; ++frame) level.add(frame, 60);
  EXPECT_DOUBLE_EQ(level.levelDb(), 60);
  // Frame 20 takes frame 0's slot, giving (19 × 60 + 40) / 20 = 59.
  level.add(20, 40);  // replaces frame 0
  EXPECT_DOUBLE_EQ(level.levelDb(), 59);
}

TEST(RunLevelTest, FrameLevelOfTheShownChannels) {
  struct Case {
    int channels;
    ChannelSelect select;
    double left, right, expected;
  };
  const Case cases[] = {
      {1, ChannelSelect::Dual, 70, 0, 70},
      {2, ChannelSelect::Left, 70, 50, 70},
      {2, ChannelSelect::Right, 70, 50, 50},
      {2, ChannelSelect::Dual, 64.5, 64.5, 64.5},       // equal channels: either level
      {2, ChannelSelect::Dual, 60, 40, 54.8072537899},  // (1000 + 100) / 2 = 550
  };
  // A mono frame ignores the select and the right level. Left and Right take one channel's level,
  // and stereo Dual combines both channels.
  for (const Case& c : cases)
    EXPECT_NEAR(frameLevelDb(c.channels, c.select, c.left, c.right), c.expected, 1e-9);
}

TEST(LevelTriggerTest, StartsAboveTheLevelAndStopsTwoSecondsAfterTheLastExcess) {
  LevelTrigger trigger(78, 0);
  using Action = LevelTrigger::Action;
  // The second argument is the time in ms, and the third tells whether a segment is already
  // running.
  EXPECT_EQ(trigger.update(78.9, 1000, false), Action::None) << "78.9 truncates to 78: not above";
  EXPECT_EQ(trigger.update(79.0, 1010, false), Action::Start);
  EXPECT_EQ(trigger.update(85, 5000, true), Action::None) << "a running segment goes on";
  // The last level above 78 came at 5000 ms, so the stop is measured from there: 7000 is 2000 ms
  // after it and 7001 is 2001 ms after it.
  EXPECT_EQ(trigger.update(40, 6000, true), Action::None);
  EXPECT_EQ(trigger.update(40, 7000, true), Action::None) << "exactly 2000 ms: not yet";
  EXPECT_EQ(trigger.update(40, 7001, true), Action::Stop);
  // Once no segment is running, a quiet level does nothing.
  EXPECT_EQ(trigger.update(40, 9000, false), Action::None);
}

TEST(ColumnTimingTest, MeasuresTheSpanOverItsIntervals) {
  // Only the last four column times are kept, so after six adds 120 ... 150 remain.
  ColumnTiming timing(4);
  EXPECT_FALSE(timing.measuredMsPerColumn());
  EXPECT_TRUE(timing.irregular(1000)) << "fewer than two columns";
  timing.add(100);
  EXPECT_TRUE(timing.irregular(1000));
  for (const std::int64_t t : {110, 120, 130, 140, 150}) timing.add(t);
  EXPECT_EQ(timing.stored(), 4);
  EXPECT_DOUBLE_EQ(*timing.measuredMsPerColumn(), 10);  // 120 ... 150 over 3 intervals
  EXPECT_FALSE(timing.irregular(1000));
  // The argument is the run time in ms; anything above 900000 ms counts as irregular, even at a
  // steady pace.
  EXPECT_TRUE(timing.irregular(900001)) << "runs over 15 minutes";
}

TEST(ColumnTimingTest, IrregularWhenTheStepsVaryAsMuchAsTheyAverage) {
  ColumnTiming steady(5);
  ColumnTiming uneven(5);
  for (const std::int64_t t : {0, 10, 21, 30, 40}) steady.add(t);
  // Both sets cover similar spans, but the steady set's steps (10, 11, 9, 10) stay near their mean
  // while the uneven ones swing far beyond it.
  for (const std::int64_t t : {0, 1, 2, 3, 100}) uneven.add(t);  // steps 1, 1, 1, 97
  EXPECT_FALSE(steady.irregular(50));
  EXPECT_TRUE(uneven.irregular(50));
}

class ScanPlanTest : public ::testing::Test {
 protected:
  // A window layout of 722 columns, 432 Scroll 2 rows and 312 plot points.
  const ImageLayout layout_{60, 782, 516, 32, 52, 312};
};

TEST_F(ScanPlanTest, SettingsOfAScrollAndAScopeRun) {
  ScanInputRequest request;
  request.format = {48000, 1, 16};
  request.fftSize = 4096;
  request.freqResolutionHz = 11.71875f;
  request.displayWidthSeconds = 7.2;
  request.averagingTimeMs = 1000;
  auto scroll = planScanInput(request, layout_);
  ASSERT_TRUE(scroll.ok());
  EXPECT_EQ(scroll.value().columns.rows.rowCount, 432);
  EXPECT_EQ(scroll.value().displayColumns, 722);
  // 7.2 s over 722 columns gives 7200 / 722 = 9.972 ms per column.
  EXPECT_NEAR(scroll.value().columns.msPerColumn, 9.972, 0.001);
  EXPECT_EQ(scroll.value().columns.fftSize, 4096);
  EXPECT_EQ(scroll.value().columns.averagingRule, AveragingRule::SkipInvalid);

  request.view = ScanView::Scope2;
  request.freqScale = FrequencyScale::ThirdOctave;
  auto scope = planScanInput(request, layout_);
  ASSERT_TRUE(scope.ok());
  EXPECT_EQ(scope.value().columns.rows.rowCount, 312);
  // Scope views fix the column time at 10 ms, whatever the display width.
  EXPECT_EQ(scope.value().columns.msPerColumn, 10);
  EXPECT_EQ(scope.value().columns.rows.bandsPerOctave, 3);
  // The third-octave scale lifts the default low limit of 0 to 20 Hz and runs the band to the
  // Nyquist frequency of 48000 Hz.
  EXPECT_EQ(scope.value().columns.rows.lowHz, 20);
  EXPECT_EQ(scope.value().columns.rows.highHz, 24000);
}

TEST_F(ScanPlanTest, TheDialogsChecks) {
  ScanInputRequest request;
  request.format = {96000, 1, 16};
  request.highBandLimitHz = 30000;
  std::vector<std::string> notes;
  auto limited = planScanInput(request, layout_, &notes);
  ASSERT_TRUE(limited.ok());
  // At 96000 Hz the Nyquist frequency is 48000, so the 24000 Hz cap is the limit that holds.
  EXPECT_EQ(limited.value().columns.rows.highHz, 24000);
  EXPECT_EQ(notes, std::vector<std::string>{"Highest Frequency Limited to 24 kHz"});

  request.lowBandLimitHz = 1000;
  // 1009 - 1000 = 9 Hz, one below the narrowest band allowed.
  request.highBandLimitHz = 1009;
  auto narrow = planScanInput(request, layout_);
  ASSERT_FALSE(narrow.ok());
  EXPECT_EQ(narrow.error().message, "Improper Frequency Limits");

  // The band is widened again so that only the time-span check can fail.
  request.highBandLimitHz = 5000;
  request.displayWidthSeconds = 0.5;
  auto brief = planScanInput(request, layout_);
  ASSERT_FALSE(brief.ok());
  EXPECT_EQ(brief.error().message, "Improper Time Span");
}

}  // namespace
}  // namespace tolk
