/*
 * Holds the settings in force, the menu, the buttons and scroll bars, and either a shown file
 * analysis (shown_) or a live run (run_). Every menu item, button and key is routed through
 * dispatchCommand. A file analysis runs inside runAnalysis, which pumps the event loop between
 * columns. Events that arrive meanwhile only set flags (stopRequest_, rerunPending_,
 * closePending_), and runAnalysis acts on these when the analysis returns. Painting and pointer
 * readouts come through the image area's callbacks and use the live run, a kept scope plot, the
 * shown analysis or a blank image. The settings are saved to file when the window closes.
 */
#include "analyzer/shell/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

#include "analyzer/analysis/analysis_messages.h"
#include "analyzer/devices/device_error.h"
#include "analyzer/dialogs/frequency_markers_dialog.h"
#include "analyzer/dialogs/parameter_dialogs.h"
#include "analyzer/display/axes.h"
#include "analyzer/display/grid_lines.h"
#include "analyzer/display/info_panel.h"
#include "analyzer/display/label_font.h"
#include "analyzer/display/panel_layout.h"
#include "analyzer/display/pointer_readout.h"
#include "analyzer/scope/scope_heights.h"
#include "analyzer/scope/scope_plot.h"
#include "analyzer/settings/settings_file.h"
#include "analyzer/settings/window_rectangle.h"
#include "analyzer/shell/active_colors.h"
#include "analyzer/shell/column_progress.h"
#include "analyzer/shell/command_ids.h"
#include "analyzer/shell/command_line_grid.h"
#include "analyzer/shell/image_area.h"
#include "analyzer/shell/key_map.h"
#include "analyzer/shell/live_run.h"
#include "analyzer/shell/main_menu.h"
#include "analyzer/shell/pointer_cursors.h"
#include "analyzer/shell/scan_request.h"
#include "analyzer/shell/setting_choices.h"
#include "analyzer/shell/shell_messages.h"
#include "analyzer/shell/visible_image.h"

namespace tolk {

namespace {

using namespace commands;
namespace msg = shell_messages;

// Bar positions 0..60 map to -30..+30 dB, with position 30 standing for 0 dB.
constexpr int kGainBarCentre = 30;  // gainAttenuationDb = position - 30
constexpr int kGainBarMaximum = 60;
constexpr int kGainPageStep = 5;
constexpr int kTimeLineStep = 4;
constexpr int kTimePageStep = 100;
// Each resize restarts this delay, so a re-analysis follows only once the size has stopped
// changing for 200 ms.
constexpr int kResizeSettleMs = 200;
constexpr int kLargestOrdinaryRate = 96000;
constexpr int kSmallestFftSize = 512;
constexpr int kLargestFftSize = 16384;

// Commands whose functions this version does not have yet.
constexpr int kNotYetBuilt[] = {
    kScanFile,          kAnalyzeBatch, kChangeParameters, kRestoreParameters, kColorScale,
    kLogSpectrum,       kLogPoints,    kSaveWave,         kSaveCurrentWindow, kSaveEntireImage,
    kPrintWindow,       kSplCalibrate, kSplClear,         kResponseCalibrate, kResponseClear,
    kCalibrationStatus, kPlayButton,   kPlayWindowButton};

// Commands that start or work on a function; ignored while an analysis runs.
constexpr int kFunctionCommands[] = {
    kScanInput,         kScanFile,    kAnalyzeFile,      kAnalyzeBatch,   kChangeParameters,
    kRestoreParameters, kLogSpectrum, kLogPoints,        kSaveWave,       kSaveCurrentWindow,
    kSaveEntireImage,   kPrintWindow, kSplCalibrate,     kSplClear,       kResponseCalibrate,
    kResponseClear,     kPlayButton,  kPlayWindowButton, kPeakHoldButton, kCalibrationStatus};

template <std::size_t N>
bool listed(const int (&list)[N], int id) {
  return std::find(std::begin(list), std::end(list), id) != std::end(list);
}

QString qtext(const std::string& text) {
  return QString::fromStdString(text);
}

std::vector<ScreenRectangle> screenRectangles() {
  std::vector<ScreenRectangle> screens;
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect r = screen->geometry();
    screens.push_back({r.x(), r.y(), r.width(), r.height()});
  }
  return screens;
}

}  // namespace

// The widgets are children of the image area, so Qt deletes them. The struct only keeps pointers
// to them for layout and for enabling.
struct MainWindow::Controls {
  QScrollBar* time = nullptr;
  QScrollBar* gain = nullptr;
  QPushButton* play = nullptr;
  QPushButton* playWindow = nullptr;
  QPushButton* stop = nullptr;
  QPushButton* grid = nullptr;
  QPushButton* peakHold = nullptr;
};

