/*
 * Checks actionForKey against a table. Each state-limited key appears with one state where it acts
 * and one where it does nothing. The table also covers the function keys with the enable flag on
 * and off, a key with no mapping, and the four arrows.
 */
#include "analyzer/shell/key_map.h"

#include <gtest/gtest.h>

#include <Qt>

#include "analyzer/shell/command_ids.h"

namespace tolk {
namespace {

using Kind = KeyAction::Kind;
using namespace commands;

struct KeyCase {
  const char* name;
  int key;
  KeyState state;
  std::optional<KeyAction> action;
};

// The fields are in the order capturing, playing, functionKeysEnabled. kBusy is idle with the
// function keys off: G and F7 still act in it, and F3 does not.
const KeyState kIdle{false, false, true};
const KeyState kCapturing{true, false, true};
const KeyState kPlaying{false, true, true};
const KeyState kBusy{false, false, false};

// Returns optionals, so a table entry can hold either an expected action or the empty "none".
std::optional<KeyAction> button(int id) {
  return KeyAction{Kind::Button, id};
}
std::optional<KeyAction> command(int id) {
  return KeyAction{Kind::Command, id};
}

TEST(KeyMap, EachKeyActsOnlyInItsState) {
  const std::optional<KeyAction> stop = KeyAction{Kind::Stop};
  const std::optional<KeyAction> none;
  const KeyCase cases[] = {
      {"Esc", Qt::Key_Escape, kIdle, stop},
      {"S", Qt::Key_S, kPlaying, stop},
      {"P idle", Qt::Key_P, kIdle, button(kPlayButton)},
      {"P playing", Qt::Key_P, kPlaying, none},
      {"C playing", Qt::Key_C, kPlaying, button(kPlayButton)},
      {"C idle", Qt::Key_C, kIdle, none},
      {"W idle", Qt::Key_W, kIdle, button(kPlayWindowButton)},
      {"W capturing", Qt::Key_W, kCapturing, none},
      {"L capturing", Qt::Key_L, kCapturing, button(kPlayWindowButton)},
      {"L idle", Qt::Key_L, kIdle, none},
      {"H playing", Qt::Key_H, kPlaying, button(kPeakHoldButton)},
      {"H idle", Qt::Key_H, kIdle, none},
      {"A capturing", Qt::Key_A, kCapturing, button(kPlayButton)},
      {"A playing", Qt::Key_A, kPlaying, none},
      {"T capturing", Qt::Key_T, kCapturing, button(kPlayWindowButton)},
      {"T playing", Qt::Key_T, kPlaying, none},
      {"G", Qt::Key_G, kBusy, button(kGridButton)},
      {"F1", Qt::Key_F1, kIdle, command(kScanInput)},
      {"F2", Qt::Key_F2, kIdle, command(kScanFile)},
      {"F3", Qt::Key_F3, kIdle, command(kAnalyzeFile)},
      {"F4", Qt::Key_F4, kIdle, command(kAnalyzeBatch)},
      {"F5", Qt::Key_F5, kIdle, command(kChangeParameters)},
      {"F6", Qt::Key_F6, kIdle, command(kRestoreParameters)},
      {"F3 busy", Qt::Key_F3, kBusy, none},
      {"F7 busy", Qt::Key_F7, kBusy, command(kColorScale)},
      {"X", Qt::Key_X, kIdle, none},
  };
  // The presence check is an ASSERT, so a missing action stops the case before it is dereferenced.
  // Only kind and id are compared, since dx and dy stay zero outside MovePointer.
  for (const KeyCase& c : cases) {
    const auto action = actionForKey(c.key, c.state);
    ASSERT_EQ(action.has_value(), c.action.has_value()) << c.name;
    if (!action) continue;
    EXPECT_EQ(action->kind, c.action->kind) << c.name;
    EXPECT_EQ(action->id, c.action->id) << c.name;
  }
}

TEST(KeyMap, ArrowsMoveThePointerOnePixel) {
  const struct {
    int key;
    int dx;
    int dy;
  } cases[] = {
      {Qt::Key_Left, -1, 0}, {Qt::Key_Right, 1, 0}, {Qt::Key_Up, 0, -1}, {Qt::Key_Down, 0, 1}};
  for (const auto& c : cases) {
    // kPlaying is arbitrary here: the arrow cases do not depend on the state.
    const auto action = actionForKey(c.key, kPlaying);
    ASSERT_TRUE(action);
    EXPECT_EQ(action->kind, Kind::MovePointer);
    EXPECT_EQ(action->dx, c.dx);
    EXPECT_EQ(action->dy, c.dy);
  }
}

}  // namespace
}  // namespace tolk
