#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>
#include <vector>

#include "analyzer/display/display_palette.h"
#include "analyzer/scope/scope_geometry.h"
#include "analyzer/scope/scope_view.h"

namespace tolk {

// One label of a plot axis: its text and the window pixel it marks (x on
// the frequency axis, y on the level axis).
struct ScopeTick {
  QString text;
  int position = 0;

  bool operator==(const ScopeTick&) const = default;
};

// The window's Arial label font, drawn without smoothing so that every
// pixel of a text is a palette colour.
QFont scopeLabelFont(const ScopeGeometry& g);

// The level labels: for a Signal plot from scopeLevelMin up by 10, 20 or 30
// dB (shown less 90 without a sound pressure level calibration), for a
// delta plot -30 ... 30 in steps of 15.
std::vector<ScopeTick> scopeLevelTicks(const ScopeView& view, const ScopeGeometry& g);

// The frequency labels under the plot, Linear or logarithmic.
std::vector<ScopeTick> scopeFrequencyTicks(const ScopeView& view, const ScopeGeometry& g);

// The unit written at the right end of the frequency axis: "Hz", "kHz" or "KHz".
QString scopeFrequencyUnit(const ScopeView& view);

// The x of each frequency marker that falls inside the plot.
std::vector<int> scopeMarkerXs(const ScopeView& view, const ScopeGeometry& g);

// Fills the image with the background and draws the labels of both axes.
void drawScopeAxes(QImage& image, const ScopeView& view, const ScopeGeometry& g,
                   const DisplayPalette& palette);

// The frame round the plot, the grid at the labels and the marker lines.
void drawScopeFrame(QPainter& painter, const ScopeGeometry& g, const DisplayPalette& palette);
void drawScopeGrid(QPainter& painter, const ScopeView& view, const ScopeGeometry& g,
                   const DisplayPalette& palette);
void drawScopeMarkers(QPainter& painter, const ScopeView& view, const ScopeGeometry& g,
                      const DisplayPalette& palette);

}  // namespace tolk
