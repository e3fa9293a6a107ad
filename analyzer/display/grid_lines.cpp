/*
 * Builds the grid from the axis labels, so that grid and labels share one placement. It gives a
 * horizontal line per frequency label, one per half in Dual, and a vertical line per time label,
 * then paints them in the text colour.
 */
#include "analyzer/display/grid_lines.h"

#include <algorithm>

#include "analyzer/base/rounding.h"
#include "analyzer/display/spectrum_band.h"

namespace tolk {

std::vector<QLine> gridLines(const AxesContext& c, double scale, LabelFont font) {
  const SpectrumBand band = spectrumBand(c, scale);
  const int left = scaledPixels(c.layout.imageLeft, scale);
  const int right = scaledPixels(c.imageWidth, scale);
  const int halves = c.dual ? 2 : 1;
  const int halfWidth = right / halves;
  std::vector<QLine> lines;
  for (const AxisLabel& label : frequencyLabels(c, scale)) {
    // Lines come out label by label with the halves in turn, so the two pieces of one frequency
    // line sit next to each other in the list.
    for (int half = 0; half < halves; ++half) {
      const int origin = half * halfWidth;
      lines.emplace_back(origin + left, label.y, origin + halfWidth - 1, label.y);
    }
  }
  for (const AxisLabel& label : timeLabels(c, scale, font)) {
    // Vertical lines stop at band.bottom - 1, leaving the time band beneath them clear.
    lines.emplace_back(label.x, 0, label.x, band.bottom - 1);
  }
  return lines;
}

void drawGrid(QPainter& painter, const std::vector<QLine>& lines, const ColorScale& colors,
              double scale) {
  const ColorPoint& p = colors.points[ColorScale::kText];
  painter.save();
  painter.setPen(QPen(QColor(p.red, p.green, p.blue), std::max(1, roundToInt(scale)), Qt::SolidLine,
                      Qt::FlatCap));
  painter.drawLines(lines.data(), int(lines.size()));
  painter.restore();
}

}  // namespace tolk
