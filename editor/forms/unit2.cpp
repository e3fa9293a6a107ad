/*
 * A window for editing one frame of the sequence. It shows scroll bars for the pitch and for each
 * voiced and unvoiced formant's coarse and fine frequency and level, with read-only columns of the
 * previous and next frame's values at each side. Populate copies the current frame into the bars
 * with their signals blocked. Moving a bar writes that value back into the document's current
 * frame and calls documentEdited. The window repopulates on currentFrameChanged, on
 * documentChanged and on every show. Each row's widgets are kept in freqs_ or levels_, together
 * with the getter and setter for the one frame value that row edits.
 */
#include "editor/forms/unit2.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "editor/forms/frame_stepper.h"
#include "editor/forms/window_helpers.h"

using fseq::FreqPair;
using fseq::FseqFrame;

namespace {

// Grid columns: 0–1 hold the previous frame's values, 2–6 the frequency rows, 7–9 the level rows
// and 10–11 the next frame's values.
constexpr int kPrevFreqColumn = 0;
constexpr int kPrevLevelColumn = 1;
constexpr int kNextFreqColumn = 10;
constexpr int kNextLevelColumn = 11;
// Voiced formant k sits in row 3+k and unvoiced formant k in row 12+k. Rows 2 and 11 hold the
// section headings and row 1 holds the pitch.
constexpr int kFirstVoicedRow = 3;
constexpr int kFirstUnvoicedRow = 12;

// The range starts at 0 with a single step of 1, so a bar's value is the stored coarse, fine or
// level number itself.
QScrollBar* makeBar(const QString& name, int maximum, int width) {
  auto* bar = new QScrollBar(Qt::Horizontal);
  bar->setObjectName(name);
  bar->setRange(0, maximum);
  bar->setSingleStep(1);
  bar->setPageStep(0);
  bar->setMinimumWidth(width);
  return bar;
}

QLabel* valueLabel(const QString& name, int width) {
  auto* label = new QLabel;
  label->setObjectName(name);
  label->setMinimumWidth(width);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return label;
}

QString freqText(FreqPair pair) {
  return QString::fromStdString(fseq::FreqValue(pair.coarse, pair.fine));
}

// A neighbour frame's values in the order of the side columns.
std::array<QString, 33> neighbourTexts(const FseqFrame& frame) {
  std::array<QString, 33> texts;
  texts[0] = freqText(frame.pitch());
  for (int k = 0; k < fseq::kFormantCount; ++k) {
    texts[1 + k] = freqText(frame.voiced(k));
    texts[9 + k] = QString::number(frame.voicedLevel(k));
    texts[17 + k] = freqText(frame.unvoiced(k));
    texts[25 + k] = QString::number(frame.unvoicedLevel(k));
  }
  return texts;
}

QLabel* sectionLabel(const QString& text) {
  auto* label = new QLabel(text);
  label->setStyleSheet("font-weight: bold;");
  return label;
}

}  // namespace

