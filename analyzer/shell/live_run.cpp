/*
 * Builds and drives one live input run for the window. start chooses the column sinks by view. A
 * scope view feeds the window's ScopePlot, which the run only borrows through a raw pointer. A
 * scroll view builds its own palette, scrolling image and level store, draws a fixed axes image
 * once and fills the pointer context. The engine then starts with those sinks. step, the two
 * buttons, paint and readout each branch on scope_ to reach whichever side was built.
 */
#include "analyzer/shell/live_run.h"

#include <QPainter>

#include "analyzer/display/label_font.h"
#include "analyzer/scope/scope_plot.h"
#include "analyzer/settings/setting_ids.h"
#include "analyzer/shell/active_colors.h"
#include "analyzer/shell/scan_request.h"
#include "analyzer/shell/setting_choices.h"

namespace tolk {

namespace {

// Copies the window geometry and the plan's band, scale and column timing into one axes context,
// with the markers taken from the settings. drawAxes and the pointer readouts then work from the
// same axes.
AxesContext liveAxes(const ScanInputSettings& plan, const AnalysisSettings& settings,
                     const WindowGeometry& g, bool dual) {
  AxesContext axes;
  axes.layout = g.imageLayout();
  axes.ch = g.ch;
  axes.cw = g.cw;
  axes.fontHeight = g.fontHeight;
  axes.imageWidth = g.imageRight;
  axes.displayMode = displayModeOf(settings.displayMode);
  axes.freqScale = plan.columns.rows.scale;
  axes.msPerColumn = plan.columns.msPerColumn;
  axes.lowBandLimit = int(plan.columns.rows.lowHz);
  axes.highBandLimit = int(plan.columns.rows.highHz);
  axes.dual = dual;
  axes.marker1Hz = settings.marker1Freq;
  axes.marker2Hz = settings.marker2Freq;
  return axes;
}

}  // namespace

std::variant<std::unique_ptr<LiveRun>, ScanMessage> LiveRun::start(
    const ScanInputSettings& plan, const AnalysisSettings& settings, const WindowGeometry& g,
    SoundSystem& sounds, Clock& clock, std::unique_ptr<ScopePlot>& scope, ScopeSwitches switches,
    std::unique_ptr<Recorder> carried) {
  std::unique_ptr<LiveRun> run(new LiveRun);
  const ColorScale colors = activeColors(settings);
  std::vector<ColumnSink*> sinks;
  if (isScopeView(plan.view)) {
    const ScopeView view = scopeViewFromSettings(settings, switches.grid);
    // A plot already held by the window is reconfigured rather than replaced, so the object the
    // window keeps across runs stays the same one.
    if (scope) {
      scope->configure(g, view, colors);
    } else {
      scope = std::make_unique<ScopePlot>(g, view, colors);
    }
    scope->setPeakHold(switches.peakHold);
    run->scope_ = scope.get();
    sinks.push_back(scope.get());
  } else {
    const std::vector<int> channels = shownChannelsOf(settings);
    const bool stereo = plan.format.channels > 1;
    // Dual depends on how many channels are shown, not on whether the input is stereo.
    run->dual_ = channels.size() > 1;
    run->palette_ = std::make_unique<DisplayPalette>(colors);
    const ImageLayout layout = g.imageLayout();
    run->scrolling_ = std::make_unique<ScrollingImage>(
        layout, displayModeOf(settings.displayMode), plan.displayColumns, channels,
        settings.levelMin, settings.levelMax, *run->palette_);
    run->levels_ = std::make_unique<LiveLevels>(plan.displayColumns, plan.columns.rows.rowCount,
                                                plan.format.channels);
    sinks.push_back(run->scrolling_.get());
    sinks.push_back(run->levels_.get());

    PointerContext& pointer = run->pointer_;
    pointer.axes = liveAxes(plan, settings, g, run->dual_);
    // The resolution is 1000 / window length: a 20 ms window gives 50 Hz. A zero window gives 0
    // rather than a division by zero.
    pointer.freqResolutionHz = plan.columns.windowMs > 0 ? 1000.0f / plan.columns.windowMs : 0;
    pointer.levelMin = settings.levelMin;
    pointer.stereo = stereo;
    pointer.channelSelect = plan.channelSelect;
    pointer.levels = run->levels_.get();
    // The axes are drawn once here, on a background-filled image the size of the image area. paint
    // lays the ring over this image, so no label is redrawn while the run goes on.
    run->axes_ = QImage(g.imageRight, g.imageHeight, QImage::Format_RGB32);
    run->axes_.fill(run->palette_->color(DisplayPalette::kBackground));
    drawAxes(run->axes_, pointer.axes, colors, 1, LabelFont::Arial);
  }
  auto started = ScanInputEngine::start(plan, sounds, clock, sinks, std::move(carried));
  // If the engine fails, the partly built run is dropped here, but a plot made above stays in the
  // caller's `scope`.
  if (auto* failure = std::get_if<ScanMessage>(&started)) return *failure;
  run->engine_ = std::move(std::get<0>(started));
  return run;
}

ScanStep LiveRun::step(double gainAttenuationDb) {
  // The gain is set before every step, so each step uses the scroll bar's value at that moment.
  engine_->setGainAttenuationDb(gainAttenuationDb);
  return engine_->step();
}

std::optional<ScanMessage> LiveRun::pressFirstButton(bool recording) {
  if (recording) return engine_->save();
  // When not recording, a scroll view has no reference trace, so the press does nothing.
  if (scope_) scope_->captureReference();
  return std::nullopt;
}

void LiveRun::pressSecondButton(bool recording) {
  if (recording) {
    engine_->stopSave();
  } else if (scope_) {
    scope_->clearReference();
  }
}

void LiveRun::paint(QPainter& painter, const WindowGeometry& g) {
  if (scope_) {
    painter.drawImage(0, 0, scope_->image());
    return;
  }
  painter.drawImage(0, 0, axes_);
  // The ring shows oldest column first: the part right of the newest
  // column, then the part up to it. Dual puts the left channel's band (the
  // ring's lower one) in the left half and the right channel's in the right.
  const ImageLayout layout = g.imageLayout();
  const QImage& ring = scrolling_->image();
  const int width = ring.width();
  // Example: with a ring 600 wide whose newest column is at 199, split is 200. The first part
  // draws ring columns 200..599 at x 0, and the second draws columns 0..199 at x 400, so the
  // newest column ends up at the right edge.
  const int split = scrolling_->newestX() + 1;
  const int bandHeight = layout.imageHeight - layout.timeAxisHeight;
  const int halves = dual_ ? 2 : 1;
  const int halfWidth = layout.imageRight / halves;
  for (int half = 0; half < halves; ++half) {
    const int left = half * halfWidth + layout.imageLeft;
    // Half 0 takes the bottom band of the ring and half 1 the band just above it.
    const int sourceTop = ring.height() - (half + 1) * bandHeight;
    const auto part = [&](int targetX, int sourceX, int columns) {
      if (columns <= 0) return;
      painter.drawImage(QPoint(left + targetX, 0), ring,
                        QRect(sourceX, sourceTop, columns, bandHeight));
    };
    part(0, split, width - split);
    part(width - split, 0, split);
  }
  // The newest column actually drawn is kept, so readout maps the pointer to what is on screen and
  // not to columns that arrived after this paint.
  paintedNewest_ = levels_->newestColumn();
}

std::optional<PointerReadout> LiveRun::readout(QPoint pointer, const WindowFlags& flags,
                                               int cursorFreqOffsetHz) const {
  if (scope_) return std::nullopt;
  PointerContext context = pointer_;
  // The newest column stands at the right end of the display.
  context.firstVisibleColumn = paintedNewest_ - (levels_->width() - 1);
  context.cursorFreqOffsetHz = cursorFreqOffsetHz;
  return pointerReadout(context, pointer, flags);
}

}  // namespace tolk
