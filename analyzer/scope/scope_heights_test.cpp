#include "analyzer/scope/scope_heights.h"

#include <gtest/gtest.h>

#include "analyzer/scope/scope_test_geometry.h"

namespace tolk {
namespace {

const ScopeGeometry kPlot = scopeGeometry(testing::roundScopeWindow());

TEST(ScopeGeometry, CentresThePlotInTheImageAreaAboveTwoTextLines) {
  EXPECT_EQ(kPlot.points, 300);
  EXPECT_EQ(kPlot.plotLeft, 50);
  EXPECT_EQ(kPlot.plotRight(), 650);
  EXPECT_EQ(kPlot.baseline, 500);
  EXPECT_EQ(kPlot.plotHeight, 480);
  EXPECT_EQ(kPlot.plotTop(), 20);
  EXPECT_DOUBLE_EQ(kPlot.scale, 2.0);

  // A plot wider than the image area keeps the level labels' margin.
  WindowGeometry wide = testing::roundScopeWindow();
  wide.scopePlotWidth = 340;
  EXPECT_EQ(scopeGeometry(wide).plotLeft, 27);

  // An 800 x 600 window: the plot fits inside the image area.
  const ScopeGeometry real = scopeGeometry(layoutWindow(800, 600));
  EXPECT_GT(real.points, 200);
  EXPECT_GE(real.plotLeft, real.cw * 9 / 2);
  EXPECT_LE(real.plotRight(), real.imageWidth);
  EXPECT_GE(real.plotTop(), 0);
}

struct HeightCase {
  int code;
  int min;
  int max;
  int height;
};

TEST(ScopeHeights, LevelsBetweenTheLimitsFillThePlotAndStayInsideIt) {
  const HeightCase cases[] = {
      {-120, -30, 90, 0},     // at scopeLevelMin: the baseline
      {-300, -30, 90, 0},     // below it
      {0, 10, 60, 0},         // no energy with a minimum above 0
      {360, -30, 90, 480},    // at scopeLevelMax: the top
      {600, -30, 90, 480},    // above it: cut at the top
      {100, -30, 90, 220},    // 25 dB of 120: 55 dB above the bottom
      {80, 0, 40, 240},       // half of a 40 dB range
      {79, 0, 40, 237},       // 19.75 dB of 40: 237 pixels
      {1, 0, 90, 1},          // a quarter decibel: 1.33 pixels, truncated
      {32767, -30, 90, 480},  // the loudest code does not wrap round
  };
  for (const HeightCase& c : cases) {
    EXPECT_EQ(levelHeight(c.code, ScopeLimits{0, 6000, c.min, c.max}, kPlot), c.height)
        << c.code << " in " << c.min << " ... " << c.max;
  }
}

TEST(ScopeHeights, DeltaHeightsLieOnTheSixtyDecibelAxisAroundTheMiddle) {
  EXPECT_EQ(deltaHeight(200, 200, kPlot), 240);
  EXPECT_EQ(deltaHeight(-50, -50, kPlot), 240);
  EXPECT_EQ(deltaHeight(260, 200, kPlot), 360);  // left 15 dB louder
  EXPECT_EQ(deltaHeight(200, 260, kPlot), 120);  // right 15 dB louder
  EXPECT_EQ(deltaHeight(320, 200, kPlot), 480);  // +30 dB: the top
  EXPECT_EQ(deltaHeight(400, 0, kPlot), 480);
  EXPECT_EQ(deltaHeight(0, 400, kPlot), 0);
}

TEST(ScopeHeights, PointerReadsTheLevelItsAxisShows) {
  ScopeView signal;
  signal.limits = ScopeLimits{0, 6000, -30, 90};
  EXPECT_DOUBLE_EQ(pointerLevel(500, signal, kPlot), -120);
  EXPECT_DOUBLE_EQ(pointerLevel(260, signal, kPlot), -60);
  EXPECT_DOUBLE_EQ(pointerLevel(20, signal, kPlot), 0);
  signal.splCalibrated = true;
  EXPECT_DOUBLE_EQ(pointerLevel(260, signal, kPlot), 30);

  ScopeView delta;
  delta.plotType = ScopePlotType::SignalDelta;
  for (const ScopeLimits limits : {ScopeLimits{0, 6000, 30, 90}, ScopeLimits{0, 6000, 20, 60}}) {
    delta.limits = limits;
    EXPECT_DOUBLE_EQ(pointerLevel(260, delta, kPlot), 0);
    EXPECT_DOUBLE_EQ(pointerLevel(140, delta, kPlot), 15);
    EXPECT_DOUBLE_EQ(pointerLevel(380, delta, kPlot), -15);
    EXPECT_DOUBLE_EQ(pointerLevel(20, delta, kPlot), 30);
  }
}

TEST(ScopeHeights, AWindowTooSmallForAPlotDrawsAndReadsTheBottom) {
  WindowGeometry tiny = testing::roundScopeWindow();
  tiny.imageHeight = 30;  // less than four text lines
  const ScopeGeometry g = scopeGeometry(tiny);
  EXPECT_EQ(g.plotHeight, 0);
  EXPECT_EQ(levelHeight(360, ScopeLimits{}, g), 0);
  ScopeView view;
  view.splCalibrated = true;
  EXPECT_DOUBLE_EQ(pointerLevel(5, view, g), view.limits.scopeLevelMin);
}

TEST(ScopeHeights, ReadoutTextIsLeftAlignedInFourPlaces) {
  EXPECT_EQ(levelReadoutText(-60), "-60 ");
  EXPECT_EQ(levelReadoutText(5.4), "5   ");
  EXPECT_EQ(levelReadoutText(-123.6), "-124");
  EXPECT_EQ(levelReadoutText(12.6), "13  ");
}

}  // namespace
}  // namespace tolk
