// Hearing the sequence from the windows: Play and Stop in the main window and
// the frames plot, the play cursor, the frame selector following, edits heard
// while playing. The sound goes to a null output the test plays by hand.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <algorithm>

#include "editor/audition/null_sound_output.h"
#include "editor/forms/audition_controller.h"
#include "editor/forms/fseq_editor.h"
#include "editor/forms/plot_canvas.h"
#include "editor/forms/scripted_ui_services.h"
#include "editor/midi/loopback_midi_system.h"
#include "editor/midi/manual_clock.h"
#include "editor/midi/midi_device_set.h"
#include "editor/plots/frames_plot.h"
#include "gtest/gtest.h"

namespace fseq {
namespace {

// Sets 128 frames at a pitch of 110 Hz, each with one full-level voiced formant, and a sequence
// time that makes each frame 480 samples long.
class AuditionTest : public testing::Test {
 protected:
  void SetUp() override {
    FseqDocument& document = context.document;
    document.frameCount = 128;
    for (int k = 1; k <= 128; ++k) setLevels(document.frame(k), k, 127);
    // 1.28 s over 128 frames: 10 ms, 480 samples at 48000 Hz, a frame.
    form1()->findChild<QLineEdit*>("Edit2")->setText("1.28");
  }

  // The formant rises 4 Hz a frame: frame 1 sits at 504 Hz and frame 128 at 1012 Hz, so
  // neighbouring frames sound different.
  static void setLevels(FseqFrame& frame, int k, std::int32_t level) {
    frame.setPitch(FreqSettings(110));
    frame.setVoiced(0, FreqSettings(500 + 4 * k));
    frame.voicedLevel(0) = level;
  }

  template <typename Control>
  static Control* control(const QWidget* window, const char* name) {
    auto* found = window->findChild<Control*>(name);
    if (!found) ADD_FAILURE() << "no control " << name;
    return found;
  }
  static void click(const QWidget* window, const char* name) {
    control<QAbstractButton>(window, name)->click();
  }

  // The device takes samples; then the windows' event loop runs long enough
  // for the controller to look at the player.
  std::vector<float> play(std::size_t samples) {
    std::vector<float> played = sound.pull(samples);
    // A 60 ms wait spans at least two of the controller's 25 ms polls, so the controller has seen
    // the samples just taken.
    QTest::qWait(60);
    return played;
  }

  // Exact zero is required, so any leftover ring counts as sound.
  static bool silent(const std::vector<float>& samples) {
    return std::all_of(samples.begin(), samples.end(), [](float s) { return s == 0; });
  }

  TForm1* form1() const { return editor.windows().form1; }
  TForm8* form8() const { return editor.windows().form8; }
  // The frames plot's marker position; -1 means no cursor is drawn.
  int cursorX() const { return control<PlotCanvas>(form8(), "PlotImage")->markerX(); }

  ScriptedUiServices ui;
  LoopbackMidiSystem midiSystem;
  ManualClock clock;
  MidiDeviceSet midi{midiSystem, clock};
  NullSoundOutput sound;
  FseqEditor editor{ui, midi, sound};
  EditorContext& context = editor.context();
  AuditionController& audition = editor.audition();
};

TEST_F(AuditionTest, MainWindowPlaysFromTheCurrentFrameWithACursorOnTheFramesPlot) {
  context.setCurrentFrame(20);
  EXPECT_FALSE(control<QPushButton>(form1(), "StopButton")->isEnabled());
  click(form1(), "PlayButton");
  ASSERT_TRUE(sound.running());
  EXPECT_TRUE(control<QPushButton>(form1(), "StopButton")->isEnabled());
  EXPECT_TRUE(control<QPushButton>(form8(), "StopButton")->isEnabled());

  // Five frames of 480 samples plus 100 put the sound 100 samples into frame 25, counted from
  // frame 20.
  EXPECT_FALSE(silent(play(5 * 480 + 100)));
  EXPECT_EQ(audition.playFrame(), 25);
  EXPECT_EQ(cursorX(), frameX(25));
  EXPECT_EQ(control<QSpinBox>(form1(), "SpinEdit1")->value(), 20);  // not following

  click(form8(), "StopButton");
  EXPECT_FALSE(sound.running());
  // The stop announces frame 0, and the plot then draws no cursor.
  EXPECT_EQ(cursorX(), -1);
  EXPECT_FALSE(control<QPushButton>(form1(), "StopButton")->isEnabled());
}

TEST_F(AuditionTest, FramesPlotPlaysTheSelectionWithTheSelectorFollowing) {
  auto* canvas = control<PlotCanvas>(form8(), "PlotImage");
  // Dragging from frame 10 to frame 12 selects 10…12 as frames A and B, the range the frames
  // plot's Play passes on.
  QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(frameX(10), 100));
  QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(frameX(12), 100));
  ASSERT_EQ(form8()->frameA(), 10);
  ASSERT_EQ(form8()->frameB(), 12);
  // The Follow box is checked in the main window too, because every bar shows the controller's
  // options.
  click(form8(), "FollowCheckBox");
  EXPECT_TRUE(control<QCheckBox>(form1(), "FollowCheckBox")->isChecked());

