#pragma once

#include <QSpinBox>

// The main window's frame selector: a spin box over 1 … 512 that takes any
// whole number typed and holds it within its range, so typing 600 gives 512
// (and the frame count then limits it further) instead of the keystroke
// being refused and the selector stopping at 60.
class FrameSelector : public QSpinBox {
  Q_OBJECT

 public:
  explicit FrameSelector(QWidget* parent = nullptr);

 protected:
  QValidator::State validate(QString& text, int& position) const override;
  int valueFromText(const QString& text) const override;
};
