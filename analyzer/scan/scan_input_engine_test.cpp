// The Scan Input engine on the simulated input device and a manual clock:
// pacing, the frame locator, averaging, the trigger, the recording and the
// capture, all deterministic.
#include "analyzer/scan/scan_input_engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "analyzer/devices/simulated_sound_system.h"
#include "test_support/temp_dir.h"

namespace tolk {
namespace {

using StepKind = ScanStep::Kind;

// A ramp: frame n of the run holds the 16-bit value n % 30000.
double rampSample(int, std::int64_t frame, std::uint32_t) {
  return double(frame % 30000) / 32768;
}

// A 1000 Hz tone of the amplitude between two moments (seconds), silence around it.
SimulatedSignal toneBetween(double amplitude, double fromS, double toS) {
  return [=](int, std::int64_t frame, std::uint32_t rate) {
    const double t = double(frame) / rate;
    return t >= fromS && t < toS ? amplitude * std::sin(2 * M_PI * 1000 * t) : 0.0;
  };
}

// What a sink saw of one shown column.
struct SeenColumn {
  int index;
  std::int64_t timeMs;
  float totalLevelDb;
  std::vector<std::int16_t> rows;
};

class ColumnLog : public ColumnSink {
 public:
  explicit ColumnLog(Clock& clock) : clock_(clock) {}
  void column(const Column& column) override {
    seen.push_back({column.index, clock_.nowMs(), column.channels[0].totalLevelDb,
                    column.channels[0].rowLevels});
  }
  std::vector<SeenColumn> seen;

 private:
  Clock& clock_;
};

// A clock that runs `aheadMs` ahead of the clock the device captures by: a
// device that delivers late.
class AheadClock : public Clock {
 public:
  AheadClock(ManualClock& device, std::int64_t aheadMs) : device_(device), aheadMs_(aheadMs) {}
  std::int64_t nowMs() override { return device_.nowMs() + aheadMs_; }
  void sleepMs(std::int64_t ms) override { device_.advanceMs(ms); }

 private:
  ManualClock& device_;
  std::int64_t aheadMs_;
};

// 8000 Hz mono, blocks of 512 frames analysed with a window as long as the
// block (64 ms), 64 linear rows of 62.5 Hz (a 1000 Hz tone is row 16), 10 ms
// columns and a display 1000 columns wide.
ScanInputSettings smallRun(ScanView view = ScanView::Scroll2) {
  ScanInputSettings s;
  s.format = {8000, 1, 16};
  s.view = view;
  s.columns.fftSize = 512;
  s.columns.sampleRateHz = 8000;
  s.columns.channels = 1;
  s.columns.windowMs = 64;
  s.columns.resolutionTenths = 10;
  s.columns.msPerColumn = 10;
  s.columns.rows.rowCount = 64;
  s.columns.rows.lowHz = 0;
  s.columns.rows.highHz = 4000;
  s.displayColumns = 1000;
  return s;
}

constexpr int kToneRow = 16;

class ScanInputEngineTest : public ::testing::Test {
 protected:
  std::unique_ptr<ScanInputEngine> start(const ScanInputSettings& settings, SimulatedSignal signal,
                                         Clock* clock = nullptr) {
    SimulatedInput input;
    input.signal = std::move(signal);
    input.channels = 2;
    system_ = std::make_unique<SimulatedSoundSystem>(clock_, input);
    log_ = std::make_unique<ColumnLog>(clock ? *clock : clock_);
    auto started =
        ScanInputEngine::start(settings, *system_, clock ? *clock : clock_, {log_.get()});
    if (auto* message = std::get_if<ScanMessage>(&started)) {
      ADD_FAILURE() << message->text;
      return nullptr;
    }
    return std::move(std::get<0>(started));
  }

  // Steps the engine as a window would until the clock reaches `untilMs`
  // after the run's start, sleeping as long as each step says.
  std::vector<StepKind> runUntil(ScanInputEngine& engine, std::int64_t untilMs,
                                 Clock* clock = nullptr) {
    Clock& c = clock ? *clock : clock_;
    std::vector<StepKind> kinds;
    while (c.nowMs() - engine.runStartMs() < untilMs) {
      const ScanStep step = engine.step();
      kinds.push_back(step.kind);
      if (step.kind == StepKind::Finished) break;
      if (step.waitMs > 0) c.sleepMs(step.waitMs);
    }
    return kinds;
  }

