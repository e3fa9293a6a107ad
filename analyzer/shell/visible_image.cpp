/*
 * Builds the picture shown in the window's image area from a larger time-frequency image. The
 * visible columns of one channel, or of both side by side, are copied over a background fill. The
 * axes are then drawn on top for the time stretch that the scroll position selects.
 */
#include "analyzer/shell/visible_image.h"

#include <QPainter>

namespace tolk {

AxesContext visibleAxes(AxesContext axes, int scrollPosition) {
  // The labels start at the first visible column; scrolling 30 columns at 10 ms each moves the
  // start 300 ms later.
  axes.displayStartMs += scrollPosition * axes.msPerColumn;
  axes.imageWidth = axes.layout.imageRight;
  return axes;
}

QImage composeVisibleImage(const TimeFrequencyImage& image, const FileAnalysis& analysis,
                           AxesContext axes, const ColorScale& colors, int scrollPosition) {
  const ImageLayout& layout = analysis.layout;
  const bool dual = analysis.dual();
  const int halves = dual ? 2 : 1;
  // Integer division; for Dual an odd imageRight leaves its last pixel column as background.
  const int halfWidth = layout.imageRight / halves;
  const int columns = visibleColumns(layout, dual);
  const ColorPoint& b = colors.points[ColorScale::kBackground];
  const QColor background(b.red, b.green, b.blue);

  QImage target(layout.imageRight, layout.imageHeight, QImage::Format_RGB32);
  target.fill(background);
  QPainter painter(&target);
  for (int half = 0; half < halves; ++half) {
    const int channel = dual ? half : analysis.shownChannel();
    // The source skips the image's own margin plus the scrolled columns, while the destination
    // keeps each half's margin free for the labels.
    const QRect source(layout.imageLeft + scrollPosition, image.channelTop(channel), columns,
                       layout.imageHeight);
    painter.drawImage(QPoint(half * halfWidth + layout.imageLeft, 0), image.image(), source);
  }
  painter.end();
  drawAxes(target, visibleAxes(axes, scrollPosition), colors, 1, LabelFont::Arial);
  return target;
}

}  // namespace tolk
