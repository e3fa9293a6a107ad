// The main window's spectrum imports, driven through their buttons.
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTextEdit>
#include <cmath>

#include "editor/forms/editor_test_fixture.h"
#include "editor/forms/unit1.h"
#include "editor/forms/unit5.h"
#include "editor/forms/unit8.h"
#include "editor/import/map_log_fixture.h"
#include "editor/model/file_operations.h"
#include "editor/model/report.h"
#include "test_support/files.h"

namespace fseq {
namespace {

using fixtures::kBinHz;

// Each test queues a file name on ui and clicks a button found by its object name, so the file
// chooser the button opens returns that name. Queueing std::nullopt makes the chooser report a
// cancel.
class ImportButtonsTest : public EditorTest {
 protected:
  // Reads the whole report as plain text, with report lines joined by '\n', which is what the
  // startsWith and contains checks compare against.
  QString report() const { return control<QTextEdit>(form1(), "Memo1")->toPlainText(); }
  void click(const char* button) { control<QPushButton>(form1(), button)->click(); }
  QString labelText(const QWidget* window, const char* name) const {
    return control<QLabel>(window, name)->text();
  }

  // As t runs from 0 on the first row to 1 on the last, the pitch rises from 120 to 140 Hz and the
  // first formant from 500 to 700 Hz. The other formants stay at 1100 and 2000 Hz. The max with
  // 1.0 keeps a one-row log from dividing by zero.
  QString writeMapLog(const char* name, int rows, double timeStepMs = 10) {
    std::vector<std::vector<int>> levels;
    for (int r = 0; r < rows; ++r) {
      const double t = r / std::max(1.0, rows - 1.0);
      levels.push_back(fixtures::voiceRow({120 + 20 * t, {500 + 200 * t, 1100, 2000}}, 743, kBinHz));
    }
    // The time step goes into the log's header. Passing 0 produces the log that the failed-import
    // test expects to be refused.
    test_support::writeText(folder / name, fixtures::mapLogText(timeStepMs, 743, levels));
    return path(name);
  }

  // Builds a slice export with a fixed header and 743 bin lines. Each line's frequency is the
  // bin's centre, i*kBinHz + kBinHz/2.
  QString writeSliceLog(const char* name) {
    std::string text =
        "Veltrix 15 Data\r\n/home/singer/ah.wav\r\n44100 Hz Sampling Rate\r\n"
        "10.77 Hz Frequency Resolution\r\n-22 dB Total SPL\r\n1500 msec Event Time\r\n"
        "Relative Spectrum Level in Decibels/Hz\r\n\r\nNum   Hz       dB\r\n\r\n";
    for (int i = 0; i < 743; ++i) {
      // Only bins 12, 60 and 110 rise 40 dB above the floor. The slice test expects the pitch at
      // bin 12's centre frequency.
      const double level = (i == 12 || i == 60 || i == 110) ? 60 : 20;
      text += std::to_string(i) + "  " + fseq::fixedPoint(i * kBinHz + kBinHz / 2, 6) + "  " +
              fseq::fixedPoint(level, 6) + "\r\n";
    }
    test_support::writeText(folder / name, text);
    return path(name);
  }

  // A loaded 256-frame sequence whose every part a failed import must keep.
  void loadSequence() {
    FseqDocument source;
    source.frameCount = 256;
    source.settings.fseqName = "Keep";
    source.settings.noteAssign = 70;
    source.frame(40).setVoiced(2, {17, 5});
    source.frame(40).voicedLevel(2) = 111;
    // The sequence is saved and then loaded through the button, so the window's controls show
    // these settings, not just the document.
    saveSyxFile(folder / "keep.syx", source, UploadMixer{});
    ui.queueFileName(path("keep.syx"));
    click("LoadSysexButton");
    // The mixer is changed after loading, so expectSequenceKept can tell whether an import reset
    // it.
    context.mixer.voicedPercent[2] = 30;
  }

