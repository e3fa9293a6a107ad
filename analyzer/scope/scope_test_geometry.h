#pragma once

#include "analyzer/display/window_geometry.h"

namespace tolk::testing {

// A window whose plot has round figures: 300 points from x = 50 to 650, the
// baseline at y = 500 and the top at y = 20 (480 pixels, 2 per level unit).
inline WindowGeometry roundScopeWindow() {
  WindowGeometry w;
  w.fontHeight = 11;
  w.cw = 6;
  w.ch = 10;
  w.imageRight = 700;
  w.imageHeight = 520;
  w.scopePlotWidth = 300;
  return w;
}

}  // namespace tolk::testing
