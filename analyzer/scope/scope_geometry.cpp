#include "analyzer/scope/scope_geometry.h"

#include <algorithm>

#include "analyzer/base/rounding.h"

namespace tolk {

int ScopeGeometry::plotTop() const {
  return baseline - roundToInt(240 * scale);
}

ScopeGeometry scopeGeometry(const WindowGeometry& window) {
  ScopeGeometry g;
  g.imageWidth = window.imageRight;
  g.imageHeight = window.imageHeight;
  g.cw = window.cw;
  g.ch = window.ch;
  g.fontHeight = window.fontHeight;
  g.points = std::max(0, window.scopePlotWidth);
  // Centred in the image area, so the axes and the traces share one origin,
  // but never over the level labels' margin.
  g.plotLeft = std::max((window.imageRight - 2 * g.points) / 2, window.cw * 9 / 2);
  g.baseline = window.imageHeight - 2 * window.ch;
  g.plotHeight = std::max(0, window.imageHeight - 4 * window.ch);
  g.scale = g.plotHeight / 240.0;
  return g;
}

}  // namespace tolk
