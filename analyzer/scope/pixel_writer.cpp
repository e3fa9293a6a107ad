/*
 * Writes clipped pixels straight into the memory of a 32-bit image. Rows are addressed by the
 * image's line stride, taken from bytesPerLine, rather than by its width. pixel clips each point
 * on its own, column clips its range once and then walks down by the stride, and segment steps a
 * Bresenham line through pixel.
 */
#include "analyzer/scope/pixel_writer.h"

#include <algorithm>
#include <cstdlib>

namespace tolk {

PixelWriter::PixelWriter(QImage& image)
    : bits_(reinterpret_cast<QRgb*>(image.bits())),
      pixelsPerLine_(image.bytesPerLine() / qsizetype(sizeof(QRgb))),
      width_(image.width()),
      height_(image.height()) {}

void PixelWriter::pixel(int x, int y, QRgb color) {
  if (x >= 0 && x < width_ && y >= 0 && y < height_) bits_[y * pixelsPerLine_ + x] = color;
}

void PixelWriter::column(int x, int top, int bottom, QRgb color) {
  if (x < 0 || x >= width_) return;
  top = std::max(top, 0);
  // If clamping leaves top below bottom, for example when the whole span is above the image, the
  // loop draws nothing.
  bottom = std::min(bottom, height_ - 1);
  for (QRgb* p = bits_ + top * pixelsPerLine_ + x; top <= bottom; ++top, p += pixelsPerLine_) {
    *p = color;
  }
}

void PixelWriter::segment(QPoint from, QPoint to, QRgb color) {
  // Bresenham's line: one pixel per step along the longer axis.
  int x = from.x();
  int y = from.y();
  const int dx = std::abs(to.x() - x);
  const int dy = -std::abs(to.y() - y);
  const int stepX = x < to.x() ? 1 : -1;
  const int stepY = y < to.y() ? 1 : -1;
  int error = dx + dy;
  while (true) {
    pixel(x, y, color);
    // The end test follows the write, so the last point is drawn, and a zero-length segment is
    // drawn as one pixel.
    if (x == to.x() && y == to.y()) return;
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x += stepX;
    }
    if (twice <= dx) {
      error += dx;
      y += stepY;
    }
  }
}

}  // namespace tolk