TForm2_Edit::TForm2_Edit(fseq::EditorContext& context, fseq::UiServices& ui, QWidget* parent)
    : QWidget(parent), context_(context) {
  setWindowTitle("Edit Fseq Frame Values");

  // The stepper lets the user change frames from this window. Populate tells it which number to
  // show through showNumber.
  stepper_ = new FrameStepper(context_, ui, FrameStepper::BoxPlace::AfterCaption);
  auto* bar = new QHBoxLayout;
  bar->addWidget(stepper_);
  bar->addStretch();
  auto* notes = fseq::makeButton("NoteFrequenciesButton", "Note Frequencies...");
  connect(notes, &QPushButton::clicked, this,
          [this] { context_.showWindow(fseq::EditorWindow::NoteFrequencies); });
  auto* close = fseq::makeButton("CloseButton", "Close");
  connect(close, &QPushButton::clicked, this, &QWidget::hide);
  bar->addWidget(notes);
  bar->addWidget(close);

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(3);
  grid->addWidget(sectionLabel("Previous Frame"), 0, kPrevFreqColumn, 1, 2);
  grid->addWidget(sectionLabel("Next Frame"), 0, kNextFreqColumn, 1, 2);
  grid->addWidget(sectionLabel("Pitch"), 0, 2);

  // The three nulls are the coarse bar, fine bar and text label, which addFreqRow creates. Only
  // the getter and setter for the edited value are supplied here.
  addFreqRow(grid, 1, "Pitch Coarse", "Pitch",
             {nullptr, nullptr, nullptr, [](const FseqFrame& f) { return f.pitch(); },
              [](FseqFrame& f, FreqPair p) { f.setPitch(p); }});
  grid->addWidget(sectionLabel("Voiced Formants"), 2, 2, 1, 2);
  grid->addWidget(sectionLabel("Unvoiced Formants"), kFirstUnvoicedRow - 1, 2, 1, 2);
  for (int k = 0; k < fseq::kFormantCount; ++k) {
    const QString number = QString::number(k + 1);
    addFreqRow(grid, kFirstVoicedRow + k, "Freq" + number + " Coarse", "Voiced" + number,
               {nullptr, nullptr, nullptr, [k](const FseqFrame& f) { return f.voiced(k); },
                [k](FseqFrame& f, FreqPair p) { f.setVoiced(k, p); }});
    addLevelRow(grid, kFirstVoicedRow + k, "Level" + number, "Voiced" + number,
                {nullptr, nullptr, [k](const FseqFrame& f) { return f.voicedLevel(k); },
                 [k](FseqFrame& f, std::int32_t level) { f.voicedLevel(k) = level; }});
  }
  for (int k = 0; k < fseq::kFormantCount; ++k) {
    const QString number = QString::number(k + 1);
    addFreqRow(grid, kFirstUnvoicedRow + k, "Freq" + number + " Coarse", "Unvoiced" + number,
               {nullptr, nullptr, nullptr, [k](const FseqFrame& f) { return f.unvoiced(k); },
                [k](FseqFrame& f, FreqPair p) { f.setUnvoiced(k, p); }});
    addLevelRow(grid, kFirstUnvoicedRow + k, "Level" + number, "Unvoiced" + number,
                {nullptr, nullptr, [k](const FseqFrame& f) { return f.unvoicedLevel(k); },
                 [k](FseqFrame& f, std::int32_t level) { f.unvoicedLevel(k) = level; }});
  }

  // The side columns: value i of a neighbour frame sits in the row and column
  // of the control that shows value i of the current frame.
  // After the pitch come four groups of eight: F, L, UF and UL.
  for (int i = 0; i < 33; ++i) {
    // Worked example: i = 12 gives group 1 and formant 3. That is a level, so it goes to row 6 in
    // a level column, beside the Voiced4 level bar. i = 20 gives group 2 and formant 3, so it goes
    // to row 15 in a frequency column, beside Unvoiced4.
    const int group = i == 0 ? -1 : (i - 1) / fseq::kFormantCount;
    const int formant = i == 0 ? 0 : (i - 1) % fseq::kFormantCount;
    const bool level = group == 1 || group == 3;
    const int row = group < 0   ? 1
                    : group < 2 ? kFirstVoicedRow + formant
                                : kFirstUnvoicedRow + formant;
    previous_[i] = valueLabel(QString("PreviousValue%1").arg(i), level ? 30 : 56);
    next_[i] = valueLabel(QString("NextValue%1").arg(i), level ? 30 : 56);
    grid->addWidget(previous_[i], row, level ? kPrevLevelColumn : kPrevFreqColumn);
    grid->addWidget(next_[i], row, level ? kNextLevelColumn : kNextFreqColumn);
  }

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(bar);
  layout->addSpacing(6);
  layout->addLayout(grid);
  layout->addStretch();

  // Fills the controls once at construction, because the signals connected below only fire on
  // later changes.
  Populate(context_.document.currentFrame);
  connect(&context_, &fseq::EditorContext::currentFrameChanged, this, &TForm2_Edit::Populate);
  connect(&context_, &fseq::EditorContext::documentChanged, this,
          [this] { Populate(context_.document.currentFrame); });
}

