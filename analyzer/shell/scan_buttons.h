#pragma once

class QPushButton;

namespace tolk {

class Recorder;

// The buttons under the image as a Scan Input run uses them: "&PLAY" and
// "PLAY &WDW" become "S&AVE" and "S&TOP SAVE" for a recording run, or
// "&CAPTURE" and "C&LEAR" in a scope view.
struct ScanButtons {
  QPushButton* play = nullptr;
  QPushButton* playWindow = nullptr;
  QPushButton* grid = nullptr;
  QPushButton* peakHold = nullptr;
  QPushButton* stop = nullptr;
};

// What the labels and enabling of a run depend on.
struct ScanButtonState {
  bool scope = false;
  bool recording = false;  // "Recording Enable" On or Trigger
  // Mono, or stereo with one channel shown: a reference trace can be taken.
  bool oneChannel = true;
  bool peakHold = false;
  bool grid = false;
};

// Labels and enables the buttons as a run starts: scroll views turn the
// grid off and disable it, scope views enable "&GRID" and "PEAK &HOLD".
void showRunButtons(const ScanButtons& buttons, const ScanButtonState& state,
                    const Recorder& recorder);
// "S&AVE" and "S&TOP SAVE" as the recording allows them now.
void showRecordingButtons(const ScanButtons& buttons, const Recorder& recorder);
// After the run: the play labels back, only "&GRID" enabled.
void showIdleButtons(const ScanButtons& buttons);

}  // namespace tolk
