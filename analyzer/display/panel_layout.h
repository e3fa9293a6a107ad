#pragma once

#include <QRect>

#include "analyzer/display/panel_drawing.h"
#include "analyzer/display/window_geometry.h"

namespace tolk {

// The two panels below the image and the buttons beside them (window pixels):
// the information panel, the readout panel and the 30-character button
// column, left to right, with equal gaps of a quarter of the width they leave.
// Both panels are 4.5 text lines high, centred vertically between the time
// scroll bar and the bottom of the client area.
struct PanelBoxes {
  QRect info;
  QRect readout;
  int buttonColumnLeft = 0;
};

PanelBoxes panelBoxes(const WindowGeometry& geometry);

}  // namespace tolk