MainWindow::MainWindow(const AnalysisSettings& settings, ShellPaths paths, UiServices& ui,
                       LiveInput live, QWidget* parent)
    : QMainWindow(parent),
      settings_(settings),
      paths_(std::move(paths)),
      ui_(ui),
      controls_(std::make_unique<Controls>()),
      live_(live) {
  setObjectName("Veltrix");
  setWindowTitle(msg::kCaption);
  resize(800, 600);
  area_ = new ImageArea(this);
  area_->setFocusPolicy(Qt::StrongFocus);
  setCentralWidget(area_);
  // Menu items send only their number, so the command parameter takes its default.
  actions_ = buildMainMenu(*menuBar(), [this](int id) { dispatchCommand(id); });
  createControls();
  area_->setHandlers({[this](QPainter& painter, const QRect& dirty) { paintArea(painter, dirty); },
                      [this](QMouseEvent& event) { onPointerMoved(event.position().toPoint()); },
                      [this] { onAreaResized(); },
                      [this](QMouseEvent& event) {
                        // The right button stops a live scroll view and resumes it, as Space does.
                        const bool scroll = run_ ? !scanScope_ : scanHalted_ && shown_;
                        if (event.button() == Qt::RightButton && scroll) haltOrResumeScan();
                      }});
  resizeTimer_.setSingleShot(true);
  resizeTimer_.setInterval(kResizeSettleMs);
  connect(&resizeTimer_, &QTimer::timeout, this, &MainWindow::reanalyseWhenButtonUp);
  // Uses the signal-blocked setter, so placing the bar at start-up does not reach onGainMoved.
  setGainBar(settings_.gainAttenuationDb);
  updateChecks();
  updateMenuStates();
  area_->setFocus();
}

MainWindow::~MainWindow() = default;

void MainWindow::createControls() {
  Controls& c = *controls_;
  c.time = new QScrollBar(Qt::Horizontal, area_);
  c.time->setObjectName("timeScrollBar");
  c.time->setSingleStep(kTimeLineStep);
  c.time->setPageStep(kTimePageStep);
  // An empty range, disabled: the time bar only comes into use once an analysis leaves columns
  // outside the window.
  c.time->setRange(0, 0);
  c.time->setEnabled(false);
  connect(c.time, &QScrollBar::valueChanged, this, &MainWindow::onTimeScrolled);

  c.gain = new QScrollBar(Qt::Vertical, area_);
  c.gain->setObjectName("gainScrollBar");
  c.gain->setRange(0, kGainBarMaximum);
  c.gain->setSingleStep(1);
  c.gain->setPageStep(kGainPageStep);
  // The thumb acts where it is let go, as a re-analysis follows every change.
  c.gain->setTracking(false);
  connect(c.gain, &QScrollBar::valueChanged, this, &MainWindow::onGainMoved);

  const auto button = [this](int id, const char* text, bool checkable) {
    auto* b = new QPushButton(text, area_);
    b->setObjectName(QString("id%1").arg(id));
    b->setCheckable(checkable);
    b->setEnabled(false);
    // Buttons never take keyboard focus, so the keys stay with the image area and anything it does
    // not handle reaches the window's keyPressEvent.
    b->setFocusPolicy(Qt::NoFocus);
    connect(b, &QPushButton::clicked, this, [this, id] { dispatchCommand(id); });
    return b;
  };
  c.play = button(kPlayButton, "&PLAY", false);
  c.playWindow = button(kPlayWindowButton, "PLAY &WDW", false);
  c.stop = button(kStopButton, "&STOP", false);
  c.grid = button(kGridButton, "&GRID", true);
  c.peakHold = button(kPeakHoldButton, "PEAK &HOLD", true);
  for (QScrollBar* bar : {c.time, c.gain}) bar->setFocusPolicy(Qt::NoFocus);
}

void MainWindow::layoutControls() {
  const WindowGeometry g = layoutWindow(area_->width(), area_->height());
  Controls& c = *controls_;
  c.time->setGeometry(0, g.imageHeight, g.imageRight, g.scrollBarThickness);
  c.gain->setGeometry(g.imageRight, 0, g.scrollBarThickness, g.imageHeight);

  // Three rows of buttons, 30 characters wide, right of the readouts and
  // centred in the space under the time scroll bar.
  const int buttonHeight = g.ch * 8 / 6;
  const int below = g.imageHeight + g.scrollBarThickness;
  // Example: with the image and scroll bar ending at 500, a client height of 600 and buttons 16
  // high, top = 500 + (600 − 500 − 48) / 2 = 526.
  const int top = below + (g.clientHeight - below - 3 * buttonHeight) / 2;
  const int left = panelBoxes(g).buttonColumnLeft;
  c.play->setGeometry(left, top, 10 * g.cw, buttonHeight);
  c.playWindow->setGeometry(left + 10 * g.cw, top, 20 * g.cw, buttonHeight);
  c.grid->setGeometry(left, top + buttonHeight, 10 * g.cw, buttonHeight);
  c.peakHold->setGeometry(left + 10 * g.cw, top + buttonHeight, 20 * g.cw, buttonHeight);
  c.stop->setGeometry(left, top + 2 * buttonHeight, 30 * g.cw, buttonHeight);
  const QFont font = labelFont(LabelFont::Arial, g.fontHeight);
  for (QPushButton* b : {c.play, c.playWindow, c.grid, c.peakHold, c.stop}) b->setFont(font);
}

ScanButtons MainWindow::scanButtons() const {
  const Controls& c = *controls_;
  return {c.play, c.playWindow, c.grid, c.peakHold, c.stop};
}

int MainWindow::timeScrollPosition() const {
  return controls_->time->value();
}

QImage MainWindow::grabClientArea() {
  return area_->grab().toImage();
}

// ---------------------------------------------------------------------------
// Painting

