/*
 * Builds the Frames Plot window and keeps its mouse selection, cursor captions and plot image in
 * step with the shared editor context. A left press on the plot sets frameA and asks the context
 * to make that frame current. MoveCursor then runs, either through currentFrameChanged or directly
 * when the frame did not change, and collapses the selection onto that frame and redraws. Moves
 * set frameB while dragging, and the release puts the pair in order. Edit buttons change the
 * document through runSectionEdit, which takes the undo copy first and announces the edit last.
 * Each redraw reads the check boxes, the Max Freq choice, the selection and the context's mixer
 * afresh.
 */
#include "editor/forms/unit8.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "editor/forms/audition_bar.h"
#include "editor/forms/audition_controller.h"
#include "editor/forms/plot_canvas.h"
#include "editor/forms/window_helpers.h"
#include "editor/plots/level_scaling.h"
#include "editor/plots/section_undo.h"
#include "editor/plots/smoothing.h"
#include "editor/plots/time_edits.h"

using fseq::FrameRange;
using fseq::MaxFreq;

namespace {

// Parallel tables indexed like maxFreqButtons_: entry i gives the scale, the caption and the
// object name of button i. All three must keep the same order and the same count as the buttons.
constexpr MaxFreq kMaxFreqChoices[] = {MaxFreq::Hz15000, MaxFreq::Hz10000, MaxFreq::Hz8000,
                                       MaxFreq::Hz6000};
constexpr const char* kMaxFreqCaptions[] = {"15,000 hz", "10,000 hz", "8,000 hz", "6,000 hz"};
constexpr const char* kMaxFreqNames[] = {"MaxFreq15000", "MaxFreq10000", "MaxFreq8000",
                                         "MaxFreq6000"};

// Copies the checked state of the first kFormantCount boxes of a column. The boxes must already
// exist, so this works only after buildFormantGroup has run.
std::array<bool, fseq::kFormantCount> checked(const std::array<QCheckBox*, 8>& column) {
  std::array<bool, fseq::kFormantCount> states{};
  for (int k = 0; k < fseq::kFormantCount; ++k) states[k] = column[k]->isChecked();
  return states;
}

// The play cursor spans the plot area.
constexpr int kPlayCursorTop = 5;
constexpr int kPlayCursorBottom = 350;

}  // namespace

TForm8::TForm8(fseq::EditorContext& context, fseq::UiServices& ui,
               fseq::AuditionController& audition, QWidget* parent)
    : QWidget(parent), context_(context), ui_(ui) {
  setWindowTitle("Frames Plot");
  // Takes an undo copy as the window is built, so 1-Step Undo pressed before any section edit
  // still has a copy to return to.
  fseq::saveUndo(context_.document);

  canvas_ = new PlotCanvas(QSize(fseq::kFramesPlotWidth, fseq::kFramesPlotHeight));
  canvas_->setObjectName("PlotImage");

  auto* controls = new QHBoxLayout;
  controls->setContentsMargins(8, 4, 8, 8);
  controls->addWidget(buildFormantGroup("Voiced Formants", "Voiced", voicedFreq_, voicedLevel_), 0,
                      Qt::AlignTop);
  controls->addWidget(
      buildFormantGroup("Unvoiced Formants", "Unvoiced", unvoicedFreq_, unvoicedLevel_), 0,
      Qt::AlignTop);
  controls->addWidget(buildViewControls(), 0, Qt::AlignTop);
  // Only the edit group has stretch factor 1, so it alone takes any spare width.
  controls->addWidget(buildEditControls(), 1, Qt::AlignTop);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(canvas_);
  // Play plays the selected frames, else from the current frame to the end.
  auto* bar = new fseq::AuditionBar(audition, [this] {
    // Only a finished selection of at least two frames is played as a section. A single-frame
    // click, where frameB equals frameA, or a drag still in progress falls back to the current
    // frame.
    const bool section = selectionState_ == SelectionState::Made && frameB_ > frameA_;
    return section ? std::pair(frameA_, frameB_) : std::pair(context_.document.currentFrame, 0);
  });
  bar->setContentsMargins(8, 4, 8, 0);
  layout->addWidget(bar);
  connect(&audition, &fseq::AuditionController::playFrameChanged, this, [this](int frame) {
    // Playback frames above 0 put the marker at that frame's x. A frame of 0 or less passes -1 in
    // its place.
    canvas_->setMarker(frame > 0 ? fseq::frameX(frame) : -1, kPlayCursorTop, kPlayCursorBottom);
  });
  layout->addLayout(controls);
  repaintPlot();

  using fseq::EditorContext;
  // MoveCursor collapses the selection onto the new current frame, so changing the frame elsewhere
  // ends any section dragged here.
  connect(&context_, &EditorContext::currentFrameChanged, this, &TForm8::MoveCursor);
  // The mixer sliders show the mixed levels at once by moving the selection.
  connect(&context_, &EditorContext::mixerChanged, this, &TForm8::MoveCursor);
  connect(&context_, &EditorContext::documentChanged, this, &TForm8::repaintPlot);
  connect(&context_, &EditorContext::fileNameChanged, this,
          [this](fseq::FileRole role, const QString& name) {
            // Only the plots' file name is shown; changes to the other file roles are ignored.
            if (role == fseq::FileRole::Plots) fileNameLabel_->setText(name);
          });
}

