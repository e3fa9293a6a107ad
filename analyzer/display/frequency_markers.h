#pragma once

#include <QLine>
#include <QPainter>
#include <vector>

#include "analyzer/display/axes.h"
#include "analyzer/display/color_scale.h"

namespace tolk {

// The lines of the two frequency markers (marker1Hz, marker2Hz of the
// context) over the image of a Scroll display, target pixels at `scale`,
// running from the margin to the image's right edge (imageWidth), in two
// pieces in the Dual layout. A marker below 1 analysis Hz, or one whose row
// is not inside the spectrum band, has no line.
std::vector<QLine> markerLines(const AxesContext& context, double scale);

// Draws the lines with a solid pen in the "Freq Mark" colour, the scale
// factor rounded wide.
void drawFrequencyMarkers(QPainter& painter, const std::vector<QLine>& lines,
                          const ColorScale& colors, double scale);

}  // namespace tolk
