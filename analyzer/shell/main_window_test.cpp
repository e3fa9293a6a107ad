/*
 * Tests MainWindow through the ShellTest fixture, judged by how the tests use it. open() builds a
 * window, optionally from given settings. ui is a scripted UiServices that records messages, the
 * dialogs run and the documents opened, and hands back queued answers, file names and dialog
 * actions in order. dispatched collects the command ids that keys reach. Menu actions and buttons
 * are found by object names made of "id" and the command number. The cases cover menu texts, idle
 * states, key routing, functions not yet offered, freezing, help, preferences, markers, gain lock
 * and writing the settings on exit.
 */
#include "analyzer/shell/main_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "analyzer/settings/settings_file.h"
#include "analyzer/shell/command_ids.h"
#include "analyzer/shell/shell_messages.h"
#include "analyzer/shell/shell_test_fixture.h"

namespace tolk {
namespace {

using namespace commands;
namespace msg = shell_messages;
using MainWindowTest = testing::ShellTest;

// A missing action is recorded as a failure with its id, but the test goes on with a null pointer,
// so callers that go on to use it check with ASSERT_NE first.
QAction* action(MainWindow& window, int id) {
  auto* found = window.menuBar()->findChild<QAction*>(QString("id%1").arg(id));
  EXPECT_NE(found, nullptr) << id;
  return found;
}

// Looks for the button anywhere in the window rather than under the menu bar only.
QPushButton* button(MainWindow& window, int id) {
  auto* found = window.findChild<QPushButton*>(QString("id%1").arg(id));
  EXPECT_NE(found, nullptr) << id;
  return found;
}

// Texts are compared raw, so "&&" stands where Qt shows a single ampersand. Several ids share a
// text such as "Calibrate", "Clear", "On" or "Off", so each row is matched by its id.
TEST_F(MainWindowTest, TheMenuHoldsEveryCommandWithItsText) {
  MainWindow& w = open();
  const struct {
    int id;
    const char* text;
  } items[] = {
      {40011, "F1 - Scan Input"},
      {40007, "F2 - Scan File"},
      {40020, "F3 - Analyze File"},
      {40064, "F4 - Analyze File Batch"},
      {40005, "F5 - Change Parameters"},
      {40023, "F6 - Restore Parameters"},
      {40027, "F7 - Spectrum Color Scale"},
      {40028, "Log Spectrum"},
      {40062, "Log Points"},
      {40030, "Save Wave"},
      {40071, "Current Window"},
      {40072, "Entire Veltrix"},
      {40050, "Print Window"},
      {40086, "Calibrate"},
      {40087, "Clear"},
      {40094, "Calibrate"},
      {40095, "Clear"},
      {40096, "Calibration Status"},
      {40003, "Exit"},
      {40078, "Automatic Controls"},
      {40079, "Manual Controls"},
      {40080, "Ultrasound Controls"},
      {40046, "Target Box"},
      {40047, "White Cross"},
      {40048, "Black Cross"},
      {40049, "On"},
      {40083, "Off"},
      {40099, "On"},
      {40100, "Off"},
      {40055, "Adjust"},
      {40056, "Freeze"},
      {40106, "Veltrix && Scope"},
      {40105, "Sound Card && Volume"},
      {40036, "Help Topics"},
      {40024, "About Veltrix"},
  };
  for (const auto& item : items) {
    QAction* a = action(w, item.id);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text(), item.text) << item.id;
  }
}

// With default settings the window is idle: functions that need no image are enabled, image
// commands and every run button are disabled, and the gain bar starts at 30.
TEST_F(MainWindowTest, StartsIdleWithTheFunctionsEnabledAndTheImageCommandsDisabled) {
  MainWindow& w = open();
  EXPECT_EQ(w.windowTitle(), "Veltrix");
  for (const int id : {kScanInput, kScanFile, kAnalyzeFile, kAnalyzeBatch, kColorScale, kExit,
                       kSplCalibrate, kSplClear, kResponseCalibrate, kResponseClear}) {
    EXPECT_TRUE(action(w, id)->isEnabled()) << id;
  }
  for (const int id : {kChangeParameters, kRestoreParameters, kLogSpectrum, kLogPoints, kSaveWave,
                       kPrintWindow, kSaveCurrentWindow, kSaveEntireImage}) {
    EXPECT_FALSE(action(w, id)->isEnabled()) << id;
  }
  for (const int id : {kPlayButton, kPlayWindowButton, kStopButton, kGridButton, kPeakHoldButton}) {
    EXPECT_FALSE(button(w, id)->isEnabled()) << id;
  }
  // Not calibrated: the gain lock cannot be set.
  EXPECT_FALSE(w.menuBar()->findChild<QAction*>("splCalGainLock")->isEnabled());
  EXPECT_TRUE(action(w, kVariablesAdjust)->isChecked());
  EXPECT_TRUE(action(w, kAutomaticControls)->isChecked());
  EXPECT_TRUE(action(w, kTargetBox)->isChecked());
  EXPECT_TRUE(action(w, kFreqMarkOff)->isChecked());
  EXPECT_EQ(w.findChild<QScrollBar*>("gainScrollBar")->value(), 30);
}

// F1 and F3 each open something, so a cancelling dialog action and a cancelled file name are
// queued for them in that order. dispatched is cleared before each key, so every press must reach
// exactly one command; Escape and S both reach stop. G is pressed once, so the grid ends up shown,
// and an unmapped key reaches nothing.
TEST_F(MainWindowTest, EachKeyReachesItsCommandThroughKeyEvents) {
  MainWindow& w = open();
  ui.queueDialogAction(clickControl("id1026"));  // F1 opens its dialog; cancelled
  ui.queueFileName(std::nullopt);                // F3 opens the chooser; cancelled
  const struct {
    Qt::Key key;
    int command;
  } keys[] = {
      {Qt::Key_Escape, kStopButton},    {Qt::Key_S, kStopButton},
      {Qt::Key_P, kPlayButton},         {Qt::Key_W, kPlayWindowButton},
      {Qt::Key_G, kGridButton},         {Qt::Key_F1, kScanInput},
      {Qt::Key_F2, kScanFile},          {Qt::Key_F3, kAnalyzeFile},
      {Qt::Key_F4, kAnalyzeBatch},      {Qt::Key_F5, kChangeParameters},
      {Qt::Key_F6, kRestoreParameters}, {Qt::Key_F7, kColorScale},
  };
  for (const auto& k : keys) {
    dispatched.clear();
    QTest::keyClick(&w, k.key);
    EXPECT_EQ(dispatched, std::vector<int>{k.command}) << QTest::toString(k.key);
  }
  EXPECT_TRUE(w.gridShown());
  dispatched.clear();
  QTest::keyClick(&w, Qt::Key_X);
  EXPECT_TRUE(dispatched.empty());
}

// Messages pile up across the loop, so each command is checked against the count taken just before
// it: exactly one more, an information box saying the function is not available.
TEST_F(MainWindowTest, FunctionsNotInThisVersionSaySoInABox) {
  MainWindow& w = open();
  for (const int id : {kScanFile, kAnalyzeBatch, kChangeParameters, kRestoreParameters, kColorScale,
                       kLogSpectrum, kLogPoints, kSaveWave, kSaveCurrentWindow, kSaveEntireImage,
                       kPrintWindow, kSplCalibrate, kSplClear, kResponseCalibrate, kResponseClear,
                       kCalibrationStatus, kPlayButton, kPlayWindowButton}) {
    const std::size_t before = ui.messages().size();
    w.dispatchCommand(id);
    ASSERT_EQ(ui.messages().size(), before + 1) << id;
    EXPECT_EQ(ui.messages().back().caption, "Veltrix");
    EXPECT_EQ(ui.messages().back().text, msg::kNotAvailable);
    EXPECT_EQ(ui.messages().back().icon, MessageIcon::Information);
  }
}

// Answers are used in the order queued: Cancel leaves the variables unfrozen with Adjust still
// checked, OK freezes them and checks Freeze, and choosing Adjust unfreezes them with no question
// asked.
TEST_F(MainWindowTest, FreezeAsksFirstAndCancelChangesNothing) {
  MainWindow& w = open();
  ui.queueAnswer(MessageAnswer::Cancel);
  action(w, kVariablesFreeze)->trigger();
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text,
            "This action will freeze processing parameters at current settings\n"
            "             and bypass the control panel for entry of settings.");
  EXPECT_EQ(ui.messages()[0].buttons, MessageButtons::OkCancel);
  EXPECT_FALSE(w.variablesFrozen());
  EXPECT_TRUE(action(w, kVariablesAdjust)->isChecked());

