/*
 * Tests image composition: bilinear resampling of a small image, the width of the entire image for
 * dual and single channels, and that a TimeFrequencyImage in Entire placement, fed the same
 * columns as the window image in one runAnalyzeFile pass, draws exactly the pixels
 * composeEntireImage builds from the window image afterwards.
 */
#include "analyzer/export/image_composition.h"

#include <gtest/gtest.h>

#include <cmath>

#include "analyzer/analysis/analyze_file.h"
#include "analyzer/analysis/test_wave.h"
#include "test_support/temp_dir.h"

namespace tolk {
namespace {

TEST(ResampleBilinear, SameSizeCopiesAndAGradientInterpolates) {
  QImage source(3, 2, QImage::Format_RGB32);
  source.setPixel(0, 0, qRgb(0, 0, 0));
  source.setPixel(1, 0, qRgb(100, 50, 10));
  source.setPixel(2, 0, qRgb(200, 100, 20));
  for (int x = 0; x < 3; ++x) source.setPixel(x, 1, qRgb(0, 0, 255));
  // Resampling to the same size returns equal pixels.
  EXPECT_EQ(resampleBilinear(source, 3, 2), source);
  const QImage wide = resampleBilinear(source, 5, 2);
  // From 3 to 5 columns, x = 1 falls halfway between source pixels 0 and 1, and x = 4 lands on the
  // last one.
  EXPECT_EQ(wide.pixel(1, 0), qRgb(50, 25, 5));
  EXPECT_EQ(wide.pixel(4, 0), qRgb(200, 100, 20));
  const QImage tall = resampleBilinear(source, 3, 3);
  // The middle of 3 rows lies halfway between blue 0 and 255.
  EXPECT_EQ(tall.pixel(0, 1), qRgb(0, 0, 127));  // 127.5 truncated
}

TEST(ComposeEntireImage, MarginPlusEveryColumnAndDualSideBySide) {
  test_support::TempDir dir;
  testing::writeTestWave(dir / "two.wav", 2, 48000, 96000, testing::testTone(8000, 1500, 48000));
  FileAnalysisRequest r;
  r.file = dir / "two.wav";
  r.scratchFolder = dir.path();
  r.displayWidthSeconds = 1;
  // By the expectations below, 60 is the margin added to each channel's image and 520 the height.
  auto analysis = prepareFileAnalysis(r, ImageLayout{60, 760, 520, 20, 62, 270});
  ASSERT_TRUE(analysis.ok());
  const DisplayPalette palette(cbColorScale());
  TimeFrequencyImage image(analysis.value(), palette);
  const int columns = analysis.value().grid.columnCount;
  const QImage dual = composeEntireImage(image, analysis.value());
  // Dual places two channel images side by side, each columns + 60 wide.
  EXPECT_EQ(dual.width(), 2 * (columns + 60));
  EXPECT_EQ(dual.height(), 520);
  // Changing channelSelect after preparation is enough to change the composed width.
  analysis.value().channelSelect = ChannelSelect::Right;
  const QImage right = composeEntireImage(image, analysis.value());
  EXPECT_EQ(right.width(), columns + 60);
}

// The image drawn as it is saved has the pixels of the window's image
// composed afterwards, for every way of showing the channels.
TEST(ComposeEntireImage, DrawnStraightAsSavedGivesTheComposedPixels) {
  test_support::TempDir dir;
  // Different tones and amplitudes per channel, the right one rising, make swapped or mixed
  // channels show in the pixels.
  testing::writeTestWave(dir / "two.wav", 2, 48000, 60000, [](int c, std::size_t i) {
    const double hz = c == 0 ? 1500 : 6000;
    return (c == 0 ? 9000 : 20000.0 * double(i) / 60000) *
           std::sin(2 * M_PI * hz * double(i) / 48000);
  });
  FileAnalysisRequest r;
  r.file = dir / "two.wav";
  r.scratchFolder = dir.path();
  r.displayWidthSeconds = 0.5;
  const DisplayPalette palette(cbColorScale());
  for (const ChannelSelect select :
       {ChannelSelect::Dual, ChannelSelect::Left, ChannelSelect::Right}) {
    SCOPED_TRACE(int(select));
    r.channelSelect = select;
    auto analysis = prepareFileAnalysis(r, ImageLayout{60, 760, 520, 20, 62, 270});
    ASSERT_TRUE(analysis.ok());
    const FileAnalysis& a = analysis.value();
    TimeFrequencyImage window(a, palette);
    TimeFrequencyImage entire(a, palette, ImagePlacement::Entire);
    // Both sinks receive every column from the same run.
    ColumnSink* sinks[] = {&window, &entire};
    ASSERT_TRUE(runAnalyzeFile(a.sound, a.grid, a.columnSettings(a.grid.rowCount, 0), 0, 0, sinks)
                    .has_value());
    const QImage composed = composeEntireImage(window, a);
    // takeImage hands the drawn image over, leaving image() null as checked below.
    const QImage drawn = entire.takeImage();
    EXPECT_EQ(drawn.size(), composed.size());
    // A pixel-exact comparison, not a tolerance.
    EXPECT_TRUE(drawn == composed);
    EXPECT_TRUE(entire.image().isNull());
  }
}

}  // namespace
}  // namespace tolk
