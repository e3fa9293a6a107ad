/*
 * Turns the two marker frequencies of an AxesContext into horizontal lines over the spectrum band
 * and paints them. markerLines divides each shown frequency by the multiplier to get analysis Hz,
 * and asks markerY for the row inside the band that spectrumBand gives at the scale. It then spans
 * each line across the image, or across each half in the Dual layout. drawFrequencyMarkers draws
 * the whole list with one pen.
 */
#include "analyzer/display/frequency_markers.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "analyzer/base/rounding.h"
#include "analyzer/display/spectrum_band.h"

namespace tolk {

namespace {

// The y of a marker at analysis frequency f, when its row lies in the band.
std::optional<int> markerY(const AxesContext& c, const SpectrumBand& band, int f) {
  const double low = c.lowBandLimit;
  const double high = c.highBandLimit;
  const int rows = band.height;
  // No rows, or an empty or inverted band, gives no marker; this also keeps the divisions below
  // from dividing by zero.
  if (rows < 1 || high <= low) return std::nullopt;
  if (c.freqScale == FrequencyScale::Linear) {
    // With 474 rows over 0 ... 4740 Hz, f = 1000 gives h = 1000 * 474 / 4740 = 100, so y = bottom
    // - 100.
    const int h = roundToInt((f - low) * rows / (high - low));
    // Above the band would be the waveform strip of Scroll 2 (or off the image).
    if (h <= 0 || h > rows) return std::nullopt;
    return band.bottom - h;
  }
  // Every non-Linear scale takes this log path; log10 needs a positive low limit and the row step
  // needs two rows. With 20 ... 20000 Hz over 474 rows, f = 200 gives h = 1 / (3 / 473) ≈ 157.7,
  // rounded to 158, so y = bottom - 159.
  if (low <= 0 || rows < 2) return std::nullopt;
  const double rowStep = (std::log10(high) - std::log10(low)) / (rows - 1);
  const int h = roundToInt((std::log10(double(f)) - std::log10(low)) / rowStep);
  if (h <= 0 || h >= rows) return std::nullopt;
  return band.bottom - h - 1;
}

}  // namespace

std::vector<QLine> markerLines(const AxesContext& c, double scale) {
  const SpectrumBand band = spectrumBand(c, scale);
  const int left = scaledPixels(c.layout.imageLeft, scale);
  const int right = scaledPixels(c.imageWidth, scale);
  const int multiplier = std::max(1, c.multiplier);
  std::vector<QLine> lines;
  for (const int markerHz : {c.marker1Hz, c.marker2Hz}) {
    if (markerHz <= 0) continue;
    const int f = roundToInt(double(markerHz) / multiplier);
    if (f < 1) continue;
    const std::optional<int> y = markerY(c, band, f);
    if (!y) continue;
    if (c.dual) {
      // Each half spans half the image width behind its own margin; with a 760-pixel width the
      // pieces run 60 ... 379 and 440 ... 759.
      const int half = right / 2;
      lines.emplace_back(left, *y, half - 1, *y);
      lines.emplace_back(half + left, *y, right - 1, *y);
    } else {
      lines.emplace_back(left, *y, right - 1, *y);
    }
  }
  return lines;
}

void drawFrequencyMarkers(QPainter& painter, const std::vector<QLine>& lines,
                          const ColorScale& colors, double scale) {
  const ColorPoint& p = colors.points[ColorScale::kFreqMark];
  painter.save();
  painter.setPen(QPen(QColor(p.red, p.green, p.blue), std::max(1, roundToInt(scale)), Qt::SolidLine,
                      Qt::FlatCap));
  painter.drawLines(lines.data(), int(lines.size()));
  painter.restore();
}

}  // namespace tolk