  static void stop(ScanInputEngine& engine) {
    engine.requestStop();
    EXPECT_EQ(engine.step().kind, StepKind::Finished);
    EXPECT_TRUE(engine.finished());
  }

  std::vector<SeenColumn>& seen() { return log_->seen; }

  static std::vector<std::uint8_t> fileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static std::vector<std::int16_t> waveSamples(const std::filesystem::path& file) {
    const auto bytes = fileBytes(file);
    std::vector<std::int16_t> samples;
    for (std::size_t at = 68; at + 1 < bytes.size(); at += 2)
      samples.push_back(std::int16_t(bytes[at] | bytes[at + 1] << 8));
    const std::uint32_t dataBytes =
        bytes.size() >= 68
            ? std::uint32_t(bytes[64] | bytes[65] << 8 | bytes[66] << 16 | bytes[67] << 24)
            : 0;
    EXPECT_EQ(dataBytes, samples.size() * 2) << "the header counts the data";
    return samples;
  }

  ManualClock clock_{1000};
  std::unique_ptr<SimulatedSoundSystem> system_;
  std::unique_ptr<ColumnLog> log_;
  test_support::TempDir dir_;
};

TEST_F(ScanInputEngineTest, TheFirstFrameComesNoEarlierThanTheWindowPlusTheAllowance) {
  struct Case {
    std::uint32_t rate;
    int fftSize;
    float windowMs;
    std::int64_t firstMs;  // 1000 / resolution + 120
  };
  const Case cases[] = {{8000, 512, 64, 184}, {48000, 4096, 85.333f, 205}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    ScanInputSettings settings = smallRun();
    settings.format.sampleRateHz = c.rate;
    settings.columns.sampleRateHz = c.rate;
    settings.columns.fftSize = c.fftSize;
    settings.columns.windowMs = c.windowMs;
    settings.columns.rows.highHz = c.rate / 2.0;
    auto engine = start(settings, toneBetween(0.5, 0, 100));
    ASSERT_TRUE(engine);
    runUntil(*engine, 400);
    ASSERT_FALSE(seen().empty());
    const std::int64_t first = seen().front().timeMs - engine->runStartMs();
    EXPECT_GE(first, c.firstMs);
    EXPECT_LE(first, c.firstMs + 10);
  }
}

TEST_F(ScanInputEngineTest, ScrollViewsKeepPaceAndDropColumnsRatherThanFallBehind) {
  auto engine = start(smallRun(), toneBetween(0.5, 0, 100));
  ASSERT_TRUE(engine);
  runUntil(*engine, 10000);
  const std::size_t onTime = seen().size();
  EXPECT_NEAR(double(onTime), 1000 - 18, 3) << "one column per 10 ms after the first";
  // The window is busy for half a second: the engine paints the previous
  // column twice, then jumps to the present.
  clock_.advanceMs(500);
  const auto kinds = runUntil(*engine, 11500);
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), StepKind::Repeated), 2);
  EXPECT_NEAR(double(seen().size() - onTime), 2 + 100, 3);
  for (std::size_t i = 0; i < seen().size(); ++i) ASSERT_EQ(seen()[i].index, int(i));
  EXPECT_EQ(seen()[onTime].rows, seen()[onTime - 1].rows) << "a repeated column";
  EXPECT_DOUBLE_EQ(engine->msPerColumn(), 10) << "self-timing only after twice the display";
  stop(*engine);
}

TEST_F(ScanInputEngineTest, SelfTimingTakesTheMeasuredColumnTime) {
  ScanInputSettings settings = smallRun();
  settings.displayColumns = 100;
  settings.columns.msPerColumn = 12.5;  // the clock steps make it 12 ... 13 ms
  auto engine = start(settings, toneBetween(0.5, 0, 100));
  ASSERT_TRUE(engine);
  runUntil(*engine, 4000);
  EXPECT_GE(seen().size(), 200u);
  EXPECT_NEAR(engine->msPerColumn(), 12.5, 0.2);
  EXPECT_NE(engine->msPerColumn(), 12.5);
}

