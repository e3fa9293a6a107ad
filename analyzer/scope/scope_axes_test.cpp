/*
 * Checks the axis helpers against one fixed test window, kPlot, whose plot runs from x 50 to 650
 * and from the baseline at y 500 up to y 20, two pixels per level unit. Each case builds a
 * ScopeView with viewWith and compares whole tick lists through ScopeTick's defaulted ==, so both
 * text and pixel position must match. The last test draws the axes into an image and looks for
 * non-background pixels beside, below and inside the plot.
 */
#include "analyzer/scope/scope_axes.h"

#include <gtest/gtest.h>

#include "analyzer/scope/scope_test_geometry.h"

namespace tolk {

// gtest finds this printer by argument-dependent lookup, so it sits in tolk beside ScopeTick and
// not in the unnamed namespace; failures then show ticks as "text" at position.
void PrintTo(const ScopeTick& tick, std::ostream* os) {
  *os << '"' << tick.text.toStdString() << "\" at " << tick.position;
}

namespace {

// Every expected position below is worked out from this geometry: 480 pixels of height and 600
// pixels of width.
const ScopeGeometry kPlot = scopeGeometry(testing::roundScopeWindow());

// Only the limits and frequency scale are set; every other ScopeView field keeps its default, so
// tests set plot type, calibration, multiplier or markers themselves.
ScopeView viewWith(ScopeLimits limits, FrequencyScale scale = FrequencyScale::Linear) {
  ScopeView view;
  view.limits = limits;
  view.freqScale = scale;
  return view;
}

struct LevelAxisCase {
  int min;
  int max;
  bool calibrated;
  std::vector<ScopeTick> ticks;
};

// Positions are 500 less the label's share of 480 pixels: for 0 ... 70 dB a 20 dB step is 480 * 20
// / 70 = 137.1, so "20" stands at 363, "40" at 226 and "60" at 89.
TEST(ScopeAxes, LevelLabelsClimbFromTheMinimumByTheirStep) {
  const LevelAxisCase cases[] = {
      // 0 ... 90 always steps by 30 and shows the levels less 90.
      {0, 90, false, {{"-90", 500}, {"-60", 340}, {"-30", 180}, {"0", 20}}},
      {0, 90, true, {{"0", 500}, {"30", 340}, {"60", 180}, {"90", 20}}},
      // 120 dB: a quarter is 30.
      {-30, 90, false, {{"-120", 500}, {"-90", 380}, {"-60", 260}, {"-30", 140}, {"0", 20}}},
      // 40 dB: a quarter is 10.
      {20, 60, false, {{"-70", 500}, {"-60", 380}, {"-50", 260}, {"-40", 140}, {"-30", 20}}},
      // A negative minimum labels the multiples of the step, not the minimum.
      {-25, 15, true, {{"-20", 440}, {"-10", 320}, {"0", 200}, {"10", 80}}},
      // 70 dB: 17.5 is nearest to 20; 80 would be above the top.
      {0, 70, true, {{"0", 500}, {"20", 363}, {"40", 226}, {"60", 89}}},
  };
  for (const LevelAxisCase& c : cases) {
    ScopeView view = viewWith(ScopeLimits{0, 6000, c.min, c.max});
    view.splCalibrated = c.calibrated;
    EXPECT_EQ(scopeLevelTicks(view, kPlot), c.ticks) << c.min << " ... " << c.max;
  }
}

// 60 dB over 480 pixels puts 15 dB at 120 pixels, so the labels are 120 apart from 500 up to 20
// for both level ranges.
TEST(ScopeAxes, DeltaPlotsHaveTheirOwnSixtyDecibelAxisWhateverTheLevelRange) {
  const std::vector<ScopeTick> expected{
      {"-30", 500}, {"-15", 380}, {"0", 260}, {"15", 140}, {"30", 20}};
  for (const ScopeLimits limits : {ScopeLimits{0, 6000, 30, 90}, ScopeLimits{0, 6000, 20, 60}}) {
    ScopeView view = viewWith(limits);
    view.plotType = ScopePlotType::SignalDelta;
    EXPECT_EQ(scopeLevelTicks(view, kPlot), expected);
  }
}

struct FrequencyAxisCase {
  ScopeLimits limits;
  FrequencyScale scale;
  int multiplier;
  std::vector<ScopeTick> ticks;
  QString unit;
};

// Linear 0 ... 6000 Hz over 600 pixels gives 100 pixels per kHz; 100 ... 600 Hz gives 120 pixels
// per 100 Hz; with a multiplier of 10 the axis spans 20 kHz, 150 pixels per 5 kHz. The log band
// 100 ... 10000 Hz has two decades over 600 pixels, so 1K stands 300 pixels in, at 350.
TEST(ScopeAxes, FrequencyLabelsStandAtTheirPointsAndLeaveRoomForTheUnit) {
  const FrequencyAxisCase cases[] = {
      {{0, 6000, 0, 90},
       FrequencyScale::Linear,
       1,
       {{"0", 51}, {"1", 151}, {"2", 251}, {"3", 351}, {"4", 451}, {"5", 551}},
       "kHz"},
      {{100, 600, 0, 90},
       FrequencyScale::Linear,
       1,
       {{"100", 51}, {"200", 171}, {"300", 291}, {"400", 411}, {"500", 531}},
       "Hz"},
      // Ultrasound shown ten times higher: 0 ... 20 kHz in 5 kHz steps.
      {{0, 2000, 0, 90},
       FrequencyScale::Linear,
       10,
       {{"0", 51}, {"5", 201}, {"10", 351}, {"15", 501}},
       "kHz"},
      {{100, 10000, 0, 90},
       FrequencyScale::Log,
       1,
       {{"100", 50},
        {"200", 140},
        {"300", 193},
        {"500", 260},
        {"1K", 350},
        {"2K", 440},
        {"3K", 493},
        {"5K", 560}},
       "Hz"},
      // A band starting above 9999 Hz counts in kHz.
      {{10000, 40000, 0, 90},
       FrequencyScale::ThirdOctave,
       1,
       {{"10", 50}, {"20", 350}, {"30", 525}},
       "KHz"},
      // A log axis from 0 Hz has nowhere to start.
      {{0, 6000, 0, 90}, FrequencyScale::Log, 1, {}, "Hz"},
  };
  for (const FrequencyAxisCase& c : cases) {
    ScopeView view = viewWith(c.limits, c.scale);
    view.multiplier = c.multiplier;
    EXPECT_EQ(scopeFrequencyTicks(view, kPlot), c.ticks)
        << c.limits.lowBandLimit << " ... " << c.limits.highBandLimit;
    EXPECT_EQ(scopeFrequencyUnit(view), c.unit);
  }
}

struct MarkerCase {
  ScopeLimits limits;
  FrequencyScale scale;
  int multiplier;
  int marker1;
  int marker2;
  std::vector<int> xs;
};

// On the linear 0 ... 6000 Hz axis 1500 Hz lies at 50 + 150 = 200 and 6000 Hz at the right edge,
// 650. The second case shows a marker of 0 Hz gives no x although 0 Hz lies on that axis. Markers
// outside the band, such as 500 Hz on 1000 ... 2000 Hz, give none.
TEST(ScopeAxes, MarkersStandAtTheirFrequencyInsideThePlot) {
  const MarkerCase cases[] = {
      {{0, 6000, 0, 90}, FrequencyScale::Linear, 1, 1500, 6000, {200, 650}},
      {{0, 6000, 0, 90}, FrequencyScale::Linear, 10, 15000, 0, {200}},
      {{100, 10000, 0, 90}, FrequencyScale::Log, 1, 1000, 100, {350}},  // k = 0 is not drawn
      {{100, 10000, 0, 90}, FrequencyScale::ThirdOctave, 1, 50, 20000, {}},
      {{1000, 2000, 0, 90}, FrequencyScale::Linear, 1, 500, 0, {}},
  };
  for (const MarkerCase& c : cases) {
    ScopeView view = viewWith(c.limits, c.scale);
    view.multiplier = c.multiplier;
    view.marker1Hz = c.marker1;
    view.marker2Hz = c.marker2;
    EXPECT_EQ(scopeMarkerXs(view, kPlot), c.xs) << c.marker1 << ", " << c.marker2;
  }
}

// inkIn reports whether any pixel of the half-open rectangle differs from the background colour.
TEST(ScopeAxes, LabelsAreDrawnBesideAndBelowThePlotAndNotInsideIt) {
  const DisplayPalette palette(cbColorScale());
  const ScopeView view = viewWith(ScopeLimits{0, 6000, 0, 90});
  QImage image(700, 520, QImage::Format_RGB32);
  drawScopeAxes(image, view, kPlot, palette);
  const QRgb background = palette.color(DisplayPalette::kBackground);
  const auto inkIn = [&](int left, int top, int right, int bottom) {
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) {
        if (image.pixel(x, y) != background) return true;
      }
    }
    return false;
  };
  for (const ScopeTick& tick : scopeLevelTicks(view, kPlot)) {
    EXPECT_TRUE(inkIn(0, tick.position - 5, kPlot.plotLeft, tick.position + 5)) << tick.position;
  }
  // Between two level labels the margin stays empty.
  EXPECT_FALSE(inkIn(0, 255, kPlot.plotLeft, 265));
  for (const ScopeTick& tick : scopeFrequencyTicks(view, kPlot)) {
    EXPECT_TRUE(inkIn(tick.position - 4, 501, tick.position + 4, 520)) << tick.position;
  }
  // drawScopeAxes fills and labels only; it draws no frame, grid or trace inside the plot.
  EXPECT_FALSE(inkIn(kPlot.plotLeft + 1, kPlot.plotTop() + 1, kPlot.plotRight(), kPlot.baseline));
}

}  // namespace
}  // namespace tolk