QGroupBox* TForm8::buildFormantGroup(const QString& title, const QString& tag, CheckColumn& freqs,
                                     CheckColumn& levels) {
  auto* group = new QGroupBox(title);
  auto* grid = new QGridLayout(group);
  grid->setVerticalSpacing(1);
  auto* freqButton = new QPushButton("Freq");
  freqButton->setObjectName(tag + "FreqButton");
  auto* levelButton = new QPushButton("Level");
  levelButton->setObjectName(tag + "LevelButton");
  grid->addWidget(freqButton, 0, 0);
  grid->addWidget(levelButton, 0, 1);
  // Row 0 holds the two column buttons, so formant k sits in row k + 1 and is numbered from 1.
  for (int k = 0; k < fseq::kFormantCount; ++k) {
    const QString number = QString::number(k + 1);
    freqs[k] = new QCheckBox("Freq" + number);
    freqs[k]->setObjectName(tag + "Freq" + number);
    levels[k] = new QCheckBox("Lvl" + number);
    levels[k]->setObjectName(tag + "Lvl" + number);
    for (QCheckBox* box : {freqs[k], levels[k]}) {
      // Every box starts checked, so all curves are drawn and edited until the user clears some.
      // clicked fires only on user clicks, not on setChecked, which is why toggleColumn redraws on
      // its own.
      box->setChecked(true);
      connect(box, &QCheckBox::clicked, this, &TForm8::repaintPlot);
    }
    grid->addWidget(freqs[k], k + 1, 0);
    grid->addWidget(levels[k], k + 1, 1);
  }
  // The lambdas hold references to member arrays, and these live as long as the window that owns
  // the connections.
  connect(freqButton, &QPushButton::clicked, this, [this, &freqs] { toggleColumn(freqs); });
  connect(levelButton, &QPushButton::clicked, this, [this, &levels] { toggleColumn(levels); });
  return group;
}

