#include "editor/forms/plot_canvas.h"

#include <QPainter>

PlotCanvas::PlotCanvas(QSize size, QWidget* parent) : QWidget(parent) {
  setFixedSize(size);
}

void PlotCanvas::setImage(QImage image) {
  image_ = std::move(image);
  update();
}

void PlotCanvas::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, image_);
}
