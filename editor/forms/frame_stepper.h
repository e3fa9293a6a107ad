#pragma once

#include <QWidget>

#include "editor/forms/editor_context.h"
#include "editor/forms/ui_services.h"

class QLineEdit;

// The frame stepping of the value editor and the formant plot: a caption
// "Frame", the buttons "-50" … "+50" and a frame number box. A button moves
// the current frame by its step, Enter in the box goes to the number typed;
// the context limits either to the sequence. The box follows the current
// frame.
class FrameStepper : public QWidget {
  Q_OBJECT

 public:
  // Where the box sits: after the six buttons, or between "-1" and "+1".
  enum class BoxPlace { AfterCaption, BetweenSteps };

  FrameStepper(fseq::EditorContext& context, fseq::UiServices& ui, BoxPlace place,
               QWidget* parent = nullptr);

  // Puts a frame number into the box.
  void showNumber(int frame);

 private:
  void step(int by);
  void entered();
  void goTo(int frame);

  fseq::EditorContext& context_;
  fseq::UiServices& ui_;
  QLineEdit* box_;
};
