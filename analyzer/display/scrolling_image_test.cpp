/*
 * Feeds hand-made columns into a ScrollingImage and checks that it wraps round the display width,
 * keeps each channel in its own band, leaves untouched columns as background and draws the Scroll
 * 2 waveform strip. Each test column has one loud row per channel, offset by 10 rows for each
 * later channel.
 */
#include "analyzer/display/scrolling_image.h"

#include <gtest/gtest.h>

#include "analyzer/display/color_scale.h"

namespace tolk {
namespace {

// A band of 100 rows under a 12-pixel strip, 8 display columns.
const ImageLayout kLayout{40, 200, 120, 20, 12, 50};

Column loudRowColumn(int index, int loudRow, int channels) {
  Column column;
  column.index = index;
  for (int c = 0; c < channels; ++c) {
    ChannelColumn channel;
    channel.rowLevels.assign(88, 0);
    // Channel c's loud row is loudRow + 10 * c, so the two channels can be told apart: with
    // loudRow 5, channel 1 is loud at row 15.
    channel.rowLevels[std::size_t(loudRow + 10 * c)] = 4 * 80;  // 80 dB
    column.channels.push_back(channel);
  }
  return column;
}

TEST(ScrollingImageTest, ColumnsWrapRoundTheDisplayWidthWithEachChannelInItsBand) {
  const DisplayPalette palette(cbColorScale());
  const QRgb background = palette.color(DisplayPalette::kBackground);
  ScrollingImage image(kLayout, DisplayMode::Scroll1, 8, {0, 1}, 0, 90, palette);
  // There are 8 columns and two bands of 120 - 20 = 100 rows each.
  ASSERT_EQ(image.image().size(), QSize(8, 200));
  EXPECT_EQ(image.newestX(), -1);
  for (int index : {2, 11}) {  // column 11 lands at x = 3
    image.column(loudRowColumn(index, 5, 2));
    const int x = index % 8;
    EXPECT_EQ(image.newestX(), x);
    // Left channel: row 5 of the lower band (y = 199 - 5); right channel:
    // row 15 of the upper band (y = 99 - 15).
    EXPECT_NE(image.image().pixel(x, 194), background);
    EXPECT_NE(image.image().pixel(x, 84), background);
    // The rows on either side of the loud row are quiet and alike, and the loud row stands out
    // from them.
    EXPECT_EQ(image.image().pixel(x, 193), image.image().pixel(x, 195)) << "quiet rows alike";
    EXPECT_NE(image.image().pixel(x, 193), image.image().pixel(x, 194));
  }
  // No column with index 4 modulo 8 was ever drawn, so that x is still background.
  EXPECT_EQ(image.image().pixel(4, 194), background) << "an unpainted column";
}

TEST(ScrollingImageTest, Scroll2DrawsTheWaveformStripAboveTheRows) {
  const DisplayPalette palette(cbColorScale());
  ScrollingImage image(kLayout, DisplayMode::Scroll2, 8, {0}, 0, 90, palette);
  Column column = loudRowColumn(0, 5, 1);
  column.channels[0].peakMax = 30000;
  column.channels[0].peakMin = -30000;
  image.column(column);
  // With a 12-pixel strip, y = 6 is its middle, where the test expects the waveform colour for a
  // +/-30000 peak, and y = 12 is expected to hold the strip edge.
  EXPECT_EQ(image.image().pixel(0, 6), palette.color(DisplayPalette::kWaveform));
  EXPECT_EQ(image.image().pixel(0, 12), palette.color(DisplayPalette::kStripEdge));
}

}  // namespace
}  // namespace tolk
