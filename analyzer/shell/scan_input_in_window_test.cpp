// "F1 - Scan Input" in the main window, on the simulated input device and a
// manual clock: the live image and plot, stopping, Space, the buttons of a
// run, a device that cannot open and a resize that restarts the run.
#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>
#include <QTest>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>

#include "analyzer/analysis/image_layout.h"
#include "analyzer/devices/simulated_sound_system.h"
#include "analyzer/display/panel_layout.h"
#include "analyzer/display/readout_panel.h"
#include "analyzer/display/window_geometry.h"
#include "analyzer/parameters/dialog_template.h"
#include "analyzer/scope/scope_heights.h"
#include "analyzer/scope/scope_plot.h"
#include "analyzer/settings/command_line.h"
#include "analyzer/shell/command_ids.h"
#include "analyzer/shell/main_window.h"
#include "analyzer/shell/shell_messages.h"
#include "analyzer/shell/shell_test_fixture.h"

namespace tolk {
namespace {

namespace fs = std::filesystem;
using namespace commands;

constexpr double kToneHz = 1000;

int colorDistance(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
         std::abs(qBlue(a) - qBlue(b));
}

// The whole number a readout text starts with ("1000 +/- 6 " gives 1000).
int leadingNumber(const std::string& text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  EXPECT_EQ(error, std::errc()) << "'" << text << "'";
  return value;
}

// Tones of the given frequencies, one per channel, at half of full scale;
// with `blockMs` above 0 every channel plays its tone for that long and then
// `otherHz` as long, in turn.
SimulatedInput tonesInput(std::vector<double> hzPerChannel, double blockMs = 0,
                          double otherHz = 0) {
  SimulatedInput input;
  input.channels = int(hzPerChannel.size());
  input.signal = [hzPerChannel, blockMs, otherHz](int channel, std::int64_t frame,
                                                  std::uint32_t rate) {
    const double ms = double(frame) * 1000 / rate;
    const bool other = blockMs > 0 && std::fmod(ms, 2 * blockMs) >= blockMs;
    const double hz = other ? otherHz : hzPerChannel[std::size_t(channel)];
    return 0.5 * std::sin(2 * M_PI * hz * double(frame) / rate);
  };
  return input;
}

class ScanInputInWindowTest : public testing::ShellTest {
 protected:
  // A window whose input device hears `input` (a 1000 Hz tone by default).
  MainWindow& openWith(int displayMode, SimulatedInput input = toneInput(kToneHz, 0.5)) {
    return openWith(scrollSettings(displayMode), std::move(input));
  }
  MainWindow& openWith(const AnalysisSettings& settings, SimulatedInput input) {
    sounds_ = std::make_unique<SimulatedSoundSystem>(clock, std::move(input));
    live = {sounds_.get(), &clock};
    return open(settings);
  }

  // A 0 ... 6000 Hz view of 4 seconds.
  static AnalysisSettings scrollSettings(int displayMode) {
    AnalysisSettings settings = defaultSettings();
    settings.displayMode = displayMode;
    settings.lowBandLimit = 0;
    settings.highBandLimit = 6000;
    settings.displayWidth = 4;
    return settings;
  }

  // Moves the pointer over the image and gives what the readout panel shows.
  ReadoutTexts readoutAt(QPoint pointer) {
    QTest::mouseMove(window->centralWidget(), pointer);
    return window->readoutTexts();
  }

  // F1 with the dialog's OK; `onFrame` sees the count of frames the run has
  // shown after each one (it starts again at 1 for a restarted run).
  void scanInput(std::function<void(long)> onFrame) {
    ui.queueDialogAction(clickControl("id1025"));
    runWhile(std::move(onFrame), [this] { window->dispatchCommand(kScanInput); });
  }

  void runWhile(std::function<void(long)> onFrame, const std::function<void()>& start) {
    const auto connection = QObject::connect(window.get(), &MainWindow::scanProgressed,
                                             [&](long frames) { onFrame(frames); });
    start();
    QObject::disconnect(connection);
  }