void MainWindow::paintArea(QPainter& painter, const QRect& dirty) {
  const WindowGeometry g = layoutWindow(area_->width(), area_->height());
  painter.setClipRect(dirty);
  const QPalette& system = palette();
  // Paints the panel strip below the image, then the corner square between the two scroll bars,
  // before the panels are drawn over it.
  painter.fillRect(0, g.imageHeight, g.clientWidth, g.clientHeight - g.imageHeight,
                   system.color(QPalette::Inactive, QPalette::Window));
  painter.fillRect(g.imageRight, g.imageHeight, g.clientWidth - g.imageRight, g.scrollBarThickness,
                   system.color(QPalette::Button));

  paintPanels(painter, g);

  // A live run, or a kept scope plot when no analysis is shown, is painted by paintScan and takes
  // the whole image area.
  if (run_ || (!shown_ && scanScope_ && scope_)) {
    paintScan(painter, g);
    return;
  }
  if (!shown_) {
    const ColorPoint b = activeColors(settings_).points[ColorScale::kBackground];
    painter.fillRect(0, 0, g.imageRight, g.imageHeight, QColor(b.red, b.green, b.blue));
    return;
  }
  const FileAnalysis& a = shown_->session.analysis();
  const int position = timeScrollPosition();
  const QRect columns(a.layout.imageLeft, 0, visibleColumns(a.layout, a.dual()),
                      a.layout.imageHeight - a.layout.timeAxisHeight);
  // During an analysis, a single-channel dirty rectangle inside the column area is one of
  // showStrip's strips. Its source is the dirty rectangle moved right by the scroll position and
  // down to the shown channel's band.
  if (running_ && !a.dual() && columns.contains(dirty)) {
    // A strip of new columns: straight from the image, no labels to redraw.
    painter.drawImage(dirty, shown_->image->image(),
                      dirty.translated(position, shown_->image->channelTop(a.shownChannel())));
    return;
  }
  AxesContext axes = shown_->session.axes();
  axes.marker1Hz = settings_.marker1Freq;
  axes.marker2Hz = settings_.marker2Freq;
  painter.drawImage(0, 0,
                    composeVisibleImage(*shown_->image, shown_->session.analysis(), axes,
                                        shown_->colors, position));
  // The grid is drawn only once the analysis ends, since the strip repaints above would paint over
  // it without redrawing it.
  if (gridOn_ && !running_) {
    drawGrid(painter, gridLines(visibleAxes(axes, position), 1, LabelFont::Arial), shown_->colors,
             1);
  }
}

WindowFlags MainWindow::windowFlags() const {
  WindowFlags flags;
  flags.splCalibrated = settings_.splCalibrated();
  // A live run shows its elapsed time, or in red that it is recording.
  if (run_ && !run_->engine().finished()) {
    flags.capturing = true;
    flags.recording = run_->engine().recorder().recordingShown();
  }
  return flags;
}

void MainWindow::paintPanels(QPainter& painter, const WindowGeometry& g) {
  const PanelBoxes boxes = panelBoxes(g);
  const QColor face = palette().color(QPalette::Button);
  InfoPanelFacts facts;
  if (shown_) {
    facts = infoPanelFactsOf(shown_->session.analysis());
  } else {
    // The multiplier is at least 1, so the division is defined. Example: a 100000 Hz limit with
    // multiplier 10 is shown as 10000.
    const int m = std::max(1, settings_.freqScaleMultiplier);
    facts.lowBandLimit = settings_.lowBandLimit / m;
    facts.highBandLimit = settings_.highBandLimit / m;
    facts.multiplier = m;
    facts.stereo = settings_.channelCount == ids::kStereo;
    facts.channelSelect = channelSelectOf(settings_.channelSelect);
    facts.sampleRateHz = settings_.sampleRate;
    facts.fileBits = settings_.sampleBits == ids::kBits24 ? 24 : 16;
  }
  drawInfoPanel(painter, boxes.info, g, facts, face);
  const WindowFlags flags = windowFlags();
  drawReadoutLabels(painter, boxes.readout, g, flags, face);
  drawReadoutValues(painter, boxes.readout, g, flags, readout_, face);
}

void MainWindow::onPointerMoved(QPoint pointer) {
  // A scope plot reads a level rather than frequency and level, whether the run is live or the
  // plot is only kept after it.
  if (scope_ && scanScope_ && (run_ || !shown_)) {
    showScopeLevel(pointer);
    return;
  }
  // A live readout is tried first. Nothing is read while an analysis runs or when no image is
  // shown.
  if (showLiveReadout(pointer) || !shown_ || running_) return;
  AxesContext axes = shown_->session.axes();
  const int position = timeScrollPosition();
  PointerContext context =
      pointerContextOf(shown_->session.analysis(), visibleAxes(axes, position));
  // The time bar counts columns, so its value is the first column on screen.
  context.firstVisibleColumn = position;
  context.cursorFreqOffsetHz = settings_.cursorFreqOffset;
  context.levels = shown_->levels.get();
  const auto readout = pointerReadout(context, pointer, windowFlags());
  // Outside the band the panel keeps its previous texts.
  if (!readout) return;
  readout_ = readout->texts;
  const WindowGeometry g = layoutWindow(area_->width(), area_->height());
  // Only the readout box is repainted, not the image.
  area_->update(panelBoxes(g).readout);
}

// The spectrum plot reads the level at the pointer's height on its axis.
void MainWindow::showScopeLevel(QPoint pointer) {
  const ScopeGeometry& plot = scope_->geometry();
  // The pointer must be over a plotted point and between the plot's top and its baseline.
  if (scope_->pointAt(pointer.x()) < 0 || pointer.y() < plot.plotTop() ||
      pointer.y() > plot.baseline) {
    return;
  }
  readout_.level = levelReadoutText(pointerLevel(pointer.y(), scope_->view(), plot));
  const WindowGeometry g = layoutWindow(area_->width(), area_->height());
  area_->update(panelBoxes(g).readout);
}

