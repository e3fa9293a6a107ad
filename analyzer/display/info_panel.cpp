/*
 * Builds and paints the information panel. infoPanelFactsOf copies the needed values out of a
 * FileAnalysis. infoPanelLines formats them into four label and value pairs, scaling shown
 * frequencies by the multiplier. drawInfoPanel lays the pairs out in two columns inside a sunken
 * box.
 */
#include "analyzer/display/info_panel.h"

#include <array>

#include "analyzer/display/panel_drawing.h"
#include "analyzer/text/number_text.h"

namespace tolk {

namespace {

constexpr std::array<const char*, 4> kLabels = {
    "Display Band (Hz) :", "Display Channels :", "Sample Rate (Hz) :", "Sample Size (Bits) :"};

// Up to 48000 Hz the band shows in plain Hz; above that it shows in kHz with one decimal, or in
// MHz once the top exceeds 999999. For example, 300 ... 50000 gives "0.3k to 50.0k", while a top
// of 999999 still gives "1000.0k".
std::string bandText(long long low, long long high) {
  if (high <= 48000) return std::to_string(low) + " to " + std::to_string(high);
  const bool mega = high > 999999;
  const double unit = mega ? 1e6 : 1e3;
  const std::string suffix = mega ? "m" : "k";
  return leftAligned(fixedDecimals(double(low) / unit, 1), 2) + suffix + " to " +
         leftAligned(fixedDecimals(double(high) / unit, 1), 2) + suffix;
}

std::string channelsText(const InfoPanelFacts& facts) {
  if (!facts.stereo) return "Monaural";
  switch (facts.channelSelect) {
    case ChannelSelect::Left:
      return "Stereo (Left)";
    case ChannelSelect::Right:
      return "Stereo (Right)";
    // Dual leaves the switch and yields plain "Stereo", as does any value outside the three cases.
    case ChannelSelect::Dual:
      break;
  }
  return "Stereo";
}

}  // namespace

InfoPanelFacts infoPanelFactsOf(const FileAnalysis& analysis) {
  InfoPanelFacts facts;
  facts.lowBandLimit = analysis.lowBandLimit;
  facts.highBandLimit = analysis.highBandLimit;
  facts.multiplier = analysis.rate.multiplier;
  facts.stereo = analysis.stereo();
  facts.channelSelect = analysis.channelSelect;
  facts.sampleRateHz = analysis.rate.sampleRateHz;
  facts.fileBits = analysis.header.info.sourceBits;
  return facts;
}

std::vector<PanelLine> infoPanelLines(const InfoPanelFacts& facts) {
  // The limits and the rate are multiplied as long long, so large products do not overflow int.
  const long long m = facts.multiplier;
  return {
      {kLabels[0], bandText(facts.lowBandLimit * m, facts.highBandLimit * m)},
      {kLabels[1], channelsText(facts)},
      {kLabels[2], leftAligned(std::to_string(facts.sampleRateHz * m), 4)},
      {kLabels[3], std::to_string(facts.fileBits)},
  };
}

int infoPanelWidth(const WindowGeometry& geometry) {
  // The widest band value sets the panel's width.
  return panelWidth(geometry, kLabels, "999.9k to 999.9k", "Display Band (Hz) : 999.9k to 999.9k");
}

void drawInfoPanel(QPainter& painter, const QRect& box, const WindowGeometry& geometry,
                   const InfoPanelFacts& facts, const QColor& face) {
  painter.save();
  drawSunkenPanel(painter, box, face);
  painter.setFont(panelFont(geometry));
  const PanelColumns columns = panelColumns(box.left(), geometry, kLabels);
  // Text starts a quarter line below the box top, and each line moves down by one line height.
  int top = box.top() + geometry.ch / 4;
  for (const PanelLine& line : infoPanelLines(facts)) {
    drawPanelText(painter, columns.labelLeft, top, line.label, Qt::black);
    drawPanelText(painter, columns.valueLeft, top, line.value, Qt::black);
    top += geometry.ch;
  }
  painter.restore();
}

}  // namespace tolk
