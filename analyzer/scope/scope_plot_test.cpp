#include "analyzer/scope/scope_plot.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <numbers>

#include "analyzer/scope/scope_axes.h"
#include "analyzer/scope/scope_heights.h"
#include "analyzer/scope/scope_test_geometry.h"
#include "test_support/temp_dir.h"

namespace tolk {
namespace {

constexpr int kPoints = 300;
const QRgb kGreen = qRgb(0, 200, 0);

// A column whose channels hold the given codes, the same code on every point
// unless a point is named.
Column columnOf(std::vector<std::vector<std::int16_t>> channels) {
  Column column;
  for (auto& rows : channels) {
    ChannelColumn channel;
    channel.rowLevels = std::move(rows);
    column.channels.push_back(std::move(channel));
  }
  return column;
}

std::vector<std::int16_t> flat(int code) {
  return std::vector<std::int16_t>(kPoints, std::int16_t(code));
}

std::vector<std::int16_t> withPoint(int floor, int point, int code) {
  std::vector<std::int16_t> rows = flat(floor);
  rows[std::size_t(point)] = std::int16_t(code);
  return rows;
}

class ScopePlotTest : public ::testing::Test {
 protected:
  ScopeView view(ScopeStyle style, ScopeChannels channels = ScopeChannels::Mono) const {
    ScopeView v;
    v.style = style;
    v.channels = channels;
    v.limits = ScopeLimits{0, 6000, -30, 90};
    return v;
  }
  QRgb color(int index) const { return palette_.color(index); }
  // How many pixels of the plot's inside have the colour.
  int countInside(const ScopePlot& plot, QRgb rgb) const {
    const ScopeGeometry& g = plot.geometry();
    int count = 0;
    for (int y = g.plotTop() + 1; y < g.baseline; ++y) {
      for (int x = g.plotLeft + 1; x < g.plotRight(); ++x) count += plot.image().pixel(x, y) == rgb;
    }
    return count;
  }
  // The rows of window column x that have the colour.
  std::vector<int> rowsOf(const ScopePlot& plot, int x, QRgb rgb) const {
    std::vector<int> rows;
    for (int y = 0; y < plot.image().height(); ++y) {
      if (plot.image().pixel(x, y) == rgb) rows.push_back(y);
    }
    return rows;
  }

