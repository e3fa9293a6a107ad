#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRect>
#include <QString>
#include <span>
#include <string>

#include "analyzer/display/window_geometry.h"

namespace tolk {

// The window font the panels write with.
QFont panelFont(const WindowGeometry& geometry);

// Panel texts are plain ASCII.
QString panelText(const std::string& text);

// A sunken box: black top and left edges, white bottom and right edges,
// filled with `face` (the caller's button-face colour).
void drawSunkenPanel(QPainter& painter, const QRect& box, const QColor& face);

// The two text columns of a panel: labels one character width in from the
// left edge, values one character width right of the widest label.
struct PanelColumns {
  int labelLeft = 0;
  int valueLeft = 0;
};

PanelColumns panelColumns(int boxLeft, const WindowGeometry& geometry,
                          std::span<const char* const> labels);

// The width a panel needs for its labels and its widest value, and at least
// `minimumText` plus two character widths.
int panelWidth(const WindowGeometry& geometry, std::span<const char* const> labels,
               const char* widestValue, const char* minimumText);

// Writes `text` in `color` on the line whose text starts at `top`.
void drawPanelText(QPainter& painter, int x, int top, const std::string& text, const QColor& color);

}  // namespace tolk