  ui.queueAnswer(MessageAnswer::Ok);
  action(w, kVariablesFreeze)->trigger();
  EXPECT_TRUE(w.variablesFrozen());
  EXPECT_TRUE(action(w, kVariablesFreeze)->isChecked());
  action(w, kVariablesAdjust)->trigger();
  EXPECT_FALSE(w.variablesFrozen());
}

// For each help command, an openable document is looked up beside the program under dir/program
// and no message is shown. When opening is refused, a single warning with its own caption says a
// viewer is needed. ui is replaced at the end of each pass, so the next pass starts with no
// messages.
TEST_F(MainWindowTest, HelpOpensTheDocumentsBesideTheProgramOrSaysAViewerIsNeeded) {
  MainWindow& w = open();
  const struct {
    int id;
    const char* file;
    const char* missing;
  } help[] = {
      {kHelpTopics, "tolk16.pdf", "A PDF viewer must be installed to read Help."},
      {kQuickStartRecording, "recording.pdf",
       "A PDF viewer must be installed to read Quick Start."},
      {kQuickStartSoundCard, "soundcard.pdf",
       "A PDF viewer must be installed to read Quick Start."},
  };
  for (const auto& h : help) {
    ui.setDocumentsOpen(true);
    w.dispatchCommand(h.id);
    EXPECT_EQ(ui.documentsOpened().back(),
              QString::fromStdString((dir / "program" / h.file).string()));
    EXPECT_TRUE(ui.messages().empty());

    ui.setDocumentsOpen(false);
    w.dispatchCommand(h.id);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].caption, "ZARO");
    EXPECT_EQ(ui.messages()[0].text, h.missing);
    EXPECT_EQ(ui.messages()[0].icon, MessageIcon::Warning);
    ui = ScriptedUiServices();
  }
}

