/*
 * Paints the stored image at the top left and, while markerX_ is not negative, a one-pixel white
 * vertical line over it. Each setter asks for a repaint through update().
 */
#include "editor/forms/plot_canvas.h"

#include <QPainter>

PlotCanvas::PlotCanvas(QSize size, QWidget* parent) : QWidget(parent) {
  setFixedSize(size);
}

void PlotCanvas::setImage(QImage image) {
  image_ = std::move(image);
  update();
}

void PlotCanvas::setMarker(int x, int top, int bottom) {
  // An unchanged marker skips the repaint.
  if (x == markerX_ && top == markerTop_ && bottom == markerBottom_) return;
  markerX_ = x;
  markerTop_ = top;
  markerBottom_ = bottom;
  update();
}

void PlotCanvas::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, image_);
  if (markerX_ >= 0) {
    painter.setPen(QPen(Qt::white, 1));
    painter.drawLine(markerX_, markerTop_, markerX_, markerBottom_);
  }
}