  QPushButton* button(int id) const {
    return window->findChild<QPushButton*>(QString("id%1").arg(id));
  }
  QAction* scanAction() const {
    return window->findChild<QAction*>(QString("id%1").arg(kScanInput));
  }

  ManualClock clock;

 private:
  std::unique_ptr<SimulatedSoundSystem> sounds_;
};

TEST_F(ScanInputInWindowTest, Scroll2ShowsTheToneInItsRowAndStopAnalysesTheCapture) {
  openWith(ids::kScroll2);
  QImage live;
  QString captionWhileRunning;
  bool stopEnabled = false;
  std::string elapsedWhileRunning;
  const std::int64_t startMs = clock.nowMs();
  std::int64_t frame200Ms = 0;
  scanInput([&](long frames) {
    if (frames == 200) {
      live = window->grabClientArea();
      captionWhileRunning = window->windowTitle();
      stopEnabled = button(kStopButton)->isEnabled();
      elapsedWhileRunning = window->readoutTexts().time;
      frame200Ms = clock.nowMs();
      QTest::keyClick(window.get(), Qt::Key_Escape);
    }
  });
  ASSERT_FALSE(live.isNull()) << "the run never showed 200 columns";
  EXPECT_EQ(captionWhileRunning, shell_messages::kScanInputCaption);
  EXPECT_TRUE(stopEnabled);
  // The readout's time line counts the seconds of the run.
  EXPECT_EQ(elapsedWhileRunning, elapsedTimeText(double(frame200Ms - startMs) / 1000));

  // The newest column, at the right end of the image: the row nearest in
  // colour to the tone's is the tone's row, whatever the palette.
  const ImageLayout layout = layoutWindow(live.width(), live.height()).imageLayout();
  const int bottom = layout.imageHeight - layout.timeAxisHeight;
  const int rows = spectrumRows(layout, DisplayMode::Scroll2);
  const int x = layout.imageLeft + visibleColumns(layout, false) - 2;
  const auto yOf = [&](double hz) { return bottom - 1 - int(std::lround(hz * rows / 6000)); };
  const QRgb quiet = live.pixel(x, yOf(4500));
  int loudest = bottom - 1;
  for (int y = bottom - rows; y < bottom; ++y) {
    if (colorDistance(live.pixel(x, y), quiet) > colorDistance(live.pixel(x, loudest), quiet))
      loudest = y;
  }
  EXPECT_GT(colorDistance(live.pixel(x, loudest), quiet), 0);
  EXPECT_NEAR(loudest, yOf(kToneHz), 2);

  // The stop hands the captured stretch to the file analysis.
  EXPECT_FALSE(window->scanRunning());
  EXPECT_TRUE(fs::exists(dir / "scratch" / "temp.wav"));
  ASSERT_NE(window->shownAnalysis(), nullptr);
  EXPECT_EQ(window->shownAnalysis()->request.file, dir / "scratch" / "temp.wav");
  EXPECT_FALSE(button(kStopButton)->isEnabled());
  EXPECT_TRUE(scanAction()->isEnabled());
}

TEST_F(ScanInputInWindowTest, SpaceOrTheRightButtonStopsTheRunAndTheNextPressResumesIt) {
  openWith(ids::kScroll1);
  const std::function<void()> presses[] = {
      [this] { QTest::keyClick(window.get(), Qt::Key_Space); },
      [this] { QTest::mouseClick(window->centralWidget(), Qt::RightButton, {}, QPoint(300, 200)); },
  };
  for (const auto& press : presses) {
    int runs = 0;
    const auto onFrame = [&](long frames) {
      if (frames == 1) ++runs;
      if (frames == 100) press();
    };
    scanInput(onFrame);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(window->scanRunning());
    EXPECT_TRUE(window->scanHalted());
    ASSERT_NE(window->shownAnalysis(), nullptr);

    const std::size_t dialogs = ui.dialogsRun().size();
    runWhile(onFrame, press);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(ui.dialogsRun().size(), dialogs) << "a resumed run asks for nothing";
    EXPECT_TRUE(window->scanHalted());
  }
}

TEST_F(ScanInputInWindowTest, Scope2DrawsBarsAndItsButtonsReachThePlot) {
  openWith(ids::kScope2);
  QString captureLabel;
  bool peakHoldDuring = false;
  bool referenceTaken = false;
  QImage live;
  scanInput([&](long frames) {
    if (frames == 20) {
      captureLabel = button(kPlayButton)->text();
      QTest::keyClick(window.get(), Qt::Key_H);
      peakHoldDuring = window->scopePlot()->peakHold();
      button(kPlayButton)->click();  // "&CAPTURE"
    }
    if (frames == 30) {
      referenceTaken = window->scopePlot()->referencePresent();
      live = window->grabClientArea();
      QTest::keyClick(window.get(), Qt::Key_L);  // "C&LEAR"
    }
    if (frames == 40) window->dispatchCommand(kStopButton);
  });
  EXPECT_EQ(captureLabel, "&CAPTURE");
  EXPECT_TRUE(peakHoldDuring);
  EXPECT_TRUE(referenceTaken);
  const ScopePlot& plot = *window->scopePlot();
  EXPECT_FALSE(plot.referencePresent());

  // The tallest bar stands at the tone, and the window shows the plot.
  int tallest = 0;
  for (int p = 1; p < plot.pointCount(); ++p) {
    if (plot.point(p).mainHeight > plot.point(tallest).mainHeight) tallest = p;
  }
  EXPECT_NEAR(tallest, std::lround(kToneHz / 6000 * plot.pointCount()), 2);
  ASSERT_FALSE(live.isNull());
  const QImage& image = plot.image();
  EXPECT_EQ(live.copy(0, 0, image.width(), image.height()), image);
  // A scope stop analyses nothing.
  EXPECT_EQ(window->shownAnalysis(), nullptr);
  EXPECT_FALSE(fs::exists(dir / "scratch" / "temp.wav"));

  // The pointer on the plot's baseline and at its top reads the ends of the
  // level axis (less 90 without a calibration).
  const AnalysisSettings& s = window->settings();
  const int x = plot.geometry().plotLeft + 10;
  QTest::mouseMove(window->centralWidget(), QPoint(x, plot.geometry().baseline));
  EXPECT_EQ(window->readoutTexts().level, levelReadoutText(s.scopeLevelMin - 90));
  QTest::mouseMove(window->centralWidget(), QPoint(x, plot.geometry().plotTop()));
  EXPECT_EQ(window->readoutTexts().level, levelReadoutText(s.scopeLevelMax - 90));
}

TEST_F(ScanInputInWindowTest, ADeviceThatCannotOpenSaysSoAndLeavesTheWindowIdle) {
  SimulatedInput onlyLowRates = toneInput(kToneHz, 0.5);
  onlyLowRates.sampleRatesHz = {8000};
  openWith(ids::kScroll2, onlyLowRates);
  bool ran = false;
  scanInput([&](long) { ran = true; });
  EXPECT_FALSE(ran);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text.indexOf("Cannot Open Audio Device"), 0);
  EXPECT_EQ(ui.messages()[0].icon, MessageIcon::Error);
  EXPECT_FALSE(window->scanRunning());
  EXPECT_FALSE(window->analysisRunning());
  EXPECT_FALSE(button(kStopButton)->isEnabled());
  EXPECT_TRUE(scanAction()->isEnabled());
}

TEST_F(ScanInputInWindowTest, ACommandLineModeStartsScanInputWithoutTheDialog) {
  const struct {
    const char* mode;
    int displayMode;
  } cases[] = {{"8", ids::kScroll2}, {"10", ids::kScope2}};
  for (const auto& c : cases) {
    openWith(ids::kScroll1);
    long shown = 0;
    runWhile(
        [&](long frames) {
          shown = frames;
          if (frames == 50) window->dispatchCommand(kStopButton);
        },
        [&] {
          EXPECT_EQ(
              window->runCommandLine(parseCommandLine({c.mode, "0", "6000", "4"}, dir.path())),
              std::nullopt);
          QCoreApplication::processEvents();
        });
    EXPECT_EQ(shown, 50) << c.mode;
    EXPECT_EQ(window->settings().displayMode, c.displayMode);
    EXPECT_TRUE(ui.dialogsRun().empty());
  }
  // A band above the capture rate's half is a usage message; nothing runs.
  const auto usage = window->runCommandLine(parseCommandLine({"7", "0", "30000", "4"}, dir.path()));
  EXPECT_TRUE(usage.has_value());
  QCoreApplication::processEvents();
  EXPECT_FALSE(window->scanRunning());
}

TEST_F(ScanInputInWindowTest, TheControlsModeChoosesTheDialogAndUltrasoundFallsBackToAutomatic) {
  const struct {
    int controlsMode;
    const char* dialog;
    bool ultrasoundMessage;
  } cases[] = {
      {kAutomaticControls, "dialog167", false},
      {kManualControls, "dialog103", false},
      {kUltrasoundControls, "dialog167", true},
  };
  openWith(ids::kScroll2);
  for (const auto& c : cases) {
    window->dispatchCommand(c.controlsMode);
    const std::size_t messagesBefore = ui.messages().size();
    ui.queueDialogAction(clickControl("id1026"));  // Cancel: nothing runs
    window->dispatchCommand(kScanInput);
    EXPECT_EQ(ui.dialogsRun().back(), c.dialog) << c.controlsMode;
    EXPECT_EQ(ui.messages().size(), messagesBefore + (c.ultrasoundMessage ? 1 : 0));
    if (c.ultrasoundMessage) {
      EXPECT_EQ(ui.messages().back().text, kUltrasoundScanInputMessage);
      EXPECT_EQ(window->settings().controlsMode, kAutomaticControls);
    }
    EXPECT_FALSE(window->scanRunning());
  }
}

TEST_F(ScanInputInWindowTest, AResizeRestartsTheRunAndGoesOnRecordingIntoTheSameFile) {
  openWith(ids::kScroll2);
  const fs::path take = dir / "take.wav";
  ui.queueDialogAction([](QDialog& dialog) {
    clickControl(QString("id%1").arg(ids::kRecordOn))(dialog);
    clickControl("id1025")(dialog);
  });
  ui.queueFileName(QString::fromStdString(take.string()));
  int runs = 0;
  std::int64_t savedMs = 0;
  std::int64_t restartMs = 0;
  std::int64_t endMs = 0;
  QImage beforeSave;
  QImage whileRecording;
  runWhile(
      [&](long frames) {
        if (frames == 1) ++runs;
        if (runs == 1 && frames == 5) beforeSave = window->grabClientArea();
        if (runs == 1 && frames == 100) whileRecording = window->grabClientArea();
        if (runs == 1 && frames == 10) {
          button(kPlayButton)->click();  // "S&AVE"
          savedMs = clock.nowMs();
        }
        if (runs == 1 && frames == 300) {
          restartMs = clock.nowMs();
          window->resize(900, 650);
        }
        if (runs == 2 && frames == 300) {
          endMs = clock.nowMs();
          window->dispatchCommand(kStopButton);
        }
      },
      [&] { window->dispatchCommand(kScanInput); });
  ASSERT_EQ(runs, 2);
  ASSERT_TRUE(fs::exists(take));

  // "Recording Wave File" stands in red on the readout panel while a segment records.
  const auto redInReadout = [](const QImage& image) {
    const QRect box = panelBoxes(layoutWindow(image.width(), image.height())).readout;
    int red = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
      for (int x = box.left(); x <= box.right(); ++x) red += image.pixel(x, y) == qRgb(220, 0, 0);
    }
    return red;
  };
  EXPECT_EQ(redInReadout(beforeSave), 0);
  EXPECT_GT(redInReadout(whileRecording), 0);

