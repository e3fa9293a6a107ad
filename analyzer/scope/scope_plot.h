#pragma once

#include <QImage>
#include <QPainter>
#include <array>
#include <cstdint>
#include <vector>

#include "analyzer/analysis/column_runner.h"
#include "analyzer/display/color_scale.h"
#include "analyzer/display/display_palette.h"
#include "analyzer/display/window_geometry.h"
#include "analyzer/scope/scope_geometry.h"
#include "analyzer/scope/scope_view.h"

namespace tolk {

// What one point of the plot holds: the heights of its traces in pixels
// above the baseline and the level codes behind them.
struct ScopePoint {
  int mainHeight = 0;
  int secondHeight = 0;
  int peakHeight = 0;  // kNoPeak when the point has no peak yet
  int referenceHeight = 0;
  int mainCode = 0;
  int secondCode = 0;  // the right channel's level
  int peakCode = 0;
  int referenceCode = 0;
};

// The live spectrum plot of the Scope displays. A sink of the live engine:
// every column it is given (one row per plot point, the left or mono channel
// first) is one frame, drawn at once into the plot image in a fixed order:
// the previous traces erased, then the peak, reference, main and second
// traces, the grid, the markers, the delta caption and the frame. The peak
// trace and a captured reference trace outlive a run and a change of view;
// the reference is drawn only while the band and level limits (and the
// number of points) are those it was taken with.
class ScopePlot : public ColumnSink {
 public:
  static constexpr int kNoPeak = -10000;

  ScopePlot(const WindowGeometry& window, const ScopeView& view, const ColorScale& colors);

  // A new run, window size or view: the image starts afresh with its axes.
  // The peaks are forgotten when the number of points, the band or the level
  // range changes; a reference is kept (and shown again when they are set back).
  void configure(const WindowGeometry& window, const ScopeView& view, const ColorScale& colors);

  void column(const Column& column) override { frame(column); }
  void frame(const Column& column);

  // "PEAK HOLD": switching it on forgets every stored peak; the peak trace
  // starts from the next frame.
  void setPeakHold(bool on);
  bool peakHold() const { return peakHold_; }

  // "CAPTURE": the next frame's main trace becomes the reference. "CLEAR": drops it.
  void captureReference();
  void clearReference();
  bool referencePresent() const { return reference_.present; }
  // Whether the reference is drawn with the current view.
  bool referenceShown() const;

  // "GRID": switching it off clears the plot of the old grid lines.
  void setGrid(bool on);

  // While a frequency-response calibration runs, every frame carries its notice.
  void setCalibrating(bool on);

  const QImage& image() const { return image_; }
  const ScopeGeometry& geometry() const { return geometry_; }
  const ScopeView& view() const { return view_; }
  int pointCount() const { return geometry_.points; }
  // The traces at point index, 0 ... pointCount() - 1.
  ScopePoint point(int index) const;
  // The point under window column x, or -1 outside the plot.
  int pointAt(int x) const;

 private:
  // Heights and level codes of one trace, one per point.
  struct Trace {
    std::vector<int> heights;
    std::vector<int> codes;
    void resize(int points, int height);
  };
  // A trace as drawn into the image: its heights, colour and column.
  struct DrawnTrace {
    bool shown = false;
    bool secondChannel = false;  // Scope 2 draws its bars one pixel right
    QRgb color = 0;
    std::vector<int> heights;
  };
  // The traces in the order they are drawn: peak, reference, main, second.
  using TraceSet = std::array<DrawnTrace, 4>;
  struct Reference {
    bool present = false;
    bool pending = false;
    ScopeLimits limits;
    Trace trace;  // as many points as the plot had when it was taken
  };

  void computeTraces(const Column& column);
  void chooseTraces(TraceSet& traces) const;
  void drawLines(const TraceSet& before, const TraceSet& after);
  void drawBars(const TraceSet& before, const TraceSet& after);
  void drawOverlays();
  void drawCaption(QPainter& painter, const QString& text, int colorIndex, bool opaque);
  void clearPlotArea();
  void forgetDrawnTraces();

  ScopeGeometry geometry_;
  ScopeView view_;
  DisplayPalette palette_;
  QImage image_;
  Trace main_, second_, peak_;
  Reference reference_;
  TraceSet drawn_;  // what the image shows now
  TraceSet next_;
  bool secondShown_ = false;
  bool peakHold_ = false;
  bool calibrating_ = false;
};

}  // namespace tolk
