#include "analyzer/display/time_frequency_image.h"

#include <algorithm>

#include "analyzer/display/column_drawing.h"

namespace tolk {

namespace {

int imageWidth(const FileAnalysis& analysis) {
  const int width =
      std::max(analysis.layout.imageRight, analysis.grid.columnCount + analysis.layout.imageLeft);
  return (width + 3) / 4 * 4;
}

}  // namespace

TimeFrequencyImage::TimeFrequencyImage(const FileAnalysis& analysis, const DisplayPalette& palette)
    : palette_(palette),
      layout_(analysis.layout),
      mode_(analysis.displayMode),
      levelMin_(analysis.levelMin),
      levelMax_(analysis.levelMax),
      channels_(analysis.sound.channels),
      image_(imageWidth(analysis), analysis.layout.imageHeight * analysis.sound.channels,
             QImage::Format_RGB32) {
  image_.fill(palette.color(DisplayPalette::kBackground));
}

int TimeFrequencyImage::channelTop(int channel) const {
  return channels_ == 2 && channel == 0 ? image_.height() / 2 : 0;
}

void TimeFrequencyImage::column(const Column& column) {
  const int x = layout_.imageLeft + column.index;
  if (x >= image_.width()) return;
  for (int channel = 0; channel < channels_; ++channel) {
    const int top = channelTop(channel);
    const int bandBottom = top + layout_.imageHeight - layout_.timeAxisHeight;
    drawRowColumn(image_, x, top, bandBottom, column.channels[channel].rowLevels, levelMin_,
                  levelMax_, palette_);
    if (mode_ == DisplayMode::Scroll2)
      drawWaveformColumn(image_, x, top, layout_.stripHeight, column.channels[channel], palette_);
  }
}

}  // namespace tolk
