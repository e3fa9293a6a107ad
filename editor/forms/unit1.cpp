/*
 * Builds the main window: file buttons, a frame selector, import controls, the fixed settings
 * group and a read-only report box, all bound to the shared EditorContext. Each handler asks
 * UiServices for a file, calls a model or import function on context_.document, and then reports
 * and notifies through context_. The context's signals drive the show* methods that refresh the
 * widgets. The setting spin boxes write straight into FseqSettings fields through pointers kept in
 * settingSpins_, and showSettings pushes those fields back into the controls. Load and import
 * failures arrive as exceptions, are shown in a box, and end the handler early.
 */
#include "editor/forms/unit1.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

#include "editor/forms/audition_bar.h"
#include "editor/forms/audition_controller.h"
#include "editor/forms/frame_selector.h"
#include "editor/forms/window_helpers.h"
#include "editor/import/import_files.h"
#include "editor/import/map_import.h"
#include "editor/model/file_operations.h"
#include "editor/model/text_tokens.h"

using fseq::EditorContext;
using fseq::EditorWindow;
using fseq::FileRole;
using fseq::FseqSettings;

namespace {

// The choices of the "# of Frames" radio buttons, in button order; showFrameCount maps the
// document's frameCount to an index into this array.
constexpr int kFrameCounts[] = {128, 256, 384, 512};

// The name passes through toStdString, which gives its UTF-8 bytes, into the std::filesystem path
// that the model and import functions take.
std::filesystem::path toPath(const QString& fileName) {
  return std::filesystem::path(fileName.toStdString());
}

// Keeps only the last path component, so a full path ending in take1.syx gives "take1.syx". The
// result is used for the labels and as the name handed to the imports.
QString withoutFolder(const QString& fileName) {
  return QFileInfo(fileName).fileName();
}

// Maps the report's colour names to RGB. Green is the darker 0,128,0, not full green. Black, and
// any value not listed, gives Qt::black.
QColor reportColor(fseq::ReportColor color) {
  switch (color) {
    case fseq::ReportColor::Red:
      return QColor(255, 0, 0);
    case fseq::ReportColor::Blue:
      return QColor(0, 0, 255);
    case fseq::ReportColor::Green:
      return QColor(0, 128, 0);
    case fseq::ReportColor::Black:
      break;
  }
  return Qt::black;
}

QLabel* fileNameLabel(const char* name, const QString& text) {
  auto* label = fseq::makeLabel(name, text);
  fseq::makeFileNameLabel(label);
  return label;
}

}  // namespace

TForm1::TForm1(EditorContext& context, fseq::UiServices& ui, fseq::AuditionController& audition,
               QWidget* parent)
    : QWidget(parent), context_(context), ui_(ui) {
  setWindowTitle("Vostrel FS1R Fseq Value Editor");
  // The document is reset to frame 1 of the full kMaxFrames before any widget is built, so the
  // selector and the frame count buttons start from these values.
  context_.document.currentFrame = 1;
  context_.document.frameCount = fseq::kMaxFrames;

  Memo1 = new QTextEdit;
  Memo1->setObjectName("Memo1");
  Memo1->setReadOnly(true);
  Memo1->setLineWrapMode(QTextEdit::NoWrap);
  Memo1->setFont(fseq::monospaceFont());
  Memo1->setMinimumHeight(230);

  auto* top = new QHBoxLayout;
  top->addWidget(buildFileColumn(audition), 0, Qt::AlignTop);
  top->addWidget(buildFixedSettings(), 0, Qt::AlignTop);
  top->addStretch();

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(Memo1, 1);

  // Must run after both builders, because it touches nameEdit_, every setting spin, the radio
  // buttons and frameCountButtons_; the context signals are connected only after it.
  showSettings();
  connect(&context_, &EditorContext::currentFrameChanged, this, &TForm1::showFrame);
  connect(&context_, &EditorContext::documentChanged, this, &TForm1::showFrameCount);
  connect(&context_, &EditorContext::settingsChanged, this, &TForm1::showSettings);
  connect(&context_, &EditorContext::pitchModeChanged, this, &TForm1::showPitchMode);
  connect(&context_, &EditorContext::fileNameChanged, this, &TForm1::showFileName);
  connect(&context_, &EditorContext::reportCleared, this, &TForm1::clearReport);
  connect(&context_, &EditorContext::reportAdded, this, &TForm1::addReport);
}

