#include "analyzer/display/time_frequency_image.h"

#include <algorithm>
#include <utility>

#include "analyzer/display/palette_index.h"

namespace tolk {

namespace {

constexpr int kPeakScale = 65500;

int windowImageWidth(const FileAnalysis& analysis) {
  const int width =
      std::max(analysis.layout.imageRight, analysis.grid.columnCount + analysis.layout.imageLeft);
  return (width + 3) / 4 * 4;
}

}  // namespace

TimeFrequencyImage::TimeFrequencyImage(const FileAnalysis& analysis, const DisplayPalette& palette,
                                       ImagePlacement placement)
    : palette_(palette),
      layout_(analysis.layout),
      mode_(analysis.displayMode),
      levelMin_(analysis.levelMin),
      levelMax_(analysis.levelMax),
      channels_(analysis.sound.channels),
      parts_(std::size_t(analysis.sound.channels)) {
  const int height = analysis.layout.imageHeight;
  if (placement == ImagePlacement::Window) {
    const int width = windowImageWidth(analysis);
    for (int c = 0; c < channels_; ++c) {
      parts_[c] = {0, channels_ == 2 && c == 0 ? height : 0, width};
    }
    image_ = QImage(width, height * channels_, QImage::Format_RGB32);
  } else {
    const int width = analysis.grid.columnCount + analysis.layout.imageLeft;
    if (analysis.dual()) {
      parts_[0] = {0, 0, width};
      parts_[1] = {width, 0, width};
    } else {
      parts_[std::size_t(analysis.shownChannel())] = {0, 0, width};
    }
    image_ = QImage(analysis.dual() ? 2 * width : width, height, QImage::Format_RGB32);
  }
  image_.fill(palette.color(DisplayPalette::kBackground));
}

QImage TimeFrequencyImage::takeImage() {
  return std::exchange(image_, QImage());
}

void TimeFrequencyImage::column(const Column& column) {
  if (image_.isNull()) return;
  // Pixels are written straight into the image's rows.
  auto* pixels = reinterpret_cast<QRgb*>(image_.bits());
  const qsizetype rowPixels = image_.bytesPerLine() / qsizetype(sizeof(QRgb));
  for (int channel = 0; channel < channels_; ++channel) {
    const Part& part = parts_[std::size_t(channel)];
    const int x = layout_.imageLeft + column.index;
    if (x >= part.width) continue;
    QRgb* pixel = pixels + part.left + x;
    const int bandBottom = part.top + layout_.imageHeight - layout_.timeAxisHeight;
    const auto& rows = column.channels[channel].rowLevels;
    const int rowCount = std::min<int>(int(rows.size()), bandBottom - part.top);
    for (int m = 0; m < rowCount; ++m) {
      const int index = paletteIndex(rows[m], levelMin_, levelMax_);
      pixel[(bandBottom - m - 1) * rowPixels] = palette_.color(index);
    }
    if (mode_ == DisplayMode::Scroll2) {
      drawWaveform(pixel, rowPixels, part.top, column.channels[channel]);
    }
  }
}

void TimeFrequencyImage::drawWaveform(QRgb* pixel, qsizetype rowPixels, int top,
                                      const ChannelColumn& channel) {
  const int s = layout_.stripHeight;
  const int from = std::clamp(s / 2 - channel.peakMax * s / kPeakScale + 1, 0, s);
  const int to = std::clamp(s / 2 - channel.peakMin * s / kPeakScale, 0, s);
  const int lastRow = layout_.imageHeight - 1;  // a strip never reaches beyond its part
  const QRgb line = palette_.color(DisplayPalette::kWaveform);
  for (int y = from; y <= std::min(to, lastRow); ++y) pixel[(top + y) * rowPixels] = line;
  if (s <= lastRow) pixel[(top + s) * rowPixels] = palette_.color(DisplayPalette::kStripEdge);
}

}  // namespace tolk