QWidget* TForm8::buildViewControls() {
  auto* pitchGroup = new QGroupBox("Formant Pitch");
  auto* pitchLayout = new QVBoxLayout(pitchGroup);
  pitch_ = new QCheckBox("Frequency");
  pitch_->setObjectName("PitchFrequency");
  pitch_->setChecked(true);
  connect(pitch_, &QCheckBox::clicked, this, &TForm8::repaintPlot);
  pitchLayout->addWidget(pitch_);

  auto* maxGroup = new QGroupBox("Max Freq");
  auto* maxLayout = new QVBoxLayout(maxGroup);
  maxLayout->setSpacing(1);
  // The buttons all belong to maxGroup and QRadioButton is auto-exclusive by default, so only one
  // choice stays checked at a time.
  for (std::size_t i = 0; i < maxFreqButtons_.size(); ++i) {
    maxFreqButtons_[i] = new QRadioButton(kMaxFreqCaptions[i]);
    maxFreqButtons_[i]->setObjectName(kMaxFreqNames[i]);
    connect(maxFreqButtons_[i], &QRadioButton::clicked, this, &TForm8::repaintPlot);
    maxLayout->addWidget(maxFreqButtons_[i]);
  }
  // Index 3 is the 6,000 hz scale, the same scale maxFreq falls back to.
  maxFreqButtons_[3]->setChecked(true);
  maxLabel_ = fseq::makeLabel("MaxLabel", "Max=");
  maxLayout->addWidget(maxLabel_);

  auto* cursorGroup = new QGroupBox("Cursor");
  auto* cursorLayout = new QGridLayout(cursorGroup);
  auto* left = new QToolButton;
  left->setObjectName("CursorLeftButton");
  left->setArrowType(Qt::LeftArrow);
  auto* right = new QToolButton;
  right->setObjectName("CursorRightButton");
  right->setArrowType(Qt::RightArrow);
  connect(left, &QToolButton::clicked, this, [this] { stepCursor(-1); });
  connect(right, &QToolButton::clicked, this, [this] { stepCursor(1); });
  frameALabel_ = fseq::makeLabel("FrameALabel", "FrameA:");
  frameBLabel_ = fseq::makeLabel("FrameBLabel", "FrameB:");
  levelLabel_ = fseq::makeLabel("LevelLabel", "Level:");
  freqLabel_ = fseq::makeLabel("FreqLabel", "Freq:");
  cursorLayout->addWidget(left, 0, 0);
  cursorLayout->addWidget(right, 0, 1);
  cursorLayout->addWidget(frameALabel_, 1, 0, 1, 2);
  cursorLayout->addWidget(frameBLabel_, 2, 0, 1, 2);
  cursorLayout->addWidget(freqLabel_, 3, 0, 1, 2);
  cursorLayout->addWidget(levelLabel_, 4, 0, 1, 2);
  cursorGroup->setMinimumWidth(120);

  auto* column = new QWidget;
  auto* layout = new QGridLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(pitchGroup, 0, 0);
  layout->addWidget(maxGroup, 1, 0);
  // The cursor group spans both rows, to the right of the pitch and Max Freq groups.
  layout->addWidget(cursorGroup, 0, 1, 2, 1);
  return column;
}

// Builds one row of the edit grid: the action button in column 0, the slider in column 1 and a
// caption in column 2 that shown formats, starting from value. The operation reads its slider when
// the button is clicked, not when the row is built, so a slider move affects only the next edit.
QSlider* TForm8::addSliderRow(QGridLayout* grid, int row, const char* buttonName,
                              const QString& caption, const char* name, int minimum, int maximum,
                              int value, int tick, const std::function<QString(int)>& shown,
                              const std::function<void()>& operation) {
  auto* button = fseq::makeButton(buttonName, caption);
  auto* slider = new QSlider(Qt::Horizontal);
  slider->setObjectName(QString(name) + "TrackBar");
  slider->setRange(minimum, maximum);
  slider->setValue(value);
  slider->setTickInterval(tick);
  slider->setTickPosition(QSlider::TicksBelow);
  slider->setMinimumWidth(140);
  auto* label = fseq::makeLabel((std::string(name) + "Label").c_str(), shown(value));
  label->setMinimumWidth(40);
  // The caption follows every value change, including values set from code, such as 3 giving "3
  // X".
  connect(slider, &QSlider::valueChanged, label,
          [label, shown](int position) { label->setText(shown(position)); });
  connect(button, &QPushButton::clicked, this, [this, operation] { runSectionEdit(operation); });
  grid->addWidget(button, row, 0);
  grid->addWidget(slider, row, 1);
  grid->addWidget(label, row, 2);
  return slider;
}

