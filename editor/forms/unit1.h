#pragma once

#include <QWidget>
#include <utility>
#include <vector>

#include "editor/forms/editor_context.h"
#include "editor/forms/ui_services.h"
#include "editor/import/single_spectrum_import.h"
#include "editor/model/report.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class FrameSelector;
class QSpinBox;
class QTextEdit;

// The main window "Vostrel FS1R Fseq Value Editor": loads and saves sequences,
// selects the current frame, holds the fixed settings of the sequence, opens
// the other windows and shows every operation's report. It follows the
// current frame, the document, the settings, the Pitch Mode, the file names
// and the report.
namespace fseq {
class AuditionController;
}

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  TForm1(fseq::EditorContext& context, fseq::UiServices& ui, fseq::AuditionController& audition,
         QWidget* parent = nullptr);

  // "Load .syx" of a file already chosen.
  void loadSysex(const QString& file);

 protected:
  // Closing the main window ends the program.
  void closeEvent(QCloseEvent* event) override;

 private:
  void LoadTextButtonClick();
  void SaveCSVButtonClick();
  void LoadSysexButtonClick();
  void CreateFseqButtonClick();
  void ClearAllButtonClick();
  void ImportAudacityButtonClick(fseq::SpectrumSource source);
  void ImportMapButtonClick();
  void SpinEdit1Change();
  void RadioButton7Click(fseq::PitchMode mode);

  QWidget* buildFileColumn(fseq::AuditionController& audition);
  QWidget* buildFixedSettings();
  QSpinBox* settingSpin(const char* name, fseq::SettingRange range, std::int32_t* field);
  void showSettings();
  void showFrameCount();
  void showFrame(int frame);
  void showPitchMode(fseq::PitchMode mode);
  void showFileName(fseq::FileRole role, const QString& name);
  void clearReport();
  void addReport(const fseq::Report& report);
  void showError(const std::exception& error);
  // A file was loaded or imported: its name goes to label and to the plots.
  void fileLoaded(fseq::FileRole label, const QString& file);
  // The frames were replaced: views and the fixed settings follow.
  void sequenceReplaced();
  void forgetImportedFrame();

  fseq::EditorContext& context_;
  fseq::UiServices& ui_;
  bool reportEmpty_ = true;
  // The spin boxes of the fixed settings and the settings they hold.
  std::vector<std::pair<QSpinBox*, std::int32_t*>> settingSpins_;

  QPushButton* LoadTextButton;
  QPushButton* LoadSysexButton;
  QLabel* Label1;
  QLabel* Label2;
  QPushButton* EditFramesButton;
  QPushButton* ClearAllButton;
  FrameSelector* SpinEdit1;
  QPushButton* BitBtn2;
  QPushButton* ImportAudacityButton;
  QPushButton* ImportButtonS;
  QPushButton* ImportMapButton;
  QLineEdit* Edit2;
  QProgressBar* ProgressBar1;
  QLabel* Label19;
  QPushButton* ImportSettingsButton;
  QPushButton* BitBtn1;
  QPushButton* UploadButton;
  QPushButton* SaveCSVButton;
  QPushButton* CreateFseqButton;
  QPushButton* CloseButton;
  QTextEdit* Memo1;

  QLineEdit* nameEdit_;
  QRadioButton* frameCountButtons_[4];
  QSpinBox* loopStart_;
  QSpinBox* loopEnd_;
  QRadioButton* oneWay_;
  QRadioButton* round_;
  QSpinBox* speedAdjust_;
  QSpinBox* levelSensitivity_;
  QRadioButton* RadioButton7;  // Pitch Mode "fseq"
  QRadioButton* RadioButton8;  // Pitch Mode "Fixed"
  QSpinBox* noteAssign_;
  QSpinBox* pitchTuning_;
  QSpinBox* startDelay_;
  QSpinBox* lastValidFrame_;
};
