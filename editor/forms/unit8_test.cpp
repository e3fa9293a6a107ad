/*
 * Drives the Frames Plot window through the shared editor fixture. Each test shows the window,
 * sends mouse events to the plot canvas or clicks named controls, then checks frameA, frameB, the
 * selection state, the captions, the document's frames, the messages raised and pixel colours of
 * the plot image. Several checks also read form1's frame selector and frame-count buttons, because
 * both windows share one current frame and one frame count through the context. Plot x positions
 * come from frameX, and curve colours from plot_colors.
 */
#include "editor/forms/unit8.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>

#include "editor/forms/editor_test_fixture.h"
#include "editor/forms/plot_canvas.h"
#include "editor/plots/plot_colors.h"

namespace fseq {
namespace {

class FramesPlotWindowTest : public EditorTest {
 protected:
  // Showing runs showEvent, so every test starts with a plot drawn from the fixture's document.
  void SetUp() override { form8()->show(); }

  PlotCanvas* canvas() const { return control<PlotCanvas>(form8(), "PlotImage"); }
  void press(const char* button) { control<QPushButton>(form8(), button)->click(); }
  QString label(const char* name) const { return control<QLabel>(form8(), name)->text(); }

  // A drag from x1 to x2 at row y.
  void drag(int x1, int x2, int y = 100) {
    // All four events go to the canvas, so the window sees a whole press, drag and release in the
    // plot's pixels.
    mouse(canvas(), QEvent::MouseButtonPress, {x1, y});
    mouse(canvas(), QEvent::MouseMove, {(x1 + x2) / 2, y});
    mouse(canvas(), QEvent::MouseMove, {x2, y});
    mouse(canvas(), QEvent::MouseButtonRelease, {x2, y});
  }

