/*
 * Builds the off-screen image of a file analysis. The constructor gives each channel a Part (left,
 * top, width) according to the placement, then sizes the image and fills it with the background
 * entry. column() draws each incoming column into every part whose width reaches it. Once
 * takeImage has handed the image away, column() returns at once.
 */
#include "analyzer/display/time_frequency_image.h"

#include <algorithm>
#include <utility>

#include "analyzer/display/column_drawing.h"

namespace tolk {

namespace {

int windowImageWidth(const FileAnalysis& analysis) {
  const int width =
      std::max(analysis.layout.imageRight, analysis.grid.columnCount + analysis.layout.imageLeft);
  // Rounds up to a multiple of 4: a width of 761 becomes 764.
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
      // In a stereo window image, channel 0 (left) sits one image height down and channel 1 at the
      // top; a mono channel starts at 0.
      parts_[c] = {0, channels_ == 2 && c == 0 ? height : 0, width};
    }
    image_ = QImage(width, height * channels_, QImage::Format_RGB32);
  } else {
    const int width = analysis.grid.columnCount + analysis.layout.imageLeft;
    if (analysis.dual()) {
      parts_[0] = {0, 0, width};
      parts_[1] = {width, 0, width};
    } else {
      // In a single-channel Entire image only the shown channel gets a width; every other part
      // keeps width 0, so column() skips it.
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
  // After takeImage the image is null, so nothing more is drawn.
  if (image_.isNull()) return;
  for (int channel = 0; channel < channels_; ++channel) {
    const Part& part = parts_[std::size_t(channel)];
    const int x = layout_.imageLeft + column.index;
    // x includes the label margin, so for a part imageLeft + columnCount wide every analysed
    // column fits, while a zero-width part rejects them all.
    if (x >= part.width) continue;
    const int bandBottom = part.top + layout_.imageHeight - layout_.timeAxisHeight;
    drawRowColumn(image_, part.left + x, part.top, bandBottom, column.channels[channel].rowLevels,
                  levelMin_, levelMax_, palette_);
    if (mode_ == DisplayMode::Scroll2) {
      drawWaveformColumn(image_, part.left + x, part.top, layout_.stripHeight,
                         column.channels[channel], palette_);
    }
  }
}

}  // namespace tolk
