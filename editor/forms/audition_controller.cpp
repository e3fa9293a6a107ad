/*
 * Plays the document one play at a time. play builds the frame order from the document's settings
 * and the Loop option, then opens the output. It makes a player at the rate the output returns and
 * lets the output pull from it. A 25 ms timer polls the player for the frame that sounds and ends
 * the play once the player reports it has finished. Edits announced by the context reach the
 * running player through sendSequence.
 */
#include "editor/forms/audition_controller.h"

#include "editor/forms/window_helpers.h"
#include "editor/import/map_import.h"

namespace fseq {

namespace {

constexpr int kPreferredRate = 48000;
constexpr int kPollMs = 25;

}  // namespace

AuditionController::AuditionController(EditorContext& context, UiServices& ui, SoundOutput& output)
    : context_(context), ui_(ui), output_(output), sequenceSeconds_(kDefaultMapSeconds) {
  timer_.setInterval(kPollMs);
  connect(&timer_, &QTimer::timeout, this, &AuditionController::poll);
  // Document, settings and mixer changes all go to sendSequence, which does nothing while no
  // player exists.
  for (const auto changed : {&EditorContext::documentChanged, &EditorContext::settingsChanged,
                             &EditorContext::mixerChanged})
    connect(&context_, changed, this, &AuditionController::sendSequence);
}

AuditionController::~AuditionController() {
  output_.close();
}

void AuditionController::play(int first, int last) {
  // Stopping first closes any earlier device and player, so playing again starts afresh and opens
  // the output a second time.
  stop();
  const FseqDocument& document = context_.document;
  const int frameCount = document.frameCount;
  PlayOrder order;
  // With Loop on and no last frame, the settings' loop is used; otherwise the given range loops on
  // itself with the settings' loop mode, e.g. first 30, last 31 repeats 30…31.
  if (looping_ && last == 0) {
    order = settingsLoop(document.settings, frameCount, first);
  } else {
    order = PlayOrder::once(first, last == 0 ? frameCount : last);
    order.loop = looping_;
    order.loopMode = document.settings.loopMode;
    order.loopStart = order.firstFrame;
    order.loopEnd = order.lastFrame;
    order = order.within(frameCount);
  }
  const AuditionSequence sequence = AuditionSequence::of(document, context_.mixer);
  try {
    const int rate = output_.open("", kPreferredRate);
    // The sequence's seconds are shared among its frames: 1.28 s over 128 frames gives 0.01 s a
    // frame.
    player_ = std::make_unique<AuditionPlayer>(rate, sequenceSeconds_ / sequence.frameCount);
    player_->start(sequence, order);
    output_.start(*player_);
  } catch (const AudioError& error) {
    // Any failure drops both device and player, so playing() stays false and no play is announced.
    output_.close();
    player_.reset();
    showError(ui_, QString::fromStdString(error.what()));
    return;
  }
  playFrame_ = player_->currentFrame();
  timer_.start();
  emit playingChanged(true);
  emit playFrameChanged(playFrame_);
}

void AuditionController::stop() {
  if (!player_) return;
  timer_.stop();
  output_.close();
  player_.reset();
  playFrame_ = 0;
  emit playingChanged(false);
  emit playFrameChanged(0);
}

void AuditionController::setLooping(bool on) {
  looping_ = on;
  emit optionsChanged();
}

void AuditionController::setFollowing(bool on) {
  following_ = on;
  emit optionsChanged();
}

void AuditionController::poll() {
  if (!player_) return;
  // stop announces frame 0, which clears the plot's cursor.
  if (player_->finished()) {
    stop();
    return;
  }
  const int frame = player_->currentFrame();
  if (frame != playFrame_) {
    playFrame_ = frame;
    emit playFrameChanged(frame);
    // Only a frame that changed is announced or followed, so the 25 ms polls add no repeated
    // signals.
    if (following_) context_.setCurrentFrame(frame);
  }
}

void AuditionController::sendSequence() {
  if (player_) player_->update(AuditionSequence::of(context_.document, context_.mixer));
}

}  // namespace fseq
