#pragma once

#include <QImage>
#include <cstdint>
#include <span>

#include "analyzer/display/display_palette.h"
#include "analyzer/dsp/column_pipeline.h"

namespace tolk {

// Paints one column of row levels at x: row m at bandBottom - m - 1, as many
// rows as fit above `bandTop`, each the palette colour of its level on the
// levelMin ... levelMax scale.
void drawRowColumn(QImage& image, int x, int bandTop, int bandBottom,
                   std::span<const std::int16_t> rows, int levelMin, int levelMax,
                   const DisplayPalette& palette);

// Paints the Scroll 2 waveform strip's column at x: the line from the
// column's largest to its smallest sample in a strip of stripHeight pixels
// from `top`, and the strip's lower edge.
void drawWaveformColumn(QImage& image, int x, int top, int stripHeight,
                        const ChannelColumn& channel, const DisplayPalette& palette);

}  // namespace tolk
