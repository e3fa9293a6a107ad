/*
 * Tests pointerReadout on a fixed 760-pixel Scroll layout. It covers time and frequency texts with
 * their uncertainties, time expansion, log and third-octave scales, levels from ImageLevels, Dual
 * halves, measurement spans, the capture and playback rule and the band's edges. It ends with one
 * check against a real file analysis.
 */
#include "analyzer/display/pointer_readout.h"

#include <gtest/gtest.h>

#include "analyzer/analysis/analyze_file.h"
#include "analyzer/analysis/test_wave.h"
#include "analyzer/display/frequency_markers.h"
#include "analyzer/display/grid_lines.h"
#include "analyzer/display/image_levels.h"
#include "analyzer/display/info_panel.h"
#include "analyzer/display/time_frequency_image.h"
#include "test_support/temp_dir.h"

namespace tolk {
namespace {

// The window's state with the given flags set.
WindowFlags state(bool capturing, bool playing, bool recording, bool calibrated) {
  // Only these four flags are set; measureFrom and any others keep their defaults.
  WindowFlags flags;
  flags.capturing = capturing;
  flags.playing = playing;
  flags.recording = recording;
  flags.splCalibrated = calibrated;
  return flags;
}

// A 760-pixel image area with a 60-pixel margin; the Scroll 1 band has 474
// rows ending at y = 474: row r is at y = 473 - r. 0 ... 4740 Hz gives 10 Hz a row.
class PointerReadoutTest : public ::testing::Test {
 protected:
  PointerReadoutTest() {
    // With 10 ms per column and 10 Hz per row, x 160 is column offset 100 at 1000 ms, and y 373 is
    // row 100 at 1000 Hz. Most cases below use this point.
    c_.axes.layout = ImageLayout{60, 760, 500, 26, 59, 270};
    c_.axes.imageWidth = 760;
    c_.axes.displayMode = DisplayMode::Scroll1;
    c_.axes.msPerColumn = 10;
    c_.axes.lowBandLimit = 0;
    c_.axes.highBandLimit = 4740;
    c_.freqResolutionHz = 10;
    c_.levelMin = 20;
  }

  // If the pointer is off the band this records a failure, then returns a zeroed readout so the
  // caller's checks still run.
  PointerReadout at(int x, int y, const WindowFlags& flags = {}) const {
    const std::optional<PointerReadout> readout = pointerReadout(c_, QPoint(x, y), flags);
    EXPECT_TRUE(readout.has_value()) << x << ", " << y;
    return readout.value_or(PointerReadout{});
  }

  // Levels of a mono or stereo image of 300 columns of 474 rows.
  ImageLevels levels(int channels, std::vector<Column> columns) const {
    // Only the columns passed in hold data; every other column reads levelMin.
    FileAnalysis analysis;
    analysis.grid.columnCount = 300;
    analysis.grid.rowCount = 474;
    analysis.sound.channels = channels;
    ImageLevels levels(analysis);
    for (const Column& column : columns) levels.column(column);
    return levels;
  }

  // All channels are quiet except `row`, which gets `code` in each channel.
  static Column columnWith(int index, int channels, int row, std::int16_t code) {
    Column column;
    column.index = index;
    column.channels.resize(std::size_t(channels));
    for (ChannelColumn& channel : column.channels) {
      channel.rowLevels.assign(474, 0);
      channel.rowLevels[std::size_t(row)] = code;
    }
    return column;
  }