void MainWindow::onTimeScrolled(int) {
  area_->update();
}

// ---------------------------------------------------------------------------
// Commands

void MainWindow::dispatchCommand(int id, int param) {
  // The signal goes out before any filtering, so listeners see every command, including the ones
  // ignored below.
  emit commandDispatched(id, param);
  // These three buttons are tested first, so during a live run they reach scanButton before any of
  // the filters below.
  if (run_ && (id == kPlayButton || id == kPlayWindowButton || id == kPeakHoldButton)) {
    scanButton(id);
    return;
  }
  if (running_ && listed(kFunctionCommands, id)) {
    // A re-analysis request (parameter 2, from the gain bar or a resize) that arrives while an
    // analysis runs is remembered and carried out when it ends. All other function commands are
    // dropped.
    if (id == kAnalyzeFile && param == 2) rerunPending_ = true;
    return;
  }
  if (listed(kNotYetBuilt, id)) {
    notAvailable();
    return;
  }
  switch (id) {
    case kScanInput:
      scanInputCommand(param);
      break;
    case kAnalyzeFile:
      analyzeFileCommand(param);
      break;
    case kExit:
      close();
      break;
    case kStopButton:
      stopRequest_ = true;
      break;
    case kGridButton:
      gridOn_ = !gridOn_;
      controls_->grid->setChecked(gridOn_);
      if (scanScope_ && scope_) scope_->setGrid(gridOn_);
      area_->update();
      break;
    case kAutomaticControls:
    case kManualControls:
    case kUltrasoundControls:
      // The mode is stored as the menu command number itself, so updateChecks compares it with the
      // same numbers.
      settings_.controlsMode = id;
      updateChecks();
      break;
    case kTargetBox:
    case kWhiteCross:
    case kBlackCross:
      // The three command numbers are consecutive, so the offset 0, 1 or 2 from kTargetBox is
      // added to ids::kTargetBox.
      settings_.pointerStyle = id - kTargetBox + ids::kTargetBox;
      updateChecks();
      break;
    case kFreqMarkOn:
      chooseMarkers();
      break;
    case kFreqMarkOff:
      settings_.marker1Freq = 0;
      settings_.marker2Freq = 0;
      updateChecks();
      area_->update();
      break;
    case kGainLockOn:
      settings_.splGainLock = ids::kGainLockOn;
      // Locking snaps the gain to the calibration gain and moves the bar without triggering
      // onGainMoved.
      settings_.gainAttenuationDb = settings_.splCalGain;
      setGainBar(settings_.gainAttenuationDb);
      updateChecks();
      break;
    case kGainLockOff:
      settings_.splGainLock = ids::kGainLockOff;
      updateChecks();
      break;
    case kVariablesAdjust:
      frozen_ = false;
      updateChecks();
      break;
    case kVariablesFreeze:
      chooseFreeze();
      break;
    case kQuickStartRecording:
      openHelp("recording", msg::kQuickStartViewerMissing);
      break;
    case kQuickStartSoundCard:
      openHelp("soundcard", msg::kQuickStartViewerMissing);
      break;
    case kHelpTopics:
      openHelp("tolk16", msg::kHelpViewerMissing);
      break;
    case kAbout:
      ui_.message(msg::kCaption, msg::kAboutText, MessageIcon::Information);
      break;
    default:
      break;
  }
}

void MainWindow::notAvailable() {
  ui_.message(msg::kCaption, msg::kNotAvailable, MessageIcon::Information);
}

void MainWindow::openHelp(const char* baseName, const char* missingMessage) {
  const auto file = paths_.programFolder / (std::string(baseName) + ".pdf");
  if (!ui_.openDocument(qtext(file.string()))) {
    ui_.message(msg::kHelpCaption, missingMessage, MessageIcon::Warning);
  }
}

void MainWindow::chooseFreeze() {
  // Ok turns freezing on, and Cancel leaves it as it was, so this choice never turns it off;
  // Adjust does that.
  frozen_ = ui_.message(msg::kCaption, msg::kFreezeWarning, MessageIcon::Warning,
                        MessageButtons::OkCancel) == MessageAnswer::Ok ||
            frozen_;
  updateChecks();
}

void MainWindow::chooseMarkers() {
  FrequencyMarkersDialog dialog({settings_.marker1Freq, settings_.marker2Freq}, this);
  // A cancelled dialog keeps the old markers, but the checks and the image are refreshed either
  // way.
  if (ui_.runDialog(dialog)) {
    settings_.marker1Freq = dialog.markers().marker1Hz;
    settings_.marker2Freq = dialog.markers().marker2Hz;
  }
  updateChecks();
  area_->update();
}

void MainWindow::updateChecks() {
  const auto check = [this](int id, bool on) { actions_.at(id)->setChecked(on); };
  // Any stored mode other than manual or ultrasound checks Automatic.
  check(settings_.controlsMode == kManualControls       ? kManualControls
        : settings_.controlsMode == kUltrasoundControls ? kUltrasoundControls
                                                        : kAutomaticControls,
        true);
  // A style outside the range is clamped to the nearer end before its item is checked.
  const int style = std::clamp(settings_.pointerStyle, ids::kTargetBox, ids::kBlackCross);
  check(kTargetBox + style - ids::kTargetBox, true);
  check(settings_.marker1Freq > 0 || settings_.marker2Freq > 0 ? kFreqMarkOn : kFreqMarkOff, true);
  check(settings_.splGainLock == ids::kGainLockOn ? kGainLockOn : kGainLockOff, true);
  check(frozen_ ? kVariablesFreeze : kVariablesAdjust, true);
  area_->setCursor(pointerCursor(settings_.pointerStyle));
}

