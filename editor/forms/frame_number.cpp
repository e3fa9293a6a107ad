/*
 * Turns the text of a frame number box into a whole number, and warns through UiServices when the
 * text is not one; the caller limits the number to the frame count.
 */
#include "editor/forms/frame_number.h"

namespace fseq {

std::optional<int> frameNumberFromText(const QString& text) {
  bool ok = false;
  const int number = text.trimmed().toInt(&ok);
  if (!ok) return std::nullopt;
  return number;
}

void showNotAFrameNumber(UiServices& ui, int frameCount, const QString& text) {
  ui.message(kApplicationTitle,
             QString("\"%1\" is not a frame number. Type a whole number from 1 to %2.")
                 .arg(text)
                 .arg(frameCount),
             MessageIcon::Warning);
}

}  // namespace fseq