  // The file's data size, finished at the end, covers both runs.
  std::ifstream in(take, std::ios::binary);
  std::vector<unsigned char> header(68);
  in.read(reinterpret_cast<char*>(header.data()), 68);
  const std::uint32_t dataBytes =
      header[64] | header[65] << 8 | header[66] << 16 | std::uint32_t(header[67]) << 24;
  EXPECT_EQ(fs::file_size(take), 68 + dataBytes);
  const double bytesPerMs = 48000 * 2 / 1000.0;
  EXPECT_GT(dataBytes, (endMs - restartMs) * bytesPerMs + 48000);
  EXPECT_LE(dataBytes, (endMs - savedMs + 1000) * bytesPerMs);
}

// Where a frequency's row of a 0 ... 6000 Hz live view stands in a window of
// the given size.
struct LiveRows {
  explicit LiveRows(const QImage& window, DisplayMode mode)
      : layout(layoutWindow(window.width(), window.height()).imageLayout()),
        bottom(layout.imageHeight - layout.timeAxisHeight),
        rows(spectrumRows(layout, mode)) {}
  int yOf(double hz) const { return bottom - 1 - int(std::lround(hz * rows / 6000)); }

  ImageLayout layout;
  int bottom;
  int rows;
};

TEST_F(ScanInputInWindowTest, ThePointerOverTheLiveImageReadsFrequencyAndLevelOfItsRow) {
  const struct {
    bool calibrated;
    int quietLevel;          // levelMin, less 90 without a calibration
    const char* totalLevel;  // a sine at half of full scale: 20 log10(16384 / sqrt 2) = 81.3 dB
  } cases[] = {{false, -90, ""}, {true, 0, "81"}};
  for (const auto& c : cases) {
    AnalysisSettings settings = scrollSettings(ids::kScroll2);
    if (c.calibrated) settings.splCalDate = "3/14/2026";
    openWith(settings, toneInput(kToneHz, 0.5));
    ReadoutTexts tone;
    ReadoutTexts quiet;
    ReadoutTexts strip;
    std::string elapsed;
    int rows = 0;
    scanInput([&](long frames) {
      if (frames != 200) return;
      const QImage shown = window->grabClientArea();
      const LiveRows at(shown, DisplayMode::Scroll2);
      rows = at.rows;
      const int x = at.layout.imageLeft + visibleColumns(at.layout, false) - 3;
      elapsed = window->readoutTexts().time;
      tone = readoutAt(QPoint(x, at.yOf(kToneHz)));
      quiet = readoutAt(QPoint(x, at.yOf(4500)));
      strip = readoutAt(QPoint(x, at.layout.stripHeight / 2));  // the waveform: no readout
      window->dispatchCommand(kStopButton);
    });
    ASSERT_GT(rows, 0) << "the run never showed 200 columns";
    EXPECT_NEAR(leadingNumber(tone.frequency), kToneHz, 6000.0 / rows) << tone.frequency;
    EXPECT_NEAR(leadingNumber(quiet.frequency), 4500, 6000.0 / rows) << quiet.frequency;
    EXPECT_EQ(leadingNumber(quiet.level), c.quietLevel);
    EXPECT_GT(leadingNumber(tone.level), c.quietLevel + 40) << tone.level;
    EXPECT_EQ(tone.totalLevel, c.totalLevel);
    EXPECT_EQ(tone.time, elapsed) << "the time line keeps counting the run's seconds";
    EXPECT_EQ(strip.level, quiet.level);
  }
}