void MainWindow::updateMenuStates() {
  const bool idle = !running_;
  // Image commands need a shown analysis and no analysis in progress.
  const bool image = shown_ && idle;
  const auto enable = [this](int id, bool on) { actions_.at(id)->setEnabled(on); };
  for (const int id : {kScanInput, kScanFile, kAnalyzeFile, kAnalyzeBatch}) enable(id, idle);
  enable(kChangeParameters, image);
  // The image history is not kept yet, so there is never a level to restore.
  enable(kRestoreParameters, false);
  for (const int id :
       {kLogSpectrum, kLogPoints, kSaveWave, kSaveCurrentWindow, kSaveEntireImage, kPrintWindow}) {
    enable(id, image);
  }
  // This submenu action is not in the map, so it is found by the name main_menu gave it.
  if (QAction* screenImage = menuBar()->findChild<QAction*>("saveScreenImage")) {
    screenImage->setEnabled(image);
  }
  for (const int id : {kSplCalibrate, kSplClear, kResponseCalibrate, kResponseClear}) {
    enable(id, idle);
  }
  if (QAction* lock = menuBar()->findChild<QAction*>("splCalGainLock")) {
    // The gain-lock submenu is available only once the sound pressure level has been calibrated.
    lock->setEnabled(settings_.splCalibrated());
  }
}

// ---------------------------------------------------------------------------
// Keys, closing, the window rectangle

void MainWindow::keyPressEvent(QKeyEvent* event) {
  // Space is handled before the key map and toggles halting or resuming the scan.
  if (event->key() == Qt::Key_Space) {
    haltOrResumeScan();
    return;
  }
  // capturing means a live run exists, and the function keys are off while an analysis runs.
  const KeyState state{run_ != nullptr, false, !running_};
  const auto action = actionForKey(event->key(), state);
  if (!action) {
    // Keys with no action go to the default handling.
    QMainWindow::keyPressEvent(event);
    return;
  }
  switch (action->kind) {
    case KeyAction::Kind::Stop:
      dispatchCommand(kStopButton);
      break;
    case KeyAction::Kind::Button:
    case KeyAction::Kind::Command:
      dispatchCommand(action->id);
      break;
    case KeyAction::Kind::MovePointer:
      QCursor::setPos(QCursor::pos() + QPoint(action->dx, action->dy));
      break;
  }
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // Set first, so a running analysis sees it at its next event pump and stops.
  stopRequest_ = true;
  if (running_) {
    // The analysis loop is still on the stack: it closes the window when it ends.
    closePending_ = true;
    event->ignore();
    return;
  }
  resizeTimer_.stop();
  // Settings are saved only here, once no analysis is running, and the path of the file written is
  // kept.
  settingsWrittenTo_ = saveSettingsFile(settings_, paths_.settingsFolders).file;
  event->accept();
}

void MainWindow::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  rememberRectangle();
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  rememberRectangle();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  rememberRectangle();
}

void MainWindow::rememberRectangle() {
  // Hidden or minimized geometry is skipped, so only a normal rectangle is remembered.
  if (!isVisible() || isMinimized()) return;
  const QRect r = geometry();
  rememberWindowRectangle(settings_, {r.x(), r.y(), r.width(), r.height()}, screenRectangles());
}

// ---------------------------------------------------------------------------
// Scroll bars and resizing

void MainWindow::setGainBar(int gainDb) {
  // Blocking the signals keeps programmatic moves out of onGainMoved. Example: -12 dB puts the bar
  // at 18.
  const QSignalBlocker blocker(controls_->gain);
  controls_->gain->setValue(gainDb + kGainBarCentre);
}

void MainWindow::onGainMoved(int position) {
  // While the gain is locked, the bar is put back before the question. Answering Yes only unlocks;
  // the attempted move is not applied.
  if (settings_.splGainLock == ids::kGainLockOn) {
    setGainBar(settings_.gainAttenuationDb);
    if (ui_.message(msg::kCaption, msg::kGainLockQuestion, MessageIcon::Question,
                    MessageButtons::YesNo) == MessageAnswer::Yes) {
      settings_.splGainLock = ids::kGainLockOff;
      updateChecks();
    }
    return;
  }
  // Example: position 40 gives +10 dB.
  settings_.gainAttenuationDb = position - kGainBarCentre;
  // A live run takes the new gain with its next frame.
  if (run_) return;
  // The samples in memory stay as read: the gain applies where each column
  // is read, so a re-analysis is what changes the image.
  if (shown_ && (settings_.runMode == 1 || settings_.runMode == 2)) {
    dispatchCommand(kAnalyzeFile, 2);
  }
}

void MainWindow::onAreaResized() {
  layoutControls();
  if (run_) {
    // A live run is only flagged for a restart, not re-laid out here.
    restartPending_ = true;
    return;
  }
  if (!shown_) return;
  const WindowGeometry& laidOut = shown_->session.geometry();
  // If the area still has the size the analysis was laid out for, nothing needs redoing.
  if (laidOut.clientWidth == area_->width() && laidOut.clientHeight == area_->height()) return;
  if (running_) {
    // During an analysis the re-analysis waits until runAnalysis returns, and otherwise until the
    // resize settles.
    rerunPending_ = true;
  } else {
    resizeTimer_.start();
  }
}

