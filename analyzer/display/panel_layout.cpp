/*
 * Places the information panel, the readout panel and the button column from the window geometry,
 * sizing the two panels with their own width functions.
 */
#include "analyzer/display/panel_layout.h"

#include <algorithm>

#include "analyzer/display/info_panel.h"
#include "analyzer/display/readout_panel.h"

namespace tolk {

namespace {

constexpr int kButtonColumnChars = 30;

}  // namespace

PanelBoxes panelBoxes(const WindowGeometry& g) {
  const int infoWidth = infoPanelWidth(g);
  const int readoutWidth = readoutPanelWidth(g);
  const int height = g.ch * 9 / 2;
  const int scrollBarBottom = g.imageHeight + g.scrollBarThickness;
  const int top = scrollBarBottom + (g.clientHeight - scrollBarBottom - height) / 2;
  // The leftover width is split into four gaps, three of which are placed before each box. The gap
  // clamps to 0 when the window is too narrow, so the boxes then touch.
  const int gap =
      std::max(0, (g.clientWidth - infoWidth - readoutWidth - kButtonColumnChars * g.cw) / 4);

  PanelBoxes boxes;
  boxes.info = QRect(gap, top, infoWidth, height);
  boxes.readout = QRect(boxes.info.x() + infoWidth + gap, top, readoutWidth, height);
  boxes.buttonColumnLeft = boxes.readout.x() + readoutWidth + gap;
  return boxes;
}

}  // namespace tolk
