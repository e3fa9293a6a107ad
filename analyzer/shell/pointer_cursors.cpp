#include "analyzer/shell/pointer_cursors.h"

#include <QPainter>
#include <QPixmap>

#include "analyzer/settings/setting_ids.h"

namespace tolk {

namespace {

constexpr int kSize = 32;
constexpr int kMiddle = kSize / 2;

// A cross through the hot spot, with a gap in the middle so the pixel under
// it stays visible, outlined in the other colour so it shows on any image.
QPixmap cross(const QColor& color, const QColor& outline) {
  QPixmap pixmap(kSize, kSize);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  const auto arms = [&painter](const QColor& c, int width) {
    painter.setPen(QPen(c, width, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(kMiddle, 2, kMiddle, kMiddle - 3);
    painter.drawLine(kMiddle, kMiddle + 3, kMiddle, kSize - 3);
    painter.drawLine(2, kMiddle, kMiddle - 3, kMiddle);
    painter.drawLine(kMiddle + 3, kMiddle, kSize - 3, kMiddle);
  };
  arms(outline, 3);
  arms(color, 1);
  return pixmap;
}

// A small square around the hot spot with short ticks outside it.
QPixmap targetBox() {
  QPixmap pixmap(kSize, kSize);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  for (const auto& [color, width] : {std::pair{QColor(Qt::black), 3}, {QColor(Qt::white), 1}}) {
    painter.setPen(QPen(color, width));
    painter.drawRect(kMiddle - 5, kMiddle - 5, 10, 10);
    painter.drawLine(kMiddle, 2, kMiddle, kMiddle - 8);
    painter.drawLine(kMiddle, kMiddle + 8, kMiddle, kSize - 3);
    painter.drawLine(2, kMiddle, kMiddle - 8, kMiddle);
    painter.drawLine(kMiddle + 8, kMiddle, kSize - 3, kMiddle);
  }
  return pixmap;
}

}  // namespace

QCursor pointerCursor(int pointerStyle) {
  switch (pointerStyle) {
    case ids::kWhiteCross:
      return QCursor(cross(Qt::white, Qt::black), kMiddle, kMiddle);
    case ids::kBlackCross:
      return QCursor(cross(Qt::black, Qt::white), kMiddle, kMiddle);
    default:
      return QCursor(targetBox(), kMiddle, kMiddle);
  }
}

}  // namespace tolk
