#pragma once

#include <QColor>
#include <QPainter>
#include <QRect>
#include <string>
#include <vector>

#include "analyzer/analysis/file_analysis.h"
#include "analyzer/display/window_geometry.h"

namespace tolk {

// What the information panel tells about the analysed material.
struct InfoPanelFacts {
  int lowBandLimit = 0;  // analysis Hz
  int highBandLimit = 0;
  int multiplier = 1;  // frequencies are shown times this
  bool stereo = false;
  ChannelSelect channelSelect = ChannelSelect::Dual;
  int sampleRateHz = 0;  // analysis rate
  int fileBits = 16;     // bits of the file as it was on disk
};

InfoPanelFacts infoPanelFactsOf(const FileAnalysis& analysis);

// One line of a panel: its fixed label and the value beside it.
struct PanelLine {
  std::string label;
  std::string value;
};

// "Display Band (Hz) :", "Display Channels :", "Sample Rate (Hz) :" and
// "Sample Size (Bits) :" with their values.
std::vector<PanelLine> infoPanelLines(const InfoPanelFacts& facts);

// The width the panel needs in the window font.
int infoPanelWidth(const WindowGeometry& geometry);

// The sunken panel with its four lines, in black on `face`.
void drawInfoPanel(QPainter& painter, const QRect& box, const WindowGeometry& geometry,
                   const InfoPanelFacts& facts, const QColor& face);

}  // namespace tolk
