#include "analyzer/display/column_drawing.h"

#include <algorithm>

#include "analyzer/display/palette_index.h"

namespace tolk {

namespace {

constexpr int kPeakScale = 65500;

}  // namespace

void drawRowColumn(QImage& image, int x, int bandTop, int bandBottom,
                   std::span<const std::int16_t> rows, int levelMin, int levelMax,
                   const DisplayPalette& palette) {
  const int rowCount = std::min<int>(int(rows.size()), bandBottom - bandTop);
  for (int m = 0; m < rowCount; ++m)
    image.setPixel(x, bandBottom - m - 1, palette.color(paletteIndex(rows[m], levelMin, levelMax)));
}

void drawWaveformColumn(QImage& image, int x, int top, int stripHeight,
                        const ChannelColumn& channel, const DisplayPalette& palette) {
  const int s = stripHeight;
  const int from = std::clamp(s / 2 - channel.peakMax * s / kPeakScale + 1, 0, s);
  const int to = std::clamp(s / 2 - channel.peakMin * s / kPeakScale, 0, s);
  const QRgb line = palette.color(DisplayPalette::kWaveform);
  for (int y = from; y <= to; ++y) image.setPixel(x, top + y, line);
  image.setPixel(x, top + s, palette.color(DisplayPalette::kStripEdge));
}

}  // namespace tolk
