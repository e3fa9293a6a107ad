#pragma once

#include <QObject>
#include <QString>
#include <array>

#include "editor/import/import_settings.h"
#include "editor/import/spectrum_import_buffer.h"
#include "editor/model/fseq_document.h"
#include "editor/model/report.h"
#include "editor/model/upload_mixer.h"

namespace fseq {

// The file names the windows show: the last frame text file, the last ".syx"
// file, the last imported file, and the last file loaded or imported (the
// plots' label).
enum class FileRole { Data, Sysex, Import, Plots };

// The windows a button can bring up.
enum class EditorWindow {
  FrameValues,
  NoteNumbers,
  NoteFrequencies,
  FormantPlot,
  ImportSettings,
  Upload,
  FramesPlot
};

// What the editor's windows share, and how they stay in step: the one
// document, the upload mixer, the import settings and the last imported
// spectrum, the file names and the report. Whoever changes a part of it
// announces the change here, and every window subscribes in its constructor
// to what it shows; no window calls another.
//
//  - setCurrentFrame limits the frame to the sequence and announces a real
//    change once (currentFrameChanged): the main window's frame selector, the
//    value editor, both plots and their frame boxes follow.
//  - documentEdited after frames, the frame count, the current or the
//    imported frame or the spectrum changed (a current frame that moved, or
//    now lies beyond the sequence, is announced as above); settingsEdited after the fixed settings
//    were replaced (it announces a new Pitch Mode too); mixerEdited, importSettingsEdited likewise.
//    The plots draw again before they are next shown.
//  - setPitchMode is the main window's and the upload window's "Pitch Mode":
//    a real change is announced once, so the exchange between the two ends.
//  - setFileName, clearReport and addReport feed the labels and the report box.
//  - showWindow asks for a window to be shown; ending tells everyone that the
//    main window is closing and the program ends.
// Everything runs on the window thread.
class EditorContext : public QObject {
  Q_OBJECT

 public:
  EditorContext();

  FseqDocument document;
  UploadMixer mixer;
  ImportSettings importSettings;
  SpectrumImportBuffer spectrum;

  // True when the current frame changed (and that was announced).
  bool setCurrentFrame(int frame);
  void setPitchMode(PitchMode mode);

  void documentEdited();
  void settingsEdited();
  void mixerEdited();
  void importSettingsEdited();

  const QString& fileName(FileRole role) const;
  void setFileName(FileRole role, const QString& name);

  void clearReport();
  void addReport(const Report& report);

  void showWindow(EditorWindow window);
  void announceEnding();

 signals:
  void currentFrameChanged(int frame);
  void pitchModeChanged(fseq::PitchMode mode);
  void documentChanged();
  void settingsChanged();
  void mixerChanged();
  void importSettingsChanged();
  void fileNameChanged(fseq::FileRole role, const QString& name);
  void reportCleared();
  void reportAdded(const fseq::Report& report);
  void windowRequested(fseq::EditorWindow window);
  void ending();

 private:
  bool announceCurrentFrame();
  void announcePitchMode();

  int announcedFrame_;
  PitchMode announcedPitchMode_;
  std::array<QString, 4> fileNames_;
};

}  // namespace fseq
