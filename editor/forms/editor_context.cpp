/*
 * Keeps the values last announced for the current frame and Pitch Mode beside the document. As a
 * result, setters and edit notices emit a change signal only when a value really differs. The
 * other notices emit their signals every time. File names sit in an array indexed by FileRole.
 */
#include "editor/forms/editor_context.h"

#include <algorithm>

namespace fseq {

namespace {

// FileRole's order, Data, Sysex, Import, Plots, gives indices 0…3. These match the captions given
// in the constructor.
std::size_t slot(FileRole role) {
  return static_cast<std::size_t>(role);
}

}  // namespace

// The announced values start as the document's own, so setting the same frame or mode first
// announces nothing.
EditorContext::EditorContext()
    : announcedFrame_(document.currentFrame),
      announcedPitchMode_(document.settings.pitchMode),
      fileNames_{"Data File Name", "Sysex File Name", "Import File Name", "File Name"} {}

bool EditorContext::setCurrentFrame(int frame) {
  document.currentFrame = frame;
  return announceCurrentFrame();
}

bool EditorContext::announceCurrentFrame() {
  // With 256 frames, 600 becomes 256, and 0 or -7 becomes 1.
  document.currentFrame = std::clamp(document.currentFrame, 1, document.frameCount);
  if (document.currentFrame == announcedFrame_) return false;
  announcedFrame_ = document.currentFrame;
  emit currentFrameChanged(announcedFrame_);
  return true;
}

void EditorContext::setPitchMode(PitchMode mode) {
  document.settings.pitchMode = mode;
  announcePitchMode();
}

void EditorContext::documentEdited() {
  // The document signal comes first; then a current frame pushed out by a shorter sequence is
  // clamped and announced.
  emit documentChanged();
  announceCurrentFrame();
}

void EditorContext::settingsEdited() {
  emit settingsChanged();
  announcePitchMode();
}

void EditorContext::announcePitchMode() {
  const PitchMode mode = document.settings.pitchMode;
  if (mode == announcedPitchMode_) return;
  announcedPitchMode_ = mode;
  emit pitchModeChanged(mode);
}

void EditorContext::mixerEdited() {
  emit mixerChanged();
}

void EditorContext::importSettingsEdited() {
  emit importSettingsChanged();
}

const QString& EditorContext::fileName(FileRole role) const {
  return fileNames_[slot(role)];
}

void EditorContext::setFileName(FileRole role, const QString& name) {
  fileNames_[slot(role)] = name;
  emit fileNameChanged(role, name);
}

void EditorContext::clearReport() {
  emit reportCleared();
}

void EditorContext::addReport(const Report& report) {
  emit reportAdded(report);
}

void EditorContext::showWindow(EditorWindow window) {
  emit windowRequested(window);
}

void EditorContext::announceEnding() {
  emit ending();
}

}  // namespace fseq