TEST_F(ScanInputInWindowTest, ADualRunReadsTheChannelOfTheHalfUnderThePointer) {
  AnalysisSettings settings = scrollSettings(ids::kScroll1);
  settings.channelCount = ids::kStereo;
  settings.channelSelect = ids::kDual;
  openWith(settings, tonesInput({1000, 3000}));
  QImage shown;
  ReadoutTexts readouts[2][2];  // [half][1000 Hz, 3000 Hz]
  scanInput([&](long frames) {
    if (frames != 200) return;
    shown = window->grabClientArea();
    const LiveRows at(shown, DisplayMode::Scroll1);
    const int halfWidth = at.layout.imageRight / 2;
    for (int half = 0; half < 2; ++half) {
      const int x = half * halfWidth + at.layout.imageLeft + visibleColumns(at.layout, true) - 3;
      readouts[half][0] = readoutAt(QPoint(x, at.yOf(1000)));
      readouts[half][1] = readoutAt(QPoint(x, at.yOf(3000)));
    }
    window->dispatchCommand(kStopButton);
  });
  ASSERT_FALSE(shown.isNull()) << "the run never showed 200 columns";
  // Left half: the left channel's 1000 Hz tone; right half: the right's 3000 Hz.
  EXPECT_GT(leadingNumber(readouts[0][0].level), leadingNumber(readouts[0][1].level) + 40);
  EXPECT_GT(leadingNumber(readouts[1][1].level), leadingNumber(readouts[1][0].level) + 40);
  EXPECT_EQ(leadingNumber(readouts[1][0].level), -90);
  EXPECT_EQ(readouts[0][0].frequency, readouts[1][0].frequency);

  // And each half of the window shows its own channel.
  const LiveRows at(shown, DisplayMode::Scroll1);
  const int halfWidth = at.layout.imageRight / 2;
  const QRgb background = shown.pixel(at.layout.imageLeft + 5, at.yOf(5000));
  for (int half = 0; half < 2; ++half) {
    const int x = half * halfWidth + at.layout.imageLeft + visibleColumns(at.layout, true) - 3;
    EXPECT_EQ(shown.pixel(x, at.yOf(half == 0 ? 3000 : 1000)), background) << half;
    EXPECT_NE(shown.pixel(x, at.yOf(half == 0 ? 1000 : 3000)), background) << half;
  }
}

