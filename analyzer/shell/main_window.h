#pragma once

#include <QMainWindow>
#include <QTimer>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analyzer/devices/clock.h"
#include "analyzer/devices/sound_devices.h"
#include "analyzer/display/display_palette.h"
#include "analyzer/display/image_levels.h"
#include "analyzer/display/readout_panel.h"
#include "analyzer/display/time_frequency_image.h"
#include "analyzer/session/analysis_session.h"
#include "analyzer/settings/analysis_settings.h"
#include "analyzer/settings/command_line.h"
#include "analyzer/shell/scan_buttons.h"
#include "analyzer/shell/ui_services.h"

class QAction;
class QPushButton;
class QScrollBar;

namespace tolk {

class ImageArea;
class LiveRun;
class ScopePlot;
class Recorder;

// The sound system and clock "F1 - Scan Input" runs on: the real ones in
// the program, simulated ones in tests. Without them Scan Input cannot open
// a device, and says why.
struct LiveInput {
  SoundSystem* sounds = nullptr;
  Clock* clock = nullptr;
  std::string unavailable = "no sound system was found";
};

// Where the window finds and keeps its files.
struct ShellPaths {
  std::filesystem::path programFolder;                 // the help documents
  std::filesystem::path scratchFolder;                 // converted wave files
  std::vector<std::filesystem::path> settingsFolders;  // tolk16.ini, in order of preference
};

// The analysis the window shows: the session it ran, the colours it was
// drawn in, the image and what the run left.
struct ShownAnalysis {
  AnalysisSession session;
  ColorScale colors;
  std::unique_ptr<DisplayPalette> palette;
  std::unique_ptr<TimeFrequencyImage> image;
  std::unique_ptr<ImageLevels> levels;  // what the level readout reads
  AnalysisTraces traces;
  FileAnalysisRequest request;
};

// The main window of Tolk ("Veltrix"): menu 144, the keys, the scroll bars
// and buttons under the image, the mode flags, and the file analysis drawn
// column by column. Menu, keys and buttons all go through dispatchCommand.
class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  MainWindow(const AnalysisSettings& settings, ShellPaths paths, UiServices& ui,
             LiveInput live = {}, QWidget* parent = nullptr);
  ~MainWindow() override;

  // Carries out a menu command, key or button by its number; `param` is the
  // variant of "Analyze File" (0 from the menu, 2 for a re-analysis).
  void dispatchCommand(int id, int param = 0);

  // Starts what the command line asks for. A mode line that does not suit
  // its file gives its usage message back and leaves the window idle.
  std::optional<std::string> runCommandLine(const CommandLineRequest& request);

  const AnalysisSettings& settings() const { return settings_; }
  const ShownAnalysis* shownAnalysis() const { return shown_.get(); }
  bool analysisRunning() const { return running_; }
  // Whether a Scan Input run captures now, and whether one is halted by Space.
  bool scanRunning() const { return run_ != nullptr; }
  bool scanHalted() const { return scanHalted_; }
  // The live spectrum plot of the Scope views (none before the first such run).
  const ScopePlot* scopePlot() const { return scope_.get(); }
  bool variablesFrozen() const { return frozen_; }
  bool gridShown() const { return gridOn_; }
  int timeScrollPosition() const;
  // The values the readout panel shows (the pointer's last place over the image).
  const ReadoutTexts& readoutTexts() const { return readout_; }
  // The client area below the menu, as it is on screen.
  QImage grabClientArea();
  // Where the closing path wrote the settings file (empty before or when
  // no folder took it).
  const std::filesystem::path& settingsWrittenTo() const { return settingsWrittenTo_; }

 signals:
  void commandDispatched(int id, int param);
  // After every strip of columns drawn by a running analysis.
  void analysisProgressed(int column);
  // After every frame a Scan Input run has shown (columns or plot frames so far).
  void scanProgressed(long framesShown);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Controls;

  void createControls();
  void layoutControls();
  void paintArea(QPainter& painter, const QRect& dirty);
  void paintPanels(QPainter& painter, const WindowGeometry& g);
  void onPointerMoved(QPoint pointer);
  void showScopeLevel(QPoint pointer);
  // The readouts over a live scroll view; false when no run is live.
  bool showLiveReadout(QPoint pointer);
  WindowFlags windowFlags() const;
  void updateMenuStates();
  void updateChecks();
  void rememberRectangle();

  void notAvailable();
  void openHelp(const char* baseName, const char* missingMessage);
  void chooseFreeze();
  void chooseMarkers();
  void setGainBar(int gainDb);
  void onGainMoved(int position);
  void onTimeScrolled(int position);
  void onAreaResized();
  void reanalyseWhenButtonUp();

  void analyzeFileCommand(int variant);
  void analyzeChosenFile(const std::filesystem::path& file);
  // The analysis rate of a wave file, switching to the ultrasound controls
  // for a rate above 96000 Hz; nothing (after its message) when it has none.
  std::optional<AnalysisRate> settleRate(const WaveFileInfo& wave);
  bool parametersInForceComplete() const;
  FileAnalysisRequest requestFromSettings(const std::filesystem::path& file) const;
  void runAnalysis(const FileAnalysisRequest& request);
  void showStrip(int column);

  void scanInputCommand(int variant);
  std::optional<std::string> scanInputCommandLine(const CommandLineRequest& request);
  bool chooseScanSettings();
  void startScan(std::unique_ptr<Recorder> carried);
  void driveScan();
  void endScan();
  ScanButtons scanButtons() const;
  void scanButton(int id);
  void haltOrResumeScan();
  void paintScan(QPainter& painter, const WindowGeometry& g);
  void failed(const Error& error);
  void releaseImage();

  AnalysisSettings settings_;
  ShellPaths paths_;
  UiServices& ui_;
  std::map<int, QAction*> actions_;
  ImageArea* area_ = nullptr;
  std::unique_ptr<Controls> controls_;
  std::unique_ptr<ShownAnalysis> shown_;
  QTimer resizeTimer_;
  std::filesystem::path settingsWrittenTo_;
  ReadoutTexts readout_ = initialReadoutTexts();

  LiveInput live_;
  std::unique_ptr<LiveRun> run_;
  std::unique_ptr<ScopePlot> scope_;  // keeps its peaks and reference between runs
  bool scanScope_ = false;            // the run (or the last one) is a Scope view
  bool scanHalted_ = false;           // Space stopped the run; the next Space resumes it
  bool restartPending_ = false;
  std::filesystem::path scanRecordFile_;
  bool peakHoldOn_ = false;

  bool running_ = false;
  bool stopRequest_ = false;
  bool rerunPending_ = false;
  bool closePending_ = false;
  bool frozen_ = false;
  bool gridOn_ = false;
  int lastProgress_ = -1;
};

}  // namespace tolk
