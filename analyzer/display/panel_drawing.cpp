/*
 * Drawing and measuring helpers shared by the window's text panels. The font comes from the
 * geometry's font height, and column positions and panel widths are measured with that font's
 * metrics. Text is placed by its top edge: the font ascent is added to turn that top into Qt's
 * baseline.
 */
#include "analyzer/display/panel_drawing.h"

#include <QFontMetrics>
#include <algorithm>

#include "analyzer/display/label_font.h"

namespace tolk {

QFont panelFont(const WindowGeometry& geometry) {
  return labelFont(LabelFont::Arial, geometry.fontHeight);
}

QString panelText(const std::string& text) {
  return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

void drawSunkenPanel(QPainter& painter, const QRect& box, const QColor& face) {
  // save and restore keep the caller's pen and hints. Antialiasing is off so each one-pixel edge
  // stays a single crisp line.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.fillRect(box, face);
  painter.setPen(QPen(Qt::black, 1));
  painter.drawLine(box.topLeft(), box.topRight());
  painter.drawLine(box.topLeft(), box.bottomLeft());
  painter.setPen(QPen(Qt::white, 1));
  painter.drawLine(box.bottomLeft(), box.bottomRight());
  // The right edge starts one pixel down, so it leaves the black top-right corner drawn by the top
  // edge in place.
  painter.drawLine(box.topRight() + QPoint(0, 1), box.bottomRight());
  painter.restore();
}

PanelColumns panelColumns(int boxLeft, const WindowGeometry& geometry,
                          std::span<const char* const> labels) {
  const QFontMetrics metrics(panelFont(geometry));
  int widest = 0;
  for (const char* label : labels) widest = std::max(widest, metrics.horizontalAdvance(label));
  const int labelLeft = boxLeft + geometry.cw;
  return {labelLeft, labelLeft + widest + geometry.cw};
}

int panelWidth(const WindowGeometry& geometry, std::span<const char* const> labels,
               const char* widestValue, const char* minimumText) {
  const QFontMetrics metrics(panelFont(geometry));
  // Measuring from a box left of 0 makes valueLeft the whole label column: one character width,
  // the widest label and another character width.
  const PanelColumns columns = panelColumns(0, geometry, labels);
  const int needed = columns.valueLeft + metrics.horizontalAdvance(widestValue) + geometry.cw;
  // A panel is never narrower than minimumText with one character width on each side.
  return std::max(needed, metrics.horizontalAdvance(minimumText) + 2 * geometry.cw);
}

void drawPanelText(QPainter& painter, int x, int top, const std::string& text,
                   const QColor& color) {
  painter.setPen(color);
  painter.drawText(x, top + painter.fontMetrics().ascent(), panelText(text));
}

}  // namespace tolk
