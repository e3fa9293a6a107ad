/*
 * Computes and draws the axes around a spectrogram image: time labels in the bottom strip,
 * frequency labels in the left margin, an optional "Signal" caption and the frequency markers.
 * timeLabels and frequencyLabels only compute label text and positions in scaled pixels. drawAxes
 * first paints the margin backgrounds and then draws those labels over them. In dual mode the
 * width is split in two halves, and every label and fill repeats at each half's origin. Both step
 * sizes are chosen from fixed tables as the entry nearest a fifth of the visible span, so an axis
 * shows about five labels.
 */
#include "analyzer/display/axes.h"

#include <QPainter>
#include <cmath>
#include <string>

#include "analyzer/base/rounding.h"
#include "analyzer/display/frequency_markers.h"
#include "analyzer/display/spectrum_band.h"
#include "analyzer/text/number_text.h"

namespace tolk {

namespace {

// Candidate time steps in seconds, in a 1-2-5 sequence.
constexpr double kTimeSteps[] = {0.001, 0.002, 0.005, 0.01,  0.02,  0.05,  0.1,   0.2, 0.5,
                                 1,     2,     5,     10,    20,    50,    100,   200, 500,
                                 1000,  2000,  5000,  10000, 20000, 50000, 100000};
constexpr int kFrequencySteps[] = {1,   2,    5,    10,   20,    50,    100,   200,
                                   500, 1000, 2000, 5000, 10000, 20000, 50000, 100000};
// Multiplied by a base and a power of ten, these give the log-scale labels 10, 20, 30, 50, 100,
// 200 and so on.
constexpr int kLogMantissas[] = {10, 20, 30, 50};

QString latin1(const std::string& text) {
  return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

QString wholeNumber(unsigned value, std::size_t width, const char* unit) {
  return latin1(leftAligned(std::to_string(value), width) + unit);
}

QString decimals(double value, int count, std::size_t width, const char* unit) {
  return latin1(leftAligned(fixedDecimals(value, count), width) + unit);
}

// The step picks the unit. A step of 0.01 shows 0.25 s as "250 ms", a step of 0.2 shows seconds
// with two decimals (one in dual mode), steps up to 50 show whole seconds, and larger steps round
// to a whole second first, so 1500 s becomes "1.5 ksec".
QString timeText(double seconds, double step, bool dual) {
  if (step <= 0.02) return wholeNumber(unsigned(roundToInt(seconds * 1000)), 3, " ms");
  if (step <= 0.5) return decimals(seconds, dual ? 1 : 2, 0, " sec");
  if (step <= 50) return wholeNumber(unsigned(roundToInt(seconds)), 3, " sec");
  return decimals(double(roundToInt(seconds)) / 1000, 1, 0, " ksec");
}

// For example, 50 shows as "50 Hz" and 500 as "0.5 kHz". From 1000 up the integer division
// truncates, so 2500 shows as "2 kHz".
QString frequencyText(int hz) {
  if (hz < 100) return wholeNumber(unsigned(hz), 0, " Hz");
  if (hz < 1000) return decimals(hz / 1000.0, 1, 2, " kHz");
  return wholeNumber(unsigned(hz / 1000), 0, " kHz");
}

QColor colorOf(const ColorPoint& p) {
  return QColor(p.red, p.green, p.blue);
}

}  // namespace

// Keeps the step nearest spanSeconds / 5, and on a tie keeps the smaller, earlier one because the
// comparison is strict. For a 7 s span the target is 1.4, so 1 wins (0.4 away) over 2 (0.6 away).
// Very wide spans stop at 100000.
double timeStepSeconds(double spanSeconds) {
  double best = kTimeSteps[0];
  for (const double step : kTimeSteps) {
    if (std::fabs(step - spanSeconds / 5) < std::fabs(best - spanSeconds / 5)) best = step;
  }
  return best;
}

// Spans under 10 Hz use 1 Hz. For a 19000 Hz span the target is 3800, so 5000 (1200 away) beats
// 2000 (1800 away).
int frequencyStepHz(double spanHz) {
  if (spanHz < 10) return 1;
  int best = kFrequencySteps[0];
  for (const int step : kFrequencySteps) {
    if (std::fabs(step - spanHz / 5) < std::fabs(best - spanHz / 5)) best = step;
  }
  return best;
}

// In expanded-time mode the multiplier stretches time, so pixel positions and the span both divide
// by m.
std::vector<AxisLabel> timeLabels(const AxesContext& c, double scale, LabelFont font) {
  const int m = c.timeExpanded ? c.multiplier : 1;
  const double msPerPixel = c.msPerColumn / scale / m;
  const double spanSeconds = c.msPerColumn / m * c.layout.imageRight / 1000;
  const double step = timeStepSeconds(spanSeconds);
  const int left = scaledPixels(c.layout.imageLeft, scale);
  const int halfWidth =
      c.dual ? scaledPixels(c.imageWidth, scale) / 2 : scaledPixels(c.imageWidth, scale);
  const double startSeconds = c.displayStartMs / 1000 / m;
  // Snaps to the first step multiple at or after the start. The 1e-9 stops a start of, say,
  // 2.0000000001 s with a 1 s step from skipping the label at 2.
  const double first = std::ceil(startSeconds / step - 1e-9) * step;
  const QFontMetrics metrics(labelFont(font, scaledPixels(c.fontHeight, scale)));
  std::vector<AxisLabel> labels;
  for (int half = 0; half < (c.dual ? 2 : 1); ++half) {
    const int origin = half * halfWidth;
    for (int k = 0;; ++k) {
      const double seconds = first + k * step;
      const double x = left + (seconds - startSeconds) * 1000 / msPerPixel;
      if (x >= halfWidth) break;
      AxisLabel label{timeText(seconds, step, c.dual), origin + roundToInt(x), 0};
      // Every label after the first is drawn three character widths left of its tick, as drawAxes
      // does, so the fit check uses that same left edge.
      const int textLeft = k == 0 ? label.x : label.x - 3 * scaledPixels(c.cw, scale);
      // Stops at the first label whose text would cross into the next half or past the right edge.
      if (textLeft + metrics.horizontalAdvance(label.text) >= origin + halfWidth) break;
      labels.push_back(label);
    }
  }
  return labels;
}

std::vector<AxisLabel> frequencyLabels(const AxesContext& c, double scale) {
  const SpectrumBand band = spectrumBand(c, scale);
  const int ch = scaledPixels(c.ch, scale);
  const double m = c.multiplier;
  // Limits are scaled by the multiplier, so labels show multiplied frequencies.
  const double low = c.lowBandLimit * m;
  const double high = c.highBandLimit * m;
  const int topLimit = c.displayMode == DisplayMode::Scroll2 ? ch + band.top : 2 * ch;
  std::vector<AxisLabel> labels;
  if (c.freqScale == FrequencyScale::Linear) {
    const double span = high - low;
    const int step = frequencyStepHz(span);
    const double first = std::ceil(low / step) * step;
    // For a span from 0 to 22050 the step is 5000 and the count is 5, giving labels at 0, 5000,
    // 10000, 15000 and 20000. A value above high is skipped below.
    const int count = truncToInt(span / step + 1);
    const double hzPerRow = (high - low) / band.height;
    for (int k = 0; k < count; ++k) {
      const double value = first + double(k) * step;
      int y = roundToInt(band.bottom - (value - low) / hzPerRow - 1);
      // Keeps the lowest label a character height above the band's bottom, so it stays inside the
      // margin.
      if (y > band.bottom - ch) y = band.bottom - ch;
      if (y <= topLimit || value > high) continue;
      labels.push_back({frequencyText(int(value)), 0, y});
    }
    return labels;
  }
  // The base rises for wide bands so the labels start at 100 or 1000. With base 1, five decades
  // cover 10 Hz to 500 kHz.
  const double base = high <= 48000 ? 1 : high <= 240000 ? 10 : 100;
  const double s = (std::log10(high) - std::log10(low)) / band.height;
  const int logTop = c.displayMode == DisplayMode::Scroll2 ? band.top : ch;
  for (int decade = 0; decade < 5; ++decade) {
    for (const int mantissa : kLogMantissas) {
      const double value = mantissa * base * std::pow(10.0, decade);
      const double y = band.bottom - (std::log10(value) - std::log10(low)) / s;
      // Only labels strictly below logTop and at least one and a half character heights above the
      // bottom are kept, which leaves the bottom row clear.
      if (y > logTop && y < band.bottom - 1.5 * ch) {
        labels.push_back({wholeNumber(unsigned(roundToInt(value)), 0, ""), 0, roundToInt(y)});
      }
    }
  }
  return labels;
}

// Paints over target in place. The margins are filled first, then the labels and markers are drawn
// on top, so the calling code must have drawn the image already.
void drawAxes(QImage& target, const AxesContext& c, const ColorScale& colors, double scale,
              LabelFont font) {
  const QColor background = colorOf(colors.points[ColorScale::kBackground]);
  const QColor text = colorOf(colors.points[ColorScale::kText]);
  const int left = scaledPixels(c.layout.imageLeft, scale);
  const int ch = scaledPixels(c.ch, scale);
  const int width = target.width();
  const int halves = c.dual ? 2 : 1;
  const int halfWidth = width / halves;
  const SpectrumBand band = spectrumBand(c, scale);
  const int timeTop = band.bottom;
  const int timeHeight = scaledPixels(c.layout.imageHeight, scale) - timeTop;
  const int penWidth = std::max(1, roundToInt(scale));

  QPainter painter(&target);
  painter.setFont(labelFont(font, scaledPixels(c.fontHeight, scale)));
  const QFontMetrics metrics = painter.fontMetrics();
  for (int half = 0; half < halves; ++half) {
    const int origin = half * halfWidth;
    painter.fillRect(origin, 0, left, target.height(), background);
    painter.fillRect(origin, timeTop, halfWidth, timeHeight, background);
    painter.setPen(QPen(background, penWidth));
    // Repaints the boundary row between the spectrum and the time strip in the background colour.
    painter.drawLine(origin + left, timeTop, origin + halfWidth, timeTop);
  }

  painter.setPen(text);
  for (const AxisLabel& label : timeLabels(c, scale, font)) {
    // The first label of each half sits at its tick, and the rest move three character widths
    // left, matching the fit check in timeLabels.
    const int textLeft = label.x == left || (c.dual && label.x == halfWidth + left)
                             ? label.x
                             : label.x - 3 * scaledPixels(c.cw, scale);
    painter.drawText(textLeft, timeTop + ch / 2 + metrics.ascent(), label.text);
  }
  for (const AxisLabel& label : frequencyLabels(c, scale)) {
    const int textWidth = metrics.horizontalAdvance(label.text);
    for (int half = 0; half < halves; ++half) {
      const int x = half * halfWidth + (left - textWidth) / 2;
      // The label's y is treated as its vertical centre and turned into a baseline.
      painter.drawText(x, label.y - metrics.height() / 2 + metrics.ascent(), label.text);
    }
  }
  if (c.displayMode == DisplayMode::Scroll2) {
    const QString signal = "Signal";
    const int y = band.top / 2 - metrics.height() / 2 + metrics.ascent();
    for (int half = 0; half < halves; ++half) {
      painter.drawText(half * halfWidth + (left - metrics.horizontalAdvance(signal)) / 2, y,
                       signal);
    }
  }

  // The markers are drawn last, so they stay visible over the labels and fills.
  drawFrequencyMarkers(painter, markerLines(c, scale), colors, scale);
}

}  // namespace tolk
