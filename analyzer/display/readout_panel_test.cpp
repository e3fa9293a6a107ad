/*
 * Checks the readout panel's label choice, its initial and elapsed-time texts, its line layout and
 * its drawing into a real image, plus the way panelBoxes spreads the panels across the window. The
 * ReadoutDrawing fixture shares one 800 x 600 geometry, box, flags and face colour. Its helpers
 * crop a single value field, using the same rectangle drawReadoutValues fills, and count strongly
 * red pixels. The drawing tests paint onto a blue image so that untouched areas can be told apart.
 */
#include "analyzer/display/readout_panel.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>

#include "analyzer/display/panel_layout.h"

namespace tolk {
namespace {

// The window's state with the given flags set.
WindowFlags state(bool capturing, bool playing, bool recording, bool calibrated) {
  WindowFlags flags;
  flags.capturing = capturing;
  flags.playing = playing;
  flags.recording = recording;
  flags.splCalibrated = calibrated;
  return flags;
}

using Lines = std::vector<std::string>;

TEST(ReadoutPanel, LabelsFollowTheWindowState) {
  struct Case {
    const char* name;
    WindowFlags flags;
    Lines lines;
    bool red;
  };
  // The idle case uses default flags (all false); the recording case also sets capturing, which
  // shows that recording takes priority over it.
  const Case cases[] = {
      {"idle", {}, {"Time (msec) :", "Frequency (Hz) :", "Spect Level (dB) :"}, false},
      {"capturing",
       state(true, false, false, false),
       {"Elapsed Time (sec) :", "Frequency (Hz) :", "Spect Level (dB) :"},
       false},
      {"playing",
       state(false, true, false, false),
       {"Elapsed Time (sec) :", "Frequency (Hz) :", "Spect Level (dB) :"},
       false},
      {"recording",
       state(true, false, true, false),
       {"Recording Wave File", "Frequency (Hz) :", "Spect Level (dB) :"},
       true},
      {"calibrated",
       state(false, false, false, true),
       {"Time (msec) :", "Frequency (Hz) :", "Spect Level (dB) :", "Total SPL (dB) :"},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ReadoutLabels labels = readoutLabels(c.flags);
    EXPECT_EQ(labels.lines, c.lines);
    EXPECT_EQ(labels.firstLineRed, c.red);
  }
  const ReadoutTexts initial = initialReadoutTexts();
  EXPECT_EQ(initial.time, "00000");
  EXPECT_EQ(initial.frequency, "00000");
  EXPECT_EQ(initial.level, "000");
  EXPECT_EQ(initial.totalLevel, "000");
  // 12.34 rounds to "12.3", which already fills the four characters; 2 becomes "2.0" padded on the
  // right to four characters.
  EXPECT_EQ(elapsedTimeText(12.34), "12.3");
  EXPECT_EQ(elapsedTimeText(2), "2.0 ");
}

TEST(ReadoutPanel, BlockStartsThreeQuartersOfALineDownOrAQuarterWithFourLines) {
  const WindowGeometry g = layoutWindow(800, 600);
  const QRect box = panelBoxes(g).readout;
  const ReadoutPanelLayout three = readoutPanelLayout(box, g, {});
  ASSERT_EQ(three.lineTops.size(), 3u);
  // Three lines start three quarters of a line down and are one ch apart, so the first and third
  // lines are 2 * ch apart.
  EXPECT_EQ(three.lineTops[0], box.top() + g.ch * 3 / 4);
  EXPECT_EQ(three.lineTops[2] - three.lineTops[0], 2 * g.ch);
  const ReadoutPanelLayout four = readoutPanelLayout(box, g, state(false, false, false, true));
  ASSERT_EQ(four.lineTops.size(), 4u);
  EXPECT_EQ(four.lineTops[0], box.top() + g.ch / 4);
  // The fourth line's text must end inside the box.
  EXPECT_LE(four.lineTops[3] + g.ch, box.bottom());
  // The widest value fits beside the widest label.
  const QFontMetrics metrics(panelFont(g));
  // The label column is indented by one average character width; the value column must clear the
  // widest label, and the widest sample value must end before the box's right edge.
  EXPECT_EQ(three.labelLeft, box.left() + g.cw);
  EXPECT_GE(three.valueLeft, three.labelLeft + metrics.horizontalAdvance("Elapsed Time (sec) :"));
  EXPECT_LE(three.valueLeft + metrics.horizontalAdvance("9999999 +/- 9999 "), box.right());
}

class ReadoutDrawing : public ::testing::Test {
 protected:
  // Crops the value field of one line, the same rectangle drawReadoutValues clears before it
  // writes.
  QImage region(const QImage& image, int line) const {
    const ReadoutPanelLayout layout = readoutPanelLayout(box_, g_, flags_);
    return image.copy(layout.valueLeft, layout.lineTops[std::size_t(line)],
                      box_.right() - layout.valueLeft, g_.ch);
  }
  // Pixels of the panel in a strong red (text edges are blended with the face).
  int redPixels(const QImage& image) const {
    int count = 0;
    for (int y = box_.top(); y <= box_.bottom(); ++y) {
      for (int x = box_.left(); x <= box_.right(); ++x) {
        const QRgb p = image.pixel(x, y);
        // The comparison yields 0 or 1, so each qualifying pixel adds one.
        count += qRed(p) > 150 && qGreen(p) < 120 && qBlue(p) < 120;
      }
    }
    return count;
  }

  WindowGeometry g_ = layoutWindow(800, 600);
  QRect box_ = panelBoxes(g_).readout;
  WindowFlags flags_;
  // The face colour is neither strongly red nor blue, so it never counts as red and differs from
  // the untouched image.
  QColor face_{212, 208, 200};
};

TEST_F(ReadoutDrawing, ValuesReplaceOnlyTheirOwnFields) {
  QImage image(800, 600, QImage::Format_RGB32);
  // Blue has no red component, so pixels outside the panel never count as red.
  image.fill(Qt::blue);
  QPainter painter(&image);
  drawReadoutLabels(painter, box_, g_, flags_, face_);
  const QImage timeBefore = region(image, 0);
  const QImage frequencyBefore = region(image, 1);
  // The time and total texts are empty, so only the frequency and level fields may change; the
  // time field must match its earlier crop exactly.
  drawReadoutValues(painter, box_, g_, flags_, {"", "1234 +/- 5.0 ", "-30 ", ""}, face_);
  painter.end();
  EXPECT_EQ(region(image, 0), timeBefore);
  EXPECT_NE(region(image, 1), frequencyBefore);
  // The pixels at the panel's right and left edges on the second line must keep their border
  // colours after the fields are redrawn.
  EXPECT_EQ(image.pixel(box_.right(), box_.top() + g_.ch), qRgb(255, 255, 255));  // edge kept
  EXPECT_EQ(image.pixel(box_.left(), box_.top() + g_.ch), qRgb(0, 0, 0));
  // When not recording, no label or value is drawn in red.
  EXPECT_EQ(redPixels(image), 0);
}

TEST_F(ReadoutDrawing, RecordingLabelIsRed) {
  flags_ = state(true, false, true, false);
  QImage image(800, 600, QImage::Format_RGB32);
  image.fill(Qt::blue);
  QPainter painter(&image);
  drawReadoutLabels(painter, box_, g_, flags_, face_);
  painter.end();
  // More than 20 strong-red pixels shows that the recording label was drawn in kRecordingRed
  // rather than black.
  EXPECT_GT(redPixels(image), 20);
}

TEST(PanelLayout, PanelsAndButtonsShareTheWidthWithEqualGapsBelowTheScrollBar) {
  // At two window sizes: the left margin, the gap between the panels and the gap before the button
  // column must all be equal; a 30-character button column must end within 4 pixels of the window
  // width; and the space above the panels (below the image and scroll bar) must equal the space
  // below them.
  for (const auto& [width, height] : {std::pair{800, 600}, std::pair{1600, 1000}}) {
    const WindowGeometry g = layoutWindow(width, height);
    const PanelBoxes boxes = panelBoxes(g);
    const int gap = boxes.info.left();
    EXPECT_GT(gap, 0);
    // QRect::right() is the last pixel inside, so the gap is the difference minus one.
    EXPECT_EQ(boxes.readout.left() - boxes.info.right() - 1, gap);
    EXPECT_EQ(boxes.buttonColumnLeft - boxes.readout.right() - 1, gap);
    EXPECT_NEAR(boxes.buttonColumnLeft + 30 * g.cw + gap, width, 4);
    EXPECT_EQ(boxes.info.height(), g.ch * 9 / 2);
    EXPECT_EQ(boxes.readout.top(), boxes.info.top());
    const int above = boxes.info.top() - (g.imageHeight + g.scrollBarThickness);
    const int below = height - boxes.info.bottom() - 1;
    EXPECT_GT(above, 0);
    EXPECT_NEAR(above, below, 1);
  }
}

}  // namespace
}  // namespace tolk
