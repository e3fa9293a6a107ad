/*
 * Builds and paints the readout panel beside the image. readoutLabels picks the label lines from
 * the window flags, and readoutPanelLayout places the lines and the two columns. drawReadoutLabels
 * paints the sunken panel, the labels and the initial values. drawReadoutValues later repaints
 * only the value fields whose text is non-empty. Both draw functions work out the layout again
 * from the flags they are given, so callers must pass the same box, geometry and flags to both, or
 * the values will not line up with their labels.
 */
#include "analyzer/display/readout_panel.h"

#include <array>

#include "analyzer/display/panel_drawing.h"
#include "analyzer/text/number_text.h"

namespace tolk {

namespace {

constexpr const char* kTimeLabel = "Time (msec) :";
constexpr const char* kElapsedLabel = "Elapsed Time (sec) :";
constexpr const char* kRecordingLabel = "Recording Wave File";
constexpr const char* kFrequencyLabel = "Frequency (Hz) :";
constexpr const char* kLevelLabel = "Spect Level (dB) :";
constexpr const char* kTotalLabel = "Total SPL (dB) :";

// Every label the panel can show: the value column stays put whatever the state.
constexpr std::array<const char*, 6> kAllLabels = {kTimeLabel,      kElapsedLabel, kRecordingLabel,
                                                   kFrequencyLabel, kLevelLabel,   kTotalLabel};

const QColor kRecordingRed(220, 0, 0);

}  // namespace

ReadoutLabels readoutLabels(const WindowFlags& flags) {
  ReadoutLabels labels;
  // Recording is tested first, so it wins when capturing is also set; the tests' recording case
  // sets both flags.
  if (flags.recording) {
    labels.lines.push_back(kRecordingLabel);
    labels.firstLineRed = true;
  } else if (flags.capturing || flags.playing) {
    labels.lines.push_back(kElapsedLabel);
  } else {
    labels.lines.push_back(kTimeLabel);
  }
  labels.lines.push_back(kFrequencyLabel);
  labels.lines.push_back(kLevelLabel);
  // The fourth line depends only on splCalibrated, the same flag that sets the line count in
  // readoutPanelLayout, so labels and line tops always agree in number.
  if (flags.splCalibrated) labels.lines.push_back(kTotalLabel);
  return labels;
}

int readoutPanelWidth(const WindowGeometry& geometry) {
  // The columns are measured against all six labels, not just those shown, so the panel width does
  // not change with the window state; the two sample strings give the widest value and the widest
  // whole line.
  return panelWidth(geometry, kAllLabels, "9999999 +/- 9999 ",
                    "Frequency (Hz)  :  9999999 +/- 9999");
}

ReadoutTexts initialReadoutTexts() {
  return {"00000", "00000", "000", "000"};
}

ReadoutPanelLayout readoutPanelLayout(const QRect& box, const WindowGeometry& geometry,
                                      const WindowFlags& flags) {
  // This must match the number of lines readoutLabels returns (3, or 4 with calibration), because
  // drawReadoutLabels indexes lineTops by label line.
  const int lineCount = flags.splCalibrated ? 4 : 3;
  const PanelColumns columns = panelColumns(box.left(), geometry, kAllLabels);
  ReadoutPanelLayout layout;
  layout.labelLeft = columns.labelLeft;
  layout.valueLeft = columns.valueLeft;
  // The block is pushed down less when it has four lines, so it still fits in the box; with ch =
  // 20, three lines start 20 * 3 / 4 = 15 pixels down and four lines start 20 / 4 = 5 pixels down
  // (integer division).
  const int first = box.top() + geometry.ch * (lineCount == 4 ? 1 : 3) / 4;
  for (int line = 0; line < lineCount; ++line)
    layout.lineTops.push_back(first + line * geometry.ch);
  return layout;
}

std::string elapsedTimeText(double seconds) {
  return leftAligned(fixedDecimals(seconds, 1), 4);
}

void drawReadoutLabels(QPainter& painter, const QRect& box, const WindowGeometry& geometry,
                       const WindowFlags& flags, const QColor& face) {
  painter.save();
  drawSunkenPanel(painter, box, face);
  painter.setFont(panelFont(geometry));
  const ReadoutLabels labels = readoutLabels(flags);
  const ReadoutPanelLayout layout = readoutPanelLayout(box, geometry, flags);
  for (std::size_t line = 0; line < labels.lines.size(); ++line) {
    // Only the first line can be red, and only in the recording state.
    const QColor color = line == 0 && labels.firstLineRed ? kRecordingRed : QColor(Qt::black);
    drawPanelText(painter, layout.labelLeft, layout.lineTops[line], labels.lines[line], color);
  }
  painter.restore();
  // This runs after restore because drawReadoutValues does its own save, font setup and restore.
  drawReadoutValues(painter, box, geometry, flags, initialReadoutTexts(), face);
}

void drawReadoutValues(QPainter& painter, const QRect& box, const WindowGeometry& geometry,
                       const WindowFlags& flags, const ReadoutTexts& texts, const QColor& face) {
  painter.save();
  painter.setFont(panelFont(geometry));
  const ReadoutPanelLayout layout = readoutPanelLayout(box, geometry, flags);
  const std::array<const std::string*, 4> values = {&texts.time, &texts.frequency, &texts.level,
                                                    &texts.totalLevel};
  for (std::size_t line = 0; line < layout.lineTops.size(); ++line) {
    // An empty text skips both the fill and the text, so that field keeps whatever is already
    // drawn there; with three lines the fourth (totalLevel) text is never read.
    if (values[line]->empty()) continue;
    const int top = layout.lineTops[line];
    // The fill is box.right() - valueLeft wide, so it stops one pixel short of box.right() and
    // leaves the panel's right border pixel untouched; the tests check that this pixel is kept.
    painter.fillRect(layout.valueLeft, top, box.right() - layout.valueLeft, geometry.ch, face);
    drawPanelText(painter, layout.valueLeft, top, *values[line], Qt::black);
  }
  painter.restore();
}

}  // namespace tolk
