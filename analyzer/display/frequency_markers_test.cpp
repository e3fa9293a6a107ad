/*
 * Checks markerLines and drawFrequencyMarkers on a fixed 760 by 500 layout. A table places one
 * marker per mode and frequency scale and compares its row. Further tests cover the Dual split,
 * the doubling at scale 2 and the pixels actually painted.
 */
#include "analyzer/display/frequency_markers.h"

#include <gtest/gtest.h>

#include <QImage>

namespace tolk {
namespace {

// A 760-pixel image area with a 60-pixel margin: the band ends at y = 474,
// Scroll 1 has 474 rows, Scroll 2 415 rows below a 59-pixel strip.
AxesContext context(DisplayMode mode, FrequencyScale scale, int low, int high) {
  AxesContext c;
  c.layout = ImageLayout{60, 760, 500, 26, 59, 270};
  c.ch = 13;
  c.cw = 6;
  c.fontHeight = 11;
  c.imageWidth = 760;
  c.displayMode = mode;
  c.freqScale = scale;
  c.lowBandLimit = low;
  c.highBandLimit = high;
  return c;
}

// Each row sets its marker through marker2Hz only, so marker1Hz stays 0 and at most one line comes
// back.
struct MarkerCase {
  const char* name;
  DisplayMode mode;
  FrequencyScale scale;
  int low;
  int high;
  int multiplier;
  int markerHz;
  int expectedY;  // -1: no line
};

TEST(FrequencyMarkers, EachMarkerSitsOnItsRowOrIsLeftOut) {
  // Traced: linear 1000 Hz over 474 rows is h 100, so y = 474 - 100 = 374. 10000 shown Hz with
  // multiplier 10 is the same 1000 analysis Hz. 4 / 10 rounds to 0 and is dropped. Scroll 2's 415
  // rows put 4740 Hz at 474 - 415 = 59, and 4800 Hz at h 420, past the band. Log 200 Hz is h 158,
  // so y = 474 - 158 - 1 = 315.
  const MarkerCase cases[] = {
      {"linear row", DisplayMode::Scroll1, FrequencyScale::Linear, 0, 4740, 1, 1000, 374},
      {"shown frequency over the multiplier", DisplayMode::Scroll1, FrequencyScale::Linear, 0, 4740,
       10, 10000, 374},
      {"below 1 analysis Hz", DisplayMode::Scroll1, FrequencyScale::Linear, 0, 4740, 10, 4, -1},
      {"at the low limit", DisplayMode::Scroll1, FrequencyScale::Linear, 1000, 4740, 1, 1000, -1},
      {"top row of Scroll 2", DisplayMode::Scroll2, FrequencyScale::Linear, 0, 4740, 1, 4740, 59},
      {"above the band stays out of the strip", DisplayMode::Scroll2, FrequencyScale::Linear, 0,
       4740, 1, 4800, -1},
      {"log row", DisplayMode::Scroll1, FrequencyScale::Log, 20, 20000, 1, 200, 315},
      {"log at the low limit", DisplayMode::Scroll1, FrequencyScale::Log, 20, 20000, 1, 20, -1},
      {"log above the band", DisplayMode::Scroll1, FrequencyScale::Log, 20, 20000, 1, 25000, -1},
      {"third octave as log", DisplayMode::Scroll1, FrequencyScale::ThirdOctave, 20, 20000, 1, 200,
       315},
  };
  for (const MarkerCase& m : cases) {
    SCOPED_TRACE(m.name);
    AxesContext c = context(m.mode, m.scale, m.low, m.high);
    c.multiplier = m.multiplier;
    c.marker2Hz = m.markerHz;
    const std::vector<QLine> lines = markerLines(c, 1);
    if (m.expectedY < 0) {
      EXPECT_TRUE(lines.empty());
      continue;
    }
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], QLine(60, m.expectedY, 759, m.expectedY));
  }
}

TEST(FrequencyMarkers, DualLayoutDrawsEachMarkerInTwoPiecesAndScaleMovesThem) {
  AxesContext c = context(DisplayMode::Scroll1, FrequencyScale::Linear, 0, 4740);
  c.marker1Hz = 1000;
  c.dual = true;
  const std::vector<QLine> lines = markerLines(c, 1);
  ASSERT_EQ(lines.size(), 2u);
  // At scale 1 the 760-pixel width splits at 380, and each half starts after its own 60-pixel
  // margin.
  EXPECT_EQ(lines[0], QLine(60, 374, 379, 374));
  EXPECT_EQ(lines[1], QLine(440, 374, 759, 374));

  c.dual = false;
  const std::vector<QLine> doubled = markerLines(c, 2);
  ASSERT_EQ(doubled.size(), 1u);
  // At scale 2 every coordinate doubles: the margin becomes 120, the right end 1519 and the row
  // 748.
  EXPECT_EQ(doubled[0], QLine(120, 748, 1519, 748));
}

TEST(FrequencyMarkers, DrawnInTheFreqMarkColourOnlyOnTheirRows) {
  AxesContext c = context(DisplayMode::Scroll1, FrequencyScale::Linear, 0, 4740);
  c.marker1Hz = 1000;
  c.dual = true;
  QImage image(760, 500, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  drawFrequencyMarkers(painter, markerLines(c, 1), cbColorScale(), 1);
  painter.end();
  const QRgb red = qRgb(220, 0, 0);
  EXPECT_EQ(image.pixel(200, 374), red);
  EXPECT_EQ(image.pixel(600, 374), red);
  // The pen is one pixel wide at scale 1, so the rows just above and below keep the white fill.
  EXPECT_NE(image.pixel(200, 373), red);
  EXPECT_NE(image.pixel(200, 375), red);
  EXPECT_NE(image.pixel(410, 374), red);  // the right half's margin
  EXPECT_NE(image.pixel(30, 374), red);   // the left margin
}

}  // namespace
}  // namespace tolk