void TForm2_Edit::addFreqRow(QGridLayout* grid, int row, const QString& name, const QString& tag,
                             FreqControls controls) {
  controls.coarse = makeBar(tag + "CoarseScrollBar", fseq::kMaxCoarse, 110);
  controls.fine = makeBar(tag + "FineScrollBar", fseq::kMaxFine, 170);
  controls.text = valueLabel(tag + "FreqText", 60);
  grid->addWidget(new QLabel(name), row, 2);
  grid->addWidget(controls.coarse, row, 3);
  grid->addWidget(new QLabel("Fine"), row, 4);
  grid->addWidget(controls.fine, row, 5);
  grid->addWidget(controls.text, row, 6);
  // The lambdas capture an index instead of a reference, because later push_backs can reallocate
  // freqs_ while rows are still being added. The element is looked up at the moment the signal
  // fires.
  const std::size_t index = freqs_.size();
  freqs_.push_back(std::move(controls));
  for (QScrollBar* scrollBar : {freqs_[index].coarse, freqs_[index].fine}) {
    connect(scrollBar, &QScrollBar::valueChanged, this,
            [this, index] { freqScrolled(freqs_[index]); });
  }
}

void TForm2_Edit::addLevelRow(QGridLayout* grid, int row, const QString& name, const QString& tag,
                              LevelControls controls) {
  controls.bar = makeBar(tag + "LevelScrollBar", 127, 170);
  controls.text = valueLabel(tag + "LevelText", 30);
  grid->addWidget(new QLabel(name), row, 7);
  grid->addWidget(controls.bar, row, 8);
  grid->addWidget(controls.text, row, 9);
  const std::size_t index = levels_.size();
  levels_.push_back(std::move(controls));
  connect(levels_[index].bar, &QScrollBar::valueChanged, this,
          [this, index] { levelScrolled(levels_[index]); });
}

void TForm2_Edit::showEvent(QShowEvent* event) {
  Populate(context_.document.currentFrame);
  QWidget::showEvent(event);
}

void TForm2_Edit::Populate(int n) {
  const fseq::FseqDocument& document = context_.document;
  // The clamp keeps document.frame in bounds for any number received from the signal. The
  // next-frame column still uses frameCount, not kMaxFrames.
  n = std::clamp(n, 1, fseq::kMaxFrames);
  stepper_->showNumber(n);
  const FseqFrame& frame = document.frame(n);
  for (const FreqControls& controls : freqs_) {
    // Blocking stops setValue from emitting valueChanged. Otherwise freqScrolled would run once
    // after coarse is set and once after fine, write a half-updated pair into the document, and
    // call documentEdited for a change nobody made.
    const QSignalBlocker blockCoarse(controls.coarse);
    const QSignalBlocker blockFine(controls.fine);
    const FreqPair pair = controls.get(frame);
    controls.coarse->setValue(pair.coarse);
    controls.fine->setValue(pair.fine);
    controls.text->setText(freqText(pair));
  }
  for (const LevelControls& controls : levels_) {
    const QSignalBlocker block(controls.bar);
    const std::int32_t level = controls.get(frame);
    controls.bar->setValue(level);
    controls.text->setText(QString::number(level));
  }
  // For frame 1 the previous number is 0, and the next number is 0 when n is the last frame (for
  // example n = 128 with frameCount 128). showNeighbour fills that column with dashes.
  showNeighbour(previous_, n - 1);
  showNeighbour(next_, n < document.frameCount ? n + 1 : 0);
}

// Any n below 1 marks a missing neighbour. Otherwise label i gets value i of frame n, in the order
// neighbourTexts builds.
void TForm2_Edit::showNeighbour(const std::array<QLabel*, 33>& column, int n) {
  if (n < 1) {
    for (QLabel* label : column) label->setText("---");
    return;
  }
  const auto texts = neighbourTexts(context_.document.frame(n));
  for (std::size_t i = 0; i < column.size(); ++i) column[i]->setText(texts[i]);
}

void TForm2_Edit::freqScrolled(const FreqControls& controls) {
  FseqFrame& frame = context_.document.frame(context_.document.currentFrame);
  // The pair is read from both bars, so moving either one stores the whole pair. documentEdited
  // then lets the other views follow the change.
  const FreqPair pair{controls.coarse->value(), controls.fine->value()};
  controls.set(frame, pair);
  controls.text->setText(freqText(pair));
  context_.documentEdited();
}

void TForm2_Edit::levelScrolled(const LevelControls& controls) {
  FseqFrame& frame = context_.document.frame(context_.document.currentFrame);
  // The level is stored as the bar's raw value, which makeBar limits to 0–127.
  controls.set(frame, controls.bar->value());
  controls.text->setText(QString::number(controls.bar->value()));
  context_.documentEdited();
}