QGroupBox* TForm8::buildEditControls() {
  auto* group = new QGroupBox("Edit Controls");
  auto* grid = new QGridLayout(group);
  auto number = [](int value) { return QString::number(value); };
  auto& document = context_.document;

  // Smooth, Reduce and Maximize pass their range through orWholeWhenSingle, so a one-frame
  // selection covers the whole sequence. Compress, Expand, Delete and Smear take the selection
  // exactly as it stands.
  smoothFreqs_ = addSliderRow(
      grid, 0, "SmoothFreqsButton", "Smooth Freqs", "SmoothFreqs", fseq::kMinSmoothStrength,
      fseq::kMaxSmoothStrength, 85, 5, number, [this, &document] {
        fseq::smoothFreqs(document.frames, selectedRange().orWholeWhenSingle(),
                          smoothFreqs_->value(), curveSelection());
      });
  smoothLevels_ = addSliderRow(
      grid, 1, "SmoothLevelsButton", "Smooth Levels", "SmoothLevels", fseq::kMinSmoothStrength,
      fseq::kMaxSmoothStrength, 85, 5, number, [this, &document] {
        fseq::smoothLevels(document.frames, selectedRange().orWholeWhenSingle(),
                           smoothLevels_->value(), curveSelection());
      });
  reduceLevel_ = addSliderRow(
      grid, 2, "ReduceLevelButton", "Reduce Level", "ReduceLevel", 0, fseq::kMaxReducePercent, 80,
      10, [](int value) { return QString::number(value) + "%"; },
      [this, &document] {
        fseq::reduceLevel(document.frames, selectedRange().orWholeWhenSingle(),
                          reduceLevel_->value(), curveSelection());
      });
  // The slider named Stretch drives both Compress and Expand, and its value is the factor each one
  // applies.
  stretch_ = addSliderRow(
      grid, 3, "CompressButton", "Compress", "Stretch", fseq::kMinStretchFactor,
      fseq::kMaxStretchFactor, fseq::kMinStretchFactor, 1,
      [](int value) { return QString::number(value) + " X"; },
      [this, &document] {
        // compressSection returns the section's new last frame, and the selection end follows it.
        // For example, 10..20 becomes 10..15. runSectionEdit then shows this new end in the
        // caption.
        frameB_ = fseq::compressSection(document.frames, selectedRange(), stretch_->value());
      });

  auto* expand = fseq::makeButton("ExpandButton", "Expand");
  connect(expand, &QPushButton::clicked, this, [this, &document] {
    runSectionEdit([this, &document] {
      // expandSection gets the whole document because it can raise the frame count, for example
      // from 128 to 512 when frames 10..12 are stretched 3 times. settingsEdited then announces
      // the new settings through the context.
      frameB_ = fseq::expandSection(document, selectedRange(), stretch_->value());
      context_.settingsEdited();
    });
  });
  grid->addWidget(expand, 4, 0);

  auto* maximize = fseq::makeButton("MaximizeLevelButton", "Maximize Level");
  connect(maximize, &QPushButton::clicked, this, [this, &document] {
    runSectionEdit([this, &document] {
      const FrameRange range = selectedRange().orWholeWhenSingle();
      // maximizeLevel returns false when every selected level is 0. The message then names the
      // range it checked, which can be the whole sequence after widening. The undo copy has
      // already been taken by then.
      if (fseq::maximizeLevel(document.frames, range, curveSelection())) return;
      ui_.message(fseq::kApplicationTitle,
                  QString("There is nothing to maximize: every level of frames %1 to %2 "
                          "is 0.")
                      .arg(range.start)
                      .arg(range.end),
                  fseq::MessageIcon::Information);
    });
  });
  auto* deleteSection = fseq::makeButton("DeleteSectionButton", "Delete Section");
  connect(deleteSection, &QPushButton::clicked, this, [this, &document] {
    runSectionEdit([this, &document] { fseq::deleteSection(document.frames, selectedRange()); });
  });
  auto* smear = fseq::makeButton("SmearRightButton", "Smear Right");
  connect(smear, &QPushButton::clicked, this, [this, &document] {
    runSectionEdit([this, &document] { fseq::smearRight(document.frames, selectedRange()); });
  });
  auto* undo = fseq::makeButton("UndoButton", "1-Step Undo");
  connect(undo, &QPushButton::clicked, this, [this, &document] {
    // Undo does not go through runSectionEdit and takes no new copy. Pressing it twice therefore
    // restores the same saved state, and the selection is left as it was.
    fseq::undoSectionEdit(document);
    context_.documentEdited();
  });

  auto* buttons = new QGridLayout;
  buttons->addWidget(maximize, 0, 0);
  buttons->addWidget(undo, 0, 1);
  buttons->addWidget(deleteSection, 1, 0);
  buttons->addWidget(smear, 1, 1);
  // The four action buttons share column 3 across the four slider rows.
  grid->addLayout(buttons, 0, 3, 4, 1, Qt::AlignTop);

  fileNameLabel_ = fseq::makeLabel("FileNameLabel", context_.fileName(fseq::FileRole::Plots));
  fseq::makeFileNameLabel(fileNameLabel_);
  auto* close = fseq::makeButton("CloseButton", "Close");
  // Close only hides the window. Its state and connections remain, and showEvent redraws on the
  // next show.
  connect(close, &QPushButton::clicked, this, &QWidget::hide);
  grid->addWidget(fileNameLabel_, 4, 1, 1, 2);
  grid->addWidget(close, 4, 3);
  return group;
}

