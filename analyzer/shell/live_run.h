#pragma once

#include <QImage>
#include <QPoint>
#include <memory>
#include <optional>
#include <variant>

#include "analyzer/devices/clock.h"
#include "analyzer/devices/sound_devices.h"
#include "analyzer/display/axes.h"
#include "analyzer/display/display_palette.h"
#include "analyzer/display/live_levels.h"
#include "analyzer/display/pointer_readout.h"
#include "analyzer/display/scrolling_image.h"
#include "analyzer/display/window_geometry.h"
#include "analyzer/scan/scan_input_engine.h"
#include "analyzer/settings/analysis_settings.h"

class QPainter;

namespace tolk {

class ScopePlot;

// The window's "&GRID" and "PEAK &HOLD" as a scope view starts.
struct ScopeSwitches {
  bool grid = false;
  bool peakHold = false;
};

// One "F1 - Scan Input" run as the window shows it: the engine, and what
// its columns go to — the scrolling image with its axes and the store of
// the shown columns' levels (Scroll 1, Scroll 2), or the spectrum plot
// (Scope 1, Scope 2), which the window keeps between runs for its peaks and
// reference. The window drives it step by step from its event loop.
class LiveRun {
 public:
  // Starts the run planned as `plan` for a window of geometry `g`, drawn
  // with the window's `settings` (colours, levels, channels, markers).
  // `scope` is the window's plot, made or reconfigured here for a scope
  // view with the window's grid and peak hold. Gives the engine's message
  // when it cannot start.
  static std::variant<std::unique_ptr<LiveRun>, ScanMessage> start(
      const ScanInputSettings& plan, const AnalysisSettings& settings, const WindowGeometry& g,
      SoundSystem& sounds, Clock& clock, std::unique_ptr<ScopePlot>& scope, ScopeSwitches switches,
      std::unique_ptr<Recorder> carried);

  ScanInputEngine& engine() { return *engine_; }
  const ScanInputEngine& engine() const { return *engine_; }
  bool scope() const { return scope_ != nullptr; }

  // One step of the engine with the gain as the scroll bar has it now.
  ScanStep step(double gainAttenuationDb);

  // "S&AVE" / "S&TOP SAVE" of a recording run, else "&CAPTURE" / "C&LEAR"
  // of a scope view's reference trace; the message when a recording file
  // cannot be created.
  std::optional<ScanMessage> pressFirstButton(bool recording);
  void pressSecondButton(bool recording);

  // Draws the live image with its axes, or the plot, into the image area.
  void paint(QPainter& painter, const WindowGeometry& g);

  // The frequency and level under the pointer over the live image, read
  // from the columns shown at the last paint; nothing over a plot or
  // outside the spectrum band.
  std::optional<PointerReadout> readout(QPoint pointer, const WindowFlags& flags,
                                        int cursorFreqOffsetHz) const;

 private:
  LiveRun() = default;

  std::unique_ptr<ScanInputEngine> engine_;
  ScopePlot* scope_ = nullptr;
  std::unique_ptr<DisplayPalette> palette_;
  std::unique_ptr<ScrollingImage> scrolling_;
  std::unique_ptr<LiveLevels> levels_;
  PointerContext pointer_;  // the axes and data the readouts read
  QImage axes_;             // the margin and time band around the scrolling image
  bool dual_ = false;
  int paintedNewest_ = -1;  // the newest column on screen
};

}  // namespace tolk