TEST_F(ScanInputEngineTest, ScopeViewsShowAtMostOneFrameEvery20Ms) {
  auto engine = start(smallRun(ScanView::Scope2), toneBetween(0.5, 0, 100));
  ASSERT_TRUE(engine);
  runUntil(*engine, 5000);
  EXPECT_NEAR(double(seen().size()), (5000 - 184) / 20.0, 2);
  for (std::size_t i = 1; i < seen().size(); ++i)
    ASSERT_GE(seen()[i].timeMs - seen()[i - 1].timeMs, 20);
  stop(*engine);
}

TEST_F(ScanInputEngineTest, ALateDeviceMakesTheEngineWaitNeverReadUnwrittenSamples) {
  // The engine's clock is 1.5 s ahead of the device's samples. A block with
  // any unwritten (zero) frames in it would show a lower level than the tone.
  AheadClock ahead(clock_, 1500);
  auto engine = start(smallRun(), toneBetween(0.5, 0, 100), &ahead);
  ASSERT_TRUE(engine);
  runUntil(*engine, 9000, &ahead);
  ASSERT_GT(seen().size(), 300u);
  const double toneLevelDb = 20 * std::log10(16384 / std::sqrt(2.0));  // 81.28
  for (const SeenColumn& column : seen()) ASSERT_NEAR(column.totalLevelDb, toneLevelDb, 0.05);
  for (const SeenColumn& column : seen()) {
    const auto loudest = std::max_element(column.rows.begin(), column.rows.end());
    ASSERT_EQ(loudest - column.rows.begin(), kToneRow);
  }
}

TEST_F(ScanInputEngineTest, AveragingOffFollowsAtOnceAndOneSecondRisesSlowly) {
  // The tone starts 2 s into the run; its row's level 0.5 s later and at the
  // end, against the level at the end.
  struct Case {
    int averagingMs;
    double lagAt500MsDb;  // at least this far below the end level
    double lagCapDb;      // at most this far
  };
  const Case cases[] = {{0, 0, 0.5}, {1000, 4, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.averagingMs);
    ScanInputSettings settings = smallRun();
    settings.columns.averagingTimeMs = c.averagingMs;
    auto engine = start(settings, toneBetween(0.5, 2, 100));
    ASSERT_TRUE(engine);
    runUntil(*engine, 12000);
    const double endDb = seen().back().rows[kToneRow] / 4.0;
    const auto at = std::find_if(seen().begin(), seen().end(), [&](const SeenColumn& s) {
      return s.timeMs - engine->runStartMs() >= 2000 + 120 + 64 + 500;
    });
    ASSERT_NE(at, seen().end());
    const double lag = endDb - at->rows[kToneRow] / 4.0;
    EXPECT_GE(lag, c.lagAt500MsDb);
    EXPECT_LE(lag, c.lagCapDb);
  }
}

TEST_F(ScanInputEngineTest, TheRunLevelRisesOverTheFirstTwentyFrames) {
  auto engine = start(smallRun(), toneBetween(0.5, 0, 100));
  ASSERT_TRUE(engine);
  const double toneLevelDb = 20 * std::log10(16384 / std::sqrt(2.0));
  while (engine->framesShown() < 1) clock_.advanceMs(engine->step().waitMs);
  EXPECT_NEAR(engine->runLevelDb(), toneLevelDb / 20, 0.01);
  runUntil(*engine, 1000);
  EXPECT_NEAR(engine->runLevelDb(), toneLevelDb, 0.05);
}