void TForm8::toggleColumn(CheckColumn& column) {
  // The first box decides: if it is checked the whole column is cleared, otherwise the whole
  // column is checked. setChecked does not emit clicked, so the plot is redrawn here.
  const bool check = !column[0]->isChecked();
  for (QCheckBox* box : column) box->setChecked(check);
  repaintPlot();
}

fseq::CurveSelection TForm8::curveSelection() const {
  // The same selection decides which curves are drawn and which values the edit operations change.
  fseq::CurveSelection selection;
  selection.voicedFreq = checked(voicedFreq_);
  selection.voicedLevel = checked(voicedLevel_);
  selection.unvoicedFreq = checked(unvoicedFreq_);
  selection.unvoicedLevel = checked(unvoicedLevel_);
  selection.pitch = pitch_->isChecked();
  return selection;
}

MaxFreq TForm8::maxFreq() const {
  for (std::size_t i = 0; i < maxFreqButtons_.size(); ++i) {
    if (maxFreqButtons_[i]->isChecked()) return kMaxFreqChoices[i];
  }
  // Reached only when no button is checked; the fallback matches the initial choice.
  return MaxFreq::Hz6000;
}

void TForm8::repaintPlot() {
  canvas_->setImage(drawPlot());
  showMaxLabel();
}

QImage TForm8::drawPlot() const {
  const fseq::CurveSelection curves = curveSelection();
  fseq::FramesPlotInput input{context_.document, context_.mixer, curves, maxFreq(), {}};
  // The selection is drawn while dragging and once made, but not before the first press, while
  // frameA and frameB still hold their initial values.
  input.selection = {frameA_, frameB_, selectionState_ != SelectionState::None};
  return fseq::drawFramesPlot(input);
}

void TForm8::showMaxLabel() {
  // The caption shows the highest frequency of the document's first frame, whatever the selection.
  maxLabel_->setText("Max=" +
                     QString::number(fseq::highestFrequencyOfFirstFrame(context_.document)));
}

void TForm8::showEvent(QShowEvent* event) {
  // Redrawing before the base handler means a window hidden during edits shows the current
  // document, not the image from when it was hidden.
  repaintPlot();
  QWidget::showEvent(event);
}

const QImage& TForm8::plotImage() const {
  return canvas_->image();
}