QWidget* TForm1::buildFileColumn(fseq::AuditionController& audition) {
  LoadTextButton = fseq::makeButton("LoadTextButton", "Load Text");
  LoadSysexButton = fseq::makeButton("LoadSysexButton", "Load .syx");
  Label1 = fileNameLabel("Label1", context_.fileName(FileRole::Data));
  Label2 = fileNameLabel("Label2", context_.fileName(FileRole::Sysex));
  EditFramesButton = fseq::makeButton("EditFramesButton", "Edit Frames");
  ClearAllButton = fseq::makeButton("ClearAllButton", "Clear All");
  // FrameSelector clamps a typed number into 1…kMaxFrames; SpinEdit1Change then lets the context
  // hold it within the sequence.
  SpinEdit1 = new FrameSelector;
  SpinEdit1->setObjectName("SpinEdit1");
  // This runs before the valueChanged connection made further down, so it does not call
  // SpinEdit1Change.
  SpinEdit1->setValue(context_.document.currentFrame);
  BitBtn2 = fseq::makeButton("BitBtn2", "Plot Frames");
  BitBtn1 = fseq::makeButton("BitBtn1", "Plot Formants");
  ImportAudacityButton = fseq::makeButton("ImportAudacityButton", "Import FrameA");
  ImportButtonS = fseq::makeButton("ImportButtonS", "Import FrameS");
  ImportMapButton = fseq::makeButton("ImportMapButton", "Import MapS");
  // The sequence duration in seconds, read both by the textChanged handler below and by
  // ImportMapButtonClick.
  Edit2 = new QLineEdit("5.3");
  Edit2->setObjectName("Edit2");
  Edit2->setMaximumWidth(60);
  ProgressBar1 = new QProgressBar;
  ProgressBar1->setObjectName("ProgressBar1");
  // Hidden until a map import runs; ImportMapButtonClick shows it and hides it again.
  ProgressBar1->setRange(0, 100);
  ProgressBar1->hide();
  Label19 = fileNameLabel("Label19", context_.fileName(FileRole::Import));
  ImportSettingsButton = fseq::makeButton("ImportSettingsButton", "Import Settings");
  UploadButton = fseq::makeButton("UploadButton", "UpLoad");
  SaveCSVButton = fseq::makeButton("SaveCSVButton", "Save Text");
  CreateFseqButton = fseq::makeButton("CreateFseqButton", "Save .syx");
  CloseButton = fseq::makeButton("CloseButton", "Exit");

  auto* files = new QGroupBox("Files");
  auto* fileGrid = new QGridLayout(files);
  fileGrid->addWidget(LoadTextButton, 0, 0);
  fileGrid->addWidget(Label1, 0, 1);
  fileGrid->addWidget(LoadSysexButton, 1, 0);
  fileGrid->addWidget(Label2, 1, 1);
  fileGrid->addWidget(SaveCSVButton, 2, 0);
  fileGrid->addWidget(new QLabel("Text file from Data"), 2, 1);
  fileGrid->addWidget(CreateFseqButton, 3, 0);
  fileGrid->addWidget(new QLabel("Fseq from Data"), 3, 1);
  fileGrid->setColumnStretch(1, 1);

  auto* frames = new QGroupBox("Frames");
  auto* frameGrid = new QGridLayout(frames);
  auto* frameRow = new QHBoxLayout;
  frameRow->addWidget(new QLabel("Frame"));
  frameRow->addWidget(SpinEdit1);
  frameRow->addStretch();
  frameGrid->addLayout(frameRow, 0, 0);
  frameGrid->addWidget(EditFramesButton, 0, 1);
  frameGrid->addWidget(BitBtn2, 1, 0);
  frameGrid->addWidget(BitBtn1, 1, 1);
  frameGrid->addWidget(ClearAllButton, 2, 0);
  // Play runs from the current frame to the end, one frame lasting the sec's
  // box over the frame count.
  frameGrid->addWidget(
      new fseq::AuditionBar(audition,
                            [this] { return std::pair(context_.document.currentFrame, 0); }),
      3, 0, 1, 2);
  // Only text that parses to a number above zero reaches the audition, so typing "0" or a
  // half-typed entry leaves the last duration in place.
  connect(Edit2, &QLineEdit::textChanged, this, [&audition](const QString& text) {
    const std::optional<double> seconds = fseq::parseTypedNumber(text.toStdString());
    if (seconds && *seconds > 0) audition.setSequenceSeconds(*seconds);
  });

  auto* imports = new QGroupBox("Spectrum Import");
  auto* importGrid = new QGridLayout(imports);
  importGrid->addWidget(ImportAudacityButton, 0, 0);
  importGrid->addWidget(new QLabel("Audacity Spectrum 4096 pt FFT"), 0, 1);
  importGrid->addWidget(ImportButtonS, 1, 0);
  importGrid->addWidget(new QLabel("Veltrix16 8000 hz FFT Slice"), 1, 1);
  importGrid->addWidget(ImportMapButton, 2, 0);
  importGrid->addWidget(new QLabel("Veltrix16 8000 hz FFT Map"), 2, 1);
  auto* durationRow = new QHBoxLayout;
  durationRow->addWidget(Edit2);
  durationRow->addWidget(new QLabel("sec's"));
  durationRow->addWidget(ProgressBar1, 1);
  importGrid->addLayout(durationRow, 3, 1);
  importGrid->addWidget(ImportSettingsButton, 4, 0);
  importGrid->addWidget(Label19, 4, 1);
  importGrid->setColumnStretch(1, 1);

  auto* bottomRow = new QHBoxLayout;
  bottomRow->addWidget(UploadButton);
  bottomRow->addWidget(new QLabel("to the FS1R"));
  bottomRow->addStretch();
  bottomRow->addWidget(CloseButton);

  auto* column = new QWidget;
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(files);
  layout->addWidget(frames);
  layout->addWidget(imports);
  layout->addLayout(bottomRow);
  column->setMinimumWidth(420);

  connect(LoadTextButton, &QPushButton::clicked, this, &TForm1::LoadTextButtonClick);
  connect(SaveCSVButton, &QPushButton::clicked, this, &TForm1::SaveCSVButtonClick);
  connect(LoadSysexButton, &QPushButton::clicked, this, &TForm1::LoadSysexButtonClick);
  connect(CreateFseqButton, &QPushButton::clicked, this, &TForm1::CreateFseqButtonClick);
  connect(ClearAllButton, &QPushButton::clicked, this, &TForm1::ClearAllButtonClick);
  connect(ImportAudacityButton, &QPushButton::clicked, this,
          [this] { ImportAudacityButtonClick(fseq::SpectrumSource::Audacity); });
  connect(ImportButtonS, &QPushButton::clicked, this,
          [this] { ImportAudacityButtonClick(fseq::SpectrumSource::SliceLog); });
  connect(ImportMapButton, &QPushButton::clicked, this, &TForm1::ImportMapButtonClick);
  // valueChanged fires on typed values and on arrow steps; showFrame blocks it, so updates that
  // come from the context do not loop back.
  connect(SpinEdit1, &QSpinBox::valueChanged, this, &TForm1::SpinEdit1Change);
  // Exit closes this window, which runs closeEvent and so announceEnding.
  connect(CloseButton, &QPushButton::clicked, this, &QWidget::close);
  const std::pair<QPushButton*, EditorWindow> shows[] = {
      {EditFramesButton, EditorWindow::FrameValues},
      {BitBtn2, EditorWindow::FramesPlot},
      {BitBtn1, EditorWindow::FormantPlot},
      {ImportSettingsButton, EditorWindow::ImportSettings},
      {UploadButton, EditorWindow::Upload}};
  // Each lambda captures its own window by value, so each button asks the context for its own
  // window.
  for (const auto& [button, window] : shows) {
    connect(button, &QPushButton::clicked, this, [this, window] { context_.showWindow(window); });
  }
  return column;
}

