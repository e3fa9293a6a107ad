/*
 * Tests the main window through its controls' object names: loading and saving .syx and text
 * files, the frame selector, Clear All, the fixed-settings controls, and the Pitch Mode shared
 * with the upload window. Each test writes its files into the fixture's folder, queues the name
 * the file chooser will return, and clicks a button. It then checks the document, the context's
 * signals, the labels, the report's text and colours, and the other windows' plots by comparing
 * images taken before and after.
 */
#include "editor/forms/unit1.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

#include "editor/forms/editor_test_fixture.h"
#include "editor/model/file_operations.h"
#include "editor/model/instrument_dump_fixture.h"
#include "test_support/files.h"

namespace fseq {
namespace {

class MainWindowTest : public EditorTest {
 protected:
  QString report() const { return control<QTextEdit>(form1(), "Memo1")->toPlainText(); }
  // Gives the report's QTextDocument, so colourAt can read the per-character formats that plain
  // text drops.
  QTextDocument* reportDocument() const { return control<QTextEdit>(form1(), "Memo1")->document(); }
  void click(const char* button) { control<QPushButton>(form1(), button)->click(); }
  QSpinBox* spin(const char* name) const { return control<QSpinBox>(form1(), name); }

  // A 128-frame dump with moving formants, saved as a ".syx" file.
  QString writeDump(const char* name) {
    // Every frame gets different fine values, so frames can be told apart and frame 5's voiced
    // pair can be checked. The Fixed pitch mode makes loading change the mode from the default,
    // which emits pitchModeChanged once.
    FseqDocument source;
    source.frameCount = 128;
    source.settings.fseqName = "Speech";
    source.settings.noteAssign = 70;
    source.settings.pitchMode = PitchMode::Fixed;
    for (int f = 1; f <= 128; ++f) {
      source.frame(f).setPitch({13, f % 100});
      source.frame(f).setVoiced(0, {17, f});
      source.frame(f).voicedLevel(0) = 100;
      source.frame(f).setUnvoiced(1, {18, f});
      source.frame(f).unvoicedLevel(1) = 60;
    }
    saveSyxFile((folder / name), source, UploadMixer{});
    return path(name);
  }