  // Frames whose voiced level 1 is their number (up to 127).
  void numberLevels() {
    // Levels are capped at 127, so a level identifies its frame only below frame 127.
    for (int f = 1; f <= kMaxFrames; ++f) document.frame(f).voicedLevel(0) = std::min(f, 127);
  }
};

TEST_F(FramesPlotWindowTest, ClickSelectsTheFrameUnderTheMouse) {
  // Pairs of x and expected frame at row 100, inside the plot: x 1030 gives the last of 512
  // frames, x 6 the first and x 205 frame 100.
  const std::pair<int, int> cases[] = {{1030, 512}, {6, 1}, {205, 100}};
  for (const auto& [x, frame] : cases) {
    mouse(canvas(), QEvent::MouseButtonPress, {x, 100});
    EXPECT_EQ(form8()->frameA(), frame) << x;
    // A press alone already sets frameB equal to frameA, through MoveCursor.
    EXPECT_EQ(form8()->frameB(), frame) << x;
    EXPECT_EQ(form8()->selectionState(), TForm8::SelectionState::Dragging);
    // The frame selector in form1 follows, because the press made the frame current.
    EXPECT_EQ(control<QSpinBox>(form1(), "SpinEdit1")->value(), frame) << x;
    EXPECT_EQ(label("FrameALabel"), "FrameA: " + QString::number(frame));
    mouse(canvas(), QEvent::MouseButtonRelease, {x, 100});
  }
}

TEST_F(FramesPlotWindowTest, ClickReadsFrequencyOrLevel) {
  mouse(canvas(), QEvent::MouseButtonPress, {300, 17});
  // With the default 6,000 hz scale, row 17 reads 6000 Hz and no level.
  EXPECT_EQ(label("FreqLabel"), "Freq: 6000");
  EXPECT_EQ(label("LevelLabel"), "Level: ");
  control<QRadioButton>(form8(), "MaxFreq15000")->click();
  mouse(canvas(), QEvent::MouseButtonPress, {300, 137});
  // After choosing 15,000 hz, the same 6000 Hz lies lower, at row 137.
  EXPECT_EQ(label("FreqLabel"), "Freq: 6000");
  mouse(canvas(), QEvent::MouseButtonPress, {300, 300});
  EXPECT_EQ(label("FreqLabel"), "Freq:");
  // Row 300 is in the level area, so the frequency caption is cleared and the level reads 47.
  EXPECT_EQ(label("LevelLabel"), "Level: 47");
}

TEST_F(FramesPlotWindowTest, DragFromRightToLeftEndsInOrder) {
  drag(600, 300);
  EXPECT_EQ(form8()->frameA(), 148);  // round(295 / 2), ties to even
  // The press at x 600 gave frame 298, which the swap on release turned into frameB.
  EXPECT_EQ(form8()->frameB(), 298);
  EXPECT_EQ(form8()->selectionState(), TForm8::SelectionState::Made);
  EXPECT_EQ(label("FrameBLabel"), "FrameB: 298");
  // Within the selection the level area is blue; outside it, navy.
  EXPECT_EQ(form8()->plotImage().pixelColor(frameX(200), 300), plot_colors::kBlue);
  EXPECT_EQ(form8()->plotImage().pixelColor(frameX(100), 300), plot_colors::kNavy);
}

TEST_F(FramesPlotWindowTest, GroupButtonsClearThenCheckTheirColumn) {
  document.frame(1).setVoiced(0, {18, 0});
  press("VoicedFreqButton");
  for (int k = 1; k <= 8; ++k) {
    EXPECT_FALSE(control<QCheckBox>(form8(), QString("VoicedFreq%1").arg(k))->isChecked());
    EXPECT_TRUE(control<QCheckBox>(form8(), QString("VoicedLvl%1").arg(k))->isChecked());
  }
  press("VoicedFreqButton");
  for (int k = 1; k <= 8; ++k) {
    EXPECT_TRUE(control<QCheckBox>(form8(), QString("VoicedFreq%1").arg(k))->isChecked());
  }
  control<QCheckBox>(form8(), "UnvoicedLvl1")->setChecked(false);
  press("UnvoicedLevelButton");  // the first box decides: check all
  EXPECT_TRUE(control<QCheckBox>(form8(), "UnvoicedLvl1")->isChecked());
}

TEST_F(FramesPlotWindowTest, MaxFreqChoiceRescalesTheCurves) {
  for (FseqFrame& frame : document.frames) frame.setUnvoiced(0, {19, 98});  // 5988 Hz
  control<QRadioButton>(form8(), "MaxFreq6000")->click();
  // Row 17 is 6000 Hz on the 6,000 scale and row 137 on the 15,000 scale, matching the readout
  // test.
  EXPECT_EQ(form8()->plotImage().pixelColor(frameX(50), 17), plot_colors::kGreen);
  control<QRadioButton>(form8(), "MaxFreq15000")->click();
  EXPECT_EQ(form8()->plotImage().pixelColor(frameX(50), 137), plot_colors::kGreen);
  EXPECT_NE(form8()->plotImage().pixelColor(frameX(50), 17), plot_colors::kGreen);
}

TEST_F(FramesPlotWindowTest, ArrowButtonsMoveTheCursorWithinTheSequence) {
  document.frameCount = 128;
  auto* right = control<QToolButton>(form8(), "CursorRightButton");
  auto* left = control<QToolButton>(form8(), "CursorLeftButton");
  mouse(canvas(), QEvent::MouseButtonPress, {frameX(127), 100});
  mouse(canvas(), QEvent::MouseButtonRelease, {frameX(127), 100});
  right->click();
  right->click();
  // Two steps right from 127 stop at the last frame, 128.
  EXPECT_EQ(form8()->frameA(), 128);
  EXPECT_EQ(form8()->frameB(), 128);
  EXPECT_EQ(control<QSpinBox>(form1(), "SpinEdit1")->value(), 128);
  left->click();
  EXPECT_EQ(form8()->frameA(), 127);
}

TEST_F(FramesPlotWindowTest, FrameSelectorMovesTheCursor) {
  // Setting the spin box changes the current frame, and the window follows through
  // currentFrameChanged.
  control<QSpinBox>(form1(), "SpinEdit1")->setValue(40);
  EXPECT_EQ(form8()->frameA(), 40);
  EXPECT_EQ(form8()->frameB(), 40);
  EXPECT_EQ(label("FrameALabel"), "FrameA: 40");
}

TEST_F(FramesPlotWindowTest, SectionEditsWorkOnTheSelectionAndUndoTwiceEqualsOnce) {
  numberLevels();
  const auto original = document.frames;
  drag(frameX(10), frameX(20));
  press("DeleteSectionButton");
  // Frame 10 now holds the level that frame 20 had.
  EXPECT_EQ(document.frame(10).voicedLevel(0), 20);
  press("UndoButton");
  EXPECT_EQ(document.frames, original);
  // The second undo takes no new copy, so it restores the same state and keeps the selection
  // 10..20.
  press("UndoButton");
  EXPECT_EQ(document.frames, original);
  EXPECT_EQ(form8()->frameA(), 10);
  EXPECT_EQ(form8()->frameB(), 20);
}

TEST_F(FramesPlotWindowTest, ReduceAndMaximizeUseTheirSliders) {
  for (FseqFrame& frame : document.frames) frame.voicedLevel(0) = 127;
  mouse(canvas(), QEvent::MouseButtonPress, {100, 100});  // one frame: the whole sequence
  mouse(canvas(), QEvent::MouseButtonRelease, {100, 100});
  EXPECT_EQ(label("ReduceLevelLabel"), "80%");
  press("ReduceLevelButton");
  // 127 at 80% is 101.6, stored as 102. Frames 1 and 512 both changed, so the whole sequence was
  // reduced.
  EXPECT_EQ(document.frame(1).voicedLevel(0), 102);
  EXPECT_EQ(document.frame(512).voicedLevel(0), 102);
  press("MaximizeLevelButton");
  EXPECT_EQ(document.frame(300).voicedLevel(0), 127);
  // A maximize that finds a non-zero level raises no message.
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(FramesPlotWindowTest, MaximizeOverSilenceSaysSoAndChangesNothing) {
  // Only frame 100 has a level, so every frame in 10..20 is silent.
  document.frame(100).voicedLevel(0) = 90;
  drag(frameX(10), frameX(20));
  const auto before = document.frames;
  press("MaximizeLevelButton");
  EXPECT_EQ(document.frames, before);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text,
            "There is nothing to maximize: every level of frames 10 to 20 is 0.");
}

TEST_F(FramesPlotWindowTest, ExpandSetsTheFrameCountAndTheSelection) {
  document.frameCount = 128;
  numberLevels();
  control<QSlider>(form8(), "StretchTrackBar")->setValue(3);
  EXPECT_EQ(label("StretchLabel"), "3 X");
  drag(frameX(10), frameX(12));
  press("ExpandButton");
  // The frame count grows from 128 to 512, and form1's frame-count button follows.
  EXPECT_EQ(document.frameCount, 512);
  EXPECT_TRUE(control<QRadioButton>(form1(), "FramesRadioButton512")->isChecked());
  EXPECT_EQ(form8()->frameB(), 16);
  EXPECT_EQ(label("FrameBLabel"), "FrameB: 16");
  // Frame 12's level now sits at the new end, frame 16, and frame 13's level comes right after it.
  EXPECT_EQ(document.frame(16).voicedLevel(0), 12);
  EXPECT_EQ(document.frame(17).voicedLevel(0), 13);
}

TEST_F(FramesPlotWindowTest, CompressMovesTheSelectionEnd) {
  numberLevels();
  drag(frameX(10), frameX(20));
  press("CompressButton");
  // Compressing 10..20 at the slider's initial value ends the section at 15, and frame 21's level
  // moves up to frame 16.
  EXPECT_EQ(form8()->frameB(), 15);
  EXPECT_EQ(document.frame(16).voicedLevel(0), 21);
}

TEST_F(FramesPlotWindowTest, MixerChangesTheLevelCurvesButNotTheFrames) {
  for (FseqFrame& frame : document.frames) frame.voicedLevel(0) = 100;
  form8()->repaintPlot();
  EXPECT_EQ(form8()->plotImage().pixelColor(frameX(300), 247), plot_colors::kYellow);
  // Halving the mixer percentage moves the level-100 curve from row 247 to row 297. MoveCursor
  // redraws the plot just as the mixerChanged connection would.
  context.mixer.voicedPercent[0] = 50;
  form8()->MoveCursor();
  EXPECT_EQ(form8()->plotImage().pixelColor(frameX(300), 297), plot_colors::kYellow);
  EXPECT_EQ(document.frame(300).voicedLevel(0), 100);
}

TEST_F(FramesPlotWindowTest, ShowingTheWindowDrawsTheFramesAsTheyAreNow) {
  form8()->hide();
  for (FseqFrame& frame : document.frames) frame.voicedLevel(0) = 100;
  // While the window is hidden, its image still shows the levels from before the change.
  EXPECT_NE(form8()->plotImage().pixelColor(frameX(300), 247), plot_colors::kYellow);
  form8()->show();
  EXPECT_EQ(form8()->plotImage().pixelColor(frameX(300), 247), plot_colors::kYellow);
}

TEST_F(FramesPlotWindowTest, CursorCaptionsShowFrameBOnlyWhereTheSelectionIsMade) {
  // Before any press, the captions hold their initial texts with no trailing space.
  EXPECT_EQ(label("FrameALabel"), "FrameA:");
  EXPECT_EQ(label("FrameBLabel"), "FrameB:");

  // MoveCursor, a press and the arrow buttons name frameA only.
  control<QSpinBox>(form1(), "SpinEdit1")->setValue(30);
  EXPECT_EQ(label("FrameALabel"), "FrameA: 30");
  EXPECT_EQ(label("FrameBLabel"), "FrameB: ");
  QTest::mousePress(canvas(), Qt::LeftButton, {}, {frameX(60), 100});
  EXPECT_EQ(label("FrameALabel"), "FrameA: 60");
  EXPECT_EQ(label("FrameBLabel"), "FrameB: ");
  QTest::mouseRelease(canvas(), Qt::LeftButton, {}, {frameX(70), 100});
  EXPECT_EQ(label("FrameBLabel"), "FrameB: 70");
  QTest::mouseClick(control<QToolButton>(form8(), "CursorRightButton"), Qt::LeftButton);
  // The arrow steps from frameA 60, not from the release at 70, and leaves the FrameB caption
  // bare.
  EXPECT_EQ(label("FrameALabel"), "FrameA: 61");
  EXPECT_EQ(label("FrameBLabel"), "FrameB: ");
}

TEST_F(FramesPlotWindowTest, ReleasingTheButtonAnywhereEndsTheSelection) {
  // A click without a drag.
  QTest::mousePress(canvas(), Qt::LeftButton, {}, {frameX(80), 100});
  QTest::mouseRelease(canvas(), Qt::LeftButton, {}, {frameX(80), 100});
  EXPECT_EQ(form8()->selectionState(), TForm8::SelectionState::Made);
  EXPECT_EQ(form8()->frameA(), 80);
  EXPECT_EQ(form8()->frameB(), 80);

  // A drag that ends below the plot, over the window's controls.
  QTest::mousePress(canvas(), Qt::LeftButton, {}, {frameX(100), 100});
  QTest::mouseRelease(canvas(), Qt::LeftButton, {}, {frameX(50), 500});
  EXPECT_EQ(form8()->selectionState(), TForm8::SelectionState::Made);
  EXPECT_EQ(form8()->frameA(), 50);
  EXPECT_EQ(form8()->frameB(), 100);
  // The made selection 50..100 is drawn blue between its ends.
  EXPECT_EQ(form8()->plotImage().pixelColor(frameX(75), 300), plot_colors::kBlue);

  // A press below row 350 selects nothing; its release still ends a selection
  // from frameA to where the button comes up.
  QTest::mousePress(canvas(), Qt::LeftButton, {}, {frameX(300), 351});
  EXPECT_EQ(form8()->selectionState(), TForm8::SelectionState::Made);
  // The press below the plot changed neither the state nor frameA.
  EXPECT_EQ(form8()->frameA(), 50);
  QTest::mouseRelease(canvas(), Qt::LeftButton, {}, {frameX(20), 351});
  EXPECT_EQ(form8()->frameA(), 20);
  EXPECT_EQ(form8()->frameB(), 50);
  // The current frame stays at 100, because a press below the plot selects no frame.
  EXPECT_EQ(document.currentFrame, 100);
}

TEST_F(FramesPlotWindowTest, APressBeyondTheSequenceSelectsItsLastFrame) {
  document.frameCount = 128;
  QTest::mousePress(canvas(), Qt::LeftButton, {}, {frameX(300), 100});
  // The press at frame 300's x is limited to the sequence's last frame.
  EXPECT_EQ(document.currentFrame, 128);
  EXPECT_EQ(form8()->frameA(), 128);
  // Also when the current frame is the last one already.
  QTest::mouseRelease(canvas(), Qt::LeftButton, {}, {frameX(300), 100});
  QTest::mousePress(canvas(), Qt::LeftButton, {}, {frameX(200), 100});
  // The current frame is already 128, so setCurrentFrame reports no change and MoveCursor runs
  // directly.
  EXPECT_EQ(form8()->frameA(), 128);
  EXPECT_EQ(label("FrameALabel"), "FrameA: 128");
}

}  // namespace
}  // namespace fseq
