#pragma once

#include <optional>

namespace tolk {

// What the main window is doing when a key goes down.
struct KeyState {
  bool capturing = false;  // Scan Input captures
  bool playing = false;    // a wave file or the loaded segment plays
  bool functionKeysEnabled = true;
};

// What a key does: send a command with its parameter, press a button (the
// command is the button's number), or move the mouse pointer by one pixel.
struct KeyAction {
  enum class Kind { Command, Button, Stop, MovePointer };
  Kind kind = Kind::Command;
  int id = 0;  // the command or button number
  int dx = 0;  // MovePointer
  int dy = 0;
};

// The main window's key map for a Qt key code; nothing when the key does
// nothing in this state. Space, which belongs to the live capture, is
// handled where the capture is.
std::optional<KeyAction> actionForKey(int qtKey, const KeyState& state);

}  // namespace tolk
