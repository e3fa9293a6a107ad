/*
 * Runs each of the seven dialogs through the same parameterized checks: the values and control
 * names shown on opening, a change that updates a coupled control and that OK commits, Cancel and
 * Escape committing nothing, and Enter acting as OK. Further tests cover typed text, tab order,
 * the paired level bars, Reset and the screenshots. Dialogs are driven with real mouse clicks and
 * key presses through QTest. Controls are found by identifier through controlWidget, or by the
 * objectName "id<N>". Each row of kTemplates pairs a change with the text expected in a coupled
 * box and with the setting that OK should then carry.
 */
#include "analyzer/dialogs/parameter_dialogs.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "analyzer/analysis/test_wave.h"
#include "analyzer/dialogs/parameter_dialog_screenshots.h"
#include "analyzer/parameters/control_ids.h"
#include "test_support/temp_dir.h"

namespace tolk {
namespace {

using namespace controls;
using T = DialogTemplate;

// The file dialogs open on a 20 s 44100 Hz stereo file.
DialogContext contextFor(T dialog) {
  // Scan-input dialogs open without a file, so their context carries only the column layout.
  if (isScanInput(dialog)) return DialogContext{testing::thousandColumnLayout()};
  WaveFileInfo wave;
  wave.channels = 2;
  wave.sampleRateHz = 44100;
  wave.bitsPerSample = 16;
  // 44100 frames per second times 4 bytes per frame (2 channels of 16 bits) times 20 seconds,
  // which is why the file dialogs show an End of 20.000.
  wave.dataBytes = 44100 * 4 * 20;
  return DialogContext::forWave(wave, testing::thousandColumnLayout());
}

// Starts from the defaults and sets ultrasound controls, frequency-division conversion, multiplier
// 2 and a 5000 high band. Per the table, most dialogs then open showing 5000, while
// ScanFileAutomatic and AnalyzeUltrasound show 10000.
AnalysisSettings testSettings() {
  AnalysisSettings s = defaultSettings();
  s.controlsMode = ids::kUltrasoundControls;
  s.ultrasoundConversion = ids::kConversionFreqDiv;
  s.freqScaleMultiplier = 2;
  s.highBandLimit = 5000;
  return s;
}

// Casts without a check, so id must name a line edit.
std::string textOf(const ParameterDialogWindow& dialog, int id) {
  return static_cast<QLineEdit*>(dialog.controlWidget(id))->text().toStdString();
}

// The ASSERT in this void helper returns only from the helper, not from the calling test, which
// then goes on with its next step.
void click(ParameterDialogWindow& dialog, int id) {
  QWidget* widget = dialog.controlWidget(id);
  ASSERT_NE(widget, nullptr) << id;
  // On the radio button's circle or in the middle of a push button.
  const QPoint where = qobject_cast<QRadioButton*>(widget)
                           ? QPoint(widget->height() / 2, widget->height() / 2)
                           : widget->rect().center();
  QTest::mouseClick(widget, Qt::LeftButton, {}, where);
}

// triggerAction moves the bar as an arrow or page click would and emits the bar's signals, so the
// dialog reacts as it does to the user.
void trigger(ParameterDialogWindow& dialog, int bar, QAbstractSlider::SliderAction action) {
  static_cast<QScrollBar*>(dialog.controlWidget(bar))->triggerAction(action);
}

// One row per template, which drives every parameterized test.
struct Template {
  T dialog;
  const char* name;
  const char* highShown;  // the high band limit on opening
  std::function<void(ParameterDialogWindow&)> change;
  int coupled;  // a control the change updates
  const char* coupledText;
  std::function<int(const AnalysisSettings&)> committed;
  int committedValue;
};

// Worked rows: in AnalyzeManual, FFT 2048 on a 44100 Hz file gives 44100 / 2048 = 21.53, shown as
// "21.5". In ScanFileAutomatic a page step shows 10200 but commits 5100. In AnalyzeUltrasound the
// multiplier steps from 2 to 3 and the shown high band goes from 10000 to 15000.
const Template kTemplates[] = {
    {T::ScanInputAutomatic, "ScanInputAutomatic", "5000", [](auto& d) { click(d, ids::kLog); },
     kAutoResolutionEdit, "20.0", [](const AnalysisSettings& s) { return s.highBandLimit; }, 24000},
    {T::ScanInputManual, "ScanInputManual", "5000", [](auto& d) { click(d, ids::kRate22k); },
     kHighBandEdit, "5000", [](const AnalysisSettings& s) { return s.sampleRate; }, 22050},
    {T::ScanFileAutomatic, "ScanFileAutomatic", "10000",
     [](auto& d) { trigger(d, kHighBandBar, QAbstractSlider::SliderPageStepAdd); }, kHighBandEdit,
     "10200", [](const AnalysisSettings& s) { return s.highBandLimit; }, 5100},
    {T::ScanFileManual, "ScanFileManual", "5000", [](auto& d) { click(d, ids::kScope1); },
     kAveragingEdit, "200", [](const AnalysisSettings& s) { return s.averagingTimeInForce; }, 200},
    {T::AnalyzeAutomatic, "AnalyzeAutomatic", "5000", [](auto& d) { click(d, ids::kLog); },
     kHighBandEdit, "22050", [](const AnalysisSettings& s) { return s.freqScale; }, ids::kLog},
    {T::AnalyzeManual, "AnalyzeManual", "5000", [](auto& d) { click(d, kFft2048); },
     kResolutionEdit, "21.5", [](const AnalysisSettings& s) { return s.fftSize; }, 2048},
    {T::AnalyzeUltrasound, "AnalyzeUltrasound", "10000",
     [](auto& d) { trigger(d, kMultiplierBar, QAbstractSlider::SliderSingleStepAdd); },
     kHighBandEdit, "15000", [](const AnalysisSettings& s) { return s.freqScaleMultiplier; }, 3},
};

class ParameterDialogsTest : public ::testing::TestWithParam<Template> {};

// OK, Cancel and Reset are always enabled. Every other control must match the model's enabled
// flag, and every identifier the model lists must exist as a widget.
TEST_P(ParameterDialogsTest, OpensWithTheWorkingValuesAndNamedControls) {
  const Template& t = GetParam();
  const auto dialog = makeParameterDialog(t.dialog, testSettings(), contextFor(t.dialog));
  dialog->show();
  EXPECT_EQ(dialog->windowTitle().toStdString(), captionOf(t.dialog));
  for (const int id : dialog->model().controlIds()) {
    QWidget* widget = dialog->findChild<QWidget*>(QString("id%1").arg(id));
    ASSERT_NE(widget, nullptr) << id;
    EXPECT_EQ(widget->isEnabled(),
              id == kOk || id == kCancel || id == kReset || dialog->model().control(id).enabled)
        << id;
  }
  EXPECT_EQ(textOf(*dialog, kHighBandEdit), t.highShown);
  EXPECT_TRUE(static_cast<QRadioButton*>(dialog->controlWidget(ids::kPaletteCb))->isChecked());
  if (!isScanInput(t.dialog)) {
    EXPECT_EQ(textOf(*dialog, kBeginEdit), "0.000");
    EXPECT_EQ(textOf(*dialog, kEndEdit), "20.000");
  }
}

// The result stays empty while the dialog is open. OK fills it with the committed settings and
// hides the dialog.
TEST_P(ParameterDialogsTest, AChangeUpdatesTheCoupledControlsAndOkCommitsIt) {
  const Template& t = GetParam();
  const auto dialog = makeParameterDialog(t.dialog, testSettings(), contextFor(t.dialog));
  dialog->show();
  t.change(*dialog);
  EXPECT_EQ(textOf(*dialog, t.coupled), t.coupledText);
  EXPECT_FALSE(dialog->result().has_value());
  click(*dialog, kOk);
  ASSERT_TRUE(dialog->result().has_value());
  EXPECT_EQ(t.committed(dialog->result()->settings), t.committedValue);
  EXPECT_FALSE(dialog->isVisible());
}

// A fresh dialog for each way of leaving. QDialog::result() is named explicitly because the
// window's own result() hides it.
TEST_P(ParameterDialogsTest, CancelAndEscapeCommitNothing) {
  const Template& t = GetParam();
  for (const bool escape : {false, true}) {
    const auto dialog = makeParameterDialog(t.dialog, testSettings(), contextFor(t.dialog));
    dialog->show();
    t.change(*dialog);
    if (escape) {
      QTest::keyClick(dialog.get(), Qt::Key_Escape);
    } else {
      click(*dialog, kCancel);
    }
    EXPECT_FALSE(dialog->result().has_value());
    EXPECT_EQ(dialog->QDialog::result(), QDialog::Rejected);
  }
}

// Enter with no prior change must still produce a result, so OK acts as the default button.
TEST_P(ParameterDialogsTest, EnterIsOk) {
  const Template& t = GetParam();
  const auto dialog = makeParameterDialog(t.dialog, testSettings(), contextFor(t.dialog));
  dialog->show();
  QTest::keyClick(dialog.get(), Qt::Key_Return);
  EXPECT_TRUE(dialog->result().has_value());
}

// The row's name becomes the test suffix, as in
// Templates/ParameterDialogsTest.EnterIsOk/AnalyzeManual.
INSTANTIATE_TEST_SUITE_P(Templates, ParameterDialogsTest, ::testing::ValuesIn(kTemplates),
                         [](const auto& info) { return info.param.name; });

// Text that is not a number is replaced by the value in force when focus leaves. Text still being
// typed is read when OK is pressed. An End of 12.5 seconds becomes an endMs of 12500.
TEST(ParameterDialogs, TypedTextIsReadWhenFocusLeavesAndOnOk) {
  const auto dialog =
      makeParameterDialog(T::AnalyzeManual, testSettings(), contextFor(T::AnalyzeManual));
  dialog->show();
  auto* offset = static_cast<QLineEdit*>(dialog->controlWidget(kCursorOffsetEdit));
  // Waits until the window is active so that setFocus and the Tab key take effect as they would
  // for a user.
  ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
  offset->setFocus();
  QTest::keyClicks(offset, "abc");
  QTest::keyClick(offset, Qt::Key_Tab);
  EXPECT_FALSE(offset->hasFocus());
  EXPECT_EQ(offset->text(), "0") << "not a number: the value in force";

  auto* width = static_cast<QLineEdit*>(dialog->controlWidget(kWidthEdit));
  width->setText("25");  // still in the box when OK is pressed
  auto* end = static_cast<QLineEdit*>(dialog->controlWidget(kEndEdit));
  end->setText("12.5");
  click(*dialog, kOk);
  ASSERT_TRUE(dialog->result().has_value());
  EXPECT_EQ(dialog->result()->settings.displayWidth, 25.0f);
  EXPECT_DOUBLE_EQ(*dialog->result()->endMs, 12500);
  EXPECT_EQ(width->maxLength(), 7);
  EXPECT_EQ(end->maxLength(), 11);
  EXPECT_TRUE(static_cast<QLineEdit*>(dialog->controlWidget(kHighBandEdit))->isReadOnly());
}

// Tab goes from Begin to End and then straight to the kLeft button. Read-only boxes such as the
// high band box take no tab focus, so Tab skips them.
TEST(ParameterDialogs, TabGoesThroughTheTypedBoxesInReadingOrder) {
  const auto dialog =
      makeParameterDialog(T::AnalyzeManual, testSettings(), contextFor(T::AnalyzeManual));
  dialog->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
  dialog->controlWidget(kBeginEdit)->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), dialog->controlWidget(kEndEdit));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), dialog->controlWidget(ids::kLeft));
  EXPECT_FALSE(dialog->controlWidget(kHighBandEdit)->focusPolicy() & Qt::TabFocus)
      << "boxes that only show a value are skipped";
}

