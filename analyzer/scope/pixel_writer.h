#pragma once

#include <QImage>
#include <QPoint>

namespace tolk {

// Writes the few shapes the live plot redraws every frame straight into the
// pixels of a 32-bit image: far cheaper than a painter for thousands of short
// lines a second. Shapes are clipped to the image.
class PixelWriter {
 public:
  // The image must be QImage::Format_RGB32 and stay alive and unshared while
  // the writer is in use.
  explicit PixelWriter(QImage& image);

  // The pixels of column x from row top down to row bottom, both included.
  void column(int x, int top, int bottom, QRgb color);
  // A straight line with both end points included.
  void segment(QPoint from, QPoint to, QRgb color);

 private:
  void pixel(int x, int y, QRgb color);

  QRgb* bits_;
  qsizetype pixelsPerLine_;
  int width_;
  int height_;
};

}  // namespace tolk
