/*
 * Builds one row of Play, Stop, Loop and Follow controls bound to a shared AuditionController.
 * Each window may hold its own bar, and every bar shows the controller's state as announced by its
 * signals. So a click in one window's bar is seen in all of them. Play asks the window's range
 * callback for the frames at click time.
 */
#include "editor/forms/audition_bar.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>

#include "editor/forms/audition_controller.h"
#include "editor/forms/window_helpers.h"

namespace fseq {

AuditionBar::AuditionBar(AuditionController& controller, PlayRange range, QWidget* parent)
    : QWidget(parent), controller_(controller) {
  play_ = makeButton("PlayButton", "Play");
  stop_ = makeButton("StopButton", "Stop");
  loop_ = new QCheckBox("Loop");
  loop_->setObjectName("LoopCheckBox");
  loop_->setToolTip("Repeat the selected frames, or the sequence's loop, until Stop");
  follow_ = new QCheckBox("Follow");
  follow_->setObjectName("FollowCheckBox");
  follow_->setToolTip("The frame selector follows the frame that sounds");

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(play_);
  layout->addWidget(stop_);
  layout->addWidget(loop_);
  layout->addWidget(follow_);
  layout->addStretch(1);

  // The range is asked for at each click, not at construction, so Play takes the window's
  // selection or current frame as it stands then.
  connect(play_, &QPushButton::clicked, this, [this, range = std::move(range)] {
    const auto [first, last] = range();
    controller_.play(first, last);
  });
  connect(stop_, &QPushButton::clicked, &controller_, &AuditionController::stop);
  connect(loop_, &QCheckBox::clicked, &controller_, &AuditionController::setLooping);
  connect(follow_, &QCheckBox::clicked, &controller_, &AuditionController::setFollowing);
  connect(&controller_, &AuditionController::playingChanged, this, &AuditionBar::showState);
  connect(&controller_, &AuditionController::optionsChanged, this, &AuditionBar::showState);
  showState();
}

// Stop is enabled only while the controller has a player. setChecked does not emit clicked, so
// setting the boxes here does not call the controller again.
void AuditionBar::showState() {
  stop_->setEnabled(controller_.playing());
  loop_->setChecked(controller_.looping());
  follow_->setChecked(controller_.following());
}

}  // namespace fseq