void MainWindow::reanalyseWhenButtonUp() {
  // A resize made by dragging the frame is over when the button comes up.
  if (QGuiApplication::mouseButtons() & Qt::LeftButton) {
    // Checks again after another delay while the left button is still down.
    resizeTimer_.start();
    return;
  }
  if (isMinimized() || !shown_) return;
  dispatchCommand(kAnalyzeFile, 2);
}

// ---------------------------------------------------------------------------
// Analyze File

void MainWindow::analyzeFileCommand(int variant) {
  // Variant 2 reruns the shown request with only the gain updated. Any other variant asks for a
  // file.
  if (variant == 2) {
    if (!shown_) return;
    FileAnalysisRequest request = shown_->request;
    request.gainAttenuationDb = settings_.gainAttenuationDb;
    runAnalysis(request);
    return;
  }
  const auto chosen = ui_.openFileName(msg::kOpenWaveFileCaption, qtext(settings_.waveFolder));
  if (!chosen) return;
  const std::filesystem::path file = chosen->toStdString();
  // The folder is remembered for the next open dialog.
  settings_.waveFolder = file.parent_path().string();
  analyzeChosenFile(file);
}

std::optional<AnalysisRate> MainWindow::settleRate(const WaveFileInfo& wave) {
  const int fileRate = int(wave.sampleRateHz);
  // Above 96000 Hz a warning is shown outside ultrasound mode, but the analysis still goes on.
  if (fileRate > kLargestOrdinaryRate && settings_.controlsMode != kUltrasoundControls) {
    ui_.message(msg::kCaption, analysis_messages::kUltrasoundWarning, MessageIcon::Warning);
  }
  const auto rate = analysisRateFor(fileRate);
  if (!rate.ok()) {
    failed(rate.error());
    return std::nullopt;
  }
  // An ultrasound rate switches the controls to ultrasound with time-expansion conversion and the
  // rate's multiplier.
  if (rate.value().ultrasound()) {
    settings_.controlsMode = kUltrasoundControls;
    settings_.ultrasoundConversion = ids::kConversionTimeExp;
    settings_.freqScaleMultiplier = rate.value().multiplier;
    updateChecks();
  }
  settings_.sampleRate = rate.value().sampleRateHz;
  return rate.value();
}

void MainWindow::analyzeChosenFile(const std::filesystem::path& file) {
  const auto header = readWaveHeader(file, WaveReader::AnalyzeFile, paths_.scratchFolder);
  if (!header.ok()) {
    failed(header.error());
    return;
  }
  if (!settleRate(header.value().info)) return;

  std::optional<double> beginMs;
  std::optional<double> endMs;
  // Frozen, complete parameters skip the dialog and reuse the settings. Otherwise the old image is
  // released and the dialog is run.
  if (!(frozen_ && parametersInForceComplete())) {
    releaseImage();
    setWindowTitle(msg::kCaption);
    const ImageLayout layout = layoutWindow(area_->width(), area_->height()).imageLayout();
    const auto dialog =
        makeParameterDialog(templateFor(AnalysisRun::AnalyzeFile, settings_.controlsMode),
                            settings_, DialogContext::forWave(header.value().info, layout), this);
    if (!ui_.runDialog(*dialog) || !dialog->result()) {
      setWindowTitle(msg::kRunningCaption);
      return;
    }
    const DialogResult& result = *dialog->result();
    // The dialog's settings replace all of the settings in force.
    settings_ = result.settings;
    beginMs = result.beginMs;
    endMs = result.endMs;
  }
  FileAnalysisRequest request = requestFromSettings(file);
  if (beginMs) request.beginSeconds = *beginMs / 1000;
  if (endMs) request.endSeconds = *endMs / 1000;
  runAnalysis(request);
}

bool MainWindow::parametersInForceComplete() const {
  const int size = settings_.fftSize;
  // A size outside 512..16384 counts as incomplete.
  if (size < kSmallestFftSize || size > kLargestFftSize) return false;
  const double binWidthHz = double(settings_.sampleRate) / size;
  // The resolution must reach the bin width, with a 1e-6 relative allowance for rounding. Example:
  // 48000 / 1024 = 46.875 Hz, so 46.875 passes and 40 does not.
  return settings_.freqResolution >= binWidthHz * (1 - 1e-6);
}

FileAnalysisRequest MainWindow::requestFromSettings(const std::filesystem::path& file) const {
  FileAnalysisRequest r;
  r.file = file;
  r.scratchFolder = paths_.scratchFolder;
  r.displayMode = displayModeOf(settings_.displayMode);
  r.freqScale = freqScaleOf(settings_.freqScale);
  r.lowBandLimitHz = settings_.lowBandLimit;
  r.highBandLimitHz = settings_.highBandLimit;
  r.displayWidthSeconds = settings_.displayWidth;
  // Otherwise the size and resolution stay unset, and the session chooses them.
  if (parametersInForceComplete()) {
    r.fftSize = settings_.fftSize;
    r.freqResolutionHz = settings_.freqResolution;
  }
  r.averagingTimeMs = settings_.averagingTimeInForce;
  r.levelMin = settings_.levelMin;
  r.levelMax = settings_.levelMax;
  r.channelSelect = channelSelectOf(settings_.channelSelect);
  r.gainAttenuationDb = settings_.gainAttenuationDb;
  return r;
}

