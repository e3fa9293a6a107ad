#pragma once

#include <QColor>
#include <QPainter>
#include <QRect>
#include <string>
#include <vector>

#include "analyzer/display/window_flags.h"
#include "analyzer/display/window_geometry.h"

namespace tolk {

// The value texts of the readout panel, top to bottom; an empty text leaves
// its line as it is.
struct ReadoutTexts {
  std::string time;
  std::string frequency;
  std::string level;
  std::string totalLevel;  // shown only with a sound pressure level calibration
};

// The fixed labels of the readout panel for the window's state: the time
// line ("Time (msec) :", "Elapsed Time (sec) :" or, in red, "Recording Wave
// File"), "Frequency (Hz) :", "Spect Level (dB) :" and, when calibrated,
// "Total SPL (dB) :".
struct ReadoutLabels {
  std::vector<std::string> lines;
  bool firstLineRed = false;
};

ReadoutLabels readoutLabels(const WindowFlags& flags);

// The width the panel needs in the window font.
int readoutPanelWidth(const WindowGeometry& geometry);

// What the value column shows before the pointer has been over the image.
ReadoutTexts initialReadoutTexts();

// Where the labels and values go inside the panel (window pixels): the top
// of each line's text and the left edges of the two columns.
struct ReadoutPanelLayout {
  std::vector<int> lineTops;
  int labelLeft = 0;
  int valueLeft = 0;
};

ReadoutPanelLayout readoutPanelLayout(const QRect& box, const WindowGeometry& geometry,
                                      const WindowFlags& flags);

// The time line while capturing or playing: the elapsed seconds ("%-4.1f").
std::string elapsedTimeText(double seconds);

// The sunken panel with its labels and the initial values.
void drawReadoutLabels(QPainter& painter, const QRect& box, const WindowGeometry& geometry,
                       const WindowFlags& flags, const QColor& face);

// Replaces the values of the non-empty texts (each value field is cleared
// to `face` first).
void drawReadoutValues(QPainter& painter, const QRect& box, const WindowGeometry& geometry,
                       const WindowFlags& flags, const ReadoutTexts& texts, const QColor& face);

}  // namespace tolk