// Makes a spin box limited to range and starting at *field. Each value change writes straight into
// *field, and the pair is kept so showSettings can push the field back later. The field must
// outlive the spin; here it points into context_.document.settings.
QSpinBox* TForm1::settingSpin(const char* name, fseq::SettingRange range, std::int32_t* field) {
  QSpinBox* spin = fseq::makeSpin(name, range.min, range.max, *field);
  connect(spin, &QSpinBox::valueChanged, this, [field](int value) { *field = value; });
  settingSpins_.emplace_back(spin, field);
  return spin;
}

QWidget* TForm1::buildFixedSettings() {
  // A reference into the document. The lambdas below capture it by reference, so they write into
  // the settings object the document holds when the edit happens, also after ClearAllButtonClick
  // assigns new settings into it.
  FseqSettings& settings = context_.document.settings;
  auto* group = new QGroupBox("Fixed Settings");
  group->setObjectName("FixedSettingsGroup");
  auto* grid = new QGridLayout(group);

  nameEdit_ = new QLineEdit;
  nameEdit_->setObjectName("NameEdit");
  nameEdit_->setToolTip("8 characters");
  connect(nameEdit_, &QLineEdit::textChanged, this,
          [&settings](const QString& text) { settings.fseqName = text.toStdString(); });

  auto* countRow = new QWidget;
  auto* countLayout = new QHBoxLayout(countRow);
  countLayout->setContentsMargins(0, 0, 0, 0);
  for (int i = 0; i < 4; ++i) {
    frameCountButtons_[i] = new QRadioButton(QString::number(kFrameCounts[i]));
    // The object name carries the count, so the second button is named FramesRadioButton256.
    frameCountButtons_[i]->setObjectName(QString("FramesRadioButton%1").arg(kFrameCounts[i]));
    countLayout->addWidget(frameCountButtons_[i]);
  }

  loopStart_ = settingSpin("LoopStartSpinEdit", FseqSettings::kLoopRange, &settings.loopStart);
  loopEnd_ = settingSpin("LoopEndSpinEdit", FseqSettings::kLoopRange, &settings.loopEnd);

  auto* loopModeRow = new QWidget;
  auto* loopModeLayout = new QHBoxLayout(loopModeRow);
  loopModeLayout->setContentsMargins(0, 0, 0, 0);
  oneWay_ = new QRadioButton("One Way");
  oneWay_->setObjectName("OneWayRadioButton");
  round_ = new QRadioButton("Round");
  round_->setObjectName("RoundRadioButton");
  loopModeLayout->addWidget(oneWay_);
  loopModeLayout->addWidget(round_);
  loopModeLayout->addStretch();
  // Only oneWay_ is watched. The two buttons share a parent and are auto-exclusive, so checking
  // round_ unchecks oneWay_, which sends toggled(false) and sets Round.
  connect(oneWay_, &QRadioButton::toggled, this, [&settings](bool on) {
    settings.loopMode = on ? fseq::LoopMode::OneWay : fseq::LoopMode::Round;
  });

  speedAdjust_ =
      settingSpin("SpeedAdjustSpinEdit", FseqSettings::kSpeedAdjustRange, &settings.speedAdjust);
  levelSensitivity_ = settingSpin("LevelSensitivitySpinEdit", FseqSettings::kLevelSensitivityRange,
                                  &settings.levelSensitivity);

  auto* pitchRow = new QWidget;
  auto* pitchLayout = new QHBoxLayout(pitchRow);
  pitchLayout->setContentsMargins(0, 0, 0, 0);
  RadioButton7 = new QRadioButton("fseq");
  RadioButton7->setObjectName("RadioButton7");
  RadioButton8 = new QRadioButton("Fixed");
  RadioButton8->setObjectName("RadioButton8");
  pitchLayout->addWidget(RadioButton7);
  pitchLayout->addWidget(RadioButton8);
  pitchLayout->addStretch();
  // clicked comes only from the user, not from setChecked in showPitchMode, so refreshing the
  // window never calls setPitchMode.
  connect(RadioButton7, &QRadioButton::clicked, this,
          [this] { RadioButton7Click(fseq::PitchMode::Fseq); });
  connect(RadioButton8, &QRadioButton::clicked, this,
          [this] { RadioButton7Click(fseq::PitchMode::Fixed); });

  noteAssign_ =
      settingSpin("NoteAssignSpinEdit", FseqSettings::kNoteAssignRange, &settings.noteAssign);
  auto* noteButton = fseq::makeButton("NoteAssignPictureButton", "Notes...");
  noteButton->setToolTip("Midi Note Numbers");
  connect(noteButton, &QPushButton::clicked, this,
          [this] { context_.showWindow(EditorWindow::NoteNumbers); });
  auto* noteRow = new QHBoxLayout;
  noteRow->addWidget(noteAssign_);
  noteRow->addWidget(noteButton);

  pitchTuning_ =
      settingSpin("PitchTuningSpinEdit", FseqSettings::kPitchTuningRange, &settings.pitchTuning);
  startDelay_ =
      settingSpin("StartDelaySpinEdit", FseqSettings::kStartDelayRange, &settings.startDelay);
  lastValidFrame_ = settingSpin("LastValidFrameSpinEdit", FseqSettings::kLastValidFrameRange,
                                &settings.lastValidFrame);

  // row counts grid rows as they are added. Note Assign is placed by hand because its cell holds a
  // layout, not a widget.
  int row = 0;
  auto addRow = [&](const QString& caption, QWidget* control) {
    grid->addWidget(new QLabel(caption), row, 0);
    grid->addWidget(control, row++, 1);
  };
  addRow("Name", nameEdit_);
  addRow("# of Frames", countRow);
  addRow("Loop Start", loopStart_);
  addRow("Loop End", loopEnd_);
  addRow("Loop Mode", loopModeRow);
  addRow("Speed Adjust", speedAdjust_);
  addRow("Level Sensitivity", levelSensitivity_);
  addRow("Pitch Mode", pitchRow);
  grid->addWidget(new QLabel("Note Assign"), row, 0);
  grid->addLayout(noteRow, row++, 1);
  addRow("Pitch Tuning", pitchTuning_);
  addRow("Start Delay", startDelay_);
  addRow("Last Valid Frame", lastValidFrame_);
  return group;
}

