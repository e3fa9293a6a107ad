#include "analyzer/display/column_drawing.h"

#include <algorithm>

#include "analyzer/display/palette_index.h"

namespace tolk {

namespace {

constexpr int kPeakScale = 65500;

// Pixels are written straight into the image's rows: a column touches one
// pixel in each of hundreds of rows, and setPixel's checks would cost more
// than the drawing.
struct PixelColumn {
  PixelColumn(QImage& image, int x)
      : first(reinterpret_cast<QRgb*>(image.bits()) + x),
        rowPixels(image.bytesPerLine() / qsizetype(sizeof(QRgb))) {}
  QRgb& at(int y) const { return first[y * rowPixels]; }

  QRgb* first;
  qsizetype rowPixels;
};

}  // namespace

void drawRowColumn(QImage& image, int x, int bandTop, int bandBottom,
                   std::span<const std::int16_t> rows, int levelMin, int levelMax,
                   const DisplayPalette& palette) {
  const PixelColumn pixels(image, x);
  const int rowCount = std::min<int>(int(rows.size()), bandBottom - bandTop);
  for (int m = 0; m < rowCount; ++m)
    pixels.at(bandBottom - m - 1) = palette.color(paletteIndex(rows[m], levelMin, levelMax));
}

void drawWaveformColumn(QImage& image, int x, int top, int stripHeight,
                        const ChannelColumn& channel, const DisplayPalette& palette) {
  const PixelColumn pixels(image, x);
  const int s = stripHeight;
  const int lastRow = image.height() - 1 - top;  // a strip never reaches beyond the image
  const int from = std::clamp(s / 2 - channel.peakMax * s / kPeakScale + 1, 0, s);
  const int to = std::min(std::clamp(s / 2 - channel.peakMin * s / kPeakScale, 0, s), lastRow);
  const QRgb line = palette.color(DisplayPalette::kWaveform);
  for (int y = from; y <= to; ++y) pixels.at(top + y) = line;
  if (s <= lastRow) pixels.at(top + s) = palette.color(DisplayPalette::kStripEdge);
}

}  // namespace tolk
