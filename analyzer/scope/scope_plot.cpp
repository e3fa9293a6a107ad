/*
 * Turns each analysed column into spectrum traces and paints them incrementally into an RGB32
 * image that holds the axes, grid, markers and captions. configure lays out the geometry, resizes
 * the per-point traces, repaints the image and must run before any frame. Each frame converts row
 * level codes into pixel heights (computeTraces), chooses the traces to show into next_
 * (chooseTraces), erases the traces recorded in drawn_ and draws the new ones, swaps the two sets
 * and redraws the overlays. drawn_ must always describe what the image really holds: every call
 * that repaints the plot area also forgets the drawn traces, so the next frame erases nothing that
 * is no longer there.
 */
#include "analyzer/scope/scope_plot.h"

#include <QPainter>
#include <algorithm>

#include "analyzer/scope/pixel_writer.h"
#include "analyzer/scope/scope_axes.h"
#include "analyzer/scope/scope_heights.h"

namespace tolk {

namespace {

// Palette entries of the traces.
constexpr int kPeakIndex = 1;
// The main and second traces come from the palette, so they follow the colour scale; the reference
// green does not.
constexpr int kMainIndex = 2;
constexpr int kSecondIndex = 3;
const QRgb kReferenceColor = qRgb(0, 200, 0);

// Rows beyond the column's level vector read as code 0, which levelHeight keeps within the plot.
int codeAt(const std::vector<std::int16_t>& rows, int point) {
  return point < int(rows.size()) ? rows[std::size_t(point)] : 0;
}

}  // namespace

// The heights start at the given height (kNoPeak for peaks) and the codes at 0.
void ScopePlot::Trace::resize(int points, int height) {
  heights.assign(std::size_t(points), height);
  codes.assign(std::size_t(points), 0);
}

// configure does all the set-up; on construction view_ is still default-built, so the peak reset
// depends only on the point count and the new limits.
ScopePlot::ScopePlot(const WindowGeometry& window, const ScopeView& view, const ColorScale& colors)
    : palette_(colors) {
  configure(window, view, colors);
}

void ScopePlot::configure(const WindowGeometry& window, const ScopeView& view,
                          const ColorScale& colors) {
  // Compared before view_ is overwritten, otherwise the new limits would always match.
  const bool sameLimits = view.limits == view_.limits;
  geometry_ = scopeGeometry(window);
  view_ = view;
  palette_ = DisplayPalette(colors);
  // With an unchanged point count the main and second traces keep their last values, so point()
  // still reads them after a reconfigure.
  const bool samePoints = int(main_.heights.size()) == geometry_.points;
  if (!samePoints) {
    main_.resize(geometry_.points, 0);
    second_.resize(geometry_.points, 0);
  }
  // Peaks are heights at the frequencies of the points: another band, level
  // range or point count makes them meaningless.
  if (!samePoints || !sameLimits) peak_.resize(geometry_.points, kNoPeak);
  // At least 1 x 1, so a window with no image area still gets a valid image to paint on.
  image_ = QImage(std::max(1, geometry_.imageWidth), std::max(1, geometry_.imageHeight),
                  QImage::Format_RGB32);
  drawScopeAxes(image_, view_, geometry_, palette_);
  QPainter painter(&image_);
  drawScopeFrame(painter, geometry_, palette_);
  // The image was just rebuilt without traces, so the next frame must not erase the old ones.
  forgetDrawnTraces();
}

void ScopePlot::frame(const Column& column) {
  // computeTraces reads channels[0], so a column without channels is skipped, as is a plot with no
  // points.
  if (geometry_.points <= 0 || column.channels.empty()) return;
  computeTraces(column);
  chooseTraces(next_);
  // Each trace of the last frame is erased as it was drawn, then the new
  // ones are drawn in order, later traces over earlier ones.
  if (view_.style == ScopeStyle::Line) {
    drawLines(drawn_, next_);
  } else {
    drawBars(drawn_, next_);
  }
  // drawn_ now records what the image holds; the old set becomes next frame's buffer.
  std::swap(drawn_, next_);
  // Erasing and drawing traces overwrite grid, markers and frame pixels inside the plot, so these
  // are redrawn after every frame.
  drawOverlays();
}

void ScopePlot::computeTraces(const Column& column) {
  const bool stereo = column.channels.size() > 1;
  const std::vector<std::int16_t>& left = column.channels[0].rowLevels;
  // A mono column uses its only channel for both sides, so Right and delta views still read valid
  // rows.
  const std::vector<std::int16_t>& right = column.channels[stereo ? 1 : 0].rowLevels;
  const std::vector<std::int16_t>& shown = view_.channels == ScopeChannels::Right ? right : left;
  const bool delta = view_.plotType == ScopePlotType::SignalDelta;
  // A second trace needs two channels and either the delta plot or the Dual view.
  secondShown_ = stereo && (delta || view_.channels == ScopeChannels::Dual);
  for (int w = 0; w < geometry_.points; ++w) {
    const auto i = std::size_t(w);
    main_.codes[i] = codeAt(shown, w);
    main_.heights[i] = levelHeight(main_.codes[i], view_.limits, geometry_);
    // Peaks only rise while peak hold is on, keeping the code that set each height.
    if (peakHold_ && main_.heights[i] > peak_.heights[i]) {
      peak_.heights[i] = main_.heights[i];
      peak_.codes[i] = main_.codes[i];
    }
    if (secondShown_) {
      second_.codes[i] = codeAt(right, w);
      // The delta height always compares the left channel with the right, even when the main trace
      // shows the right channel.
      second_.heights[i] = delta ? deltaHeight(codeAt(left, w), second_.codes[i], geometry_)
                                 : levelHeight(second_.codes[i], view_.limits, geometry_);
    }
  }
  // A requested reference is the first full main trace after captureReference, heights and codes
  // alike.
  if (reference_.pending) {
    reference_.trace = main_;
    reference_.pending = false;
  }
}

// The slot order is the drawing order: peak, reference, main, second, so later traces cover
// earlier ones. Heights are clamped into 0 ... plotHeight, whatever value the source holds.
void ScopePlot::chooseTraces(TraceSet& traces) const {
  const bool signal = view_.plotType == ScopePlotType::Signal;
  const auto choose = [this](DrawnTrace& trace, bool shown, bool secondChannel, QRgb color,
                             const std::vector<int>& heights) {
    trace.shown = shown;
    trace.secondChannel = secondChannel;
    trace.color = color;
    trace.heights.resize(heights.size());
    // A hidden trace keeps stale heights; shown = false keeps both drawers from reading them.
    if (!shown) return;
    std::transform(heights.begin(), heights.end(), trace.heights.begin(),
                   [this](int h) { return std::clamp(h, 0, geometry_.plotHeight); });
  };
  // Without peak hold the peak trace would be drawn in the background colour
  // right after the erasing: it is not drawn at all.
  choose(traces[0], peakHold_ && signal, false, palette_.color(kPeakIndex), peak_.heights);
  choose(traces[1], referenceShown(), false, kReferenceColor, reference_.trace.heights);
  choose(traces[2], signal, false, palette_.color(kMainIndex), main_.heights);
  choose(traces[3], secondShown_, true, palette_.color(kSecondIndex), second_.heights);
}

// All old traces are erased before any new one is drawn, so erasing never cuts into a new trace. A
// one-point trace is drawn as a single dot.
void ScopePlot::drawLines(const TraceSet& before, const TraceSet& after) {
  PixelWriter pixels(image_);
  const auto draw = [&](const DrawnTrace& trace, QRgb color) {
    const auto at = [&](int w) {
      return QPoint(geometry_.pointX(w), geometry_.baseline - trace.heights[std::size_t(w)]);
    };
    const int points = std::min(geometry_.points, int(trace.heights.size()));
    if (points > 0) pixels.segment(at(0), at(0), color);
    for (int w = 1; w < points; ++w) pixels.segment(at(w - 1), at(w), color);
  };
  for (const DrawnTrace& trace : before) {
    if (trace.shown) draw(trace, palette_.color(DisplayPalette::kBackground));
  }
  for (const DrawnTrace& trace : after) {
    if (trace.shown) draw(trace, trace.color);
  }
}

// Bars run from the baseline (height 0) up to their heights. Erasing the old
// bars and drawing the new ones changes a pixel column only between the old
// and new bar ends, so only the stretches whose colour changes are written.
void ScopePlot::drawBars(const TraceSet& before, const TraceSet& after) {
  // Even pixel columns belong to the first channel's traces and odd columns to the second, so two
  // channels stand interleaved side by side.
  PixelWriter pixels(image_);
  const QRgb background = palette_.color(DisplayPalette::kBackground);
  // Searches from the last trace back, so the trace drawn last wins, as in drawLines; pixels no
  // shown trace reaches stay background.
  const auto colorAt = [background](const TraceSet& traces, std::size_t w, bool second,
                                    int height) {
    for (auto trace = traces.rbegin(); trace != traces.rend(); ++trace) {
      if (trace->shown && trace->secondChannel == second && w < trace->heights.size() &&
          trace->heights[w] >= height) {
        return trace->color;
      }
    }
    return background;
  };
  for (int x = 0; x < 2 * geometry_.points; ++x) {
    const auto w = std::size_t(x / 2);
    const bool second = x % 2 == 1;
    // 0 plus one end per shown trace of both sets: at most 2 * 4 + 1 entries. A bar of height h
    // covers rows up to h, so its end is h + 1.
    std::array<int, 2 * std::tuple_size_v<TraceSet> + 1> ends{};
    std::size_t count = 0;
    ends[count++] = 0;
    for (const TraceSet* traces : {&before, &after}) {
      for (const DrawnTrace& trace : *traces) {
        if (trace.shown && trace.secondChannel == second && w < trace.heights.size()) {
          ends[count++] = trace.heights[w] + 1;
        }
      }
    }
    std::sort(ends.begin(), ends.begin() + count);
    // Between two sorted ends no bar starts or stops, so one colour holds for the stretch before
    // and after. Example: old main height 10, new 14 gives ends 0, 11, 15; rows 0 ... 10 stay main
    // and are skipped, rows 11 ... 14 turn from background to main and only they are written.
    // Equal ends give empty stretches.
    for (std::size_t i = 0; i + 1 < count; ++i) {
      if (ends[i] == ends[i + 1]) continue;
      const QRgb now = colorAt(after, w, second, ends[i]);
      if (now == colorAt(before, w, second, ends[i])) continue;
      pixels.column(geometry_.plotLeft + x, geometry_.baseline - (ends[i + 1] - 1),
                    geometry_.baseline - ends[i], now);
    }
  }
}

// The frame is drawn after grid, markers and delta caption so its edges stay whole; the
// calibration caption comes last, filled over anything beneath it.
void ScopePlot::drawOverlays() {
  QPainter painter(&image_);
  if (view_.grid) drawScopeGrid(painter, view_, geometry_, palette_);
  drawScopeMarkers(painter, view_, geometry_, palette_);
  if (view_.plotType == ScopePlotType::SignalDelta) {
    drawCaption(painter, "L-R Signal Delta", kSecondIndex, false);
  }
  drawScopeFrame(painter, geometry_, palette_);
  if (calibrating_) drawCaption(painter, "Calibrating - Please Wait", kPeakIndex, true);
}

void ScopePlot::drawCaption(QPainter& painter, const QString& text, int colorIndex, bool opaque) {
  painter.setFont(scopeLabelFont(geometry_));
  const QFontMetrics metrics = painter.fontMetrics();
  const int width = metrics.horizontalAdvance(text);
  // The plot is 2 * points wide, so plotLeft + points is its centre; top lies one text line below
  // the plot top, inside the plot area.
  const int left = geometry_.plotLeft + geometry_.points - width / 2;
  const int top = geometry_.imageHeight - geometry_.ch - geometry_.plotHeight;
  if (opaque) {
    painter.fillRect(left, top, width, metrics.height(),
                     QColor(palette_.color(DisplayPalette::kBackground)));
  }
  painter.setPen(QColor(palette_.color(colorIndex)));
  painter.drawText(left, top + metrics.ascent(), text);
}

// Turning peak hold on starts the peaks afresh; turning it off keeps them but chooseTraces hides
// them. Clearing removes the peak trace already drawn.
void ScopePlot::setPeakHold(bool on) {
  peakHold_ = on;
  if (on) peak_.resize(geometry_.points, kNoPeak);
  clearPlotArea();
}

// The trace is taken on the next frame; its limits are kept so the reference hides itself once the
// level or band limits change.
void ScopePlot::captureReference() {
  reference_.present = true;
  reference_.pending = true;
  reference_.limits = view_.limits;
  reference_.trace = Trace{};
  clearPlotArea();
}

void ScopePlot::clearReference() {
  // Without a reference there is nothing to remove, so the plot is not cleared.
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
  // Grid lines can only be removed by clearing the plot area; the traces come back on the next
  // frame.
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
  // Clearing removes the calibration caption, which lies inside the plot area.
  if (!on) clearPlotArea();
}

// index must lie in 0 ... points - 1; the reference fields keep ScopePoint's defaults where no
// reference trace covers the point.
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
  // Two pixels per point: with plotLeft 50, x 51 is point 0, x 52 point 1 and x 650 lies outside,
  // giving -1.
  return (x - geometry_.plotLeft) / 2;
}

void ScopePlot::clearPlotArea() {
  QPainter painter(&image_);
  const int top = geometry_.plotTop();
  // One pixel wider and taller than the plot so the right column and the baseline row are covered
  // too; the axis labels outside stay untouched.
  painter.fillRect(geometry_.plotLeft, top, 2 * geometry_.points + 1, geometry_.baseline - top + 1,
                   QColor(palette_.color(DisplayPalette::kBackground)));
  drawScopeFrame(painter, geometry_, palette_);
  forgetDrawnTraces();
}

void ScopePlot::forgetDrawnTraces() {
  // Nothing counts as drawn, so the next frame's erasing pass draws nothing.
  for (DrawnTrace& trace : drawn_) trace.shown = false;
}

}  // namespace tolk