void TForm1::showSettings() {
  FseqSettings& settings = context_.document.settings;
  nameEdit_->setText(QString::fromStdString(settings.fseqName));
  // Each control keeps what it is given within its range, and the setting
  // takes what the control shows.
  for (auto& [spin, field] : settingSpins_) {
    // If a spin's range is 0…99 and its field holds 120, the spin shows 99 and the next line
    // writes 99 back. valueChanged alone would miss this when the spin already showed 99, because
    // no change is signalled.
    spin->setValue(*field);
    *field = spin->value();
  }
  (settings.loopMode == fseq::LoopMode::OneWay ? oneWay_ : round_)->setChecked(true);
  showPitchMode(settings.pitchMode);
  // Also refreshes the frame count buttons, so settingsChanged by itself keeps them in step.
  showFrameCount();
}

void TForm1::showFrameCount() {
  const int count = context_.document.frameCount;
  const auto* match = std::find(std::begin(kFrameCounts), std::end(kFrameCounts), count);
  // A count not found in kFrameCounts checks the last button: 200 checks the 512 button, while 256
  // checks index 1.
  const auto index = match == std::end(kFrameCounts) ? 3 : match - std::begin(kFrameCounts);
  frameCountButtons_[index]->setChecked(true);
}

void TForm1::showPitchMode(fseq::PitchMode mode) {
  (mode == fseq::PitchMode::Fseq ? RadioButton7 : RadioButton8)->setChecked(true);
}

