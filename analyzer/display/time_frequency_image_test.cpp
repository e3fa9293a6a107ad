/*
 * Runs a real analysis of a generated 1500 Hz tone file through TimeFrequencyImage. The tests
 * check where the tone's row lands, that the area past the last column stays unpainted, how a
 * stereo Dual window image is stacked and where the Scroll 2 strip is drawn. The helper writes the
 * file and prepares the analysis with a fixed layout.
 */
#include "analyzer/display/time_frequency_image.h"

#include <gtest/gtest.h>

#include <cmath>

#include "analyzer/analysis/analyze_file.h"
#include "analyzer/analysis/test_wave.h"
#include "test_support/temp_dir.h"

namespace tolk {
namespace {

class TimeFrequencyImageTest : public ::testing::Test {
 protected:
  FileAnalysis analyse(int channels, DisplayMode mode) {
    testing::writeTestWave(dir_ / "tone.wav", channels, 48000, 48000,
                           testing::testTone(8000, 1500, 48000));
    FileAnalysisRequest r;
    r.file = dir_ / "tone.wav";
    r.scratchFolder = dir_.path();
    r.displayMode = mode;
    r.displayWidthSeconds = 7;
    r.channelSelect = ChannelSelect::Dual;
    // The layout has a 60-pixel label margin and images 520 high with a 20-pixel time axis, so a
    // Scroll 1 band has 500 rows; the Scroll 2 strip is 62 high.
    auto analysis = prepareFileAnalysis(r, ImageLayout{60, 760, 520, 20, 62, 270});
    EXPECT_TRUE(analysis.ok());
    return analysis.value();
  }
  test_support::TempDir dir_;
};

TEST_F(TimeFrequencyImageTest, ToneIsDrawnInItsRowAndTheBackgroundElsewhere) {
  const FileAnalysis a = analyse(1, DisplayMode::Scroll1);
  const DisplayPalette palette(cbColorScale());
  TimeFrequencyImage image(a, palette);
  ColumnSink* sinks[] = {&image};
  ASSERT_TRUE(runAnalyzeFile(a.sound, a.grid, a.columnSettings(a.grid.rowCount, 0), 0, 0, sinks));
  const QImage& img = image.image();
  EXPECT_EQ(img.height(), 520);
  EXPECT_EQ(img.width() % 4, 0);
  // 1500 Hz of 0 ... 6000 Hz over 500 rows: row 125 counted up from y = 499.
  const int x = 60 + 10;
  int brightest = 0;
  for (int y = 0; y < 500; ++y) {
    if (qGray(img.pixel(x, y)) > qGray(img.pixel(x, brightest))) brightest = y;
  }
  // Row 125 counted up from the band bottom at 500 is y = 500 - 125 - 1 = 374, allowing 2 pixels
  // either way.
  EXPECT_NEAR(brightest, 500 - 125 - 1, 2);
  // A pixel two columns past the last analysed column was never drawn, and the test expects
  // palette entry 4 there.
  EXPECT_EQ(img.pixel(60 + a.grid.columnCount + 2, 200), palette.color(4));
}

TEST_F(TimeFrequencyImageTest, DualStereoDoublesTheHeightAndScroll2DrawsTheWaveform) {
  const FileAnalysis a = analyse(2, DisplayMode::Scroll2);
  const DisplayPalette palette(cbColorScale());
  TimeFrequencyImage image(a, palette);
  ColumnSink* sinks[] = {&image};
  ASSERT_TRUE(runAnalyzeFile(a.sound, a.grid, a.columnSettings(a.grid.rowCount, 0), 0, 0, sinks));
  EXPECT_EQ(image.image().height(), 2 * 520);
  // The left channel (0) is placed below the right one, which starts at the top.
  EXPECT_EQ(image.channelTop(0), 520);
  EXPECT_EQ(image.channelTop(1), 0);
  // The strip's middle carries the waveform line, its lower edge entry 2.
  for (const int top : {0, 520}) {
    // The check is made at column 10 in both channel parts, each offset by that part's top.
    EXPECT_EQ(image.image().pixel(70, top + 31), palette.color(DisplayPalette::kWaveform));
    EXPECT_EQ(image.image().pixel(70, top + 62), palette.color(DisplayPalette::kStripEdge));
  }
}

}  // namespace
}  // namespace tolk
