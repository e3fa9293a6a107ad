/*
 * Tests the frame value editor against the shared editor fixture. Each test sets up the document,
 * works form2's controls by their object names, then checks the document, the labels, and the
 * other windows (form1, form5, form8) that follow the current frame. The tests also check the ui
 * services' recorded messages and the context's currentFrameChanged signal. SetUp gives every
 * frame the same pitch pair and the same first voiced pair, but a first voiced level that depends
 * on the frame number, so the previous and next columns can be told apart.
 */
#include "editor/forms/unit2.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>

#include "editor/forms/editor_test_fixture.h"
#include "editor/forms/unit5.h"
#include "editor/plots/frames_plot.h"
#include "editor/plots/plot_colors.h"

namespace fseq {
namespace {

class ValueEditorTest : public EditorTest {
 protected:
  void SetUp() override {
    for (int f = 1; f <= kMaxFrames; ++f) {
      document.frame(f).setPitch({13, 111});
      document.frame(f).setVoiced(0, {17, 24});
      // f % 128 keeps each level below 128 and tags frames: frame 10 gets 10, frame 130 gets 2.
      document.frame(f).voicedLevel(0) = f % 128;
    }
  }
  // These helpers find form2's widgets by object name, so the tests depend on the names the form
  // gives them.
  QString text(const QString& name) const { return control<QLabel>(form2(), name)->text(); }
  QScrollBar* bar(const QString& name) const { return control<QScrollBar>(form2(), name); }
  void press(const char* button) { control<QPushButton>(form2(), button)->click(); }
};

// The neighbour columns use the order pitch, F1…F8, L1…L8, UF1…UF8, UL1…UL8. So index 0 is pitch,
// 9 is L1 (1 + 8) and 17 is UF1 (1 + 8 + 8).
TEST_F(ValueEditorTest, ShowsTheFrameAndItsNeighbours) {
  form2()->Populate(10);
  EXPECT_EQ(control<QLineEdit>(form2(), "FrameEdit")->text(), "10");
  EXPECT_EQ(bar("PitchCoarseScrollBar")->value(), 13);
  EXPECT_EQ(bar("PitchFineScrollBar")->value(), 111);
  EXPECT_EQ(text("PitchFreqText"), "100.4");
  EXPECT_EQ(text("Voiced1FreqText"), "1003");
  EXPECT_EQ(bar("Voiced1LevelScrollBar")->value(), 10);
  EXPECT_EQ(text("PreviousValue0"), "100.4");  // pitch of frame 9
  EXPECT_EQ(text("PreviousValue9"), "9");      // L1 of frame 9
  EXPECT_EQ(text("NextValue9"), "11");
  EXPECT_EQ(text("NextValue17"), "0.007");  // UF1 of frame 11
}

TEST_F(ValueEditorTest, FirstAndLastFramesHaveNoNeighbourOnOneSide) {
  // With 256 frames, frame 256 has no next neighbour even though the editor shows up to 512.
  document.frameCount = 256;
  form2()->Populate(1);
  // All 33 entries of a side must be marked, and none of the other side.
  for (int i = 0; i < 33; ++i) {
    EXPECT_EQ(text(QString("PreviousValue%1").arg(i)), "---") << i;
    EXPECT_NE(text(QString("NextValue%1").arg(i)), "---") << i;
  }
  form2()->Populate(256);
  for (int i = 0; i < 33; ++i) {
    EXPECT_NE(text(QString("PreviousValue%1").arg(i)), "---") << i;
    EXPECT_EQ(text(QString("NextValue%1").arg(i)), "---") << i;
  }
}

TEST_F(ValueEditorTest, StepButtonsStayWithinTheSequenceAndMoveEveryView) {
  struct Case {
    int from;
    const char* button;
    int to;
  };
  // Steps are clamped to the ends: 500 + 50 gives 512 and 4 − 10 gives 1. Steps at an end stay
  // put.
  const Case cases[] = {{500, "+50", 512}, {4, "-10", 1},    {1, "-1", 1},    {511, "+1", 512},
                        {100, "+10", 110}, {100, "-50", 50}, {512, "+1", 512}};
  for (const Case& c : cases) {
    // The field is written directly, so the step has to start from the document's current frame
    // and not from the number the box last showed.
    document.currentFrame = c.from;
    press(c.button);
    EXPECT_EQ(document.currentFrame, c.to) << c.from << " " << c.button;
    EXPECT_EQ(control<QLineEdit>(form2(), "FrameEdit")->text(), QString::number(c.to));
    // One press must move the main window's spin box and the formant plot's box as well as form2's
    // own box.
    EXPECT_EQ(control<QSpinBox>(form1(), "SpinEdit1")->value(), c.to);
    EXPECT_EQ(control<QLineEdit>(form5(), "FrameEdit")->text(), QString::number(c.to));
  }
}

TEST_F(ValueEditorTest, EnterInTheFrameBoxSelectsTheFrame) {
  document.frameCount = 384;
  auto* edit = control<QLineEdit>(form2(), "FrameEdit");
  // Typed numbers are trimmed and clamped into 1 … frameCount: "0" gives 1, and "900" gives 384
  // here.
  const std::pair<QString, int> cases[] = {{"77", 77}, {" 12 ", 12}, {"0", 1}, {"900", 384}};
  for (const auto& [typed, frame] : cases) {
    typeAndEnter(edit, typed);
    EXPECT_EQ(document.currentFrame, frame) << typed.toStdString();
    EXPECT_EQ(form8()->frameA(), frame) << typed.toStdString();
  }
  // Clamped input counts as accepted, so it raises no message.
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(ValueEditorTest, AFrameNumberThatIsNotAnIntegerIsRefused) {
  document.currentFrame = 40;
  // The empty string and a decimal are refused just like letters. Each refusal leaves frame 40 and
  // adds one message.
  for (const QString typed : {"abc", "12.5", ""}) {
    typeAndEnter(control<QLineEdit>(form2(), "FrameEdit"), typed);
    EXPECT_EQ(document.currentFrame, 40) << typed.toStdString();
  }
  ASSERT_EQ(ui.messages().size(), 3u);
  EXPECT_EQ(ui.messages()[0].caption, "Vostrel_Fseq_Editor");
  EXPECT_EQ(ui.messages()[0].text,
            "\"abc\" is not a frame number. Type a whole number from 1 to 512.");
}

TEST_F(ValueEditorTest, ScrollBarsWriteTheCurrentFrame) {
  document.currentFrame = 7;
  form2()->Populate(7);
  // Row names count from 1 and the frame's accessors from 0, so Voiced3 is voiced(2) and Unvoiced5
  // is unvoicedLevel(4).
  bar("Voiced3CoarseScrollBar")->setValue(21);
  bar("Voiced3FineScrollBar")->setValue(127);
  EXPECT_EQ(document.frame(7).voiced(2), (FreqPair{21, 127}));
  EXPECT_EQ(text("Voiced3FreqText"), "28024");

  // The whole frame is compared, so a scroll bar may change only its own value.
  const FseqFrame before = document.frame(7);
  bar("Unvoiced5LevelScrollBar")->setValue(90);
  EXPECT_EQ(text("Unvoiced5LevelText"), "90");
  FseqFrame expected = before;
  expected.unvoicedLevel(4) = 90;
  EXPECT_EQ(document.frame(7), expected);
  // Frame 8 is checked too, so the edit stays in the current frame.
  EXPECT_EQ(document.frame(8).unvoicedLevel(4), 0);
}

TEST_F(ValueEditorTest, ShowingTheWindowShowsTheCurrentFrame) {
  document.currentFrame = 33;
  // Showing the window populates it from currentFrame; level 33 is 33 % 128.
  form2()->show();
  EXPECT_EQ(control<QLineEdit>(form2(), "FrameEdit")->text(), "33");
  EXPECT_EQ(bar("Voiced1LevelScrollBar")->value(), 33);
}

TEST_F(ValueEditorTest, AFrameStepIsAnnouncedOnceAndEveryViewFollowsIt) {
  QSignalSpy changes(&context, &EditorContext::currentFrameChanged);
  // From frame 1, +10 must give exactly one signal carrying 11, and form2 and form8 must both
  // follow it.
  QTest::mouseClick(control<QPushButton>(form2(), "+10"), Qt::LeftButton);
  ASSERT_EQ(changes.count(), 1);
  EXPECT_EQ(changes[0][0].toInt(), 11);
  EXPECT_EQ(bar("Voiced1LevelScrollBar")->value(), 11);
  EXPECT_EQ(form8()->frameA(), 11);
  // At the end of the sequence a step changes nothing and announces nothing.
  QTest::mouseClick(control<QPushButton>(form2(), "-50"), Qt::LeftButton);
  QTest::mouseClick(control<QPushButton>(form2(), "-1"), Qt::LeftButton);
  EXPECT_EQ(changes.count(), 2);
  EXPECT_EQ(control<QLineEdit>(form2(), "FrameEdit")->text(), "1");
}

TEST_F(ValueEditorTest, PlotsShowAnEditAtOnceWithoutAFrameChange) {
  form2()->show();
  form5()->show();
  form8()->show();
  // The level is cleared and both plots redrawn, so formantBefore is a picture without the edit.
  document.frame(1).voicedLevel(0) = 0;
  form5()->repaintPlot();
  form8()->repaintPlot();
  const QImage formantBefore = form5()->plotImage();
  QScrollBar* level = bar("Voiced1LevelScrollBar");
  level->setFocus();
  // End takes the bar to its maximum, 127, which must reach the document and both plots at once.
  QTest::keyClick(level, Qt::Key_End);  // level 1 of frame 1 to 127
  EXPECT_EQ(document.frame(1).voicedLevel(0), 127);
  // Frame 1's level 127 sits at row 347 − 127 on the frames plot.
  EXPECT_EQ(form8()->plotImage().pixelColor(frameX(1), 220), plot_colors::kYellow);
  EXPECT_NE(form5()->plotImage(), formantBefore);
  EXPECT_EQ(document.currentFrame, 1);
}

}  // namespace
}  // namespace fseq