  const WindowGeometry window_ = testing::roundScopeWindow();
  const ColorScale colors_ = cbColorScale();
  const DisplayPalette palette_{colors_};
};

TEST_F(ScopePlotTest, BarsRunFromTheBaselineAndStopAtTheTop) {
  ScopePlot plot(window_, view(ScopeStyle::Bars), colors_);
  std::vector<std::int16_t> rows = flat(-120);  // scopeLevelMin everywhere
  rows[10] = 600;                               // above scopeLevelMax
  rows[20] = 100;                               // 55 dB above the minimum: 220 pixels
  plot.frame(columnOf({rows}));
  const QImage& image = plot.image();
  const QRgb main = color(2);
  // Above the maximum: up to the frame's top line, which is drawn over it, never above.
  EXPECT_EQ(image.pixel(70, 21), main);
  EXPECT_EQ(image.pixel(70, 499), main);
  EXPECT_EQ(image.pixel(70, 20), color(0));
  EXPECT_EQ(image.pixel(70, 19), color(DisplayPalette::kBackground));
  EXPECT_EQ(rowsOf(plot, 90, main).front(), 280);
  EXPECT_EQ(rowsOf(plot, 90, main).back(), 499);
  // At the minimum: on the baseline, under the frame.
  EXPECT_TRUE(rowsOf(plot, 52, main).empty());
  EXPECT_EQ(image.pixel(52, 500), color(0));
  EXPECT_EQ(plot.point(10).mainHeight, 480);
  EXPECT_EQ(plot.point(10).mainCode, 600);
  EXPECT_EQ(plot.point(1).mainHeight, 0);
}

TEST_F(ScopePlotTest, LineJoinsThePointsAndANewFrameErasesTheOldOne) {
  ScopePlot plot(window_, view(ScopeStyle::Line), colors_);
  plot.frame(columnOf({withPoint(-120, 150, 240)}));  // 90 dB above the minimum at point 150
  const QRgb main = color(2);
  EXPECT_EQ(plot.image().pixel(350, 140), main);  // 360 pixels up
  EXPECT_EQ(plot.image().pixel(300, 499), color(DisplayPalette::kBackground));
  EXPECT_EQ(rowsOf(plot, 300, main), std::vector<int>{});
  EXPECT_EQ(plot.image().pixel(300, 500), color(0));

  plot.frame(columnOf({flat(0)}));  // 30 dB above the minimum everywhere: y = 380
  EXPECT_EQ(rowsOf(plot, 350, main), std::vector<int>{380});
  EXPECT_EQ(rowsOf(plot, 300, main), std::vector<int>{380});
  EXPECT_EQ(countInside(plot, main), 598);  // x = 51 ... 648; x = 50 is the frame
}

// Erasing what the last frame drew leaves exactly the picture a first frame
// of the new levels gives.
TEST_F(ScopePlotTest, ANewFrameLeavesNothingOfTheOldOne) {
  std::vector<std::int16_t> jagged(kPoints), other(kPoints);
  for (int w = 0; w < kPoints; ++w) {
    jagged[std::size_t(w)] = std::int16_t((w * 97) % 500 - 150);
    other[std::size_t(w)] = std::int16_t((w * 31) % 300 - 60);
  }
  for (const ScopeStyle style : {ScopeStyle::Line, ScopeStyle::Bars}) {
    for (const ScopeChannels channels : {ScopeChannels::Mono, ScopeChannels::Dual}) {
      ScopeView v = view(style, channels);
      v.grid = true;
      v.marker1Hz = 2000;
      ScopePlot plot(window_, v, colors_);
      plot.frame(columnOf({jagged, other}));
      plot.frame(columnOf({other, jagged}));
      ScopePlot fresh(window_, v, colors_);
      fresh.frame(columnOf({other, jagged}));
      EXPECT_TRUE(plot.image() == fresh.image()) << int(style) << " " << int(channels);
    }
  }
}

TEST_F(ScopePlotTest, Scope2InterleavesTheRightChannelOnePixelRight) {
  ScopePlot plot(window_, view(ScopeStyle::Bars, ScopeChannels::Dual), colors_);
  plot.frame(columnOf({flat(0), flat(120)}));  // left 30 dB, right 60 dB above the minimum
  for (const int w : {1, 100, 299}) {
    const int x = 50 + 2 * w;
    EXPECT_EQ(rowsOf(plot, x, color(2)).front(), 380) << w;
    EXPECT_EQ(rowsOf(plot, x + 1, color(3)).front(), 260) << w;
    EXPECT_TRUE(rowsOf(plot, x, color(3)).empty()) << w;
  }
  EXPECT_EQ(plot.point(5).secondCode, 120);
  EXPECT_EQ(plot.point(5).secondHeight, 240);

  // Right shown alone: the main trace comes from the right channel, no second trace.
  plot.configure(window_, view(ScopeStyle::Bars, ScopeChannels::Right), colors_);
  plot.frame(columnOf({flat(0), flat(120)}));
  EXPECT_EQ(rowsOf(plot, 60, color(2)).front(), 260);
  EXPECT_EQ(countInside(plot, color(3)), 0);
}

// The difference is drawn on the axis the delta plot shows, whatever the
// level range of the Signal plot: equal channels on the middle line, left
// 15 dB louder on the "15" label.
TEST_F(ScopePlotTest, DeltaOfTheChannelsLiesOnItsOwnAxisForAnyLevelRange) {
  for (const ScopeLimits limits : {ScopeLimits{0, 6000, 30, 90}, ScopeLimits{0, 6000, 20, 60}}) {
    ScopeView v = view(ScopeStyle::Line);
    v.plotType = ScopePlotType::SignalDelta;
    v.limits = limits;
    ScopePlot plot(window_, v, colors_);
    std::vector<std::int16_t> spectrum(kPoints);
    for (int w = 0; w < kPoints; ++w) spectrum[std::size_t(w)] = std::int16_t(100 + (w * 37) % 200);
    plot.frame(columnOf({spectrum, spectrum}));
    const QRgb delta = color(3);
    for (const int w : {0, 77, 200, 298}) {  // clear of the caption
      EXPECT_EQ(rowsOf(plot, 50 + 2 * w + 1, delta), std::vector<int>{260}) << w;
    }
    EXPECT_EQ(countInside(plot, color(2)), 0);  // no spectrum trace

    const std::vector<ScopeTick> ticks = scopeLevelTicks(plot.view(), plot.geometry());
    ASSERT_EQ(ticks[3].text, "15");
    std::vector<std::int16_t> louder = spectrum;
    for (auto& code : louder) code = std::int16_t(code + 60);
    plot.frame(columnOf({louder, spectrum}));
    EXPECT_EQ(rowsOf(plot, 151, delta), std::vector<int>{ticks[3].position});
    EXPECT_DOUBLE_EQ(pointerLevel(ticks[3].position, plot.view(), plot.geometry()), 15);
  }
}

TEST_F(ScopePlotTest, DeltaCaptionStandsCentredOverThePlot) {
  ScopeView v = view(ScopeStyle::Line);
  v.plotType = ScopePlotType::SignalDelta;
  ScopePlot plot(window_, v, colors_);
  plot.frame(columnOf({flat(0), flat(0)}));
  // Text rows from y = 520 - 10 - 480 = 30 on, centred on x = 350.
  int leftmost = 700;
  int rightmost = 0;
  for (int y = 30; y < 42; ++y) {
    for (int x = 51; x < 650; ++x) {
      if (plot.image().pixel(x, y) == color(3)) {
        leftmost = std::min(leftmost, x);
        rightmost = std::max(rightmost, x);
      }
    }
  }
  ASSERT_LT(leftmost, rightmost);
  EXPECT_NEAR((leftmost + rightmost) / 2, 350, 3);
  EXPECT_GT(rightmost - leftmost, 50);
}

TEST_F(ScopePlotTest, PeakHoldStartsFromTheNextFrameAndForgetsWhenSwitchedOffAndOn) {
  ScopePlot plot(window_, view(ScopeStyle::Line), colors_);
  plot.frame(columnOf({flat(200)}));          // 80 dB above the minimum
  EXPECT_EQ(countInside(plot, color(1)), 0);  // no peak trace without peak hold
  EXPECT_EQ(plot.point(100).peakHeight, ScopePlot::kNoPeak);

  plot.setPeakHold(true);
  EXPECT_EQ(plot.point(100).peakHeight, ScopePlot::kNoPeak);
  plot.frame(columnOf({flat(120)}));  // 60 dB: y = 260
  plot.frame(columnOf({flat(0)}));    // 30 dB: y = 380
  // The louder frame before peak hold was switched on left no peak.
  EXPECT_EQ(plot.point(100).peakHeight, 240);
  EXPECT_EQ(plot.point(100).peakCode, 120);
  EXPECT_EQ(plot.point(100).mainHeight, 120);
  EXPECT_EQ(rowsOf(plot, 250, color(1)), std::vector<int>{260});
  EXPECT_EQ(rowsOf(plot, 250, color(2)), std::vector<int>{380});

  plot.setPeakHold(false);
  plot.frame(columnOf({flat(0)}));
  EXPECT_EQ(countInside(plot, color(1)), 0);
  plot.setPeakHold(true);
  EXPECT_EQ(plot.point(100).peakHeight, ScopePlot::kNoPeak);
  plot.frame(columnOf({flat(0)}));
  EXPECT_EQ(plot.point(100).peakHeight, 120);
  EXPECT_EQ(rowsOf(plot, 250, color(1)), std::vector<int>{});  // under the main trace

  // Another band or level range forgets them too; the same view keeps them.
  plot.configure(window_, view(ScopeStyle::Line), colors_);
  EXPECT_EQ(plot.point(100).peakHeight, 120);
  ScopeView otherBand = view(ScopeStyle::Line);
  otherBand.limits.highBandLimit = 3000;
  plot.configure(window_, otherBand, colors_);
  EXPECT_EQ(plot.point(100).peakHeight, ScopePlot::kNoPeak);
  plot.frame(columnOf({flat(0)}));
  ScopeView otherLevels = otherBand;
  otherLevels.limits.scopeLevelMax = 60;
  plot.configure(window_, otherLevels, colors_);
  EXPECT_EQ(plot.point(100).peakHeight, ScopePlot::kNoPeak);
}

TEST_F(ScopePlotTest, ReferenceIsTakenOnceAndShownOnlyWithItsBandAndLevels) {
  const ScopeView original = view(ScopeStyle::Line);
  ScopePlot plot(window_, original, colors_);
  plot.captureReference();
  EXPECT_TRUE(plot.referencePresent());
  EXPECT_FALSE(plot.referenceShown());
  plot.frame(columnOf({flat(120)}));  // taken: y = 260
  plot.frame(columnOf({flat(0)}));
  EXPECT_EQ(plot.point(40).referenceHeight, 240);
  EXPECT_EQ(plot.point(40).referenceCode, 120);
  EXPECT_EQ(rowsOf(plot, 130, kGreen), std::vector<int>{260});
  EXPECT_EQ(rowsOf(plot, 130, color(2)), std::vector<int>{380});

  struct Change {
    const char* what;
    ScopeLimits limits;
  };
  const Change changes[] = {{"band", {0, 3000, -30, 90}},
                            {"low band limit", {100, 6000, -30, 90}},
                            {"level maximum", {0, 6000, -30, 80}},
                            {"level minimum", {0, 6000, -20, 90}}};
  for (const Change& change : changes) {
    ScopeView changed = original;
    changed.limits = change.limits;
    plot.configure(window_, changed, colors_);
    plot.frame(columnOf({flat(0)}));
    EXPECT_FALSE(plot.referenceShown()) << change.what;
    EXPECT_EQ(countInside(plot, kGreen), 0) << change.what;

    plot.configure(window_, original, colors_);
    plot.frame(columnOf({flat(0)}));
    EXPECT_TRUE(plot.referenceShown()) << change.what;
    EXPECT_EQ(rowsOf(plot, 130, kGreen), std::vector<int>{260}) << change.what;
  }

  ScopeView delta = original;
  delta.plotType = ScopePlotType::SignalDelta;
  plot.configure(window_, delta, colors_);
  plot.frame(columnOf({flat(0), flat(0)}));
  EXPECT_EQ(countInside(plot, kGreen), 0);

  plot.configure(window_, original, colors_);
  plot.clearReference();
  EXPECT_FALSE(plot.referencePresent());
  plot.frame(columnOf({flat(0)}));
  EXPECT_EQ(countInside(plot, kGreen), 0);
}

TEST_F(ScopePlotTest, GridAndMarkersAreDrawnOverTheTraces) {
  ScopeView v = view(ScopeStyle::Bars);
  v.limits = ScopeLimits{0, 6000, 0, 90};
  v.grid = true;
  v.marker1Hz = 1500;
  ScopePlot plot(window_, v, colors_);
  plot.frame(columnOf({flat(360)}));  // full bars everywhere
  const QImage& image = plot.image();
  // Level grid lines at y = 340 and 180, frequency lines at x = 151, 251 ...
  EXPECT_EQ(image.pixel(300, 340), color(0));
  EXPECT_EQ(image.pixel(300, 180), color(0));
  EXPECT_EQ(image.pixel(151, 300), color(0));
  EXPECT_EQ(image.pixel(300, 300), color(2));
  EXPECT_EQ(rowsOf(plot, 200, color(1)).size(), 479u);  // the marker from 21 to 499

  plot.setGrid(false);
  EXPECT_EQ(image.pixel(300, 340), color(DisplayPalette::kBackground));
  plot.frame(columnOf({flat(0)}));
  EXPECT_NE(plot.image().pixel(300, 180), color(0));
}

TEST_F(ScopePlotTest, CalibrationNoticeStandsOnTheBackgroundUntilTheCalibrationEnds) {
  ScopePlot plot(window_, view(ScopeStyle::Bars), colors_);
  plot.setCalibrating(true);
  plot.frame(columnOf({flat(360)}));
  int notice = 0;
  for (int y = 30; y < 42; ++y) {
    for (int x = 300; x < 400; ++x) notice += plot.image().pixel(x, y) == color(1);
  }
  EXPECT_GT(notice, 20);
  plot.setCalibrating(false);
  plot.frame(columnOf({flat(360)}));
  EXPECT_EQ(countInside(plot, color(1)), 0);
}

TEST_F(ScopePlotTest, PointerFindsThePointUnderIt) {
  ScopePlot plot(window_, view(ScopeStyle::Line), colors_);
  EXPECT_EQ(plot.pointAt(49), -1);
  EXPECT_EQ(plot.pointAt(50), 0);
  EXPECT_EQ(plot.pointAt(51), 0);
  EXPECT_EQ(plot.pointAt(649), 299);
  EXPECT_EQ(plot.pointAt(650), -1);
}

TEST_F(ScopePlotTest, ShortColumnsAndAResizeKeepThePlotWithinItsPoints) {
  ScopePlot plot(window_, view(ScopeStyle::Bars), colors_);
  plot.frame(columnOf({std::vector<std::int16_t>(10, 360)}));  // the rest has no energy
  EXPECT_EQ(plot.point(9).mainHeight, 480);
  EXPECT_EQ(plot.point(10).mainHeight, 120);
  plot.frame(Column{});  // nothing to draw
  EXPECT_EQ(plot.point(9).mainHeight, 480);

  plot.setPeakHold(true);
  plot.frame(columnOf({flat(0)}));
  WindowGeometry smaller = window_;
  smaller.scopePlotWidth = 200;
  plot.configure(smaller, view(ScopeStyle::Bars), colors_);
  EXPECT_EQ(plot.pointCount(), 200);
  EXPECT_EQ(plot.point(199).peakHeight, ScopePlot::kNoPeak);
  plot.frame(columnOf({flat(0)}));
  EXPECT_EQ(plot.point(199).peakHeight, 120);

  // A window too low for a plot: everything lies on the baseline.
  WindowGeometry low = window_;
  low.imageHeight = 30;
  plot.configure(low, view(ScopeStyle::Bars, ScopeChannels::Dual), colors_);
  plot.frame(columnOf({flat(360), flat(360)}));
  EXPECT_EQ(plot.point(0).mainHeight, 0);
  EXPECT_EQ(plot.point(0).secondHeight, 0);
  EXPECT_EQ(plot.image().height(), 30);
}

}  // namespace
}  // namespace tolk
