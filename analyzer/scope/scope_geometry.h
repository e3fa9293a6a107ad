#pragma once

#include "analyzer/display/window_geometry.h"

namespace tolk {

// Where the spectrum plot lies in the image area (window pixels). Each of
// the P points is two pixels wide; the plot is 240 level units of `scale`
// pixels high, its baseline two text lines above the bottom of the area.
struct ScopeGeometry {
  int imageWidth = 0;  // the image area, left of the gain scroll bar
  int imageHeight = 0;
  int cw = 0;
  int ch = 0;
  int fontHeight = 0;
  int points = 0;
  int plotLeft = 0;
  int baseline = 0;
  int plotHeight = 0;  // 240 * scale
  double scale = 1;

  int plotRight() const { return plotLeft + 2 * points; }
  int plotTop() const;
  int pointX(int point) const { return plotLeft + 2 * point; }
};

ScopeGeometry scopeGeometry(const WindowGeometry& window);

}  // namespace tolk
