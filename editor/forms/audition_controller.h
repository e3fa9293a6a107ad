#pragma once

#include <QObject>
#include <QTimer>
#include <memory>

#include "editor/audition/audition_player.h"
#include "editor/audition/sound_output.h"
#include "editor/forms/editor_context.h"
#include "editor/forms/ui_services.h"

namespace fseq {

// Plays the document through the formant synthesizer for the windows' Play
// and Stop. It subscribes to the context like a window: while it plays, every
// announced edit of the frames, the fixed settings or the mixer goes to the
// player (heard from the device's next block). It announces the frame that
// sounds, so the frames plot can show a cursor, and with "Follow" makes it the
// current frame.
class AuditionController : public QObject {
  Q_OBJECT

 public:
  AuditionController(EditorContext& context, UiServices& ui, SoundOutput& output);
  ~AuditionController() override;

  // Plays frames first … last (last 0: to the end of the sequence); with the
  // loop on, first … last repeat when last is given, else the fixed
  // settings' loop (Loop Start … Loop End, One Way or Round). A device that
  // cannot be opened is shown in a message box.
  void play(int first, int last = 0);
  void stop();
  bool playing() const { return player_ != nullptr; }
  int playFrame() const { return playFrame_; }

  // The seconds the sequence's frames share (the main window's "sec's" box).
  void setSequenceSeconds(double seconds) { sequenceSeconds_ = seconds; }
  double sequenceSeconds() const { return sequenceSeconds_; }

  bool looping() const { return looping_; }
  void setLooping(bool on);
  bool following() const { return following_; }
  void setFollowing(bool on);

 signals:
  void playingChanged(bool playing);
  // The frame that sounds now; 0 when the play has ended.
  void playFrameChanged(int frame);
  void optionsChanged();

 private:
  void poll();
  void sendSequence();

  EditorContext& context_;
  UiServices& ui_;
  SoundOutput& output_;
  std::unique_ptr<AuditionPlayer> player_;
  QTimer timer_;
  double sequenceSeconds_;
  bool looping_ = false;
  bool following_ = false;
  int playFrame_ = 0;
};

}  // namespace fseq
