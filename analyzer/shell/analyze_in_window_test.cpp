/*
 * Drives a MainWindow through ShellTest with generated wave files and a scripted UI that supplies
 * queued file names, dialog actions and answers. Each test checks what an analysis leaves behind:
 * the settings, the FileAnalysis grid and layout, grabbed pixels, the readouts, which controls are
 * enabled, and the message boxes shown. Pixel checks compare the row of a tone with the CB
 * background colour. Several tests connect to analysisProgressed to act during a run, pressing
 * Stop, closing the window or changing the gain.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <cmath>
#include <fstream>

#include "analyzer/analysis/analysis_messages.h"
#include "analyzer/analysis/test_wave.h"
#include "analyzer/display/color_scale.h"
#include "analyzer/settings/command_line.h"
#include "analyzer/shell/command_ids.h"
#include "analyzer/shell/main_window.h"
#include "analyzer/shell/shell_messages.h"
#include "analyzer/shell/shell_test_fixture.h"

namespace tolk {
namespace {

namespace fs = std::filesystem;
using namespace commands;

class AnalyzeInWindowTest : public testing::ShellTest {
 protected:
  // A wave file of `seconds` with a tone of its own on each channel.
  fs::path wave(const char* name, int rate, double seconds, std::vector<double> toneHz) {
    const fs::path file = dir / name;
    // The number of tones sets the channel count. Each channel is a cosine of amplitude 8000 at
    // its own frequency.
    const int channels = int(toneHz.size());
    testing::writeTestWave(
        file, channels, rate, std::size_t(rate * seconds), [&](int channel, std::size_t i) {
          return 8000 * std::cos(2 * M_PI * toneHz[std::size_t(channel)] * double(i) / rate);
        });
    return file;
  }

  std::optional<std::string> commandLine(const std::vector<std::string>& words) {
    // The command words are parsed with the test folder as the base for relative names. The tests
    // expect no value back when the line runs without error.
    return window->runCommandLine(parseCommandLine(words, dir.path()));
  }

  const FileAnalysis& analysis() const { return window->shownAnalysis()->session.analysis(); }

  // The window's pixel in the row of `hz` (Linear scale) and column `x` of
  // the image area; `halfOrigin` is the left edge of the half shown.
  QRgb pixelAt(const QImage& grab, int halfOrigin, double hz) const {
    const FileAnalysis& a = analysis();
    const int bottom = a.layout.imageHeight - a.layout.timeAxisHeight;
    const int rows = a.grid.rowCount;
    // The row is counted up from the bottom of the image area, above the time axis. For 1000 Hz on
    // a 0 to 8000 band with 400 rows it is 1000 × 400 / 8000 = 50, so the pixel read is at bottom
    // − 51. The column is 20 pixels into the image area.
    const int row =
        int(std::lround((hz - a.lowBandLimit) * rows / double(a.highBandLimit - a.lowBandLimit)));
    return grab.pixel(halfOrigin + a.layout.imageLeft + 20, bottom - row - 1);
  }

  static QRgb background() {
    // This colour is taken from CB, so background() matches only while the window uses the CB
    // palette.
    const ColorPoint p = cbColorScale().points[ColorScale::kBackground];
    return qRgb(p.red, p.green, p.blue);
  }

  // Returns nullptr when no child has that object name.
  QScrollBar* bar(const char* name) const { return window->findChild<QScrollBar*>(name); }
};

TEST_F(AnalyzeInWindowTest, TheCommandLineModeLineAnalysesItsBandAndWidthInScroll1) {
  MainWindow& w = open();
  const fs::path file = wave("take.wav", 22050, 6, {1000});
  // The band words come high first here, yet the check below finds low 100 and high 8000.
  ASSERT_FALSE(commandLine({"1", "8000", "100", "30", file.string()}));

  ASSERT_NE(w.shownAnalysis(), nullptr);
  EXPECT_TRUE(ui.messages().empty());
  const FileAnalysis& a = analysis();
  EXPECT_EQ(a.displayMode, DisplayMode::Scroll1);
  EXPECT_EQ(a.lowBandLimit, 100);
  EXPECT_EQ(a.highBandLimit, 8000);
  // 30 s over the visible columns.
  EXPECT_NEAR(a.grid.msPerColumn * (a.layout.imageRight - a.layout.imageLeft), 30000, 0.01);
  EXPECT_EQ(w.settings().runMode, 1);
  EXPECT_EQ(w.settings().analysisLowBandLimit, 100);
  EXPECT_EQ(w.settings().analysisHighBandLimit, 8000);
  // Every column was analysed, so the run ended by itself and was not stopped.
  EXPECT_EQ(w.shownAnalysis()->traces.columnsDone, a.grid.columnCount);

  const QImage grab = w.grabClientArea();
  // The 1000 Hz row is coloured, while the 5000 Hz row, with no tone, still shows the background.
  EXPECT_NE(pixelAt(grab, 0, 1000), background());
  EXPECT_EQ(pixelAt(grab, 0, 5000), background());
  EXPECT_TRUE(w.windowTitle().endsWith("take.wav"));
  EXPECT_TRUE(w.findChild<QPushButton*>("id104")->isEnabled());
  // id103 is the button the Stop tests press; it is disabled once no run is under way.
  EXPECT_FALSE(w.findChild<QPushButton*>("id103")->isEnabled());
}

TEST_F(AnalyzeInWindowTest, ThePointerOverTheImageShowsItsTimeFrequencyAndLevel) {
  MainWindow& w = open();
  const fs::path file = wave("take.wav", 22050, 2, {1000});
  ASSERT_FALSE(commandLine({"1", "0", "8000", "2", file.string()}));
  const ReadoutTexts before = w.readoutTexts();
  const FileAnalysis& a = analysis();
  const int bottom = a.layout.imageHeight - a.layout.timeAxisHeight;
  // The row for 1000 Hz on the 0 to 8000 band, worked out the same way as in pixelAt.
  const int row = int(std::lround(1000.0 * a.grid.rowCount / 8000));
  QTest::mouseMove(w.centralWidget(), QPoint(a.layout.imageLeft + 100, bottom - row - 1));
  const ReadoutTexts over = w.readoutTexts();
  EXPECT_NE(over.time, before.time);
  // The time readout is in milliseconds: 100 columns in, times msPerColumn.
  EXPECT_EQ(std::stoi(over.time), int(std::lround(100 * a.grid.msPerColumn)));
  // A 15 Hz tolerance allows for rounding the row.
  EXPECT_NEAR(std::stoi(over.frequency), 1000, 15);
  // The tone is far above the bottom of the scale (-90 dB shown).
  EXPECT_GT(std::stoi(over.level), -60);

  // Off the image the readouts stay as they were.
  QTest::mouseMove(w.centralWidget(), QPoint(2, bottom - row - 1));
  EXPECT_EQ(w.readoutTexts().frequency, over.frequency);
}

TEST_F(AnalyzeInWindowTest, ALineThatIsNoModeLineWithSpacesInTheFolderIsOneFileName) {
  MainWindow& w = open();
  fs::create_directories(dir / "my takes");
  const fs::path file = wave("my takes/take one.wav", 22050, 1, {1000});
  // The whole path with its spaces is one word, so it parses as a single file name and not as a
  // mode line.
  const CommandLineRequest request = parseCommandLine({file.string()}, dir.path());
  EXPECT_EQ(request.kind, CommandLineRequest::Kind::ScanFile);
  EXPECT_EQ(request.file, file);
  EXPECT_FALSE(w.runCommandLine(request));
  EXPECT_EQ(w.settings().runMode, 3);
  // Scan File is not in this version: the box says so instead of nothing.
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, shell_messages::kNotAvailable);
}

TEST_F(AnalyzeInWindowTest, AnalyzeFileChoosesInTheWaveFolderAndShowsTheDialogOfTheControls) {
  AnalysisSettings settings = defaultSettings();
  // The takes folder is where the chooser opens. After a file is chosen, waveFolder becomes the
  // folder of that file.
  settings.waveFolder = (dir / "takes").string();
  MainWindow& w = open(settings);
  const fs::path file = wave("take.wav", 22050, 3, {2000});

  ui.queueFileName(QString::fromStdString(file.string()));
  // The queued action clicks id1025 in the dialog that the command runs.
  ui.queueDialogAction(clickControl("id1025"));
  w.dispatchCommand(kAnalyzeFile);

  EXPECT_EQ(ui.chooserFolders(), std::vector<QString>{QString::fromStdString(settings.waveFolder)});
  // With the default controls, Analyze File runs dialog172 and nothing else.
  EXPECT_EQ(ui.dialogsRun(), std::vector<QString>{"dialog172"});
  ASSERT_NE(w.shownAnalysis(), nullptr);
  EXPECT_EQ(w.settings().waveFolder, dir.path().string());
  // Analyze File sets run mode 2, which shows as Scroll2.
  EXPECT_EQ(w.settings().runMode, 2);
  EXPECT_EQ(analysis().displayMode, DisplayMode::Scroll2);
  EXPECT_NE(pixelAt(w.grabClientArea(), 0, 2000), background());
  for (const int id : {kChangeParameters, kLogSpectrum, kSaveWave, kPrintWindow}) {
    EXPECT_TRUE(w.findChild<QAction*>(QString("id%1").arg(id))->isEnabled()) << id;
  }

  // Manual controls open the manual dialog; Cancel there ends the command.
  w.dispatchCommand(kManualControls);
  ui.queueFileName(QString::fromStdString(file.string()));
  ui.queueDialogAction(clickControl("id1026"));
  w.dispatchCommand(kAnalyzeFile);
  EXPECT_EQ(ui.dialogsRun().back(), "dialog102");
  EXPECT_EQ(w.shownAnalysis(), nullptr);
}

TEST_F(AnalyzeInWindowTest, TheSegmentChosenInTheDialogIsWhatIsAnalysed) {
  MainWindow& w = open();
  const fs::path file = wave("take.wav", 22050, 3, {2000});
  ui.queueFileName(QString::fromStdString(file.string()));
  ui.queueDialogAction([](QDialog& dialog) {
    // The segment runs from 1 s to 2.5 s, so the analysis starts at 1000 ms and covers 22050 × 1.5
    // = 33075 frames.
    for (const auto& [name, text] : {std::pair{"id1002", "1.000"}, {"id1004", "2.500"}}) {
      auto* edit = dialog.findChild<QLineEdit*>(name);
      ASSERT_NE(edit, nullptr) << name;
      edit->setText(text);
      // setText does not emit editingFinished, so the signal is emitted here so that anything
      // connected to it runs as it would after typing.
      emit edit->editingFinished();
    }
    clickControl("id1025")(dialog);
  });
  w.dispatchCommand(kAnalyzeFile);
  ASSERT_NE(w.shownAnalysis(), nullptr);
  EXPECT_DOUBLE_EQ(analysis().sound.beginMs, 1000);
  EXPECT_EQ(analysis().sound.frames(), std::size_t(22050 * 1.5));
}

TEST_F(AnalyzeInWindowTest, FreezeSkipsTheDialogOnlyWithCompleteParameters) {
  MainWindow& w = open();
  const fs::path file = wave("take.wav", 22050, 3, {2000});
  // The Ok answer is queued before the command, for a box the freeze command may show.
  ui.queueAnswer(MessageAnswer::Ok);
  w.dispatchCommand(kVariablesFreeze);
  ASSERT_TRUE(w.variablesFrozen());

  // At the first start no FFT size is in force: the dialog is shown.
  ui.queueFileName(QString::fromStdString(file.string()));
  ui.queueDialogAction(clickControl("id1025"));
  w.dispatchCommand(kAnalyzeFile);
  EXPECT_EQ(ui.dialogsRun().size(), 1u);
  ASSERT_NE(w.shownAnalysis(), nullptr);
  // The FFT size chosen in the first run; the frozen run must reuse it.
  const int fftSize = analysis().resolution.fftSize;

  // Now they are complete: the next analysis runs without a dialog.
  ui.queueFileName(QString::fromStdString(file.string()));
  w.dispatchCommand(kAnalyzeFile);
  // The dialog count is still one, so the second analysis ran without showing one.
  EXPECT_EQ(ui.dialogsRun().size(), 1u);
  ASSERT_NE(w.shownAnalysis(), nullptr);
  EXPECT_EQ(analysis().resolution.fftSize, fftSize);
}

TEST_F(AnalyzeInWindowTest, TheGainBarStepsTheGainAndReanalyses) {
  MainWindow& w = open();
  const fs::path file = wave("take.wav", 22050, 1, {1000});
  ASSERT_FALSE(commandLine({"2", "0", "8000", "4", file.string()}));
  QScrollBar* gain = bar("gainScrollBar");
  // Each step starts from the gain the previous step left. Line steps change it by 1 dB and page
  // steps by 5 dB: 0 → 1 → 6 → 5 → 0. The slider position is not the gain: the thumb at 50 gives
  // 20 dB, and a page up from position 2 gives -30.
  const struct {
    const char* name;
    std::function<void()> move;
    int gainDb;
  } steps[] = {
      {"line down", [&] { gain->triggerAction(QAbstractSlider::SliderSingleStepAdd); }, 1},
      {"page down", [&] { gain->triggerAction(QAbstractSlider::SliderPageStepAdd); }, 6},
      {"line up", [&] { gain->triggerAction(QAbstractSlider::SliderSingleStepSub); }, 5},
      {"page up", [&] { gain->triggerAction(QAbstractSlider::SliderPageStepSub); }, 0},
      {"thumb",
       [&] {
         // Pressing and releasing the slider makes the move count as a drag of the thumb, not as a
         // plain change of value.
         gain->setSliderDown(true);
         gain->setSliderPosition(50);
         gain->setSliderDown(false);
       },
       20},
      {"page up at the top",
       [&] {
         gain->setValue(2);
         gain->triggerAction(QAbstractSlider::SliderPageStepSub);
       },
       -30},
  };
  for (const auto& step : steps) {
    step.move();
    EXPECT_EQ(w.settings().gainAttenuationDb, step.gainDb) << step.name;
    ASSERT_NE(w.shownAnalysis(), nullptr) << step.name;
    // Every step reanalyses, so the shown analysis carries the new gain as well as the settings.
    EXPECT_EQ(analysis().gainAttenuationDb, step.gainDb) << step.name;
  }
}

TEST_F(AnalyzeInWindowTest, StopEndsALongAnalysisWithinOneColumn) {
  MainWindow& w = open();
  const fs::path file = wave("long.wav", 22050, 20, {1000});
  int clickedAt = -1;
  QString caption;
  bool analyzeEnabled = true;
  bool stopEnabled = false;
  QObject::connect(&w, &MainWindow::analysisProgressed, [&](int column) {
    // Only the first progress report acts. It records the caption and the button states while the
    // run is busy, then clicks Stop.
    if (clickedAt >= 0) return;
    clickedAt = column;
    caption = w.windowTitle();
    analyzeEnabled = w.findChild<QAction*>("id40020")->isEnabled();
    stopEnabled = w.findChild<QPushButton*>("id103")->isEnabled();
    QTest::mouseClick(w.findChild<QPushButton*>("id103"), Qt::LeftButton);
  });
  // 1 s over the window: thousands of columns.
  ASSERT_FALSE(commandLine({"2", "0", "8000", "1", file.string()}));
  ASSERT_NE(w.shownAnalysis(), nullptr);
  const AnalysisTraces& traces = w.shownAnalysis()->traces;
  EXPECT_TRUE(traces.stopped);
  // The first progress report comes at column 4.
  EXPECT_EQ(clickedAt, 4);
  // Four columns out of more than a thousand round down to 0 %.
  EXPECT_EQ(caption, "Veltrix - Analyzing 0 %");
  // Busy: no second function starts, Stop is there to press.
  EXPECT_FALSE(analyzeEnabled);
  EXPECT_TRUE(stopEnabled);
  // Once the run has ended, the command that was disabled during it is enabled again.
  EXPECT_TRUE(w.findChild<QAction*>("id40020")->isEnabled());
  // The column under way when Stop came still runs, then the loop ends.
  EXPECT_LE(traces.columnsDone, clickedAt + 2);
  EXPECT_GT(analysis().grid.columnCount, 1000);
  EXPECT_FALSE(w.analysisRunning());
}

TEST_F(AnalyzeInWindowTest, ClosingDuringARunStopsItAndThenCloses) {
  MainWindow& w = open();
  const fs::path file = wave("long.wav", 22050, 20, {1000});
  QObject::connect(&w, &MainWindow::analysisProgressed, [&](int column) {
    // Closing at column 8 has to stop the run first; the close finishes only after the loop ends.
    if (column == 8) w.close();
  });
  ASSERT_FALSE(commandLine({"2", "0", "8000", "1", file.string()}));
  EXPECT_FALSE(w.isVisible());
  EXPECT_LE(w.shownAnalysis()->traces.columnsDone, 10);
  // The settings are written on close, into the program folder the fixture sets up.
  EXPECT_EQ(w.settingsWrittenTo(), dir / "program" / "tolk16.ini");
}

TEST_F(AnalyzeInWindowTest, AGainChangeDuringARunAnalysesAgainAfterIt) {
  MainWindow& w = open();
  const fs::path file = wave("take.wav", 22050, 1, {1000});
  int runs = 0;
  QObject::connect(&w, &MainWindow::analysisProgressed, [&](int column) {
    // Column 4 is reached once in each run. The gain change in the first run causes exactly one
    // more run, at 0 + 5 = 5 dB.
    if (column != 4) return;
    ++runs;
    if (runs == 1)
      w.findChild<QScrollBar*>("gainScrollBar")->triggerAction(QAbstractSlider::SliderPageStepAdd);
  });
  ASSERT_FALSE(commandLine({"2", "0", "8000", "4", file.string()}));
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(analysis().gainAttenuationDb, 5);
  // The second run is not stopped; it analyses every column.
  EXPECT_EQ(w.shownAnalysis()->traces.columnsDone, analysis().grid.columnCount);
}

TEST_F(AnalyzeInWindowTest, EachFailureOfTheFileGetsItsBox) {
  MainWindow& w = open();
  test_support::TempDir files;
  const fs::path text = files / "notes.wav";
  { std::ofstream(text) << "not a wave file at all"; }
  const fs::path tooShort = dir / "short.wav";
  // Exactly one block of 512 frames: no column after the first.
  testing::writeTestWave(tooShort, 1, 22050, 512, testing::testTone(1000, 1000, 22050));
  const fs::path tooFast = dir / "fast.wav";
  // A 2 MHz rate gives the ultrasound warning first, then the range error.
  testing::writeTestWave(tooFast, 1, 2000000, 4000, testing::testTone(1000, 1000, 2000000));

  const struct {
    fs::path file;
    std::vector<QString> texts;
    MessageIcon icon;
  } cases[] = {
      {dir / "missing.wav", {"Cannot Open File"}, MessageIcon::Warning},
      {text, {"Unsupported wave file format"}, MessageIcon::Warning},
      {tooFast,
       {analysis_messages::kUltrasoundWarning, "Sampling Rate Out of Range"},
       MessageIcon::Warning},
  };
  for (const auto& c : cases) {
    // Replacing ui drops the messages and queues left by the previous case.
    ui = ScriptedUiServices();
    ui.queueFileName(QString::fromStdString(c.file.string()));
    w.dispatchCommand(kAnalyzeFile);
    ASSERT_EQ(ui.messages().size(), c.texts.size()) << c.file;
    for (std::size_t i = 0; i < c.texts.size(); ++i) {
      EXPECT_EQ(ui.messages()[i].caption, "Veltrix");
      EXPECT_EQ(ui.messages()[i].text, c.texts[i]);
    }
    EXPECT_EQ(w.shownAnalysis(), nullptr);
  }

  ui = ScriptedUiServices();
  // The too-short file opens, but no column fits, so the box is an error and id101 stays disabled.
  ASSERT_FALSE(commandLine({"2", "0", "8000", "1", tooShort.string()}));
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "Time Scale Too Small");
  EXPECT_EQ(ui.messages()[0].icon, MessageIcon::Error);
  EXPECT_FALSE(w.findChild<QPushButton*>("id101")->isEnabled());
  EXPECT_EQ(w.shownAnalysis(), nullptr);
}

TEST_F(AnalyzeInWindowTest, AnUltrasoundFileSwitchesToTheUltrasoundControls) {
  MainWindow& w = open();
  // 192 kHz with a 40 kHz tone: the file is ultrasound.
  const fs::path file = wave("bats.wav", 192000, 0.5, {40000});
  ui.queueFileName(QString::fromStdString(file.string()));
  ui.queueDialogAction(clickControl("id1025"));
  w.dispatchCommand(kAnalyzeFile);
  ASSERT_GE(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, analysis_messages::kUltrasoundWarning);
  EXPECT_EQ(ui.dialogsRun(), std::vector<QString>{"dialog171"});
  EXPECT_EQ(w.settings().controlsMode, ids::kUltrasoundControls);
  // Opening the file switched to the ultrasound controls with time-expansion conversion and a
  // frequency multiplier of 4.
  EXPECT_EQ(w.settings().ultrasoundConversion, ids::kConversionTimeExp);
  EXPECT_EQ(w.settings().freqScaleMultiplier, 4);
  EXPECT_TRUE(w.findChild<QAction*>("id40080")->isChecked());
}

TEST_F(AnalyzeInWindowTest, StereoShowsLeftRightOrBothSideBySide) {
  // The left channel holds 1000 Hz and the right channel 3000 Hz.
  const fs::path file = wave("stereo.wav", 22050, 1, {1000, 3000});
  const struct {
    int channelSelect;
    bool dual;
    double shownHz;
    double hiddenHz;
  } cases[] = {
      {ids::kLeft, false, 1000, 3000},
      {ids::kRight, false, 3000, 1000},
      {ids::kDual, true, 1000, 3000},
  };
  for (const auto& c : cases) {
    AnalysisSettings settings = defaultSettings();
    settings.channelSelect = c.channelSelect;
    MainWindow& w = open(settings);
    ASSERT_FALSE(commandLine({"1", "0", "8000", "2", file.string()}));
    ASSERT_NE(w.shownAnalysis(), nullptr);
    EXPECT_EQ(analysis().dual(), c.dual);
    EXPECT_EQ(w.settings().channelCount, ids::kStereo);
    const int imageHeight = analysis().layout.imageHeight;
    // The image is always twice the layout height for a stereo file, whichever channel is shown.
    EXPECT_EQ(w.shownAnalysis()->image->image().height(), 2 * imageHeight);
    const QImage grab = w.grabClientArea();
    EXPECT_NE(pixelAt(grab, 0, c.shownHz), background()) << c.channelSelect;
    EXPECT_EQ(pixelAt(grab, 0, c.hiddenHz), background()) << c.channelSelect;
    if (c.dual) {
      // In dual mode the right channel's half starts at half of imageRight, and pixelAt measures
      // from there.
      const int half = analysis().layout.imageRight / 2;
      EXPECT_NE(pixelAt(grab, half, 3000), background());
      EXPECT_EQ(pixelAt(grab, half, 1000), background());
    }
  }
}

TEST_F(AnalyzeInWindowTest, TheTimeScrollBarMovesOverAWideImage) {
  MainWindow& w = open();
  // A tone that starts after 2 s of silence, in a 1 s window.
  const fs::path file = dir / "late.wav";
  // Two seconds of silence, then 1000 Hz. With a 1 s window, the first view shows only silence.
  testing::writeTestWave(file, 1, 22050, 22050 * 3, [](int, std::size_t i) {
    return i < 22050 * 2 ? 0.0 : 8000 * std::cos(2 * M_PI * 1000 * double(i) / 22050);
  });
  ASSERT_FALSE(commandLine({"1", "0", "8000", "1", file.string()}));
  QScrollBar* time = bar("timeScrollBar");
  const FileAnalysis& a = analysis();
  const int visible = a.layout.imageRight - a.layout.imageLeft;
  EXPECT_TRUE(time->isEnabled());
  // The bar's range is the number of columns beyond the visible width.
  EXPECT_EQ(time->maximum(), a.grid.columnCount - visible);
  EXPECT_EQ(time->value(), 0);
  EXPECT_EQ(pixelAt(w.grabClientArea(), 0, 1000), background());

  time->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  // A line step moves 4 columns and a page step 100 more, to 104.
  EXPECT_EQ(w.timeScrollPosition(), 4);
  time->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(w.timeScrollPosition(), 104);
  time->triggerAction(QAbstractSlider::SliderToMaximum);
  EXPECT_EQ(w.timeScrollPosition(), time->maximum());
  // At the end of the bar the tone, which starts late, is in view.
  EXPECT_NE(pixelAt(w.grabClientArea(), 0, 1000), background());
}

TEST_F(AnalyzeInWindowTest, AResizeReanalysesForTheNewSizeOnceTheButtonIsUp) {
  MainWindow& w = open();
  const fs::path file = wave("take.wav", 22050, 2, {1000});
  ASSERT_FALSE(commandLine({"1", "0", "8000", "2", file.string()}));
  const int rowsBefore = analysis().grid.rowCount;
  w.resize(900, 800);
  // Polls for up to 5 s, because the reanalysis for the new size does not happen inside resize().
  // It waits until the analysis geometry matches the new client height.
  QTRY_VERIFY_WITH_TIMEOUT(
      w.shownAnalysis() &&
          w.shownAnalysis()->session.geometry().clientHeight == w.centralWidget()->height(),
      5000);
  // The taller window gives the grid more rows than before.
  EXPECT_GT(analysis().grid.rowCount, rowsBefore);
  EXPECT_NE(pixelAt(w.grabClientArea(), 0, 1000), background());
}

}  // namespace
}  // namespace tolk
