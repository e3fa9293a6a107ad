#pragma once

#include <QPoint>
#include <optional>

namespace tolk {

// What the main window is doing, as far as the panels and readouts care.
struct WindowFlags {
  bool capturing = false;      // Scan Input is capturing
  bool playing = false;        // a wave file or the loaded segment is playing
  bool recording = false;      // a recording is being written
  bool splCalibrated = false;  // a sound pressure level calibration is in force
  // Where the right button went down while a measurement is under way.
  std::optional<QPoint> measureFrom;
};

}  // namespace tolk