TEST_F(ScanInputEngineTest, TheTriggerComparesTheLevelWithTheTriggerLevelAsSet) {
  // A tone of 81.3 dB (internal scale; shown as -8.7 dB uncalibrated) from
  // 3 s to 13 s; with a calibration gain of 2 it is 87.3 dB. A trigger level
  // 3 dB below the tone records it; 3 dB above does not, in either view.
  struct Case {
    ScanView view;
    std::optional<double> splGain;
    int triggerLevel;
    bool records;
  };
  const Case cases[] = {
      {ScanView::Scroll2, std::nullopt, 78, true}, {ScanView::Scroll2, std::nullopt, 84, false},
      {ScanView::Scroll2, 2.0, 84, true},          {ScanView::Scroll2, 2.0, 90, false},
      {ScanView::Scope2, std::nullopt, 78, true},  {ScanView::Scope2, std::nullopt, 84, false},
      {ScanView::Scope2, 2.0, 84, true},           {ScanView::Scope2, 2.0, 90, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (isScopeView(c.view) ? "scope " : "scroll ")
                                    << (c.splGain ? "calibrated " : "") << c.triggerLevel);
    const auto file = dir_ / "trigger.wav";
    std::filesystem::remove(file);
    ScanInputSettings settings = smallRun(c.view);
    settings.columns.splGain = c.splGain;
    settings.recordMode = RecordMode::Trigger;
    settings.recordFile = file;
    settings.triggerLevel = c.triggerLevel;
    auto engine = start(settings, toneBetween(0.5, 3, 13));
    ASSERT_TRUE(engine);
    runUntil(*engine, 18000);
    EXPECT_FALSE(engine->recorder().segmentActive()) << "ended 2 s after the last excess";
    stop(*engine);
    ASSERT_EQ(std::filesystem::exists(file), c.records);
    if (!c.records) continue;
    const auto samples = waveSamples(file);
    const double seconds = samples.size() / 8000.0;
    EXPECT_GT(seconds, 11.3);
    EXPECT_LT(seconds, 12.3);
    // The tone's samples up to the last 2.5 s, silence at the very end.
    const auto loudest = [&](std::size_t from, std::size_t to) {
      int most = 0;
      for (std::size_t i = from; i < to; ++i) most = std::max(most, std::abs(int(samples[i])));
      return most;
    };
    EXPECT_NEAR(loudest(0, samples.size() - 20000), 16384, 50);
    EXPECT_EQ(loudest(samples.size() - 8000, samples.size()), 0);
  }
}

TEST_F(ScanInputEngineTest, SaveAndAStopOfTheRunKeepEverySampleBetween) {
  // 48000 Hz: "S&AVE" 1.5 s into the second buffer, the run stopped 7 s in
  // with the second buffer partly filled: the file holds the run's frames
  // from about 264000 up to the last one before the stop, 335999. (The
  // buffer's start is the moment its predecessor's message was handled, a
  // step after 4000 ms, so the start may come a few ms early.)
  ScanInputSettings settings = smallRun();
  settings.format.sampleRateHz = 48000;
  settings.columns.sampleRateHz = 48000;
  settings.columns.fftSize = 1024;
  settings.columns.windowMs = 1000.0f * 1024 / 48000;
  settings.columns.rows.highHz = 24000;
  settings.recordMode = RecordMode::On;
  settings.recordFile = dir_ / "take.wav";
  auto engine = start(settings, rampSample);
  ASSERT_TRUE(engine);
  EXPECT_TRUE(engine->recorder().saveEnabled());
  const auto moveTo = [&](std::int64_t ms) {
    runUntil(*engine, ms - 10);
    clock_.advanceMs(engine->runStartMs() + ms - clock_.nowMs());
  };
  moveTo(5500);
  ASSERT_FALSE(engine->save());
  EXPECT_TRUE(engine->recorder().recordingShown());
  moveTo(7000);
  stop(*engine);
  const auto samples = waveSamples(settings.recordFile);
  ASSERT_GE(samples.size(), 72000u);
  ASSERT_LE(samples.size(), 72000u + 480);
  EXPECT_EQ(samples.back(), 335999 % 30000);
  for (std::size_t i = 1; i < samples.size(); ++i)
    ASSERT_EQ(samples[i], (samples[i - 1] + 1) % 30000) << "sample " << i;
}

