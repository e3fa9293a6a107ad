/*
 * Sets the labels and enabled states of the run buttons. showRunButtons picks one of three cases
 * from a ScanButtonState, and during a recording showRecordingButtons can be called again to
 * follow the Recorder.
 */
#include "analyzer/shell/scan_buttons.h"

#include <QPushButton>

#include "analyzer/recording/recorder.h"

namespace tolk {

void showRunButtons(const ScanButtons& buttons, const ScanButtonState& state,
                    const Recorder& recorder) {
  // Recording is tested first, so a scope run that records gets the save labels, not the capture
  // ones.
  if (state.recording) {
    buttons.play->setText("S&AVE");
    buttons.playWindow->setText("S&TOP SAVE");
    showRecordingButtons(buttons, recorder);
  } else if (state.scope) {
    buttons.play->setText("&CAPTURE");
    buttons.playWindow->setText("C&LEAR");
    buttons.play->setEnabled(state.oneChannel);
    buttons.playWindow->setEnabled(state.oneChannel);
  } else {
    // In neither case the labels stay as they were and both buttons just go off.
    buttons.play->setEnabled(false);
    buttons.playWindow->setEnabled(false);
  }
  buttons.peakHold->setEnabled(state.scope);
  buttons.peakHold->setChecked(state.peakHold);
  buttons.grid->setEnabled(state.scope);
  buttons.grid->setChecked(state.grid);
  // Stop is enabled in all three cases.
  buttons.stop->setEnabled(true);
}

void showRecordingButtons(const ScanButtons& buttons, const Recorder& recorder) {
  buttons.play->setEnabled(recorder.saveEnabled());
  buttons.playWindow->setEnabled(recorder.stopSaveEnabled());
}

void showIdleButtons(const ScanButtons& buttons) {
  buttons.play->setText("&PLAY");
  buttons.playWindow->setText("PLAY &WDW");
  for (QPushButton* b : {buttons.play, buttons.playWindow, buttons.stop, buttons.peakHold}) {
    b->setEnabled(false);
  }
  buttons.grid->setEnabled(true);
}

}  // namespace tolk
