// The main window's side of "F1 - Scan Input": the dialog, starting a run,
// driving it from the event loop, Space and the right button, a resize that
// restarts it, and the end that hands the captured stretch to the analysis.
#include <QCoreApplication>
#include <QPainter>
#include <QPushButton>

#include "analyzer/devices/device_error.h"
#include "analyzer/dialogs/parameter_dialogs.h"
#include "analyzer/display/panel_layout.h"
#include "analyzer/scope/scope_plot.h"
#include "analyzer/shell/active_colors.h"
#include "analyzer/shell/column_progress.h"
#include "analyzer/shell/command_ids.h"
#include "analyzer/shell/image_area.h"
#include "analyzer/shell/live_run.h"
#include "analyzer/shell/main_window.h"
#include "analyzer/shell/scan_request.h"
#include "analyzer/shell/shell_messages.h"

namespace tolk {

namespace {

using namespace commands;
namespace msg = shell_messages;

// Turns the standard strings of settings folders, device errors and engine messages into the
// QString that the message boxes and file choosers take.
QString qtext(const std::string& text) {
  return QString::fromStdString(text);
}

}  // namespace

// Variant 0 is the menu or key start and asks for settings first; any other variant, such as the 5
// that haltOrResumeScan passes, reuses settings_ as they stand. Each pass of the loop starts a run
// and drives it until its engine finishes. The loop goes round again only when that end came from
// a restart request and no close is pending, and it stops as soon as a start fails, since
// startScan then leaves run_ empty.
void MainWindow::scanInputCommand(int variant) {
  // Every start records nothing unless the dialog asks for it; a restart
  // carries the running recording over instead.
  if (variant == 0 && !chooseScanSettings()) return;
  if (variant != 0) settings_.recordMode = ids::kRecordOff;
  // Cleared so that the new run can be halted again; haltOrResumeScan ignores Space while a run
  // exists and this flag is set.
  scanHalted_ = false;
  std::unique_ptr<Recorder> carried;
  for (;;) {
    startScan(std::move(carried));
    if (!run_) break;
    driveScan();
    if (!restartPending_ || closePending_) break;
    // The recorder is taken out before run_ is reset, so it survives the old run and goes into the
    // next startScan.
    carried = run_->engine().takeRecorder();
    run_.reset();
  }
  // A restart that could not start still ends the run it followed.
  if (running_) endScan();
}

// Returns false only when the parameter dialog is rejected or gives no result, and settings_ keeps
// its old values in that case. Recording is switched off at every call, so only the dialog can
// turn it back on. When the parameters are frozen and complete, the dialog is skipped and the run
// never records.
bool MainWindow::chooseScanSettings() {
  // Ultrasound controls are not kept for live input: after a warning they fall back to automatic
  // controls, with the frequency scale and the time expansion both reset to 1.
  if (settings_.controlsMode == kUltrasoundControls) {
    ui_.message(msg::kCaption, kUltrasoundScanInputMessage, MessageIcon::Warning);
    settings_.controlsMode = kAutomaticControls;
    settings_.freqScaleMultiplier = 1;
    settings_.timeExpansionFactor = 1;
    updateChecks();
  }
  settings_.recordMode = ids::kRecordOff;
  if (!(frozen_ && parametersInForceComplete())) {
    DialogContext context;
    // The dialog is laid out for the image area at its current size.
    context.layout = layoutWindow(area_->width(), area_->height()).imageLayout();
    const auto dialog = makeParameterDialog(
        templateFor(AnalysisRun::ScanInput, settings_.controlsMode), settings_, context, this);
    if (!ui_.runDialog(*dialog) || !dialog->result()) return false;
    settings_ = dialog->result()->settings;
  }
  if (settings_.recordMode != ids::kRecordOff) {
    const auto file = ui_.saveFileName(msg::kRecordWaveFileCaption, qtext(settings_.waveFolder));
    // Cancelling the file chooser still lets the scan start, only with recording off.
    if (file) {
      scanRecordFile_ = file->toStdString();
    } else {
      settings_.recordMode = ids::kRecordOff;
    }
  }
  return true;
}

// Every failure (no audio devices, a plan that cannot be made, or a run that cannot start) shows a
// message and returns with run_ empty, which scanInputCommand takes as the end. Planning notes are
// shown as warnings even when the plan succeeds.
void MainWindow::startScan(std::unique_ptr<Recorder> carried) {
  if (!live_.sounds || !live_.clock) {
    const DeviceError error{device_messages::kCannotOpenAudioDevice, live_.unavailable};
    ui_.message(msg::kCaption, qtext(error.text()), MessageIcon::Error);
    return;
  }
  const WindowGeometry g = layoutWindow(area_->width(), area_->height());
  ScanInputRequest request = scanRequestFromSettings(settings_, parametersInForceComplete());
  request.recordFile = scanRecordFile_;
  std::vector<std::string> notes;
  const auto planned = planScanInput(request, g.imageLayout(), &notes);
  for (const std::string& note : notes)
    ui_.message(msg::kCaption, qtext(note), MessageIcon::Warning);
  if (!planned.ok()) {
    ui_.message(msg::kCaption, qtext(planned.error().message), MessageIcon::Warning);
    return;
  }
  const ScanInputSettings& plan = planned.value();
  setWindowTitle(msg::kScanInputCaption);
  // When calibrated and locked, the gain becomes the calibration gain before the gain bar shows
  // it.
  if (settings_.splCalibrated() && settings_.splGainLock == ids::kGainLockOn) {
    settings_.gainAttenuationDb = settings_.splCalGain;
  }
  setGainBar(settings_.gainAttenuationDb);
  releaseImage();

  // Set before the start and kept after the run ends, because paintScan, endScan and the peak hold
  // button all read it.
  scanScope_ = isScopeView(plan.view);
  auto started = LiveRun::start(plan, settings_, g, *live_.sounds, *live_.clock, scope_,
                                {gridOn_, peakHoldOn_}, std::move(carried));
  // The start gives back either the new run or a message; running out of memory is shown as a
  // warning and any other failure as an error.
  if (auto* failure = std::get_if<ScanMessage>(&started)) {
    const bool memory = failure->text.starts_with(device_messages::kNotEnoughMemory);
    ui_.message(msg::kCaption, qtext(failure->text),
                memory ? MessageIcon::Warning : MessageIcon::Error);
    updateMenuStates();
    area_->update();
    return;
  }
  run_ = std::move(std::get<0>(started));
  // 1 stands for the Scroll1 view, 2 for the other scroll views and 3 for the scope;
  // haltOrResumeScan resumes only runs of mode 1 or 2.
  settings_.runMode = scanScope_ ? 3 : (plan.view == ScanView::Scroll1 ? 1 : 2);
  // Requests left over from the previous run are cleared so that they cannot end the new run at
  // once.
  stopRequest_ = false;
  restartPending_ = false;
  running_ = true;
  if (!scanScope_) gridOn_ = false;
  // True unless the input is stereo with both channels selected.
  const bool oneChannel =
      settings_.channelCount != ids::kStereo || settings_.channelSelect != ids::kDual;
  showRunButtons(
      scanButtons(),
      {scanScope_, settings_.recordMode != ids::kRecordOff, oneChannel, peakHoldOn_, gridOn_},
      run_->engine().recorder());
  updateMenuStates();
  area_->update();
}

// Each pass passes pending requests on to the engine, takes one step, updates the time readout and
// the picture, reports the progress, and shows the engine's messages. The key and button handlers
// that set stopRequest_ and restartPending_ only run inside processEvents. The wait after each
// step is skipped once a stop or restart is pending, so the engine sees the request on the next
// pass without delay. Messages left when the run ends are shown after the loop.
void MainWindow::driveScan() {
  ScanInputEngine& engine = run_->engine();
  Clock& clock = *live_.clock;
  long painted = 0;
  while (!engine.finished()) {
    if (restartPending_) engine.requestRestart();
    if (stopRequest_) engine.requestStop();
    const ScanStep step = run_->step(settings_.gainAttenuationDb);
    if (step.kind == ScanStep::Kind::Shown || step.kind == ScanStep::Kind::Repeated) {
      // The time is counted from the run's start in milliseconds and shown in seconds; 2500 ms
      // elapsed shows as 2.5.
      readout_.time = elapsedTimeText(double(clock.nowMs() - engine.runStartMs()) / 1000);
      // Scroll views repaint in strips of a few columns, scope views every frame.
      if (scanScope_ || engine.framesShown() - painted >= ColumnProgress::kStripColumns) {
        painted = engine.framesShown();
        area_->update();
      }
      emit scanProgressed(engine.framesShown());
    }
    for (const ScanMessage& message : engine.takeMessages()) {
      ui_.message(msg::kCaption, qtext(message.text), MessageIcon::Warning);
    }
    QCoreApplication::processEvents();
    // This sleep comes after processEvents, so a request made during that call takes effect
    // straight away instead of after the wait.
    if (step.waitMs > 0 && !stopRequest_ && !restartPending_) clock.sleepMs(step.waitMs);
  }
  for (const ScanMessage& message : engine.takeMessages()) {
    ui_.message(msg::kCaption, qtext(message.text), MessageIcon::Warning);
  }
}

// run_ is moved into a local so that the window counts as idle from here on while the engine can
// still be read for its capture; the run is destroyed when the function returns. A pending close
// ends the window before any analysis is done. Scope runs, runs without a capture ring and runs
// with nothing captured stop here. Otherwise the captured stretch is written to temp.wav in the
// scratch folder and analysed from its start to its captured length.
void MainWindow::endScan() {
  running_ = false;
  const bool scroll = !scanScope_;
  const std::unique_ptr<LiveRun> run = std::move(run_);
  readout_ = initialReadoutTexts();
  setWindowTitle(msg::kScanInputCaption);
  showIdleButtons(scanButtons());
  updateMenuStates();
  area_->update();
  if (closePending_) {
    close();
    return;
  }
  if (!run || !scroll) return;
  const ScanInputEngine& engine = run->engine();
  if (!engine.hasCaptureRing()) {
    ui_.message(msg::kCaption, msg::kNoCaptureRing, MessageIcon::Information);
    return;
  }
  if (!engine.capturedStretch()) return;
  const auto temp = paths_.scratchFolder / "temp.wav";
  if (auto failure = engine.writeCapture(temp)) {
    ui_.message(msg::kCaption, qtext(failure->text), MessageIcon::Warning);
    return;
  }
  // The stretch is analysed as "Analyze File" would, without its dialog.
  FileAnalysisRequest request = requestFromSettings(temp);
  request.beginSeconds = 0;
  // The end is the captured length turned from milliseconds into seconds.
  request.endSeconds = engine.capturedMs() / 1000;
  runAnalysis(request);
}

// Peak hold works only in scope views and flips the button, the flag and the scope together. The
// two play buttons do nothing while disabled. Only the first button can be refused, with a
// message. When recording, the buttons are refreshed afterwards from the recorder's state.
void MainWindow::scanButton(int id) {
  const ScanButtons buttons = scanButtons();
  if (id == kPeakHoldButton) {
    if (!scanScope_) return;
    peakHoldOn_ = !peakHoldOn_;
    buttons.peakHold->setChecked(peakHoldOn_);
    scope_->setPeakHold(peakHoldOn_);
    return;
  }
  const bool first = id == kPlayButton;
  if (!(first ? buttons.play : buttons.playWindow)->isEnabled()) return;
  const bool recording = settings_.recordMode != ids::kRecordOff;
  if (!first) {
    run_->pressSecondButton(recording);
  } else if (auto refused = run_->pressFirstButton(recording)) {
    ui_.message(msg::kCaption, qtext(refused->text), MessageIcon::Warning);
  }
  if (recording) showRecordingButtons(buttons, run_->engine().recorder());
}

// While a run exists, Space asks it to stop and marks it halted, except when it is recording or is
// already halted. Once idle, a second press restarts a halted scroll run through
// scanInputCommand(5), which skips the dialog and records nothing.
void MainWindow::haltOrResumeScan() {
  if (run_) {
    if (settings_.recordMode != ids::kRecordOff || scanHalted_) return;
    scanHalted_ = true;
    stopRequest_ = true;
    return;
  }
  if (scanHalted_ && !running_ && (settings_.runMode == 1 || settings_.runMode == 2)) {
    scanInputCommand(5);
  }
}

// The image area is filled with the background colour of the active colour scale. A live run
// paints over it itself; after a scope run has ended, the scope's last image stays on show.
void MainWindow::paintScan(QPainter& painter, const WindowGeometry& g) {
  const ColorPoint b = activeColors(settings_).points[ColorScale::kBackground];
  painter.fillRect(0, 0, g.imageRight, g.imageHeight, QColor(b.red, b.green, b.blue));
  if (run_) {
    run_->paint(painter, g);
  } else if (scanScope_ && scope_) {
    painter.drawImage(0, 0, scope_->image());
  }
}

// Returns true whenever a run exists, even when the pointer gives no readout, so that the run
// keeps hold of the readout. Only the frequency and level lines are replaced, and only the readout
// box is repainted.
bool MainWindow::showLiveReadout(QPoint pointer) {
  if (!run_) return false;
  if (const auto readout = run_->readout(pointer, windowFlags(), settings_.cursorFreqOffset)) {
    // The time line goes on counting the run's seconds.
    readout_.frequency = readout->texts.frequency;
    readout_.level = readout->texts.level;
    readout_.totalLevel = readout->texts.totalLevel;
    area_->update(panelBoxes(layoutWindow(area_->width(), area_->height())).readout);
  }
  return true;
}

}  // namespace tolk
