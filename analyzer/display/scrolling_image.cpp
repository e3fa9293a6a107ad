/*
 * Keeps the ring image used by the scroll views. The constructor makes it displayColumns wide and
 * one band high for each shown channel, then fills it with the background entry. column() draws
 * each incoming column at its index modulo the width into every band and records that x as
 * newestX.
 */
#include "analyzer/display/scrolling_image.h"

#include <algorithm>

#include "analyzer/display/column_drawing.h"

namespace tolk {

ScrollingImage::ScrollingImage(const ImageLayout& layout, DisplayMode mode, int displayColumns,
                               std::vector<int> shownChannels, int levelMin, int levelMax,
                               const DisplayPalette& palette)
    : palette_(palette),
      mode_(mode),
      bandHeight_(std::max(1, layout.imageHeight - layout.timeAxisHeight)),
      stripHeight_(layout.stripHeight),
      channels_(std::move(shownChannels)),
      levelMin_(levelMin),
      levelMax_(levelMax),
      image_(std::max(1, displayColumns), bandHeight_ * std::max<int>(1, int(channels_.size())),
             QImage::Format_RGB32) {
  image_.fill(palette.color(DisplayPalette::kBackground));
}

void ScrollingImage::column(const Column& column) {
  // Wraps the index round the ring: with a width of 8, column 11 is drawn at x = 3.
  const int x = column.index % image_.width();
  for (std::size_t band = 0; band < channels_.size(); ++band) {
    const int channel = channels_[band];
    // A shown channel that the column does not carry is skipped, and that band keeps its old
    // pixels.
    if (channel >= int(column.channels.size())) continue;
    // Band 0 sits at the bottom: with height 200 and bands 100 high, band 0 covers y 100 to 199
    // and band 1 covers y 0 to 99.
    const int bandBottom = image_.height() - int(band) * bandHeight_;
    const int top = bandBottom - bandHeight_;
    drawRowColumn(image_, x, top, bandBottom, column.channels[std::size_t(channel)].rowLevels,
                  levelMin_, levelMax_, palette_);
    if (mode_ == DisplayMode::Scroll2)
      drawWaveformColumn(image_, x, top, stripHeight_, column.channels[std::size_t(channel)],
                         palette_);
  }
  newestX_ = x;
}

}  // namespace tolk
