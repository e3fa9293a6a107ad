/*
 * Keeps the spin box from refusing any whole number that is typed: validate accepts any integer
 * text and valueFromText clamps it into the box's range.
 */
#include "editor/forms/frame_selector.h"

#include <algorithm>

#include "editor/model/fseq_document.h"

FrameSelector::FrameSelector(QWidget* parent) : QSpinBox(parent) {
  setRange(1, fseq::kMaxFrames);
}

QValidator::State FrameSelector::validate(QString& text, int&) const {
  const QString typed = text.trimmed();
  // A blank entry or a lone sign is Intermediate, so the user can go on typing a number.
  if (typed.isEmpty() || typed == "-" || typed == "+") return QValidator::Intermediate;
  bool ok = false;
  typed.toInt(&ok);
  return ok ? QValidator::Acceptable : QValidator::Invalid;
}

int FrameSelector::valueFromText(const QString& text) const {
  bool ok = false;
  const int number = text.trimmed().toInt(&ok);
  return ok ? std::clamp(number, minimum(), maximum()) : value();
}