// A click selects the mode for the upload window too; clicking the mode that
// is already selected changes nothing.
void TForm1::RadioButton7Click(fseq::PitchMode mode) {
  context_.setPitchMode(mode);
}

// The selector shows the current frame, also when what was typed lay beyond
// the sequence and the frame stayed as it was.
void TForm1::SpinEdit1Change() {
  context_.setCurrentFrame(SpinEdit1->value());
  showFrame(context_.document.currentFrame);
}

void TForm1::showFrame(int frame) {
  // Blocks valueChanged while the value is set, so SpinEdit1Change and setCurrentFrame do not run
  // a second time.
  const QSignalBlocker block(SpinEdit1);
  SpinEdit1->setValue(frame);
}

void TForm1::clearReport() {
  Memo1->clear();
  // Tells addReport not to start the first line with a new block, which would leave a blank line
  // at the top.
  reportEmpty_ = true;
}

void TForm1::addReport(const fseq::Report& report) {
  // New lines are appended at the end, wherever the user's cursor was.
  QTextCursor cursor(Memo1->document());
  cursor.movePosition(QTextCursor::End);
  for (const fseq::ReportLine& line : report) {
    if (!reportEmpty_) cursor.insertBlock();
    reportEmpty_ = false;
    // Each span is written in its colour, and the gaps before, between and after the spans in
    // black. For a 10-character line with one span at start 3 and length 4, the pieces are 0–2
    // black, 3–6 in the span colour and 7–9 black. Spans are taken in the order given.
    auto insert = [&](std::size_t from, std::size_t length, fseq::ReportColor color) {
      QTextCharFormat format;
      format.setForeground(reportColor(color));
      cursor.insertText(QString::fromStdString(line.text.substr(from, length)), format);
    };
    std::size_t done = 0;
    for (const fseq::ColorSpan& span : line.spans) {
      if (span.start > done) insert(done, span.start - done, fseq::ReportColor::Black);
      insert(span.start, span.length, span.color);
      done = span.start + span.length;
    }
    if (done < line.text.size()) insert(done, line.text.size() - done, fseq::ReportColor::Black);
  }
  // Moving the widget's cursor to the end and calling ensureCursorVisible scrolls the box to the
  // last line added.
  Memo1->setTextCursor(cursor);
  Memo1->ensureCursorVisible();
}