std::optional<std::string> MainWindow::runCommandLine(const CommandLineRequest& request) {
  switch (request.kind) {
    case CommandLineRequest::Kind::None:
      return std::nullopt;
    case CommandLineRequest::Kind::Usage:
      return request.message;
    case CommandLineRequest::Kind::ScanFile:
      settings_.runMode = 3;
      notAvailable();
      return std::nullopt;
    case CommandLineRequest::Kind::Run:
      break;
  }
  // Modes 7 and up are live scans, and modes 3 to 6 are not available. Only modes 1 and 2 analyze
  // a file here.
  if (request.mode >= 7) return scanInputCommandLine(request);
  if (request.mode > 2) {
    settings_.runMode = request.mode;
    notAvailable();
    return std::nullopt;
  }
  const auto header = readWaveHeader(request.file, WaveReader::AnalyzeFile, paths_.scratchFolder);
  if (!header.ok()) {
    failed(header.error());
    return std::nullopt;
  }
  const CommandLineRequest checked =
      checkCommandLineBand(request, int(header.value().info.sampleRateHz), false);
  if (checked.kind == CommandLineRequest::Kind::Usage) return checked.message;
  const auto rate = settleRate(header.value().info);
  if (!rate) return std::nullopt;

  settings_.runMode = checked.mode;
  settings_.lowBandLimit = checked.lowHz;
  settings_.highBandLimit = checked.highHz;
  settings_.displayWidth = checked.seconds;
  settings_.freqScale = ids::kLinear;
  settings_.displayMode = checked.mode == 1 ? ids::kScroll1 : ids::kScroll2;

  const WindowGeometry g = layoutWindow(area_->width(), area_->height());
  const ImageLayout layout = g.imageLayout();
  // Example: 10 seconds across 500 columns is 20 ms a column.
  const double msPerColumn = checked.seconds * 1000.0 / (g.imageRight - g.imageLeft);
  const int m = rate->multiplier;
  FileAnalysisRequest analysis = requestFromSettings(checked.file);
  // With a multiplier of 10, the band is divided by 10 and the column time multiplied by 10, so
  // the size is chosen at the analysis rate.
  analysis.fftSize =
      commandLineFftSize(rate->sampleRateHz, checked.lowHz / m, checked.highHz / m,
                         spectrumRows(layout, analysis.displayMode), msPerColumn * m);
  // Cleared, so the session derives the resolution from the chosen size.
  analysis.freqResolutionHz.reset();
  runAnalysis(analysis);
  return std::nullopt;
}

std::optional<std::string> MainWindow::scanInputCommandLine(const CommandLineRequest& request) {
  constexpr int kCaptureRateHz = 48000;
  const CommandLineRequest checked = checkCommandLineBand(request, kCaptureRateHz, false);
  if (checked.kind == CommandLineRequest::Kind::Usage) return checked.message;
  static constexpr int kViews[] = {ids::kScroll1, ids::kScroll2, ids::kScope1, ids::kScope2};
  settings_.runMode = checked.mode;
  // Modes 7..10 index the views: 7 → Scroll 1, 9 → Scope 1.
  settings_.displayMode = kViews[checked.mode - 7];
  settings_.sampleRateChoice = ids::kRate48k;
  settings_.sampleRate = kCaptureRateHz;
  settings_.lowBandLimit = checked.lowHz;
  settings_.highBandLimit = checked.highHz;
  settings_.displayWidth = checked.seconds;
  settings_.freqScale = ids::kLinear;
  settings_.fftSize = 0;  // the automatic choice for the window's rows
  // Modes 9 and 10 are scope views, which use the scope averaging time and a fixed range of
  // -60..120.
  if (checked.mode >= 9) {
    settings_.averagingTimeInForce = settings_.scopeAveragingTime;
    settings_.scopeLevelMin = -60;
    settings_.scopeLevelMax = 120;
  } else {
    settings_.averagingTimeInForce = settings_.averagingTime;
  }
  // The run serves the window's events until it is stopped, so it starts
  // from the event loop rather than inside the program's start-up.
  QTimer::singleShot(0, this, [this] { scanInputCommand(1); });
  return std::nullopt;
}

