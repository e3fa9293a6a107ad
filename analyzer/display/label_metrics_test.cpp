/*
 * Checks that the stored Arial metrics table matches what Qt reports for the label font at every
 * measured height, and that heights outside the table clamp to its ends.
 */
#include "analyzer/display/label_metrics.h"

#include <gtest/gtest.h>

#include <QFontMetrics>

#include "analyzer/display/label_font.h"

namespace tolk {
namespace {

TEST(LabelMetricsTest, TheTableIsWhatQtMeasuresForEveryPixelHeight) {
  // labelFont registers the Liberation fonts on first use, so a Qt GUI application must exist
  // while this loop runs.
  for (int px = 0; px <= kLargestMeasuredPixelHeight; ++px) {
    const QFontMetrics measured(labelFont(LabelFont::Arial, px));
    ASSERT_EQ(arialLabelMetrics(px), (LabelMetrics{measured.averageCharWidth(), measured.height()}))
        << "pixel height " << px;
  }
}

TEST(LabelMetricsTest, HeightsBeyondTheTableTakeItsEnds) {
  EXPECT_EQ(arialLabelMetrics(-3), arialLabelMetrics(0));
  EXPECT_EQ(arialLabelMetrics(5000), arialLabelMetrics(kLargestMeasuredPixelHeight));
  EXPECT_EQ(arialLabelMetrics(11), (LabelMetrics{6, 12}));  // the 800 x 600 window's font
}

}  // namespace
}  // namespace tolk
