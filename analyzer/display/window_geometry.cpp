#include "analyzer/display/window_geometry.h"

#include "analyzer/display/label_metrics.h"

namespace tolk {

namespace {

// Caption height of the desktop the window geometry was laid out for; the
// scroll bars are three quarters of it.
constexpr int kCaptionHeight = 23;

}  // namespace

ImageLayout WindowGeometry::imageLayout() const {
  return ImageLayout{imageLeft,      imageRight,  imageHeight,
                     timeAxisHeight, stripHeight, scopePlotWidth};
}

WindowGeometry layoutWindow(int clientWidth, int clientHeight) {
  WindowGeometry g;
  g.clientWidth = clientWidth;
  g.clientHeight = clientHeight;
  g.fontHeight = clientWidth * 3 / 4 / 54;
  const LabelMetrics metrics = arialLabelMetrics(g.fontHeight);
  g.cw = metrics.averageCharWidth;
  g.ch = metrics.lineHeight;
  g.scrollBarThickness = kCaptionHeight * 3 / 4;
  g.imageRight = clientWidth - g.scrollBarThickness;
  g.imageHeight = clientHeight - 7 * g.ch;
  g.imageLeft = 10 * g.cw;
  g.timeAxisHeight = 2 * g.ch;
  g.scroll1Rows = g.imageHeight - 2 * g.ch;
  g.stripHeight = (g.imageHeight - 2 * g.ch) / 8;
  g.scroll2Rows = g.scroll1Rows - g.stripHeight;
  g.scopePlotWidth = (clientWidth - 22 * g.cw) / 2;
  return g;
}

}  // namespace tolk
