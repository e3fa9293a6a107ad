/*
 * Tests that the screenshot writer leaves a readable PNG for each of eight windows, with plot
 * colours that show the sample sequence was drawn. It also tests that the writer reports a folder
 * it cannot create. A last test checks that the sample sequence keeps its frequencies and levels
 * within the plotted ranges.
 */
#include "editor/app/editor_screenshots.h"

#include <gtest/gtest.h>

#include <QImage>
#include <fstream>
#include <sstream>

#include "editor/app/sample_sequence.h"
#include "editor/midi/loopback_midi_system.h"
#include "editor/midi/manual_clock.h"
#include "editor/plots/plot_colors.h"
#include "test_support/temp_dir.h"

namespace fseq {
namespace {

// Compares every pixel exactly and returns at the first match; an empty image has no pixels and
// gives false.
bool hasColour(const QImage& image, const QColor& colour) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixelColor(x, y) == colour) return true;
    }
  }
  return false;
}

// A MIDI system with one output, for the upload window to list.
class EditorScreenshots : public testing::Test {
 protected:
  // One output named "FS1R", so the upload window's list is not empty in the shot.
  EditorScreenshots() { system.addOutput("FS1R"); }

  LoopbackMidiSystem system;
  ManualClock clock;
  // Declared after system and clock, which it refers to, so both are built before it.
  MidiDeviceSet midi{system, clock};
};

TEST_F(EditorScreenshots, WritesEveryWindowWithTheSampleLoaded) {
  test_support::TempDir folder;
  std::ostringstream err;
  ASSERT_EQ(writeEditorScreenshots(folder / "shots", midi, err), 0) << err.str();
  // The file names carry suffixes for some windows, so each is listed as it is written rather than
  // built from a number.
  for (const char* name : {"TForm1", "TForm2_Edit", "TForm3", "TForm4", "TForm5_Plots",
                           "TForm6_Settings", "TForm7", "TForm8"}) {
    const QImage image(QString::fromStdString((folder / "shots" / name).string() + ".png"));
    ASSERT_FALSE(image.isNull()) << name;
    EXPECT_GE(image.width(), 100) << name;
    EXPECT_GE(image.height(), 60) << name;
  }
  const QImage formants(QString::fromStdString((folder / "shots/TForm5_Plots.png").string()));
  // Lime in the formant plots and yellow and green in the frames window show that curves from the
  // loaded sample were drawn, not just empty axes.
  EXPECT_TRUE(hasColour(formants, plot_colors::kLime));
  const QImage frames(QString::fromStdString((folder / "shots/TForm8.png").string()));
  EXPECT_TRUE(hasColour(frames, plot_colors::kYellow));
  EXPECT_TRUE(hasColour(frames, plot_colors::kGreen));
}

TEST_F(EditorScreenshots, ReportsAFolderThatCannotBeCreated) {
  test_support::TempDir folder;
  std::ostringstream err;
  // A plain file named "file" stands where a folder is needed, so creating "file/shots" must fail.
  std::ofstream(folder / "file") << "x";
  EXPECT_EQ(writeEditorScreenshots(folder / "file" / "shots", midi, err), 1);
  EXPECT_NE(err.str().find("fseq-editor: "), std::string::npos);
}

TEST(SampleSequence, MovesItsFormantsWithinThePlots) {
  const FseqDocument document = sampleSequence();
  EXPECT_EQ(document.frameCount, 512);
  // Formant 1 differs between frames 1 and 200, so the sample moves over time rather than
  // repeating one frame.
  EXPECT_NE(document.frame(1).voiced(1), document.frame(200).voiced(1));
  for (const FseqFrame& frame : document.frames) {
    for (int k = 0; k < kFormantCount; ++k) {
      // Every voiced and unvoiced formant of every frame must stay below 6200, and voiced levels
      // within 0 to 127.
      EXPECT_LT(FreqValue2(frame.voiced(k).coarse, frame.voiced(k).fine), 6200);
      EXPECT_LT(FreqValue2(frame.unvoiced(k).coarse, frame.unvoiced(k).fine), 6200);
      EXPECT_GE(frame.voicedLevel(k), 0);
      EXPECT_LE(frame.voicedLevel(k), 127);
    }
  }
}

}  // namespace
}  // namespace fseq