TEST_F(ScanInputEngineTest, ARestartGoesOnRecordingIntoTheSameFile) {
  ScanInputSettings settings = smallRun();
  settings.recordMode = RecordMode::On;
  settings.recordFile = dir_ / "take.wav";
  auto first = start(settings, rampSample);
  ASSERT_TRUE(first);
  runUntil(*first, 990);
  clock_.advanceMs(first->runStartMs() + 1000 - clock_.nowMs());
  ASSERT_FALSE(first->save());
  runUntil(*first, 4990);
  clock_.advanceMs(first->runStartMs() + 5000 - clock_.nowMs());
  first->requestRestart();
  EXPECT_EQ(first->step().kind, StepKind::Finished);
  auto carried = first->takeRecorder();
  EXPECT_TRUE(carried->segmentActive());
  first.reset();
  EXPECT_FALSE(std::filesystem::exists(settings.recordFile)) << "still being written";

  auto started = ScanInputEngine::start(settings, *system_, clock_, {}, std::move(carried));
  ASSERT_TRUE(std::holds_alternative<std::unique_ptr<ScanInputEngine>>(started));
  ScanInputEngine& second = *std::get<0>(started);
  EXPECT_TRUE(second.recorder().stopSaveEnabled()) << "the segment goes on";
  runUntil(second, 2990);
  clock_.advanceMs(second.runStartMs() + 3000 - clock_.nowMs());
  stop(second);
  // Frames 7998 ... 39999 of the first run (byte 16000 cut down to a
  // multiple of 12), then 0 ... 23999 of the second (the simulated device
  // counts each run from 0).
  const auto samples = waveSamples(settings.recordFile);
  ASSERT_EQ(samples.size(), 32002u + 24000u);
  EXPECT_EQ(samples[0], 7998);
  EXPECT_EQ(samples[32001], 39999 % 30000);
  EXPECT_EQ(samples[32002], 0);
  EXPECT_EQ(samples.back(), 23999);
}

TEST_F(ScanInputEngineTest, AFiveMinuteScrollRunCapturesTheLastDisplayWidth) {
  auto engine = start(smallRun(), rampSample);
  ASSERT_TRUE(engine);
  runUntil(*engine, 300000);
  stop(*engine);
  EXPECT_FALSE(engine->timingIrregular());
  EXPECT_NEAR(engine->capturedMs(), 10000, 15);
  const auto temp = dir_ / "temp.wav";
  ASSERT_FALSE(engine->writeCapture(temp));
  const auto samples = waveSamples(temp);
  EXPECT_NEAR(double(samples.size()), 80000, 120);
  // It ends 120 ms before the last column's moment.
  const std::int64_t endFrame = (seen().back().timeMs - engine->runStartMs() - 120) * 8;
  EXPECT_NEAR(samples.back(), double((endFrame - 1) % 30000), 2);
}

TEST_F(ScanInputEngineTest, AScopeRunCapturesItsLastTenSecondsOrAllOfIt) {
  struct Case {
    std::int64_t runMs;
    double capturedMs;
  };
  for (const Case c : {Case{6000, 6000}, Case{25000, 10000}}) {
    SCOPED_TRACE(c.runMs);
    auto engine = start(smallRun(ScanView::Scope1), rampSample);
    ASSERT_TRUE(engine);
    runUntil(*engine, c.runMs);
    stop(*engine);
    EXPECT_NEAR(engine->capturedMs(), c.capturedMs, 25);
  }
}

TEST_F(ScanInputEngineTest, ARunThatShowedNothingCapturesNothing) {
  auto engine = start(smallRun(), rampSample);
  ASSERT_TRUE(engine);
  runUntil(*engine, 100);
  stop(*engine);
  EXPECT_EQ(engine->framesShown(), 0);
  EXPECT_FALSE(engine->capturedStretch());
  EXPECT_TRUE(engine->writeCapture(dir_ / "temp.wav"));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "temp.wav"));
}

TEST_F(ScanInputEngineTest, FailuresGetAMessage) {
  SimulatedSoundSystem system(clock_, toneInput(1000, 0.5));
  ScanInputSettings settings = smallRun();
  settings.deviceIndex = 3;
  auto missing = ScanInputEngine::start(settings, system, clock_, {});
  ASSERT_TRUE(std::holds_alternative<ScanMessage>(missing));
  EXPECT_EQ(std::get<ScanMessage>(missing).text.rfind("Cannot Open Audio Device", 0), 0u)
      << std::get<ScanMessage>(missing).text;

  // A recording file that cannot be made: recording turns Off, the run goes on.
  settings = smallRun();
  settings.recordMode = RecordMode::On;
  settings.recordFile = dir_ / "no such folder" / "take.wav";
  auto engine = start(settings, rampSample);
  ASSERT_TRUE(engine);
  runUntil(*engine, 1000);
  const auto refused = engine->save();
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->text, "Cannot Open File");
  EXPECT_EQ(engine->recorder().mode(), RecordMode::Off);
  const long shown = engine->framesShown();
  runUntil(*engine, 2000);
  EXPECT_GT(engine->framesShown(), shown + 90);
}

}  // namespace
}  // namespace tolk
