/*
 * A widget that passes its paint, pointer-move, press and resize events on to callbacks set by its
 * owner; an event whose callback is unset does nothing.
 */
#include "analyzer/shell/image_area.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace tolk {

ImageArea::ImageArea(QWidget* parent) : QWidget(parent) {
  setObjectName("imageArea");
  // Tracking makes move events arrive without a button held, so readouts follow the pointer.
  setMouseTracking(true);
  // Qt does not clear the background first, so the paint callback has to cover every pixel of the
  // dirty rectangle.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void ImageArea::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  if (handlers_.paint) handlers_.paint(painter, event->rect());
}

void ImageArea::mouseMoveEvent(QMouseEvent* event) {
  if (handlers_.mouseMove) handlers_.mouseMove(*event);
}

void ImageArea::mousePressEvent(QMouseEvent* event) {
  if (handlers_.mousePress) handlers_.mousePress(*event);
}

void ImageArea::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (handlers_.resized) handlers_.resized();
}

}  // namespace tolk
