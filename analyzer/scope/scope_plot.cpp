#include "analyzer/scope/scope_plot.h"

#include <QPainter>
#include <algorithm>

#include "analyzer/scope/scope_axes.h"
#include "analyzer/scope/scope_heights.h"

namespace tolk {

namespace {

// Palette entries of the traces.
constexpr int kPeakIndex = 1;
constexpr int kMainIndex = 2;
constexpr int kSecondIndex = 3;
const QRgb kReferenceColor = qRgb(0, 200, 0);

int codeAt(const std::vector<std::int16_t>& rows, int point) {
  return point < int(rows.size()) ? rows[std::size_t(point)] : 0;
}

}  // namespace

void ScopePlot::Trace::resize(int points, int height) {
  heights.assign(std::size_t(points), height);
  codes.assign(std::size_t(points), 0);
}

ScopePlot::ScopePlot(const WindowGeometry& window, const ScopeView& view, const ColorScale& colors)
    : palette_(colors) {
  configure(window, view, colors);
}

void ScopePlot::configure(const WindowGeometry& window, const ScopeView& view,
                          const ColorScale& colors) {
  geometry_ = scopeGeometry(window);
  view_ = view;
  palette_ = DisplayPalette(colors);
  if (int(main_.heights.size()) != geometry_.points) {
    main_.resize(geometry_.points, 0);
    second_.resize(geometry_.points, 0);
    peak_.resize(geometry_.points, kNoPeak);
  }
  image_ = QImage(std::max(1, geometry_.imageWidth), std::max(1, geometry_.imageHeight),
                  QImage::Format_RGB32);
  drawScopeAxes(image_, view_, geometry_, palette_);
  QPainter painter(&image_);
  drawScopeFrame(painter, geometry_, palette_);
  forgetDrawnTraces();
}

void ScopePlot::frame(const Column& column) {
  if (geometry_.points <= 0 || column.channels.empty()) return;
  QPainter painter(&image_);
  eraseDrawnTraces(painter);
  computeTraces(column);
  const bool signal = view_.plotType == ScopePlotType::Signal;
  // Without peak hold the peak trace is drawn in the background colour.
  drawAndRemember(painter, drawnPeak_, peak_.heights, false,
                  palette_.color(peakHold_ && signal ? kPeakIndex : DisplayPalette::kBackground));
  if (referenceShown()) {
    drawAndRemember(painter, drawnReference_, reference_.trace.heights, false, kReferenceColor);
  }
  if (signal)
    drawAndRemember(painter, drawnMain_, main_.heights, false, palette_.color(kMainIndex));
  if (secondShown_) {
    drawAndRemember(painter, drawnSecond_, second_.heights, true, palette_.color(kSecondIndex));
  }
  if (view_.grid) drawScopeGrid(painter, view_, geometry_, palette_);
  drawScopeMarkers(painter, view_, geometry_, palette_);
  if (!signal) drawCaption(painter, "L-R Signal Delta", kSecondIndex, false);
  drawScopeFrame(painter, geometry_, palette_);
  if (calibrating_) drawCaption(painter, "Calibrating - Please Wait", kPeakIndex, true);
}

void ScopePlot::computeTraces(const Column& column) {
  const bool stereo = column.channels.size() > 1;
  const std::vector<std::int16_t>& left = column.channels[0].rowLevels;
  const std::vector<std::int16_t>& right = column.channels[stereo ? 1 : 0].rowLevels;
  const std::vector<std::int16_t>& shown = view_.channels == ScopeChannels::Right ? right : left;
  const bool delta = view_.plotType == ScopePlotType::SignalDelta;
  secondShown_ = stereo && (delta || view_.channels == ScopeChannels::Dual);
  for (int w = 0; w < geometry_.points; ++w) {
    const auto i = std::size_t(w);
    main_.codes[i] = codeAt(shown, w);
    main_.heights[i] = levelHeight(main_.codes[i], view_.limits, geometry_);
    if (peakHold_ && main_.heights[i] > peak_.heights[i]) {
      peak_.heights[i] = main_.heights[i];
      peak_.codes[i] = main_.codes[i];
    }
    if (secondShown_) {
      second_.codes[i] = codeAt(right, w);
      second_.heights[i] = delta ? deltaHeight(codeAt(left, w), second_.codes[i], geometry_)
                                 : levelHeight(second_.codes[i], view_.limits, geometry_);
    }
  }
  if (reference_.pending) {
    reference_.trace = main_;
    reference_.pending = false;
  }
}

void ScopePlot::eraseDrawnTraces(QPainter& painter) {
  const QRgb background = palette_.color(DisplayPalette::kBackground);
  for (DrawnTrace* drawn : {&drawnPeak_, &drawnReference_, &drawnMain_, &drawnSecond_}) {
    if (drawn->shown) drawTrace(painter, drawn->heights, drawn->secondChannel, background);
    drawn->shown = false;
  }
}

void ScopePlot::drawAndRemember(QPainter& painter, DrawnTrace& drawn,
                                const std::vector<int>& heights, bool secondChannel, QRgb color) {
  drawn.shown = true;
  drawn.secondChannel = secondChannel;
  drawn.heights.assign(heights.begin(), heights.end());
  drawTrace(painter, heights, secondChannel, color);
}

void ScopePlot::drawTrace(QPainter& painter, const std::vector<int>& heights, bool secondChannel,
                          QRgb color) {
  painter.setPen(QColor(color));
  const auto yOf = [this](int height) {
    return geometry_.baseline - std::clamp(height, 0, geometry_.plotHeight);
  };
  const int points = std::min(geometry_.points, int(heights.size()));
  if (view_.style == ScopeStyle::Line) {
    line_.resize(points);
    for (int w = 0; w < points; ++w) {
      line_[w] = QPoint(geometry_.pointX(w), yOf(heights[std::size_t(w)]));
    }
    painter.drawPolyline(line_);
    return;
  }
  // The second channel's bars stand one pixel right of the first's, so the two interleave.
  const int offset = secondChannel ? 1 : 0;
  for (int w = 0; w < points; ++w) {
    const int x = geometry_.pointX(w) + offset;
    painter.drawLine(x, geometry_.baseline, x, yOf(heights[std::size_t(w)]));
  }
}

void ScopePlot::drawCaption(QPainter& painter, const QString& text, int colorIndex, bool opaque) {
  painter.setFont(scopeLabelFont(geometry_));
  const QFontMetrics metrics = painter.fontMetrics();
  const int width = metrics.horizontalAdvance(text);
  const int left = geometry_.plotLeft + geometry_.points - width / 2;
  const int top = geometry_.imageHeight - geometry_.ch - geometry_.plotHeight;
  if (opaque) {
    painter.fillRect(left, top, width, metrics.height(),
                     QColor(palette_.color(DisplayPalette::kBackground)));
  }
  painter.setPen(QColor(palette_.color(colorIndex)));
  painter.drawText(left, top + metrics.ascent(), text);
}

void ScopePlot::setPeakHold(bool on) {
  peakHold_ = on;
  if (on) peak_.resize(geometry_.points, kNoPeak);
  clearPlotArea();
}

void ScopePlot::captureReference() {
  reference_.present = true;
  reference_.pending = true;
  reference_.limits = view_.limits;
  reference_.trace = Trace{};
  clearPlotArea();
}

void ScopePlot::clearReference() {
  if (!reference_.present) return;
  reference_ = Reference{};
  clearPlotArea();
}

bool ScopePlot::referenceShown() const {
  return reference_.present && !reference_.pending && view_.plotType == ScopePlotType::Signal &&
         reference_.limits == view_.limits &&
         int(reference_.trace.heights.size()) == geometry_.points;
}

void ScopePlot::setGrid(bool on) {
  view_.grid = on;
  if (!on) {
    clearPlotArea();
    return;
  }
  QPainter painter(&image_);
  drawScopeGrid(painter, view_, geometry_, palette_);
  drawScopeFrame(painter, geometry_, palette_);
}

void ScopePlot::setCalibrating(bool on) {
  calibrating_ = on;
  if (!on) clearPlotArea();
}

ScopePoint ScopePlot::point(int index) const {
  const auto i = std::size_t(index);
  ScopePoint p;
  p.mainHeight = main_.heights[i];
  p.mainCode = main_.codes[i];
  p.secondHeight = second_.heights[i];
  p.secondCode = second_.codes[i];
  p.peakHeight = peak_.heights[i];
  p.peakCode = peak_.codes[i];
  if (i < reference_.trace.heights.size()) {
    p.referenceHeight = reference_.trace.heights[i];
    p.referenceCode = reference_.trace.codes[i];
  }
  return p;
}

int ScopePlot::pointAt(int x) const {
  if (x < geometry_.plotLeft || x >= geometry_.plotRight()) return -1;
  return (x - geometry_.plotLeft) / 2;
}

void ScopePlot::clearPlotArea() {
  QPainter painter(&image_);
  const int top = geometry_.plotTop();
  painter.fillRect(geometry_.plotLeft, top, 2 * geometry_.points + 1, geometry_.baseline - top + 1,
                   QColor(palette_.color(DisplayPalette::kBackground)));
  drawScopeFrame(painter, geometry_, palette_);
  forgetDrawnTraces();
}

void ScopePlot::forgetDrawnTraces() {
  for (DrawnTrace* drawn : {&drawnPeak_, &drawnReference_, &drawnMain_, &drawnSecond_}) {
    drawn->shown = false;
  }
}

}  // namespace tolk