void TForm1::showFileName(FileRole role, const QString& name) {
  switch (role) {
    case FileRole::Data:
      Label1->setText(name);
      break;
    case FileRole::Sysex:
      Label2->setText(name);
      break;
    case FileRole::Import:
      Label19->setText(name);
      break;
    // The Plots name has no label in this window.
    case FileRole::Plots:
      break;
  }
}

void TForm1::fileLoaded(FileRole label, const QString& file) {
  const QString name = withoutFolder(file);
  // The Plots role is set as well, so it always follows the last file loaded or imported here.
  context_.setFileName(label, name);
  context_.setFileName(FileRole::Plots, name);
}

void TForm1::sequenceReplaced() {
  context_.settingsEdited();
  context_.documentEdited();
}

void TForm1::forgetImportedFrame() {
  // Called before any chooser opens, so even a cancelled load sets importedFrame to 0.
  context_.document.importedFrame = 0;
  context_.documentEdited();
}

void TForm1::closeEvent(QCloseEvent* event) {
  // Announced before the base handler runs, while every window still exists.
  context_.announceEnding();
  QWidget::closeEvent(event);
}

void TForm1::showError(const std::exception& error) {
  fseq::showError(ui_, QString::fromStdString(error.what()));
}

void TForm1::LoadTextButtonClick() {
  forgetImportedFrame();
  const auto file = ui_.openFileName("Load Text");
  if (!file) return;
  fseq::Report report;
  try {
    // loadTextFile fills context_.document directly. On an exception the handler returns before
    // the names, the report or any notification change.
    report = fseq::loadTextFile(toPath(*file), context_.document);
  } catch (const std::exception& error) {
    showError(error);
    return;
  }
  fileLoaded(FileRole::Data, *file);
  // The report is cleared only after a successful load, so a failed load keeps the previous
  // report.
  context_.clearReport();
  context_.addReport(report);
  sequenceReplaced();
}

void TForm1::SaveCSVButtonClick() {
  const auto file = ui_.saveFileName("Save Text");
  if (!file) return;
  context_.setFileName(FileRole::Data, withoutFolder(*file));
  try {
    const fseq::Report report = fseq::saveTextFile(toPath(*file), context_.document);
    context_.clearReport();
    context_.addReport(report);
  } catch (const std::exception& error) {
    showError(error);
  }
}

void TForm1::LoadSysexButtonClick() {
  forgetImportedFrame();
  // Unlike Load Text, the report is cleared before the chooser opens, so cancelling also empties
  // it.
  context_.clearReport();
  if (const auto file = ui_.openFileName("Load .syx")) loadSysex(*file);
}

void TForm1::loadSysex(const QString& file) {
  fseq::Report report;
  try {
    // Reads into both the document and context_.mixer. On success the mixer is announced before
    // the sequence, and the report is appended to rather than cleared here.
    report = fseq::loadSyxFile(toPath(file), context_.document, context_.mixer);
  } catch (const std::exception& error) {
    showError(error);
    return;
  }
  fileLoaded(FileRole::Sysex, file);
  context_.addReport(report);
  context_.mixerEdited();
  sequenceReplaced();
}

void TForm1::CreateFseqButtonClick() {
  const auto file = ui_.saveFileName("Save .syx");
  if (!file) return;
  context_.clearReport();
  context_.setFileName(FileRole::Sysex, withoutFolder(*file));
  try {
    // The save's report is added only if saveSyxFile returns; otherwise the report stays cleared
    // and the error box is shown.
    context_.addReport(fseq::saveSyxFile(toPath(*file), context_.document, context_.mixer));
  } catch (const std::exception& error) {
    showError(error);
  }
}

