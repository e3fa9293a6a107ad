/*
 * Builds a row with a "Frame" caption, six step buttons and a line edit, and sends both input
 * paths through goTo to EditorContext::setCurrentFrame. Each button's lambda captures its own
 * step. Enter parses the box with frameNumberFromText and warns on text that is not a number. The
 * box is refreshed from currentFrameChanged and again after each goTo, because the context may
 * clamp the frame or keep it.
 */
#include "editor/forms/frame_stepper.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "editor/forms/frame_number.h"

FrameStepper::FrameStepper(fseq::EditorContext& context, fseq::UiServices& ui, BoxPlace place,
                           QWidget* parent)
    : QWidget(parent), context_(context), ui_(ui) {
  box_ = new QLineEdit;
  box_->setObjectName("FrameEdit");
  box_->setMaximumWidth(60);
  if (place == BoxPlace::BetweenSteps) box_->setAlignment(Qt::AlignCenter);
  connect(box_, &QLineEdit::returnPressed, this, &FrameStepper::entered);

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new QLabel("Frame"));
  if (place == BoxPlace::AfterCaption) layout->addWidget(box_);
  for (int by : {-50, -10, -1, 1, 10, 50}) {
    // In BetweenSteps the box is added just before "+1", so it sits between "-1" and "+1".
    if (by == 1 && place == BoxPlace::BetweenSteps) layout->addWidget(box_);
    // Positive steps get a leading plus, so 10 becomes "+10"; negative steps already carry their
    // minus.
    const QString caption = (by > 0 ? "+" : "") + QString::number(by);
    auto* button = new QPushButton(caption);
    button->setObjectName(caption);
    button->setMaximumWidth(48);
    connect(button, &QPushButton::clicked, this, [this, by] { step(by); });
    layout->addWidget(button);
  }

  showNumber(context_.document.currentFrame);
  connect(&context_, &fseq::EditorContext::currentFrameChanged, this, &FrameStepper::showNumber);
}

void FrameStepper::showNumber(int frame) {
  box_->setText(QString::number(frame));
}

void FrameStepper::step(int by) {
  goTo(context_.document.currentFrame + by);
}

void FrameStepper::entered() {
  const auto frame = fseq::frameNumberFromText(box_->text());
  if (!frame) {
    fseq::showNotAFrameNumber(ui_, context_.document.frameCount, box_->text());
    return;
  }
  goTo(*frame);
}

// The box shows where the step ended, also when the frame stayed as it was.
void FrameStepper::goTo(int frame) {
  context_.setCurrentFrame(frame);
  showNumber(context_.document.currentFrame);
}
