#pragma once

#include <QImage>
#include <vector>

#include "analyzer/analysis/column_runner.h"
#include "analyzer/analysis/file_analysis.h"
#include "analyzer/display/display_palette.h"

namespace tolk {

// Where the channels of a time-frequency image go.
enum class ImagePlacement {
  // The window's off-screen image: a stereo image is twice as high, the
  // right channel above the left; the width is rounded up to a multiple of 4
  // and at least the window's.
  Window,
  // The image as "Entire Veltrix" saves it (what composeEntireImage makes of
  // a Window image), drawn straight: the label margin and every column of the
  // shown channel, imageHeight high; a Dual stereo view puts the left
  // channel's image and the right one's side by side, each with its margin.
  Entire,
};

// The off-screen image of a file analysis. Column c of a channel is drawn at
// x = imageLeft + c from the channel's left edge; row m at bandBottom - m - 1,
// where the band ends above the time labels at the bottom of the channel's
// part. Scroll 2 draws the peak envelope in the strip at the top of each
// channel's band. Unpainted areas hold the background entry.
class TimeFrequencyImage : public ColumnSink {
 public:
  TimeFrequencyImage(const FileAnalysis& analysis, const DisplayPalette& palette,
                     ImagePlacement placement = ImagePlacement::Window);

  void column(const Column& column) override;

  const QImage& image() const { return image_; }
  // Hands the image over without a copy; the object keeps a null image and
  // draws nothing more.
  QImage takeImage();
  // Top of the given channel's part of the image (of a Window image: 0 for
  // mono and the right channel).
  int channelTop(int channel) const { return parts_[std::size_t(channel)].top; }

 private:
  // Where one channel is drawn; a channel the image does not show has no width.
  struct Part {
    int left = 0;
    int top = 0;
    int width = 0;
  };

  const DisplayPalette& palette_;
  ImageLayout layout_;
  DisplayMode mode_;
  int levelMin_;
  int levelMax_;
  int channels_;
  std::vector<Part> parts_;
  QImage image_;
};

}  // namespace tolk
