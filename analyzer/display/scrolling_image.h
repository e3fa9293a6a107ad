#pragma once

#include <QImage>
#include <vector>

#include "analyzer/analysis/column_runner.h"
#include "analyzer/analysis/image_layout.h"
#include "analyzer/display/display_palette.h"

namespace tolk {

// The live image of a Scroll 1 or Scroll 2 view: a ring as wide as the
// display's columns, column c drawn at x = c modulo the width, so a window
// shows it by copying the part right of the newest column and then the part
// up to it. One band per channel shown (for stereo Dual the left channel's
// band below the right one's, as in the file analysis image), each with the
// waveform strip on top in Scroll 2.
class ScrollingImage : public ColumnSink {
 public:
  // `shownChannels`: the channels of the column to draw, lowest band first.
  ScrollingImage(const ImageLayout& layout, DisplayMode mode, int displayColumns,
                 std::vector<int> shownChannels, int levelMin, int levelMax,
                 const DisplayPalette& palette);

  void column(const Column& column) override;

  const QImage& image() const { return image_; }
  // Where the newest column was drawn; -1 before the first.
  int newestX() const { return newestX_; }

 private:
  const DisplayPalette& palette_;
  DisplayMode mode_;
  int bandHeight_;
  int stripHeight_;
  std::vector<int> channels_;
  int levelMin_;
  int levelMax_;
  QImage image_;
  int newestX_ = -1;
};

}  // namespace tolk
