/*
 * Checks that gridLines puts its horizontal lines exactly at the y values of frequencyLabels and
 * its vertical lines at the time labels, in both layouts. It also checks that drawGrid paints only
 * those pixels, in the text colour.
 */
#include "analyzer/display/grid_lines.h"

#include <gtest/gtest.h>

#include <QImage>

namespace tolk {
namespace {

// 10 s over 700 columns of a 760-pixel area, 0 ... 22050 Hz in Scroll 1.
AxesContext context() {
  AxesContext c;
  c.layout = ImageLayout{60, 760, 500, 26, 59, 270};
  c.ch = 13;
  c.cw = 6;
  c.fontHeight = 11;
  c.imageWidth = 760;
  c.displayMode = DisplayMode::Scroll1;
  // 700 columns cover 10 s, so a 2 s step is 140 columns.
  c.msPerColumn = 10000.0 / 700;
  c.lowBandLimit = 0;
  c.highBandLimit = 22050;
  return c;
}

// Splits the grid by direction: a line whose two y values are equal is horizontal, and one whose
// two x values are equal is vertical.
std::vector<QLine> horizontal(const std::vector<QLine>& lines) {
  std::vector<QLine> result;
  for (const QLine& line : lines) {
    if (line.y1() == line.y2()) result.push_back(line);
  }
  return result;
}

std::vector<QLine> vertical(const std::vector<QLine>& lines) {
  std::vector<QLine> result;
  for (const QLine& line : lines) {
    if (line.x1() == line.x2()) result.push_back(line);
  }
  return result;
}

TEST(GridLines, LinesStandWhereTheLabelsAre) {
  const AxesContext c = context();
  const std::vector<QLine> lines = gridLines(c, 1, LabelFont::Arial);
  const std::vector<AxisLabel> frequencies = frequencyLabels(c, 1);
  const std::vector<QLine> rows = horizontal(lines);
  ASSERT_EQ(rows.size(), frequencies.size());
  ASSERT_GE(rows.size(), 4u);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i], QLine(60, frequencies[i].y, 759, frequencies[i].y));
  }
  // Every 2 s from the left edge: 0, 2, 4, 6 and 8 s, down to the time band.
  const std::vector<QLine> columns = vertical(lines);
  // 2 s steps from x = 60 give 60, 200, 340, 480 and 620. 10 s would be x = 760, where the test
  // expects no line. The band ends at 474, so each line ends at 473.
  ASSERT_EQ(columns.size(), 5u);
  const int expectedX[] = {60, 200, 340, 480, 620};
  for (std::size_t i = 0; i < columns.size(); ++i) {
    EXPECT_EQ(columns[i], QLine(expectedX[i], 0, expectedX[i], 473));
  }
}

TEST(GridLines, DualLayoutRunsEachFrequencyLineAcrossBothHalves) {
  AxesContext c = context();
  c.dual = true;
  const std::vector<QLine> rows = horizontal(gridLines(c, 1, LabelFont::Arial));
  ASSERT_GE(rows.size(), 2u);
  // In Dual the first label gives two pieces on the same row, 60 ... 379 and 440 ... 759.
  EXPECT_EQ(rows[0].x1(), 60);
  EXPECT_EQ(rows[0].x2(), 379);
  EXPECT_EQ(rows[1].x1(), 440);
  EXPECT_EQ(rows[1].x2(), 759);
  EXPECT_EQ(rows[0].y1(), rows[1].y1());
  // Time lines in both halves.
  const std::vector<QLine> columns = vertical(gridLines(c, 1, LabelFont::Arial));
  EXPECT_TRUE(
      std::any_of(columns.begin(), columns.end(), [](const QLine& l) { return l.x1() == 60; }));
  EXPECT_TRUE(
      std::any_of(columns.begin(), columns.end(), [](const QLine& l) { return l.x1() == 440; }));
}

TEST(GridLines, DrawnInTheTextColour) {
  const AxesContext c = context();
  QImage image(760, 500, QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter painter(&image);
  drawGrid(painter, gridLines(c, 1, LabelFont::Arial), cbColorScale(), 1);
  painter.end();
  const QRgb text = qRgb(128, 128, 128);
  EXPECT_EQ(image.pixel(200, 100), text);
  // At scale 1 the pen is one pixel wide, so the neighbouring column stays black.
  EXPECT_EQ(image.pixel(201, 100), qRgb(0, 0, 0));
  const int y = frequencyLabels(c, 1).front().y;
  EXPECT_EQ(image.pixel(300, y), text);
  EXPECT_EQ(image.pixel(300, y + 1), qRgb(0, 0, 0));
  // y = 480 lies in the time band below row 473, which no vertical line reaches.
  EXPECT_EQ(image.pixel(200, 480), qRgb(0, 0, 0));  // the time band stays clear
}

}  // namespace
}  // namespace tolk
