#pragma once

#include <QImage>

#include "analyzer/display/axes.h"
#include "analyzer/display/time_frequency_image.h"

namespace tolk {

// The image area of the window (imageRight x imageHeight) showing `image`
// from column `scrollPosition` on: the label margin unshifted, the visible
// columns of the shown channel (of both channels side by side for Dual,
// each half with its own margin), and the axes labelled for that stretch.
QImage composeVisibleImage(const TimeFrequencyImage& image, const FileAnalysis& analysis,
                           AxesContext axes, const ColorScale& colors, int scrollPosition);

// The axes of the visible stretch: the time of its first column and the
// width of the image area.
AxesContext visibleAxes(AxesContext axes, int scrollPosition);

}  // namespace tolk
