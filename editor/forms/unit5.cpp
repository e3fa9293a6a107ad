/*
 * Builds the formant plot window: a canvas showing a picture drawn from the current frame, a frame
 * stepper, three readout labels and the plots' file name. repaintPlot draws the whole picture
 * again from the shared context. It is connected to changes of the current frame, document, mixer
 * and import settings, and it also runs on every show. A left click inside the canvas redraws the
 * picture and fills the labels from the click position.
 */
#include "editor/forms/unit5.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "editor/forms/frame_stepper.h"
#include "editor/forms/plot_canvas.h"
#include "editor/forms/window_helpers.h"
#include "editor/plots/formant_plot.h"

using fseq::EditorContext;

TForm5_Plots::TForm5_Plots(EditorContext& context, fseq::UiServices& ui, QWidget* parent)
    : QWidget(parent), context_(context) {
  setWindowTitle("Formant Plot");
  canvas_ = new PlotCanvas(QSize(fseq::kFormantPlotWidth, fseq::kFormantPlotHeight));
  canvas_->setObjectName("PlotImage");

  stepper_ = new FrameStepper(context_, ui, FrameStepper::BoxPlace::BetweenSteps);

  auto* controls = new QHBoxLayout;
  controls->setContentsMargins(10, 6, 10, 10);
  controls->addWidget(stepper_);
  controls->addSpacing(20);
  freqLabel_ = fseq::makeLabel("FreqLabel", "Freq:");
  volLabel_ = fseq::makeLabel("VolLabel", "Vol:");
  levelLabel_ = fseq::makeLabel("LevelLabel", "Level:");
  for (QLabel* label : {freqLabel_, volLabel_, levelLabel_}) {
    label->setMinimumWidth(90);
    controls->addWidget(label);
  }
  // The label starts with the plots' file name known now; later names arrive through
  // fileNameChanged.
  fileNameLabel_ = fseq::makeLabel("FileNameLabel", context_.fileName(fseq::FileRole::Plots));
  fseq::makeFileNameLabel(fileNameLabel_);
  controls->addWidget(fileNameLabel_, 1);
  auto* close = fseq::makeButton("CloseButton", "Close");
  connect(close, &QPushButton::clicked, this, &QWidget::hide);
  controls->addWidget(close);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(canvas_);
  layout->addLayout(controls);
  // Drawing once here means the canvas holds a picture before any change signal arrives.
  repaintPlot();

  connect(&context_, &EditorContext::currentFrameChanged, this, &TForm5_Plots::repaintPlot);
  // All three document-side signals share repaintPlot, because each of them changes what
  // drawFormantPlot reads.
  for (auto change : {&EditorContext::documentChanged, &EditorContext::mixerChanged,
                      &EditorContext::importSettingsChanged}) {
    connect(&context_, change, this, &TForm5_Plots::repaintPlot);
  }
  connect(&context_, &EditorContext::fileNameChanged, this,
          [this](fseq::FileRole role, const QString& name) {
            // The context announces names for every file role; only the Plots name belongs in this
            // label.
            if (role == fseq::FileRole::Plots) fileNameLabel_->setText(name);
          });
}

void TForm5_Plots::repaintPlot() {
  canvas_->setImage(drawPlot());
}

QImage TForm5_Plots::drawPlot() const {
  const fseq::FseqDocument& document = context_.document;
  // A current frame outside 1 … kMaxFrames, such as 0, draws the nearest end frame instead of
  // indexing outside the document.
  const int frame = std::clamp(document.currentFrame, 1, fseq::kMaxFrames);
  // The imported spectrum is drawn only while the current frame equals importedFrame. Any other
  // frame passes nullptr and gets no spectrum. The comparison uses the unclamped number.
  const bool showSpectrum = document.currentFrame == document.importedFrame;
  return fseq::drawFormantPlot({document.frame(frame), context_.mixer, context_.importSettings,
                                showSpectrum ? &context_.spectrum : nullptr});
}

void TForm5_Plots::showEvent(QShowEvent* event) {
  repaintPlot();
  // The stepper's box is reset as well, so it shows the frame the picture shows.
  stepper_->showNumber(context_.document.currentFrame);
  QWidget::showEvent(event);
}

const QImage& TForm5_Plots::plotImage() const {
  return canvas_->image();
}

// A press inside the picture reads out where it is; below it nothing happens.
void TForm5_Plots::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // The event position is in window coordinates. Mapping it to the canvas measures y from the
  // picture's top edge.
  const QPoint position = canvas_->mapFrom(this, event->position().toPoint());
  // The control row lies below the canvas, so y at or past kFormantPlotHeight is a press on the
  // controls.
  if (position.y() >= fseq::kFormantPlotHeight) return;
  repaintPlot();
  // The readout depends only on the position, not on the frame's values.
  const fseq::FormantReadout readout = fseq::formantReadoutAt(position.x(), position.y());
  freqLabel_->setText("Freq:  " + QString::number(readout.freqHz));
  volLabel_->setText("Vol:   " + QString::number(readout.volDb));
  levelLabel_->setText("Level: " + QString::number(readout.level));
}