// Only the first line and the version text are pinned, so the rest of the box can change freely.
TEST_F(MainWindowTest, AboutNamesTheProgramAndItsVersion) {
  MainWindow& w = open();
  action(w, kAbout)->trigger();
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].caption, "Veltrix");
  EXPECT_TRUE(ui.messages()[0].text.startsWith("Veltrix\n"));
  EXPECT_TRUE(ui.messages()[0].text.contains("Version 16.0"));
}

// Each row names, through a member pointer, the settings field its action writes, so one loop
// checks both the value and the check mark. Automatic controls and the target box come last,
// leaving the window at the choices it starts with.
TEST_F(MainWindowTest, ChoicesOfThePreferencesMenuSetTheSettingsAndTheirChecks) {
  MainWindow& w = open();
  const struct {
    int id;
    int AnalysisSettings::*field;
    int value;
  } choices[] = {
      {kManualControls, &AnalysisSettings::controlsMode, ids::kManualControls},
      {kUltrasoundControls, &AnalysisSettings::controlsMode, ids::kUltrasoundControls},
      {kAutomaticControls, &AnalysisSettings::controlsMode, ids::kAutomaticControls},
      {kWhiteCross, &AnalysisSettings::pointerStyle, ids::kWhiteCross},
      {kBlackCross, &AnalysisSettings::pointerStyle, ids::kBlackCross},
      {kTargetBox, &AnalysisSettings::pointerStyle, ids::kTargetBox},
  };
  for (const auto& c : choices) {
    action(w, c.id)->trigger();
    EXPECT_EQ(w.settings().*c.field, c.value) << c.id;
    EXPECT_TRUE(action(w, c.id)->isChecked()) << c.id;
  }
  EXPECT_TRUE(ui.messages().empty());
}

