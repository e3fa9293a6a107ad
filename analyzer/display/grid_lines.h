#pragma once

#include <QLine>
#include <QPainter>
#include <vector>

#include "analyzer/display/axes.h"
#include "analyzer/display/color_scale.h"
#include "analyzer/display/label_font.h"

namespace tolk {

// The grid over the image of a Scroll display (target pixels at `scale`):
// horizontal lines at the frequency labels, across each half in the Dual
// layout, and vertical lines at the time labels, down to the time band.
std::vector<QLine> gridLines(const AxesContext& context, double scale, LabelFont font);

// Draws the lines in the text colour, one scale unit wide.
void drawGrid(QPainter& painter, const std::vector<QLine>& lines, const ColorScale& colors,
              double scale);

}  // namespace tolk
