/*
 * Maps a Qt key and the window's state to a KeyAction. P and W act only when nothing is capturing
 * or playing. C, L and H act only while something is. A and T act only during a capture. Escape,
 * S, G and the arrows act in any state. Every other key goes on to functionKey.
 */
#include "analyzer/shell/key_map.h"

#include <Qt>

#include "analyzer/shell/command_ids.h"

namespace tolk {

namespace {

KeyAction button(int id) {
  return {KeyAction::Kind::Button, id};
}

KeyAction command(int id) {
  return {KeyAction::Kind::Command, id};
}

KeyAction move(int dx, int dy) {
  return {KeyAction::Kind::MovePointer, 0, dx, dy};
}

std::optional<KeyAction> functionKey(int key, const KeyState& state) {
  using namespace commands;
  // F7 is tested before the enable flag, so the colour scale command works even while the function
  // keys are off.
  if (key == Qt::Key_F7) return command(kColorScale);
  if (!state.functionKeysEnabled) return std::nullopt;
  switch (key) {
    case Qt::Key_F1:
      return command(kScanInput);
    case Qt::Key_F2:
      return command(kScanFile);
    case Qt::Key_F3:
      return command(kAnalyzeFile);
    case Qt::Key_F4:
      return command(kAnalyzeBatch);
    case Qt::Key_F5:
      return command(kChangeParameters);
    case Qt::Key_F6:
      return command(kRestoreParameters);
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<KeyAction> actionForKey(int key, const KeyState& state) {
  using namespace commands;
  // "running" joins capture and playback, so the same letter can press a button in one state and
  // nothing in the other.
  const bool running = state.capturing || state.playing;
  switch (key) {
    case Qt::Key_Escape:
    case Qt::Key_S:
      return KeyAction{KeyAction::Kind::Stop};
    case Qt::Key_P:
      if (!running) return button(kPlayButton);
      break;
    case Qt::Key_C:
      if (running) return button(kPlayButton);
      break;
    case Qt::Key_W:
      if (!running) return button(kPlayWindowButton);
      break;
    case Qt::Key_L:
      if (running) return button(kPlayWindowButton);
      break;
    case Qt::Key_H:
      if (running) return button(kPeakHoldButton);
      break;
    case Qt::Key_A:
      if (state.capturing) return button(kPlayButton);
      break;
    case Qt::Key_T:
      if (state.capturing) return button(kPlayWindowButton);
      break;
    case Qt::Key_G:
      return button(kGridButton);
    case Qt::Key_Left:
      return move(-1, 0);
    case Qt::Key_Right:
      return move(1, 0);
    case Qt::Key_Up:
      return move(0, -1);
    case Qt::Key_Down:
      return move(0, 1);
    default:
      return functionKey(key, state);
  }
  // Reached by a letter whose state test failed and which broke out of the switch. It gives
  // nothing and does not try the function keys.
  return std::nullopt;
}

}  // namespace tolk