  PointerContext c_;
};

TEST_F(PointerReadoutTest, TimeWithAndWithoutItsUncertainty) {
  struct Case {
    double msPerColumn;
    int x;
    const char* expected;
  };
  // At 0.5 ms per column, x 63 is 1.5 ms, written whole as 2. At 198 ms per column, x 61 is 198 ms
  // with a half step of exactly 99, the largest half step still shown.
  const Case cases[] = {
      {10, 160, "1000 +/- 5  "},  // half a column is 5 ms
      {250, 160, "25000"},        // a half step above 99 ms is not shown
      {0.5, 63, "2   "},          // nor one that rounds to 0 (1.5 ms shown whole)
      {198, 61, "198  +/- 99 "},
  };
  for (const Case& t : cases) {
    c_.axes.msPerColumn = t.msPerColumn;
    EXPECT_EQ(at(t.x, 300).texts.time, t.expected) << t.msPerColumn;
  }
  c_.axes.msPerColumn = 10;
  // Scrolled by 200 columns, the time adds displayStartMs (2000 + 100 × 10 = 3000 ms) and the
  // column adds firstVisibleColumn (200 + 100 = 300).
  c_.axes.displayStartMs = 2000;
  c_.firstVisibleColumn = 200;
  const PointerReadout scrolled = at(160, 300);
  EXPECT_EQ(scrolled.texts.time, "3000 +/- 5  ");
  EXPECT_EQ(scrolled.column, 300);
}

TEST_F(PointerReadoutTest, TimeExpansionByTenShowsRealTimeAndFrequency) {
  // Expanding time by 10 divides time by 10, so 1000 ms becomes 100 ms and the half step of 0.5
  // rounds to 1. The same multiplier scales frequency, so row 100 becomes 10000 Hz with u = 10 ×
  // 10 / 2 = 50.
  c_.axes.multiplier = 10;
  c_.axes.timeExpanded = true;
  const PointerReadout r = at(160, 373);
  EXPECT_DOUBLE_EQ(r.timeMs, 100);
  EXPECT_EQ(r.texts.time, "100  +/- 1  ");
  EXPECT_DOUBLE_EQ(r.frequencyHz, 10000);
  EXPECT_EQ(r.texts.frequency, "10000 +/- 50 ");
}

TEST_F(PointerReadoutTest, LinearFrequencyWithItsUncertaintyAndOffset) {
  EXPECT_EQ(at(160, 373).texts.frequency, "1000 +/- 5.0 ");
  EXPECT_EQ(at(160, 473).texts.frequency, "0    +/- 5.0 ");
  c_.freqResolutionHz = 300;  // u = 150: rounded down to a multiple of 150
  EXPECT_EQ(at(160, 373).texts.frequency, "900  +/- 150 ");
  EXPECT_EQ(at(160, 463).texts.frequency, "100  +/- 150 ");  // below u: kept
  c_.freqResolutionHz = 10;
  c_.cursorFreqOffsetHz = -2000;
  EXPECT_EQ(at(160, 373).texts.frequency, "1000 +/- 5.0 ");  // |1000 - 2000|
  c_.cursorFreqOffsetHz = 25;
  EXPECT_EQ(at(160, 373).texts.frequency, "1025 +/- 5.0 ");
}

TEST_F(PointerReadoutTest, LogScaleFrequencyFollowsTheRowStep) {
  // 20 ... 20000 Hz over 474 rows is three decades in 473 steps. Row 158 is 10^(log10 20 + 158 × 3
  // / 473) ≈ 200.98 Hz, where half the 10 Hz resolution still exceeds a quarter of the row step.
  c_.axes.freqScale = FrequencyScale::Log;
  c_.axes.lowBandLimit = 20;
  c_.axes.highBandLimit = 20000;
  const PointerReadout row158 = at(160, 473 - 158);
  EXPECT_NEAR(row158.frequencyHz, 200.976, 0.001);
  EXPECT_EQ(row158.texts.frequency, "201  +/- 5.0 ");
  // At the top a quarter of the step to the row below (72.5 Hz) is the larger uncertainty.
  EXPECT_EQ(at(160, 0).texts.frequency, "20000 +/- 72 ");
  EXPECT_EQ(at(160, 473).texts.frequency, "20   +/- 5.0 ");
  // Third-octave shows the frequency with no uncertainty at all.
  c_.axes.freqScale = FrequencyScale::ThirdOctave;
  EXPECT_EQ(at(160, 0).texts.frequency, "20000");
}

TEST_F(PointerReadoutTest, LevelComesFromTheColumnsData) {
  // x 160, 161 and 162 are columns 100, 101 and 102 at row 100 (y 373).
  const ImageLevels data = levels(1, {columnWith(100, 1, 100, 4 * 60), columnWith(101, 1, 100, 0),
                                      columnWith(102, 1, 100, 4 * 10)});
  c_.levels = &data;
  struct Case {
    int x;
    bool calibrated;
    const char* expected;
  };
  const Case cases[] = {
      {160, false, "-30 "},                        // 60 dB less 90
      {160, true, "60  "},  {161, false, "-70 "},  // no energy: levelMin
      {162, true, "20  "},                         // below levelMin: levelMin
      {250, true, "20  "},                         // a column not analysed
  };
  for (const Case& t : cases) {
    WindowFlags flags;
    flags.splCalibrated = t.calibrated;
    EXPECT_EQ(at(t.x, 373, flags).texts.level, t.expected) << t.x;
  }
  EXPECT_DOUBLE_EQ(at(160, 372).levelDb, -70);  // another row of the same column
}

TEST_F(PointerReadoutTest, TotalLevelOnlyWithCalibrationAndOfTheShownChannel) {
  // Both channels hold 50 dB at row 100 but have different totals, so the total shown tells which
  // channel was read. 72.4 and 55.6 are written as 72 and 56.
  Column column = columnWith(100, 2, 100, 4 * 50);
  column.channels[0].totalLevelDb = 72.4f;
  column.channels[1].totalLevelDb = 55.6f;
  const ImageLevels data = levels(2, {column});
  c_.levels = &data;
  EXPECT_EQ(at(160, 300).texts.totalLevel, "");
  const WindowFlags calibrated = state(false, false, false, true);
  EXPECT_EQ(at(160, 300, calibrated).texts.totalLevel, "72");
  EXPECT_EQ(at(260, 300, calibrated).texts.totalLevel, "20");  // not analysed: levelMin
  // Stereo with Right selected reads channel 1 even outside the Dual layout.
  c_.stereo = true;
  c_.channelSelect = ChannelSelect::Right;
  EXPECT_EQ(at(160, 300, calibrated).texts.totalLevel, "56");
  EXPECT_EQ(at(160, 300, calibrated).channel, 1);
}

TEST_F(PointerReadoutTest, DualHalvesReadTheirOwnChannel) {
  c_.stereo = true;
  c_.axes.dual = true;
  // The right channel gets 80 dB at row 100, so the two halves read different levels.
  const ImageLevels data = levels(2, {[] {
                                    Column column = columnWith(100, 2, 100, 4 * 50);
                                    column.channels[1].rowLevels[100] = 4 * 80;
                                    return column;
                                  }()});
  c_.levels = &data;
  const WindowFlags calibrated = state(false, false, false, true);
  const PointerReadout left = at(160, 373, calibrated);
  // x 540 minus the half width 380 is 160, the same column as x 160 in the left half.
  const PointerReadout right = at(540, 373, calibrated);
  EXPECT_EQ(left.channel, 0);
  EXPECT_EQ(right.channel, 1);
  EXPECT_EQ(right.column, 100);
  EXPECT_EQ(left.texts.time, right.texts.time);
  EXPECT_EQ(left.texts.level, "50  ");
  EXPECT_EQ(right.texts.level, "80  ");
  EXPECT_FALSE(pointerReadout(c_, QPoint(400, 373), {}));  // the right half's margin
}

TEST_F(PointerReadoutTest, MeasurementShowsSpansWithoutUncertainty) {
  WindowFlags flags;
  // The press is at column offset 50 and row 50. At x 160, y 373 that is 50 columns × 10 ms = 500
  // ms, and 50 rows × 10 Hz = 500 Hz.
  flags.measureFrom = QPoint(110, 423);
  const PointerReadout r = at(160, 373, flags);
  EXPECT_EQ(r.texts.time, "500 ");
  EXPECT_EQ(r.texts.frequency, "500 ");
  // Moving 50 columns left and 50 rows down from the press gives negative spans.
  const PointerReadout back = at(60, 473, flags);
  EXPECT_EQ(back.texts.time, "-500");
  EXPECT_EQ(back.texts.frequency, "-500");
}

TEST_F(PointerReadoutTest, WhileCapturingOrPlayingTheTimeLineIsLeftAlone) {
  for (const WindowFlags& flags :
       {state(true, false, false, false), state(false, true, false, false)}) {
    const PointerReadout r = at(160, 373, flags);
    EXPECT_EQ(r.texts.time, "");
    EXPECT_EQ(r.texts.frequency, "1000 +/- 5.0 ");
  }
}

TEST_F(PointerReadoutTest, NothingOutsideTheSpectrumBand) {
  EXPECT_FALSE(pointerReadout(c_, QPoint(59, 300), {}));   // margin
  EXPECT_FALSE(pointerReadout(c_, QPoint(760, 300), {}));  // gain scroll bar
  EXPECT_FALSE(pointerReadout(c_, QPoint(160, 474), {}));  // time labels
  EXPECT_TRUE(pointerReadout(c_, QPoint(160, 0), {}));
  // Scroll 2 places a waveform strip above the band, which starts at y 59.
  c_.axes.displayMode = DisplayMode::Scroll2;
  EXPECT_FALSE(pointerReadout(c_, QPoint(160, 58), {}));  // waveform strip
  EXPECT_TRUE(pointerReadout(c_, QPoint(160, 59), {}));
}

// A real analysis: the tone's row reads loud whatever is drawn over its pixels.
TEST(PointerReadoutOfAnAnalysis, ToneRowReadsItsLevelUnderGridAndMarker) {
  // Writes a stereo test wave with a tone, then analyses its left channel into ImageLevels, the
  // data the readout reads.
  test_support::TempDir dir;
  testing::writeTestWave(dir / "tone.wav", 2, 48000, 48000, testing::testTone(8000, 1500, 48000));
  FileAnalysisRequest request;
  request.file = dir / "tone.wav";
  request.scratchFolder = dir.path();
  request.displayMode = DisplayMode::Scroll1;
  request.displayWidthSeconds = 7;
  request.channelSelect = ChannelSelect::Left;
  auto prepared = prepareFileAnalysis(request, ImageLayout{60, 760, 520, 20, 62, 270});
  ASSERT_TRUE(prepared.ok());
  const FileAnalysis& a = prepared.value();
  ImageLevels data(a);
  ColumnSink* sinks[] = {&data};
  // The columns go to the sinks, here only ImageLevels. The returned traces give the total level
  // the readout is compared with.
  auto traces =
      runAnalyzeFile(a.sound, a.grid, a.columnSettings(a.grid.rowCount, 0), 0, a.levelMin, sinks);
  ASSERT_TRUE(traces);

  AxesContext axes;
  axes.layout = a.layout;
  axes.imageWidth = a.layout.imageRight;
  axes.displayMode = a.displayMode;
  axes.msPerColumn = a.grid.msPerColumn;
  axes.lowBandLimit = a.lowBandLimit;
  axes.highBandLimit = a.highBandLimit;
  axes.marker1Hz = 1500;
  PointerContext context = pointerContextOf(a, axes);
  context.levels = &data;
  EXPECT_TRUE(context.stereo);
  EXPECT_EQ(context.channelSelect, ChannelSelect::Left);

  // 1500 Hz of 0 ... 6000 Hz over 500 rows is row 125, under the marker line.
  const std::vector<QLine> marker = markerLines(axes, 1);
  ASSERT_EQ(marker.size(), 1u);
  EXPECT_EQ(marker[0].y1(), 500 - 125);
  const WindowFlags calibrated = state(false, false, false, true);
  // The pointer's row is the tone's row, where the marker is drawn, so the level must come from
  // the data rather than from the pixel's colour.
  const PointerReadout tone = *pointerReadout(context, QPoint(100, 500 - 125 - 1), calibrated);
  const PointerReadout quiet = *pointerReadout(context, QPoint(100, 100), calibrated);
  EXPECT_EQ(tone.texts.frequency, "1500 +/- 6.0 ");
  EXPECT_GT(tone.levelDb, quiet.levelDb + 40);
  EXPECT_EQ(quiet.levelDb, a.levelMin);
  // With a 60-pixel margin, x 100 is column 40, so the total must match the trace's first-channel
  // total for column 40.
  EXPECT_NEAR(tone.totalLevelDb, traces->totalLevelDb[0][40], 1e-6);
  EXPECT_GT(tone.totalLevelDb, a.levelMin);

  // The information panel's lines come from the same analysis: its band, its channel choice and
  // its rate.
  const std::vector<PanelLine> info = infoPanelLines(infoPanelFactsOf(a));
  EXPECT_EQ(info[0].value, "0 to 6000");
  EXPECT_EQ(info[1].value, "Stereo (Left)");
  EXPECT_EQ(info[2].value, "48000");
  EXPECT_EQ(info[3].value, "16");
}

}  // namespace
}  // namespace tolk
