#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "analyzer/analysis/column_runner.h"
#include "analyzer/devices/clock.h"
#include "analyzer/devices/sound_devices.h"
#include "analyzer/recording/capture_ring.h"
#include "analyzer/recording/recorder.h"
#include "analyzer/scan/column_timing.h"
#include "analyzer/scan/level_trigger.h"
#include "analyzer/scan/run_level.h"
#include "analyzer/scan/scan_settings.h"

namespace tolk {

// What one step of the engine did.
struct ScanStep {
  enum class Kind {
    Waiting,   // nothing analysed: not yet time, or no new sound yet
    Analysed,  // a frame was analysed but not shown (the display is ahead)
    Shown,     // a frame was analysed and handed to the sinks
    Repeated,  // behind time: the previous column was handed on again
    Finished,  // the run has ended; nothing more will happen
  };
  Kind kind = Kind::Waiting;
  // How long the caller may sleep before the next step (0: step again at once).
  std::int64_t waitMs = 0;
};

// Why a run could not start, or a message that came up while it ran (the
// window shows these in boxes; tolk-cli prints them).
struct ScanMessage {
  std::string text;
};

// The Scan Input engine ("F1 - Scan Input") without widgets. It opens the
// input device with two long buffers, and on every step locates the newest
// fftSize frames from the clock (never beyond what the device has written),
// analyses them through the column pipeline and hands each column to its
// sinks: one display column (scroll views, paced to the display's column
// time, dropping columns rather than falling behind) or one plot frame
// (scope views, at most one per 20 ms). Full buffers go to the recording and
// the capture ring; the trigger presses "S&AVE" and "S&TOP SAVE".
//
// It runs on the caller's thread, driven by step(), so the window drives it
// from its event loop and tolk-cli from a plain loop; device events are
// handled at the start of each step, never while a frame is read.
class ScanInputEngine {
 public:
  // Opens the device and starts the run: "Not enough memory" or "Cannot
  // Open Audio Device" with the reason. `sinks` receive every shown column.
  // `carried`: the recording of the run this one restarts (see
  // requestRestart), which goes on into the same file.
  static std::variant<std::unique_ptr<ScanInputEngine>, ScanMessage> start(
      const ScanInputSettings& settings, SoundSystem& sounds, Clock& clock,
      std::vector<ColumnSink*> sinks, std::unique_ptr<Recorder> carried = nullptr);
  ~ScanInputEngine();
  ScanInputEngine(const ScanInputEngine&) = delete;
  ScanInputEngine& operator=(const ScanInputEngine&) = delete;

  ScanStep step();
  // "&STOP" (or the end of a timed run): the next step ends the run, keeping
  // every byte the device wrote for the recording and the ring.
  void requestStop() { stopRequested_ = true; }
  bool finished() const { return finished_; }
  // Ends the run to start it again at once with the same settings (a resize
  // of the window): like requestStop, but a recording stays open, to be
  // taken with takeRecorder and handed to the next run's start.
  void requestRestart() {
    stopRequested_ = true;
    keepRecording_ = true;
  }
  std::unique_ptr<Recorder> takeRecorder() { return std::move(recorder_); }

  // The gain scroll bar, read afresh for every frame.
  void setGainAttenuationDb(double db) { gainAttenuationDb_ = db; }

  // "S&AVE" and "S&TOP SAVE" of a run recording On. A file that cannot be
  // created turns recording Off and gives the message.
  std::optional<ScanMessage> save();
  void stopSave();
  // The run's recording (not after takeRecorder).
  const Recorder& recorder() const { return *recorder_; }

  // What the run has shown and measured.
  std::int64_t runStartMs() const { return runStartMs_; }
  long framesShown() const { return framesShown_; }
  long framesAnalysed() const { return loopCount_; }
  double runLevelDb() const { return runLevel_.levelDb(); }
  double msPerColumn() const { return msPerColumn_; }
  const ScanInputSettings& settings() const { return settings_; }
  // Once a run has lasted 4 hours the window may restart it (the clock does
  // not wrap, so nothing needs it); said once per run.
  bool restartSuggested() const { return restartSuggested_; }

  // Messages that came up during the run (device lost, recording refused,
  // the recording's size limit), oldest first; taking them empties the list.
  std::vector<ScanMessage> takeMessages();

  // Whether the run keeps a capture ring: scope views always, scroll views
  // whose display spans at most 60 seconds.
  bool hasCaptureRing() const { return ring_.has_value(); }
  // After the run: the stretch of the capture ring that was on screen (none
  // without a ring, when no frame was shown, or when nothing was captured),
  // and whether the column times were too irregular to trust.
  std::optional<CaptureRing::Stretch> capturedStretch() const;
  // Writes that stretch as a wave file ("temp.wav"); the message when it
  // cannot be written or there is none.
  std::optional<ScanMessage> writeCapture(const std::filesystem::path& target) const;
  bool timingIrregular() const;
  // The analysis of "temp.wav" covers 0 ... this many ms of it.
  double capturedMs() const;

 private:
  ScanInputEngine(const ScanInputSettings& settings, Clock& clock, std::vector<ColumnSink*> sinks,
                  std::unique_ptr<InputDevice> device, std::optional<CaptureRing> ring,
                  ColumnRunner runner, std::unique_ptr<Recorder> recorder);

  void handleEvents();
  void bufferFull(int index);
  void handBackHeld();
  void endRun();
  bool paceScroll(std::int64_t now, ScanStep& result, bool& paint);
  bool paceScope(std::int64_t& now, ScanStep& result);
  bool readFrame(std::int64_t now);
  void showColumn(const Column& column, std::int64_t now);
  void note(std::optional<Error> error);
  std::optional<CaptureSpan> captureSpan() const;

  ScanInputSettings settings_;
  Clock& clock_;
  std::vector<ColumnSink*> sinks_;
  std::unique_ptr<InputDevice> device_;
  std::optional<CaptureRing> ring_;
  ColumnRunner runner_;
  std::unique_ptr<Recorder> recorder_;
  LevelTrigger trigger_;
  RunLevel runLevel_;
  ColumnTiming columnTimes_;
  std::vector<std::uint8_t> block_;
  Column lastColumn_;
  std::vector<ScanMessage> messages_;

  double gainAttenuationDb_;
  double msPerColumn_;
  std::int64_t firstFrameDelayMs_;
  std::int64_t runStartMs_ = 0;
  std::int64_t bufferStartMs_ = 0;
  std::int64_t fillingStartFrame_ = 0;  // frames of the run before the filling buffer
  int completedCount_ = 0;
  std::optional<int> heldBuffer_;  // a full buffer the engine may still read from
  long framesShown_ = 0;
  long loopCount_ = 0;
  long columnCount_ = 0;  // scroll pacing: the columns the display has advanced by
  int repeatsInARow_ = 0;
  std::int64_t lastFrameMs_ = 0;
  std::int64_t lastShownMs_ = 0;
  bool stopRequested_ = false;
  bool keepRecording_ = false;
  bool finished_ = false;
  bool restartSuggested_ = false;
};

}  // namespace tolk