  click(form8(), "PlayButton");
  // One frame plus 10 samples reaches frame 11, which the selector follows.
  play(480 + 10);
  EXPECT_EQ(control<QSpinBox>(form1(), "SpinEdit1")->value(), 11);
  play(480);
  EXPECT_EQ(control<QSpinBox>(form1(), "SpinEdit1")->value(), 12);
  // After the selection ends, the sound needs time to fade before the player reports it has
  // finished. The selector stays at the last frame heard.
  play(480 + 1200);  // the rest of frame 12 and the dying away: the play is over
  EXPECT_FALSE(audition.playing());
  EXPECT_FALSE(sound.running());
  EXPECT_EQ(cursorX(), -1);
  EXPECT_EQ(control<QSpinBox>(form1(), "SpinEdit1")->value(), 12);
}

TEST_F(AuditionTest, LoopRepeatsTheSelectionUntilStop) {
  auto* canvas = control<PlotCanvas>(form8(), "PlotImage");
  QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(frameX(30), 100));
  QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(frameX(31), 100));
  // Loop is set in the main window, but the Play below comes from the frames plot; a given last
  // frame makes 30…31 repeat.
  click(form1(), "LoopCheckBox");
  EXPECT_TRUE(control<QCheckBox>(form8(), "LoopCheckBox")->isChecked());
  click(form8(), "PlayButton");
  // Six frames of samples span the two-frame selection three times, yet the sounding frame never
  // leaves it.
  for (int step = 0; step < 6; ++step) {
    play(480);
    EXPECT_TRUE(audition.playFrame() == 30 || audition.playFrame() == 31) << audition.playFrame();
  }
  EXPECT_TRUE(audition.playing());
  EXPECT_FALSE(silent(play(480)));
  click(form1(), "StopButton");
  EXPECT_FALSE(sound.running());
}

TEST_F(AuditionTest, AnEditIsHeardWhilePlaying) {
  FseqDocument& document = context.document;
  // All levels are zero before Play, so the first block is silent.
  for (int k = 1; k <= 128; ++k) document.frame(k).voicedLevel(0) = 0;
  click(form1(), "PlayButton");
  EXPECT_TRUE(silent(play(1024)));

  // Edited as the windows edit: the change announced through the context.
  for (int k = 1; k <= 128; ++k) document.frame(k).voicedLevel(0) = 100;
  // The edit only reaches the running player through the context's announcement.
  context.documentEdited();
  EXPECT_FALSE(silent(play(1024)));

  // The mixer is heard as well.
  context.mixer.voicedPercent[0] = 0;
  // A zero percent for the first voiced formant mutes it in the mixer, which the player also
  // receives.
  context.mixerEdited();
  // These samples are discarded so that the next check starts after the ring-out.
  play(1200);  // the last grains ring out
  EXPECT_TRUE(silent(play(1024)));
}

TEST_F(AuditionTest, PlayingAgainStartsAfreshAndBothWindowsShowTheControls) {
  form1()->show();
  form8()->show();
  for (const QWidget* window : {static_cast<QWidget*>(form1()), static_cast<QWidget*>(form8())}) {
    EXPECT_TRUE(control<QPushButton>(window, "PlayButton")->isVisible());
    EXPECT_TRUE(control<QCheckBox>(window, "FollowCheckBox")->isVisible());
  }
  click(form1(), "PlayButton");
  play(3 * 480);
  // Moving the current frame and playing again stops the first play. The new play starts from
  // frame 100, as playFrame shows.
  context.setCurrentFrame(100);
  click(form1(), "PlayButton");
  EXPECT_EQ(sound.openCount(), 2);
  play(100);
  EXPECT_EQ(audition.playFrame(), 100);
}

}  // namespace
}  // namespace fseq
