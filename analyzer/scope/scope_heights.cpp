#include "analyzer/scope/scope_heights.h"

#include <algorithm>

#include "analyzer/base/rounding.h"
#include "analyzer/text/number_text.h"

namespace tolk {

namespace {

// The delta axis always spans 60 dB, from -30 at the baseline to +30 at the top.
constexpr double kDeltaRangeDb = 60;

int levelRange(const ScopeLimits& limits) {
  return std::max(1, limits.scopeLevelMax - limits.scopeLevelMin);
}

int withinPlot(double height, const ScopeGeometry& g) {
  return std::clamp(truncToInt(height), 0, g.plotHeight);
}

}  // namespace

int levelHeight(int code, const ScopeLimits& limits, const ScopeGeometry& g) {
  return withinPlot((code - 4.0 * limits.scopeLevelMin) * 60.0 / levelRange(limits) * g.scale, g);
}

int deltaHeight(int leftCode, int rightCode, const ScopeGeometry& g) {
  // 240 level units span 60 dB, so one quarter-decibel code step is one unit.
  return withinPlot((120.0 + (leftCode - rightCode)) * g.scale, g);
}

double pointerLevel(int y, const ScopeView& view, const ScopeGeometry& g) {
  // A window too small for a plot reads the bottom of the axis.
  const double units = g.plotHeight > 0 ? (g.baseline - y) / (240 * g.scale) : 0;
  if (view.plotType == ScopePlotType::SignalDelta) {
    return units * kDeltaRangeDb - kDeltaRangeDb / 2;
  }
  const double level = units * levelRange(view.limits) + view.limits.scopeLevelMin;
  return view.splCalibrated ? level : level - 90;
}

std::string levelReadoutText(double level) {
  return leftAligned(fixedDecimals(level, 0), 4);
}

}  // namespace tolk