// In the marker dialog, id1113 is the first marker's field and id1 accepts. Clicking id2 changes
// nothing, and when no marker has been set the check stays at Off.
TEST_F(MainWindowTest, FrequencyMarkersAreSetInTheirDialogAndTurnedOff) {
  MainWindow& w = open();
  ui.queueDialogAction([](QDialog& dialog) {
    dialog.findChild<QLineEdit*>("id1113")->setText("1500");
    dialog.findChild<QPushButton*>("id1")->click();
  });
  action(w, kFreqMarkOn)->trigger();
  EXPECT_EQ(ui.dialogsRun(), std::vector<QString>{"dialog146"});
  EXPECT_EQ(w.settings().marker1Freq, 1500);
  EXPECT_EQ(w.settings().marker2Freq, 0);
  EXPECT_TRUE(action(w, kFreqMarkOn)->isChecked());

  ui.queueDialogAction(clickControl("id2"));
  action(w, kFreqMarkOn)->trigger();
  EXPECT_EQ(w.settings().marker1Freq, 1500);

  action(w, kFreqMarkOff)->trigger();
  EXPECT_EQ(w.settings().marker1Freq, 0);
  EXPECT_TRUE(action(w, kFreqMarkOff)->isChecked());

  // Cancelled with no marker set, the check stays at Off.
  ui.queueDialogAction(clickControl("id2"));
  action(w, kFreqMarkOn)->trigger();
  EXPECT_TRUE(action(w, kFreqMarkOff)->isChecked());
}

// Settings for a window that opens calibrated and locked, with a calibration gain of 6 dB and the
// current gain equal to it.
AnalysisSettings calibratedAndLocked() {
  AnalysisSettings s = defaultSettings();
  s.splCalDate = "3/14/2026";
  s.splCalGain = 6;
  s.gainAttenuationDb = 6;
  s.splGainLock = ids::kGainLockOn;
  return s;
}

// With 6 dB of gain the bar shows 36. Answering No keeps the bar, the gain and the lock. Answering
// Yes only unlocks: that page step leaves the gain at 6. The next page step moves the gain from 6
// to 11 dB.
TEST_F(MainWindowTest, ALockedGainAsksBeforeItMovesAndNoLeavesEverything) {
  MainWindow& w = open(calibratedAndLocked());
  QScrollBar* gain = w.findChild<QScrollBar*>("gainScrollBar");
  EXPECT_EQ(gain->value(), 36);
  EXPECT_TRUE(w.menuBar()->findChild<QAction*>("splCalGainLock")->isEnabled());

  ui.queueAnswer(MessageAnswer::No);
  gain->triggerAction(QAbstractSlider::SliderPageStepAdd);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text,
            "Preferences - SPL Cal Gain Lock is \"On\".\n  Do you wish to unlock gain control?");
  EXPECT_EQ(ui.messages()[0].buttons, MessageButtons::YesNo);
  EXPECT_EQ(gain->value(), 36);
  EXPECT_EQ(w.settings().gainAttenuationDb, 6);
  EXPECT_EQ(w.settings().splGainLock, ids::kGainLockOn);

  ui.queueAnswer(MessageAnswer::Yes);
  gain->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(w.settings().splGainLock, ids::kGainLockOff);
  EXPECT_TRUE(action(w, kGainLockOff)->isChecked());
  EXPECT_EQ(w.settings().gainAttenuationDb, 6);

  // Unlocked, the bar moves freely.
  gain->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(w.settings().gainAttenuationDb, 11);
}

// Turning the lock on overrides the -10 dB the window opened with: the gain becomes the
// calibration gain of 6 dB and the bar shows 36.
TEST_F(MainWindowTest, GainLockOnTakesTheCalibrationGain) {
  AnalysisSettings s = calibratedAndLocked();
  s.splGainLock = ids::kGainLockOff;
  s.gainAttenuationDb = -10;
  MainWindow& w = open(s);
  action(w, kGainLockOn)->trigger();
  EXPECT_EQ(w.settings().gainAttenuationDb, 6);
  EXPECT_EQ(w.findChild<QScrollBar*>("gainScrollBar")->value(), 36);
}

// Exit hides the window and writes the settings file in the program folder; loading it back finds
// the second marker at 2500 as it was set.
TEST_F(MainWindowTest, ExitWritesTheSettingsFile) {
  AnalysisSettings s = defaultSettings();
  s.marker2Freq = 2500;
  MainWindow& w = open(s);
  action(w, kExit)->trigger();
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(w.settingsWrittenTo(), dir / "program" / kSettingsFileName);
  const LoadedSettings loaded = loadSettingsFile({dir / "program"}, defaultSettings());
  ASSERT_TRUE(loaded.valid);
  EXPECT_EQ(loaded.settings.marker2Freq, 2500);
}

}  // namespace
}  // namespace tolk