void MainWindow::runAnalysis(const FileAnalysisRequest& request) {
  scanScope_ = false;  // the last live plot gives way to the analysis
  stopRequest_ = false;
  rerunPending_ = false;
  // The session is opened for the current area size, which onAreaResized later compares with the
  // area.
  auto session = AnalysisSession::open({request, area_->width(), area_->height()});
  if (!session.ok()) {
    failed(session.error());
    return;
  }
  const ColorScale colors = activeColors(settings_);
  auto palette = std::make_unique<DisplayPalette>(colors);
  auto image = std::make_unique<TimeFrequencyImage>(session.value().analysis(), *palette);
  auto levels = std::make_unique<ImageLevels>(session.value().analysis());
  // The new analysis replaces the old one, releasing the old image and levels.
  shown_ = std::make_unique<ShownAnalysis>(
      ShownAnalysis{std::move(session.value()), colors, std::move(palette), std::move(image),
                    std::move(levels), AnalysisTraces{}, request});
  readout_ = initialReadoutTexts();
  const FileAnalysis& a = shown_->session.analysis();
  const int m = a.rate.multiplier;
  settings_.runMode = a.displayMode == DisplayMode::Scroll1 ? 1 : 2;
  settings_.scanActive = 0;
  settings_.sampleRate = a.rate.sampleRateHz;
  settings_.channelCount = a.stereo() ? ids::kStereo : ids::kMono;
  settings_.msPerColumn = float(a.grid.msPerColumn);
  settings_.fftSize = a.resolution.fftSize;
  settings_.freqResolution = a.resolution.freqResolutionHz;
  settings_.resolutionTenths = a.resolution.resolutionTenths;
  // Band limits are stored multiplied back to the file's own frequency scale.
  settings_.lowBandLimit = a.lowBandLimit * m;
  settings_.highBandLimit = a.highBandLimit * m;
  settings_.analysisFftSize = settings_.fftSize;
  settings_.analysisFreqResolution = settings_.freqResolution;
  settings_.analysisDisplayWidth = settings_.displayWidth;
  settings_.analysisLowBandLimit = settings_.lowBandLimit;
  settings_.analysisHighBandLimit = settings_.highBandLimit;

  Controls& c = *controls_;
  // Example: 2000 columns with 600 visible leaves 1400 scroll positions.
  const int hidden = std::max(0, a.grid.columnCount - visibleColumns(a.layout, a.dual()));
  {
    const QSignalBlocker blocker(c.time);
    // Blocked, so setting up the bar does not call onTimeScrolled.
    c.time->setRange(0, hidden);
    c.time->setValue(0);
  }
  c.time->setEnabled(false);
  for (QPushButton* b : {c.play, c.playWindow, c.grid, c.peakHold}) b->setEnabled(false);
  c.stop->setEnabled(true);
  running_ = true;
  lastProgress_ = -1;
  updateMenuStates();
  area_->update();

  // Repaints every fourth column through showStrip.
  ColumnProgress progress([this](int column) { showStrip(column); });
  ColumnSink* sinks[] = {shown_->image.get(), shown_->levels.get(), &progress};
  // The session calls this between columns. Pumping events here is what lets the stop button,
  // resizes and closes reach the window during the analysis, and the return value is the stop
  // flag.
  auto traces = shown_->session.run(sinks, [this] {
    QCoreApplication::processEvents();
    return stopRequest_;
  });
  running_ = false;
  c.stop->setEnabled(false);
  if (!traces.ok()) {
    failed(traces.error());
  } else {
    shown_->traces = std::move(traces.value());
    {
      const QSignalBlocker blocker(c.time);
      c.time->setValue(0);
    }
    // The time bar and PLAY are enabled only when the image is wider than the window.
    c.time->setEnabled(hidden > 0);
    c.play->setEnabled(hidden > 0);
    c.grid->setEnabled(true);
    setWindowTitle(
        QString("%1 - %2").arg(msg::kRunningCaption, qtext(request.file.filename().string())));
  }
  updateMenuStates();
  area_->update();
  // A pending close wins, so a pending re-analysis is dropped when the window closes.
  if (closePending_) {
    close();
  } else if (rerunPending_ && shown_) {
    analyzeFileCommand(2);
  }
}

void MainWindow::showStrip(int column) {
  const FileAnalysis& a = shown_->session.analysis();
  const ImageLayout& layout = a.layout;
  const int visible = visibleColumns(layout, a.dual());
  // While the image still fits, a single-channel analysis repaints only the new strip. Column 8
  // repaints x imageLeft+4..imageLeft+7.
  if (column <= visible && !a.dual()) {
    area_->update(layout.imageLeft + column - ColumnProgress::kStripColumns, 0,
                  ColumnProgress::kStripColumns, layout.imageHeight - layout.timeAxisHeight);
  } else {
    // Past the window's width, the view scrolls so the newest column stands at the right edge.
    // Column 700 with 600 visible gives scroll position 100, and the whole image is repainted.
    if (column > visible) {
      const QSignalBlocker blocker(controls_->time);
      controls_->time->setValue(column - visible);
    }
    area_->update(0, 0, layout.imageRight, layout.imageHeight);
  }
  // Integer percent: 250 of 1000 gives 25. The title changes only when this value changes.
  const int percent = a.grid.columnCount > 0 ? column * 100 / a.grid.columnCount : 0;
  if (percent != lastProgress_) {
    lastProgress_ = percent;
    setWindowTitle(QString(msg::kAnalysisProgress).arg(percent));
  }
  emit analysisProgressed(column);
}

void MainWindow::failed(const Error& error) {
  const MessageIcon icon =
      error.kind == ErrorKind::Refused ? MessageIcon::Error : MessageIcon::Warning;
  ui_.message(msg::kCaption, qtext(error.message), icon);
  // After a memory or write failure, the settings are recovered from the settings folders, and the
  // gain bar and checks are updated to match.
  if (error.kind == ErrorKind::NoMemory || error.kind == ErrorKind::WriteFailed) {
    settings_ = recoverSettings(settings_, paths_.settingsFolders);
    setGainBar(settings_.gainAttenuationDb);
    updateChecks();
  }
  // When the time scale is too small, play, play window and grid are disabled.
  if (error.message == analysis_messages::kTimeScaleTooSmall) {
    for (QPushButton* b : {controls_->play, controls_->playWindow, controls_->grid}) {
      b->setEnabled(false);
    }
  }
  releaseImage();
}

void MainWindow::releaseImage() {
  // While an analysis runs its loop still uses shown_, so nothing is released.
  if (running_) return;
  shown_.reset();
  const QSignalBlocker blocker(controls_->time);
  controls_->time->setRange(0, 0);
  controls_->time->setEnabled(false);
  updateMenuStates();
  area_->update();
}

}  // namespace tolk
