/*
 * Computes and draws the live plot's axes. The level labels go left of the plot and the frequency
 * labels below it, with the frame, grid lines and frequency-marker lines drawn separately. Tick
 * functions return label text with pixel positions. drawScopeAxes clears the image and draws the
 * labels, and the grid reuses the same ticks so its lines meet the labels. Positions treat the
 * plot as 2 × points pixels wide and 240 × scale pixels tall above the baseline.
 */
#include "analyzer/scope/scope_axes.h"

#include <cmath>
#include <string>

#include "analyzer/base/rounding.h"
#include "analyzer/display/axes.h"
#include "analyzer/display/label_font.h"
#include "analyzer/text/number_text.h"

namespace tolk {

namespace {

// The candidate level steps; levelStep picks the one nearest a quarter of the level range.
constexpr int kLevelSteps[] = {10, 20, 30};
constexpr int kLogMantissas[] = {10, 20, 30, 50};
constexpr int kDeltaLabels[] = {-30, -15, 0, 15, 30};
// Palette entries: the text, frame and grid colour, the marker colour (Freq Mark).
constexpr int kTextIndex = 0;
constexpr int kMarkerIndex = 1;

QString latin1(const std::string& text) {
  return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

// For example, a 40 ... 120 range has a quarter of 20 and gets 20. A 30 ... 90 range has a quarter
// of 15, equally near 10 and 20, and the strict comparison keeps the earlier 10.
int levelStep(const ScopeLimits& limits) {
  if (limits.scopeLevelMin == 0 && limits.scopeLevelMax == 90) return 30;
  const double quarter = (limits.scopeLevelMax - limits.scopeLevelMin) / 4.0;
  int best = kLevelSteps[0];
  for (const int step : kLevelSteps) {
    if (std::fabs(step - quarter) < std::fabs(best - quarter)) best = step;
  }
  return best;
}

bool logarithmic(const ScopeView& view) {
  return view.freqScale != FrequencyScale::Linear;
}

// A logarithmic axis needs a band above 0 Hz.
bool logBandUsable(const ScopeLimits& limits) {
  return limits.lowBandLimit > 0 && limits.highBandLimit > limits.lowBandLimit;
}

QString logValueText(double value) {
  // Below 10 a value gets one decimal, left-aligned in two characters; from 1000 up it is shown in
  // thousands with K, so 2000 becomes "2K".
  if (value < 10) return latin1(leftAligned(fixedDecimals(value, 1), 2));
  if (value < 1000) return latin1(std::to_string(roundToInt(value)));
  return latin1(std::to_string(roundToInt(value / 1000)) + "K");
}

std::vector<ScopeTick> linearTicks(const ScopeView& view, const ScopeGeometry& g) {
  const double low = double(view.limits.lowBandLimit) * view.multiplier;
  const double span =
      double(view.limits.highBandLimit - view.limits.lowBandLimit) * view.multiplier;
  std::vector<ScopeTick> ticks;
  if (span <= 0 || g.points <= 0) return ticks;
  const int step = frequencyStepHz(span);
  // The first tick is the first multiple of the step at or above the low limit.
  const double first = std::ceil(low / step) * step;
  const int rightLimit = g.plotRight() - 5 * g.cw;
  for (int k = 0;; ++k) {
    const double value = first + double(k) * step;
    // Each analysis point takes two pixels. With a span of 6000 over 300 points, a value 1000
    // above low lands 2 × 1000 / 20 = 100 pixels right of plotLeft + 1.
    const int x = roundToInt(g.plotLeft + 1 + 2 * (value - low) / (span / g.points));
    // Ticks stop five characters before the right edge, leaving room for the unit drawn there.
    if (x >= rightLimit) break;
    // With a step of 1000 or more, labels are in thousands, matching the kHz unit.
    const double shown = step < 1000 ? value : value / 1000;
    ticks.push_back({latin1(std::to_string(roundToInt(shown))), x});
  }
  return ticks;
}

std::vector<ScopeTick> logTicks(const ScopeView& view, const ScopeGeometry& g) {
  std::vector<ScopeTick> ticks;
  if (!logBandUsable(view.limits) || g.points <= 0) return ticks;
  const double low = double(view.limits.lowBandLimit) * view.multiplier;
  const double high = double(view.limits.highBandLimit) * view.multiplier;
  // The base sets the first tick decade: up to 48000 Hz the ticks run 10, 20, 30, 50, 100 ...
  // 500000, and higher limits start ten or a hundred times higher.
  const double base = high <= 48000 ? 1 : high <= 240000 ? 10 : 100;
  // When the low limit is above 9999, labels are divided by 1000 to match the "KHz" unit.
  const double divisor = low > 9999 ? 1000 : 1;
  const double decadesPerPixel = (std::log10(high) - std::log10(low)) / (2 * g.points);
  const int rightLimit = g.plotRight() - 6 * g.cw;
  for (int decade = 0; decade < 5; ++decade) {
    for (const int mantissa : kLogMantissas) {
      const double value = mantissa * base * std::pow(10.0, decade);
      const double x = g.plotLeft + (std::log10(value) - std::log10(low)) / decadesPerPixel;
      // Candidates left of the plot or within six characters of its right edge are skipped, not
      // stopped at, since they come in rising order per decade but begin below low.
      if (x < g.plotLeft || x >= rightLimit) continue;
      ticks.push_back({logValueText(value / divisor), roundToInt(x)});
    }
  }
  return ticks;
}

}  // namespace

QFont scopeLabelFont(const ScopeGeometry& g) {
  QFont font = labelFont(LabelFont::Arial, g.fontHeight);
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

std::vector<ScopeTick> scopeLevelTicks(const ScopeView& view, const ScopeGeometry& g) {
  std::vector<ScopeTick> ticks;
  const int top = g.plotTop();
  if (view.plotType == ScopePlotType::SignalDelta) {
    for (const int value : kDeltaLabels) {
      // The delta plot has fixed labels over the full height: -30 sits on the baseline, 0 at half
      // height and 30 at 240 × scale above.
      const int y = roundToInt(g.baseline - (value + 30) * 240 * g.scale / 60);
      ticks.push_back({latin1(std::to_string(value)), y});
    }
    return ticks;
  }
  const ScopeLimits& l = view.limits;
  const int range = l.scopeLevelMax - l.scopeLevelMin;
  if (range <= 0) return ticks;
  const int step = levelStep(l);
  // A non-negative minimum is its own first tick; a negative one rounds up to a multiple of the
  // step, so -25 with a step of 10 starts at -20.
  const int first = l.scopeLevelMin >= 0 ? l.scopeLevelMin
                                         : int(std::ceil(double(l.scopeLevelMin) / step)) * step;
  for (int value = first; value <= l.scopeLevelMax; value += step) {
    const int y = roundToInt(g.baseline - (value - l.scopeLevelMin) * 240 * g.scale / range);
    // Rounding can put a value past the top; labelling stops there.
    if (y < top) break;
    // Without SPL calibration, labels are shifted down by 90, so a level of 90 shows as 0.
    const int shown = view.splCalibrated ? value : value - 90;
    ticks.push_back({latin1(std::to_string(shown)), y});
  }
  return ticks;
}

std::vector<ScopeTick> scopeFrequencyTicks(const ScopeView& view, const ScopeGeometry& g) {
  return logarithmic(view) ? logTicks(view, g) : linearTicks(view, g);
}

QString scopeFrequencyUnit(const ScopeView& view) {
  const double low = double(view.limits.lowBandLimit) * view.multiplier;
  if (logarithmic(view)) return low > 9999 ? "KHz" : "Hz";
  const double span =
      double(view.limits.highBandLimit - view.limits.lowBandLimit) * view.multiplier;
  // The unit follows the same step as the linear tick labels, so it reads kHz exactly when they
  // are in thousands.
  return frequencyStepHz(span) < 1000 ? "Hz" : "kHz";
}

std::vector<int> scopeMarkerXs(const ScopeView& view, const ScopeGeometry& g) {
  std::vector<int> xs;
  const ScopeLimits& l = view.limits;
  if (l.highBandLimit <= l.lowBandLimit) return xs;
  for (const int marker : {view.marker1Hz, view.marker2Hz}) {
    // Markers are set in shown Hz; the plot runs over analysis Hz.
    const int f = roundToInt(double(marker) / std::max(1, view.multiplier));
    if (f < 1) continue;
    double k = 0;
    if (logarithmic(view)) {
      if (!logBandUsable(l)) continue;
      // k is in pixels from plotLeft, 0 at the low limit and 2 × points at the high one.
      k = (std::log10(f) - std::log10(l.lowBandLimit)) * 2 * g.points /
          (std::log10(l.highBandLimit) - std::log10(l.lowBandLimit));
    } else {
      k = 2.0 * g.points * (f - l.lowBandLimit) / (l.highBandLimit - l.lowBandLimit);
    }
    const int offset = roundToInt(k);
    // Markers on or left of the plot's left edge, or beyond its right end, are left out.
    if (offset > 0 && offset <= 2 * g.points) xs.push_back(g.plotLeft + offset);
  }
  return xs;
}

void drawScopeAxes(QImage& image, const ScopeView& view, const ScopeGeometry& g,
                   const DisplayPalette& palette) {
  // The fill clears the previous axes, since the labels are drawn over whatever the image holds.
  image.fill(palette.color(DisplayPalette::kBackground));
  QPainter painter(&image);
  painter.setFont(scopeLabelFont(g));
  painter.setPen(QColor(palette.color(kTextIndex)));
  const QFontMetrics metrics = painter.fontMetrics();
  // Turns the wanted vertical middle of a text line into the baseline drawText expects.
  const auto textTopAt = [&](int middle) {
    return middle - metrics.height() / 2 + metrics.ascent();
  };

  // Level labels right-aligned half a character left of the plot, centred on their rows.
  const int labelsRight = g.plotLeft - g.cw / 2;
  for (const ScopeTick& tick : scopeLevelTicks(view, g)) {
    painter.drawText(labelsRight - metrics.horizontalAdvance(tick.text), textTopAt(tick.position),
                     tick.text);
  }
  const QString dB = "dB";
  // The dB caption sits one line above the plot's top, right-aligned with the level labels.
  painter.drawText(labelsRight - metrics.horizontalAdvance(dB), textTopAt(g.plotTop() - g.ch), dB);

  // Frequency labels half a line below the baseline, centred on their ticks,
  // and the unit at the right end of the axis.
  const int textBaseline = g.baseline + g.ch / 2 + metrics.ascent();
  for (const ScopeTick& tick : scopeFrequencyTicks(view, g)) {
    painter.drawText(tick.position - metrics.horizontalAdvance(tick.text) / 2, textBaseline,
                     tick.text);
  }
  const QString unit = scopeFrequencyUnit(view);
  // The unit is right-aligned at the plot's right edge, in the space the tick functions leave free
  // there.
  painter.drawText(g.plotRight() - metrics.horizontalAdvance(unit), textBaseline, unit);
}

void drawScopeFrame(QPainter& painter, const ScopeGeometry& g, const DisplayPalette& palette) {
  painter.setPen(QColor(palette.color(kTextIndex)));
  painter.setBrush(Qt::NoBrush);
  const QPoint corners[] = {{g.plotLeft, g.baseline},
                            {g.plotLeft, g.plotTop()},
                            {g.plotRight(), g.plotTop()},
                            {g.plotRight(), g.baseline},
                            {g.plotLeft, g.baseline}};
  // The first corner is repeated so that the polyline closes the rectangle.
  painter.drawPolyline(corners, 5);
}

void drawScopeGrid(QPainter& painter, const ScopeView& view, const ScopeGeometry& g,
                   const DisplayPalette& palette) {
  painter.setPen(QColor(palette.color(kTextIndex)));
  // The grid uses the label ticks, so each line runs through its label's position.
  for (const ScopeTick& tick : scopeLevelTicks(view, g)) {
    painter.drawLine(g.plotLeft, tick.position, g.plotRight(), tick.position);
  }
  for (const ScopeTick& tick : scopeFrequencyTicks(view, g)) {
    painter.drawLine(tick.position, g.baseline, tick.position, g.plotTop());
  }
}

void drawScopeMarkers(QPainter& painter, const ScopeView& view, const ScopeGeometry& g,
                      const DisplayPalette& palette) {
  painter.setPen(QColor(palette.color(kMarkerIndex)));
  for (const int x : scopeMarkerXs(view, g)) painter.drawLine(x, g.baseline, x, g.plotTop());
}

}  // namespace tolk