  // Checks every part an import could replace, including the name field, which must still show the
  // loaded name.
  void expectSequenceKept(const FseqDocument& before, const UploadMixer& mixerBefore) {
    EXPECT_EQ(document.frames, before.frames);
    EXPECT_EQ(document.frameCount, before.frameCount);
    EXPECT_EQ(document.settings, before.settings);
    EXPECT_EQ(document.currentFrame, before.currentFrame);
    EXPECT_EQ(context.mixer, mixerBefore);
    EXPECT_EQ(control<QLineEdit>(form1(), "NameEdit")->text(), "Keep");
  }
};

// After a map import both the current and the imported frame are 512 and the settings are the
// Clear All defaults. The mixer is reset, and the progress bar is hidden while keeping its last
// value of 95.
TEST_F(ImportButtonsTest, MapImportBuildsANewSequenceAndShowsIt) {
  loadSequence();
  const QString log = writeMapLog("speech.txt", 600);
  QSignalSpy mixerReset(&context, &EditorContext::mixerChanged);
  const QImage framesBefore = form8()->plotImage();
  ui.queueFileName(log);
  click("ImportMapButton");

  EXPECT_TRUE(ui.messages().empty());
  EXPECT_TRUE(
      report().startsWith("Loading...\n \nImporting Veltrix16 File Name: speech\n"
                          "Sample Timing: 10.0  Skip: 0.0 lines per Read.\n"));
  EXPECT_TRUE(report().endsWith("Block4\nDone."));
  EXPECT_EQ(labelText(form1(), "Label19"), "speech.txt");
  EXPECT_EQ(labelText(form1(), "Label2"), "Sysex File Name");
  EXPECT_EQ(document.currentFrame, 512);
  EXPECT_EQ(document.importedFrame, 512);
  EXPECT_EQ(control<QSpinBox>(form1(), "SpinEdit1")->value(), 512);
  EXPECT_EQ(document.settings, FseqSettings::afterClearAll());
  EXPECT_EQ(context.mixer, UploadMixer{});
  EXPECT_GE(mixerReset.count(), 1);
  const auto* progress = control<QProgressBar>(form1(), "ProgressBar1");
  EXPECT_TRUE(progress->isHidden());
  EXPECT_EQ(progress->value(), 95);
  EXPECT_NE(form8()->plotImage(), framesBefore);
  EXPECT_NEAR(FreqValue2(document.frame(1).pitch().coarse, document.frame(1).pitch().fine), 120,
              kBinHz + 1);
}

// The same log is imported three times. "2.65" and " 2,65 " must give the same frames, so a comma
// is read as a decimal point and surrounding spaces are ignored, while 5.3 seconds picks different
// rows.
TEST_F(ImportButtonsTest, TheSecondsBoxTakesADecimalPointOrComma) {
  const QString log = writeMapLog("speech.txt", 600);
  const char* typed[] = {"5.3", "2.65", " 2,65 "};
  std::vector<FseqFrame> imported[3];
  for (int i = 0; i < 3; ++i) {
    control<QLineEdit>(form1(), "Edit2")->setText(typed[i]);
    ui.queueFileName(log);
    click("ImportMapButton");
    EXPECT_TRUE(ui.messages().empty()) << typed[i];
    imported[i].assign(document.frames.begin(), document.frames.end());
  }
  EXPECT_NE(imported[0], imported[1]);  // the span typed decides which rows fill the frames
  EXPECT_EQ(imported[1], imported[2]);
}

// Three failures in a row: a cancelled chooser, a 50-row log with time step 0, and a seconds box
// that is not a number. Each one must leave the document, the mixer and the name field as loaded.
TEST_F(ImportButtonsTest, CancelledOrFailedMapImportLeavesTheSequenceAlone) {
  loadSequence();
  const FseqDocument before = document;
  const UploadMixer mixerBefore = context.mixer;

  ui.queueFileName(std::nullopt);
  click("ImportMapButton");
  expectSequenceKept(before, mixerBefore);
  EXPECT_TRUE(control<QProgressBar>(form1(), "ProgressBar1")->isHidden());

  const QString bad = writeMapLog("bad.txt", 50, 0);
  ui.queueFileName(bad);
  click("ImportMapButton");
  expectSequenceKept(before, mixerBefore);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_TRUE(ui.messages()[0].text.contains(
      "line 7: the time step 0.00 is not a positive number of milliseconds"));
  EXPECT_TRUE(ui.messages()[0].text.contains("bad.txt"));

  control<QLineEdit>(form1(), "Edit2")->setText("5.3 s");
  click("ImportMapButton");  // no chooser is asked for: the queue is empty
  ASSERT_EQ(ui.messages().size(), 2u);
  EXPECT_EQ(ui.messages()[1].text,
            "The duration \"5.3 s\" in the sec's box is not a number of seconds.");
  expectSequenceKept(before, mixerBefore);
}

// Frame 40 is selected before the import, so only that frame is written and the sequence name
// stays "Keep".
TEST_F(ImportButtonsTest, SliceImportFillsTheSelectedFrameAndShowsTheSpectrum) {
  loadSequence();
  control<QSpinBox>(form1(), "SpinEdit1")->setValue(40);
  const QImage plotBefore = form5()->plotImage();
  ui.queueFileName(writeSliceLog("ah.txt"));
  click("ImportButtonS");

  EXPECT_TRUE(report().startsWith(" \nImporting Veltrix16 File Name: ah\n"));
  EXPECT_TRUE(report().contains("Pitch:134.58 hz"));
  EXPECT_EQ(labelText(form1(), "Label19"), "ah.txt");
  EXPECT_EQ(document.importedFrame, 40);
  EXPECT_EQ(document.frame(40).pitch(), FreqSettings(12 * kBinHz + kBinHz / 2));
  EXPECT_EQ(document.settings.fseqName, "Keep");
  EXPECT_NE(form5()->plotImage(), plotBefore);
}

// The export has 4096 lines spaced 44100/8192 Hz apart. Its density shows one advice message, yet
// the import still runs and fills frame 1.
TEST_F(ImportButtonsTest, DenseAudacityExportShowsTheAdviceAndStillImports) {
  std::string text = "Frequency (Hz)\tLevel (dB)\n";
  for (int i = 1; i <= 4096; ++i) text += fseq::fixedPoint(i * 44100.0 / 8192, 6) + "\t-60\n";
  test_support::writeText(folder / "dense.txt", text);
  ui.queueFileName(path("dense.txt"));
  click("ImportAudacityButton");
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text,
            "Re-export the file from Audacity using a lower \"Size\" setting.");
  EXPECT_TRUE(report().contains("Importing Audacity File Name: dense"));
  EXPECT_EQ(document.importedFrame, 1);
}

// A cancelled chooser still empties the report and resets the spectrum buffer to kEmptyLevelDb,
// but leaves the frames alone.
TEST_F(ImportButtonsTest, CancelledSpectrumImportClearsOnlyTheReportAndTheSpectrum) {
  loadSequence();
  const FseqDocument before = document;
  context.spectrum.level[5] = -20;
  ui.queueFileName(std::nullopt);
  click("ImportAudacityButton");
  EXPECT_TRUE(report().isEmpty());
  EXPECT_EQ(context.spectrum.level[5], SpectrumImportBuffer::kEmptyLevelDb);
  EXPECT_EQ(document.frames, before.frames);
}

}  // namespace
}  // namespace fseq