  // The colour of one character of a report line.
  QColor colourAt(int line, int column) const {
    // A QTextCursor's charFormat is the format of the character before its position, so the +1
    // reads the character at the given column.
    const QTextBlock block = reportDocument()->findBlockByNumber(line);
    QTextCursor cursor(block);
    cursor.setPosition(block.position() + column + 1);
    return cursor.charFormat().foreground().color();
  }
};

TEST_F(MainWindowTest, LoadSyxFillsTheReportTheSettingsAndBothPlots) {
  const QString file = writeDump("speech.syx");
  const QImage formantBefore = form5()->plotImage();
  const QImage framesBefore = form8()->plotImage();
  QSignalSpy mixerReset(&context, &EditorContext::mixerChanged);
  QSignalSpy pitchMode(&context, &EditorContext::pitchModeChanged);
  // These three values are set beforehand so that the load's resets of the mixer, the imported
  // frame and the current frame are visible.
  context.mixer.unvoicedPercent = 20;
  document.importedFrame = 7;
  document.currentFrame = 9;

  ui.queueFileName(file);
  click("LoadSysexButton");

  const QStringList lines = report().split('\n');
  // Six header lines come before two lines per frame, so 128 frames need more than 262 lines.
  ASSERT_GT(lines.size(), 6 + 2 * 128);
  EXPECT_TRUE(lines[0].startsWith("fseq Header: F0 43 00 5E 10 64 60 00 00 "));
  EXPECT_EQ(lines[1], "fseq Name: Speech");
  EXPECT_EQ(lines[2], "fseq Frames: 128");
  EXPECT_EQ(lines[3], "---------------------");
  EXPECT_EQ(lines[4], "Bytes Read: 6402");
  EXPECT_TRUE(lines[5].startsWith("CheckSum= "));
  // Frame 1's first line: pitch red, voiced high bytes black, low bytes blue,
  // levels green; each byte takes three characters.
  EXPECT_EQ(colourAt(6, 0), QColor(255, 0, 0));
  // At three characters per byte, columns 0, 6, 30 and 54 are bytes 0, 2, 10 and 18 of the line.
  EXPECT_EQ(colourAt(6, 6), QColor(Qt::black));
  EXPECT_EQ(colourAt(6, 30), QColor(0, 0, 255));
  EXPECT_EQ(colourAt(6, 54), QColor(0, 128, 0));
  EXPECT_EQ(colourAt(7, 24), QColor(0, 0, 255));  // unvoiced low bytes

  EXPECT_EQ(document.frameCount, 128);
  EXPECT_EQ(document.currentFrame, 1);
  EXPECT_EQ(document.importedFrame, 0);
  EXPECT_EQ(document.frame(5).voiced(0), (FreqPair{17, 5}));
  EXPECT_EQ(spin("SpinEdit1")->value(), 1);
  EXPECT_EQ(control<QLineEdit>(form1(), "NameEdit")->text(), "Speech");
  EXPECT_EQ(spin("NoteAssignSpinEdit")->value(), 70);
  EXPECT_TRUE(control<QRadioButton>(form1(), "FramesRadioButton128")->isChecked());
  EXPECT_TRUE(control<QRadioButton>(form1(), "RadioButton8")->isChecked());
  EXPECT_EQ(pitchMode.count(), 1);  // the upload window follows the new Pitch Mode
  EXPECT_EQ(control<QLabel>(form1(), "Label2")->text(), "speech.syx");
  EXPECT_EQ(control<QLabel>(form5(), "FileNameLabel")->text(), "speech.syx");
  EXPECT_EQ(control<QLabel>(form8(), "FileNameLabel")->text(), "speech.syx");
  EXPECT_EQ(context.mixer, UploadMixer{});
  EXPECT_EQ(mixerReset.count(), 1);
  EXPECT_NE(form5()->plotImage(), formantBefore);
  EXPECT_NE(form8()->plotImage(), framesBefore);
  EXPECT_TRUE(ui.messages().empty());
}

// Values beyond the spin boxes' ranges are clamped to the range ends in the document too, not only
// in the controls: loop start 612 becomes 512, level sensitivity 20 becomes 7, start delay 120
// becomes 99 and pitch tuning +64 becomes 63.
TEST_F(MainWindowTest, LoadSyxClampsSettingsToTheControlsRanges) {
  const QString file = writeDump("wild.syx");
  std::vector<std::uint8_t> bytes = test_support::readBytes(file.toStdString());
  bytes[25] = 4, bytes[26] = 100;  // loop start 612
  bytes[31] = 20;                  // level sensitivity
  bytes[35] = 120;                 // start delay
  bytes[34] = 127;                 // pitch tuning +64
  test_support::writeBytes(file.toStdString(), bytes);

  ui.queueFileName(file);
  click("LoadSysexButton");
  EXPECT_EQ(spin("LoopStartSpinEdit")->value(), 512);
  EXPECT_EQ(spin("LevelSensitivitySpinEdit")->value(), 7);
  EXPECT_EQ(spin("StartDelaySpinEdit")->value(), 99);
  EXPECT_EQ(spin("PitchTuningSpinEdit")->value(), 63);
  EXPECT_EQ(document.settings.loopStart, 512);
  EXPECT_EQ(document.settings.levelSensitivity, 7);
}

// A cancel empties the report, so the earlier line is gone, but the frames and the file name label
// stay as they were.
TEST_F(MainWindowTest, CancelledLoadSyxChangesNothingButTheReport) {
  document.frame(3).voicedLevel(0) = 55;
  context.addReport({{"earlier line", {}}});
  ui.queueFileName(std::nullopt);
  click("LoadSysexButton");
  EXPECT_EQ(report(), "");
  EXPECT_EQ(document.frame(3).voicedLevel(0), 55);
  EXPECT_EQ(control<QLabel>(form1(), "Label2")->text(), "Sysex File Name");
  EXPECT_TRUE(ui.messages().empty());
}

// Both loaders report the missing file in one critical message box each and change neither the
// frames nor their labels.
TEST_F(MainWindowTest, UnreadableFilesAreReportedInAMessageBox) {
  document.frame(3).voicedLevel(0) = 55;
  for (const char* button : {"LoadSysexButton", "LoadTextButton"}) {
    ui.queueFileName(path("missing.syx"));
    click(button);
  }
  ASSERT_EQ(ui.messages().size(), 2u);
  for (const ShownMessage& message : ui.messages()) {
    EXPECT_EQ(message.caption, "Vostrel_Fseq_Editor");
    EXPECT_TRUE(message.text.contains("missing.syx")) << message.text.toStdString();
    EXPECT_EQ(message.icon, MessageIcon::Critical);
  }
  EXPECT_EQ(document.frame(3).voicedLevel(0), 55);
  EXPECT_EQ(control<QLabel>(form1(), "Label2")->text(), "Sysex File Name");
  EXPECT_EQ(control<QLabel>(form1(), "Label1")->text(), "Data File Name");
}

TEST_F(MainWindowTest, SaveSyxWritesTheDumpAndReportsIt) {
  document.frame(1).voicedLevel(0) = 127;
  ui.queueFileName(path("out.syx"));
  click("CreateFseqButton");
  // The fixture's default of 512 frames gives this file size. The same size appears in the
  // frame-count test below.
  EXPECT_EQ(test_support::readBytes(folder / "out.syx").size(), 25643u);
  const QStringList lines = report().split('\n');
  // The report has four lines: a blank line, the new checksum, the saved notice and the byte
  // count.
  ASSERT_EQ(lines.size(), 4);
  EXPECT_EQ(lines[0], " ");
  EXPECT_TRUE(lines[1].startsWith("New CheckSum= ") && lines[1].endsWith(" hex"));
  EXPECT_EQ(lines[2], "Text file out.syx saved.");
  EXPECT_EQ(lines[3], "Wrote 25602 Bytes");
  EXPECT_EQ(control<QLabel>(form1(), "Label2")->text(), "out.syx");
}

// An instrument dump of 512 frames must save back byte for byte. After Clear All, the next save
// keeps the size but takes Clear All's values in the bytes checked.
TEST_F(MainWindowTest, AnInstrumentDumpSavedUnchangedIsTheSameFileUntilClearAll) {
  const std::vector<std::uint8_t> original = fixtures::instrumentDump(512);
  test_support::writeBytes(folder / "factory.syx", original);
  ui.queueFileName(path("factory.syx"));
  click("LoadSysexButton");
  ui.queueFileName(path("saved.syx"));
  click("CreateFseqButton");
  EXPECT_EQ(test_support::readBytes(folder / "saved.syx"), original);

  // Clear All starts a new sequence of the same frame count: nothing of the
  // instrument's dump is kept.
  click("ClearAllButton");
  ui.queueFileName(path("cleared.syx"));
  click("CreateFseqButton");
  const std::vector<std::uint8_t> cleared = test_support::readBytes(folder / "cleared.syx");
  // The size is equal because Clear All keeps a frame count of 512, as the Clear All test also
  // shows.
  ASSERT_EQ(cleared.size(), original.size());
  EXPECT_EQ(cleared[4], 0x10);
  EXPECT_EQ(cleared[5], 0x64);
  EXPECT_EQ(std::vector<std::uint8_t>(cleared.begin() + 17, cleared.begin() + 25),
            std::vector<std::uint8_t>(8, 0));
  EXPECT_EQ(cleared[37], 0x00);
  EXPECT_EQ(cleared[38], 0x00);
  // UF8 of frame 1 was switched off below the lowest pair; now it is the pair (0, 0).
  EXPECT_EQ(cleared[41 + 26 + 7], 0x29);
  EXPECT_EQ(cleared[41 + 34 + 7], 0x00);
}

// Clicking a frame-count button changes neither frameCount nor the size of the saved file.
TEST_F(MainWindowTest, ChoosingAFrameCountByHandChangesNothing) {
  control<QRadioButton>(form1(), "FramesRadioButton128")->click();
  EXPECT_EQ(document.frameCount, 512);
  ui.queueFileName(path("all.syx"));
  click("CreateFseqButton");
  EXPECT_EQ(test_support::readBytes(folder / "all.syx").size(), 25643u);
}

// Saves a 128-frame sequence as text, clears the edited values, and loads it back. The load
// restores the values and resets importedFrame to 0. It also takes the name from the file's base
// name, sets the note assign to 62 and the last valid frame to 128.
TEST_F(MainWindowTest, SaveTextAndLoadTextGoThroughTheButtons) {
  document.frameCount = 128;
  document.frame(2).voicedLevel(4) = 99;
  const FreqPair pitch = FreqSettings(145.1);  // written with one decimal
  const FreqPair f3 = FreqSettings(51.25);     // written with two
  document.frame(2).setPitch(pitch);
  document.frame(2).setVoiced(2, f3);
  ui.queueFileName(path("frames.txt"));
  click("SaveCSVButton");
  EXPECT_EQ(report(), " \nText file frames.txt saved.");
  EXPECT_EQ(control<QLabel>(form1(), "Label1")->text(), "frames.txt");
  const std::string saved = test_support::readText(folder / "frames.txt");
  EXPECT_NE(saved.find(FreqValue(pitch.coarse, pitch.fine)), std::string::npos);
  EXPECT_EQ(saved.find(',', saved.find('\n')), std::string::npos);  // frames carry no comma

  // The values are cleared between the save and the load, so only the load can bring them back.
  document.frame(2).voicedLevel(4) = 0;
  document.frame(2).setPitch({});
  document.frame(2).setVoiced(2, {});
  document.importedFrame = 4;
  ui.queueFileName(path("frames.txt"));
  click("LoadTextButton");
  EXPECT_EQ(document.frame(2).voicedLevel(4), 99);
  // Text keeps a frequency to the step it shows, which is within one fine step.
  const auto hz = [](FreqPair pair) { return FreqValue2(pair.coarse, pair.fine); };
  // The tolerance is 0.6% of the frequency, covering the rounding of the shown decimals.
  EXPECT_NEAR(hz(document.frame(2).pitch()), hz(pitch), hz(pitch) * 0.006);
  EXPECT_NEAR(hz(document.frame(2).voiced(2)), hz(f3), hz(f3) * 0.006);
  EXPECT_EQ(document.importedFrame, 0);
  EXPECT_TRUE(report().startsWith("Loading File Name: frames\n"));
  EXPECT_TRUE(report().contains("128 Frames Loaded"));
  EXPECT_EQ(control<QLineEdit>(form1(), "NameEdit")->text(), "frames");
  EXPECT_EQ(spin("NoteAssignSpinEdit")->value(), 62);
  EXPECT_EQ(spin("LastValidFrameSpinEdit")->value(), 128);
  EXPECT_EQ(control<QLabel>(form8(), "FileNameLabel")->text(), "frames.txt");
}

// Each of the 300 lines holds 33 values: value 9 is 12 and the rest are 440, and value 9 lands in
// voiced level 0. The frame count becomes 256, while the last valid frame, the loop end and the
// report count all 300.
TEST_F(MainWindowTest, LoadTextOf300FramesGives256) {
  std::string text = "Fseq Pitch, F1\r\n";
  for (int line = 0; line < 300; ++line) {
    for (int value = 0; value < 33; ++value) text += value == 9 ? "12  " : "440  ";
    text += "\r\n";
  }
  test_support::writeText(folder / "long.txt", text);
  ui.queueFileName(path("long.txt"));
  click("LoadTextButton");
  EXPECT_EQ(document.frameCount, 256);
  EXPECT_TRUE(control<QRadioButton>(form1(), "FramesRadioButton256")->isChecked());
  EXPECT_EQ(spin("LastValidFrameSpinEdit")->value(), 300);
  EXPECT_EQ(spin("LoopEndSpinEdit")->value(), 300);
  EXPECT_EQ(document.frame(300).voicedLevel(0), 12);
  EXPECT_TRUE(report().contains("300 Frames Loaded"));
}

// Setting 600 is clamped to the frame count of 256, and the other windows' frame fields and both
// of this plot's frames follow.
TEST_F(MainWindowTest, FrameSelectorIsLimitedToTheFrameCountAndMovesEveryView) {
  document.frameCount = 256;
  spin("SpinEdit1")->setValue(600);
  EXPECT_EQ(spin("SpinEdit1")->value(), 256);
  EXPECT_EQ(document.currentFrame, 256);
  EXPECT_EQ(control<QLineEdit>(form5(), "FrameEdit")->text(), "256");
  EXPECT_EQ(control<QLineEdit>(form2(), "FrameEdit")->text(), "256");
  EXPECT_EQ(form8()->frameA(), 256);
  EXPECT_EQ(form8()->frameB(), 256);
}

TEST_F(MainWindowTest, TypingBeyondTheSequenceInTheFrameSelectorGoesToItsLastFrame) {
  document.frameCount = 256;
  QSpinBox* selector = spin("SpinEdit1");
  const std::pair<const char*, int> cases[] = {{"600", 256}, {"40", 40}, {"99999", 256}};
  // For each case, typing replaces the selected text. Numbers past frameCount go to frame 256 and
  // the box shows 256.
  for (const auto& [typed, frame] : cases) {
    selector->selectAll();
    QTest::keyClicks(selector, typed);
    EXPECT_EQ(document.currentFrame, frame) << typed;
    EXPECT_EQ(selector->value(), frame) << typed;
    EXPECT_EQ(selector->text(), QString::number(frame)) << typed;
    EXPECT_EQ(form8()->frameA(), frame) << typed;
  }
  // Letters are refused as they are typed.
  selector->selectAll();
  QTest::keyClicks(selector, "7x");
  EXPECT_EQ(document.currentFrame, 7);
  EXPECT_EQ(selector->text(), "7");
}

// Frame 20 carries a full-level formant, so moving the selector to it must change the formant
// plot's image.
TEST_F(MainWindowTest, FrameSelectorRepaintsTheFormantPlot) {
  document.frame(20).setVoiced(0, {17, 24});
  document.frame(20).voicedLevel(0) = 127;
  const QImage before = form5()->plotImage();
  spin("SpinEdit1")->setValue(20);
  EXPECT_NE(form5()->plotImage(), before);
}

TEST_F(MainWindowTest, ClearAllSetsItsOwnDefaults) {
  document.frameCount = 128;
  document.importedFrame = 9;
  document.frame(100).voicedLevel(3) = 80;
  document.undoFrames[5].voicedLevel(0) = 33;
  spin("SpinEdit1")->setValue(50);
  spin("NoteAssignSpinEdit")->setValue(10);
  spin("LoopEndSpinEdit")->setValue(30);
  control<QLineEdit>(form1(), "NameEdit")->setText("abc");
  control<QRadioButton>(form1(), "RadioButton8")->click();
  control<QRadioButton>(form1(), "RoundRadioButton")->click();
  context.setFileName(FileRole::Import, "speech.txt");
  context.mixer.voicedPercent[2] = 10;
  context.addReport({{"line", {}}});
  // The spy starts after the setup, so the one mixerChanged expected comes from Clear All.
  QSignalSpy mixerReset(&context, &EditorContext::mixerChanged);
  spin("SpinEdit1")->setValue(100);
  // The image is taken while frame 100 is shown, before the selector returns to frame 1.
  const QImage curveShown = form8()->plotImage();
  spin("SpinEdit1")->setValue(1);

  click("ClearAllButton");

  EXPECT_EQ(report(), "");
  EXPECT_EQ(document.currentFrame, 1);
  EXPECT_EQ(document.frameCount, 512);
  EXPECT_EQ(spin("SpinEdit1")->value(), 1);
  EXPECT_EQ(control<QLineEdit>(form1(), "NameEdit")->text(), "Fseq Name");
  EXPECT_EQ(spin("NoteAssignSpinEdit")->value(), 64);
  EXPECT_EQ(spin("LoopEndSpinEdit")->value(), 512);
  EXPECT_TRUE(control<QRadioButton>(form1(), "RadioButton7")->isChecked());
  EXPECT_TRUE(control<QRadioButton>(form1(), "OneWayRadioButton")->isChecked());
  EXPECT_TRUE(control<QRadioButton>(form1(), "FramesRadioButton512")->isChecked());
  EXPECT_EQ(document.settings, FseqSettings::afterClearAll());
  EXPECT_EQ(document.frames, FseqDocument{}.frames);
  EXPECT_EQ(context.mixer, UploadMixer{});
  EXPECT_EQ(mixerReset.count(), 1);
  EXPECT_NE(form8()->plotImage(), curveShown);  // the plots show the cleared frames
  // Left as they were:
  EXPECT_EQ(document.importedFrame, 9);
  EXPECT_EQ(document.undoFrames[5].voicedLevel(0), 33);
  EXPECT_EQ(control<QLabel>(form1(), "Label19")->text(), "speech.txt");
}

// Each control writes straight into document.settings, with no save step in between.
TEST_F(MainWindowTest, FixedSettingsControlsHoldTheSettings) {
  spin("LoopStartSpinEdit")->setValue(100);
  spin("PitchTuningSpinEdit")->setValue(-20);
  control<QRadioButton>(form1(), "RoundRadioButton")->click();
  control<QLineEdit>(form1(), "NameEdit")->setText("Vowel AE");
  EXPECT_EQ(document.settings.loopStart, 100);
  EXPECT_EQ(document.settings.pitchTuning, -20);
  EXPECT_EQ(document.settings.loopMode, LoopMode::Round);
  EXPECT_EQ(document.settings.fseqName, "Vowel AE");
}

// pitchModeChanged fires once per actual change, from either side. The main window's buttons and
// document.settings follow the context.
TEST_F(MainWindowTest, PitchModeIsExchangedWithTheUploadWindow) {
  QSignalSpy clicked(&context, &EditorContext::pitchModeChanged);
  control<QRadioButton>(form1(), "RadioButton8")->click();
  ASSERT_EQ(clicked.count(), 1);
  EXPECT_EQ(clicked[0][0].value<PitchMode>(), PitchMode::Fixed);
  EXPECT_EQ(document.settings.pitchMode, PitchMode::Fixed);

  // Clicking the mode that is already selected announces nothing.
  control<QRadioButton>(form1(), "RadioButton8")->click();
  EXPECT_EQ(clicked.count(), 1);

  // The upload window selecting a mode selects the main window's button.
  context.setPitchMode(PitchMode::Fseq);
  // The second call repeats the same mode, so the count of 2 shows that it announced nothing.
  context.setPitchMode(PitchMode::Fseq);
  EXPECT_TRUE(control<QRadioButton>(form1(), "RadioButton7")->isChecked());
  EXPECT_EQ(document.settings.pitchMode, PitchMode::Fseq);
  EXPECT_EQ(clicked.count(), 2);
}

}  // namespace
}  // namespace fseq