// Levels of 100 and 70 give a 30 gap. After one step on the min bar the boxes read -10 and 20,
// which is still 30 apart, and the max bar moves with them.
TEST(ParameterDialogs, LevelBarsMoveTheirPartner) {
  AnalysisSettings s = testSettings();
  s.levelMax = 100;
  s.levelMin = 70;
  const auto dialog = makeParameterDialog(T::ScanFileManual, s, contextFor(T::ScanFileManual));
  dialog->show();
  trigger(*dialog, kLevelMinBar, QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(textOf(*dialog, kLevelMinEdit), "-10");
  EXPECT_EQ(textOf(*dialog, kLevelMaxEdit), "20");
  EXPECT_EQ(static_cast<QScrollBar*>(dialog->controlWidget(kLevelMaxBar))->value(), 170);
}

// Reset goes to the defaults, not to the settings the dialog opened with. The User palette from
// the settings and the 96k click are both replaced by the Cb palette, 48k and a high band of 6000.
TEST(ParameterDialogs, ResetShowsTheDefaults) {
  AnalysisSettings s = testSettings();
  s.palette = ids::kPaletteUser;
  const auto dialog = makeParameterDialog(T::ScanInputManual, s, contextFor(T::ScanInputManual));
  dialog->show();
  click(*dialog, ids::kRate96k);
  click(*dialog, kReset);
  EXPECT_TRUE(static_cast<QRadioButton*>(dialog->controlWidget(ids::kRate48k))->isChecked());
  EXPECT_TRUE(static_cast<QRadioButton*>(dialog->controlWidget(ids::kPaletteCb))->isChecked());
  EXPECT_FALSE(static_cast<QRadioButton*>(dialog->controlWidget(ids::kPaletteUser))->isChecked());
  EXPECT_EQ(textOf(*dialog, kHighBandEdit), "6000");
}

// The screenshots are made in a folder of the test's own and then put where
// people look at them, each by a rename: the test runs in two locales at once.
TEST(ParameterDialogs, ScreenshotsOfEveryTemplate) {
  std::ostringstream err;
  test_support::TempDir dir;
  const std::filesystem::path made = dir / "shots";
  // 0 means every screenshot was written; any errors go to err.
  ASSERT_EQ(writeParameterDialogScreenshots(made, err), 0) << err.str();
  const std::filesystem::path shown = SCREENSHOT_FOLDER;
  std::filesystem::create_directories(shown);
  for (const T dialog : kAllTemplates) {
    const std::string name = "dialog" + std::to_string(int(dialog)) + ".png";
    const QImage image(QString::fromStdString((made / name).string()));
    ASSERT_FALSE(image.isNull()) << int(dialog);
    EXPECT_GE(image.width(), 300);
    EXPECT_GE(image.height(), 200);
    // The file is copied under a name ending in this process's id and then renamed into place. The
    // other run therefore never overwrites the same temporary file, and readers see only complete
    // images.
    const std::filesystem::path part = shown / (name + "." + std::to_string(::getpid()));
    std::filesystem::copy_file(made / name, part);
    std::filesystem::rename(part, shown / name);
  }
  // A regular file named "file" makes "file/shots" impossible to create, so the writer must report
  // failure with 1.
  std::ofstream(dir / "file") << "x";
  EXPECT_EQ(writeParameterDialogScreenshots(dir / "file" / "shots", err), 1);
}

}  // namespace
}  // namespace tolk