TEST_F(ScanInputInWindowTest, AfterTheRingWrappedEveryColumnReadsTheLevelItShows) {
  // Half a second of the tone, half a second of 3000 Hz, in turn: the tone's
  // row holds blocks of loud columns and columns at the bottom of the scale.
  openWith(scrollSettings(ids::kScroll1), tonesInput({kToneHz}, 500, 3000));
  QImage shown;
  std::vector<std::string> levels;
  long framesAtGrab = 0;
  int visible = 0;
  scanInput([&](long frames) {
    if (visible == 0) {
      const QWidget& area = *window->centralWidget();
      visible = visibleColumns(layoutWindow(area.width(), area.height()).imageLayout(), false);
    }
    // Well past one turn of the ring, and not at a whole number of turns.
    if (frames != visible + visible / 3) return;
    framesAtGrab = frames;
    shown = window->grabClientArea();
    const LiveRows at(shown, DisplayMode::Scroll1);
    for (int column = 0; column < visible; ++column) {
      levels.push_back(readoutAt(QPoint(at.layout.imageLeft + column, at.yOf(kToneHz))).level);
    }
    window->dispatchCommand(kStopButton);
  });
  ASSERT_FALSE(shown.isNull()) << "the run never wrapped";
  ASSERT_GT(framesAtGrab, visible);
  // Where the image shows the background colour (levelMin up to 1.9 dB
  // above it, and so on both sides) the readout says at most levelMin + 2,
  // less 90; where it shows any colour above, at least that much.
  const LiveRows at(shown, DisplayMode::Scroll1);
  const QRgb background = shown.pixel(at.layout.imageLeft + 1, at.yOf(5500));
  const auto silent = [&](int column) {
    return shown.pixel(at.layout.imageLeft + column, at.yOf(kToneHz)) == background;
  };
  int silentChecked = 0;
  int loudChecked = 0;
  for (int column = 2; column + 2 < visible; ++column) {
    const bool quiet = silent(column);
    bool alike = true;
    for (int near = column - 2; near <= column + 2; ++near) alike = alike && silent(near) == quiet;
    if (!alike) continue;
    const int level = leadingNumber(levels[std::size_t(column)]);
    if (quiet) {
      ++silentChecked;
      EXPECT_LE(level, -88) << "column " << column;
    } else {
      ++loudChecked;
      EXPECT_GE(level, -88) << "column " << column;
    }
  }
  EXPECT_GT(silentChecked, visible / 4);
  EXPECT_GT(loudChecked, visible / 4);
}

}  // namespace
}  // namespace tolk