void TForm1::ClearAllButtonClick() {
  fseq::FseqDocument& document = context_.document;
  context_.clearReport();
  // Everything is reset in place. mixerEdited and sequenceReplaced at the end let every window
  // redraw from the cleared state, and the file labels go back to their placeholder texts.
  document.currentFrame = 1;
  document.frameCount = fseq::kMaxFrames;
  context_.setFileName(FileRole::Data, "Data File Name");
  context_.setFileName(FileRole::Sysex, "Sysex File Name");
  document.settings = FseqSettings::afterClearAll();
  // Each frame is replaced with a default-constructed FseqFrame; the loaded dump and the mixer are
  // dropped next.
  document.frames.fill(fseq::FseqFrame{});
  document.loadedDump.reset();
  context_.mixer.reset();
  context_.mixerEdited();
  sequenceReplaced();
}

// Serves both Import FrameA and Import FrameS; source chooses the chooser caption, the file parser
// and the import path.
void TForm1::ImportAudacityButtonClick(fseq::SpectrumSource source) {
  // The old spectrum is dropped and the change announced before the chooser opens, so even a
  // cancelled import loses the spectrum.
  context_.spectrum.reset();
  context_.documentEdited();
  context_.clearReport();
  const bool audacity = source == fseq::SpectrumSource::Audacity;
  const auto file = ui_.openFileName(audacity ? "Import FrameA" : "Import FrameS");
  if (!file) return;
  fileLoaded(FileRole::Import, *file);
  fseq::ImportOutcome outcome;
  try {
    const fseq::SpectrumPoints points = fseq::readSpectrumFile(toPath(*file), source);
    outcome = fseq::importSpectrum(source, points, withoutFolder(*file).toStdString(),
                                   context_.importSettings, context_.document, context_.spectrum);
  } catch (const std::exception& error) {
    showError(error);
    return;
  }
  // Each message from the import gets its own Information box; all of them are shown before the
  // report is added.
  for (const std::string& message : outcome.messages) {
    ui_.message(fseq::kApplicationTitle, QString::fromStdString(message),
                fseq::MessageIcon::Information);
  }
  context_.addReport(outcome.report);
  context_.documentEdited();
}

// The map import chooses and reads the whole log before it touches the
// document, so a cancelled chooser or a bad log leaves the sequence as it was.
void TForm1::ImportMapButtonClick() {
  context_.spectrum.reset();
  context_.documentEdited();
  context_.clearReport();
  // The duration is checked first. Text that is not a number gives a warning and a return before
  // the chooser opens, and the bar is never shown.
  const std::optional<double> seconds = fseq::parseTypedNumber(Edit2->text().toStdString());
  if (!seconds) {
    ui_.message(fseq::kApplicationTitle,
                QString("The duration \"%1\" in the sec's box is not a number of seconds.")
                    .arg(Edit2->text()),
                fseq::MessageIcon::Warning);
    return;
  }
  // Progress runs from 5 when the chooser opens, to 5 plus 20 for each frame read (capped at 100),
  // to 95 just before hiding. For example, 3 frames read gives 65.
  ProgressBar1->setValue(5);
  ProgressBar1->show();
  // A loading line goes into the report that was just cleared; its text comes from
  // kMapImportLoadingLine.
  context_.addReport({{std::string(fseq::kMapImportLoadingLine), {}}});

  if (const auto file = ui_.openFileName("Import MapS")) {
    fileLoaded(FileRole::Import, *file);
    try {
      const fseq::MapLog log = fseq::readMapLogFile(toPath(*file), *seconds);
      const fseq::MapImportOutcome result =
          fseq::importMap(log, withoutFolder(*file).toStdString(), context_.importSettings,
                          context_.document, context_.mixer, context_.spectrum);
      // The import starts from a cleared sequence, as Clear All leaves it.
      context_.setFileName(FileRole::Data, "Data File Name");
      context_.setFileName(FileRole::Sysex, "Sysex File Name");
      // Cleared again so the loading line goes, and the import's own report takes its place.
      context_.clearReport();
      context_.addReport(result.outcome.report);
      ProgressBar1->setValue(std::min(100, 5 + 20 * result.framesRead));
      context_.mixerEdited();
      sequenceReplaced();
    } catch (const std::exception& error) {
      showError(error);
    }
  }
  // Reached after success, cancel or error alike, so the bar is hidden again whichever way the
  // chooser or the import ended.
  ProgressBar1->setValue(95);
  ProgressBar1->hide();
}