void TForm8::showSelectionLabels() {
  frameALabel_->setText("FrameA: " + QString::number(frameA_));
  frameBLabel_->setText("FrameB: " + QString::number(frameB_));
}

void TForm8::MoveCursor() {
  // frameB takes the same frame, but its caption is left bare because a cursor move names only one
  // frame. selectionState_ is kept, so a made selection is still drawn, now as that single frame.
  frameA_ = frameB_ = context_.document.currentFrame;
  frameALabel_->setText("FrameA: " + QString::number(frameA_));
  frameBLabel_->setText("FrameB: ");
  repaintPlot();
}

// The frame selector takes frameA, limited to the sequence, and the
// selection moves to the current frame that results (MoveCursor): through
// the announcement when the frame changed, directly when it did not.
void TForm8::selectFrame() {
  if (!context_.setCurrentFrame(frameA_)) MoveCursor();
}

void TForm8::stepCursor(int step) {
  // Clamped to 1..frameCount. With 128 frames, stepping right from 128 stays at 128;
  // setCurrentFrame then reports no change, so selectFrame calls MoveCursor itself.
  frameA_ = std::clamp(frameA_ + step, 1, context_.document.frameCount);
  selectFrame();
}

QPoint TForm8::plotPosition(const QMouseEvent* event) const {
  // Mouse events arrive in window coordinates, including those passed up from the canvas. Mapping
  // them into the canvas gives plot pixels, and a release may fall outside the plot, for example
  // below it over the controls.
  return canvas_->mapFrom(this, event->position().toPoint());
}

void TForm8::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint position = plotPosition(event);
  // A press on or below the bottom row leaves frameA and the selection state untouched, so a later
  // release still ends a selection from the old frameA.
  if (position.y() >= fseq::kFramesPlotBottomRow) return;
  // frameAtX may give a frame beyond the sequence; selectFrame then settles on the frame the
  // context allows, such as 128 when there are 128 frames.
  frameA_ = fseq::frameAtX(position.x());
  selectionState_ = SelectionState::Dragging;
  // The readout depends only on the row and the Max Freq scale. A row in the frequency area gives
  // Hz and no level, and a row in the level area gives a level and no Hz.
  const fseq::FramesPlotReadout readout = fseq::framesPlotReadout(position.y(), maxFreq());
  freqLabel_->setText(readout.freqHz ? "Freq: " + QString::number(*readout.freqHz) : "Freq:");
  levelLabel_->setText(readout.level ? "Level: " + QString::number(*readout.level) : "Level: ");
  // Runs last, so MoveCursor sets frameA and frameB to the frame the context settled on.
  selectFrame();
}

void TForm8::mouseMoveEvent(QMouseEvent* event) {
  if (selectionState_ != SelectionState::Dragging || !(event->buttons() & Qt::LeftButton)) return;
  // frameB may lie before frameA while dragging; the pair is put in order only on release.
  frameB_ = fseq::frameAtX(plotPosition(event).x());
  frameBLabel_->setText("FrameB: " + QString::number(frameB_));
  repaintPlot();
}

// Releasing the button ends a selection wherever it happens.
void TForm8::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // There is no Dragging check, so a release after a press below the plot also ends a selection.
  selectionState_ = SelectionState::Made;
  frameB_ = fseq::frameAtX(plotPosition(event).x());
  // Puts the pair in order: a drag from x 600 (frame 298) to x 300 (frame 148) ends as 148..298.
  if (frameB_ < frameA_) std::swap(frameA_, frameB_);
  showSelectionLabels();
  repaintPlot();
}

void TForm8::runSectionEdit(const std::function<void()>& operation) {
  // The copy is taken before the operation, so 1-Step Undo returns to the document as it was just
  // before this edit.
  fseq::saveUndo(context_.document);
  operation();
  // The captions are shown after the operation because Compress and Expand move frameB.
  showSelectionLabels();
  context_.documentEdited();
}
