#pragma once

#include <cstdint>

namespace tolk {

// The trigger of "Recording Enable" Trigger: a run level above the trigger
// level starts a segment; a segment ends once the level has not been above
// it for more than 2000 ms. The level and the trigger level are on the same
// internal scale whether or not a sound pressure level calibration is in
// force (the dialog only shows them differently), so they are compared as
// they are.
class LevelTrigger {
 public:
  static constexpr std::int64_t kHoldMs = 2000;

  enum class Action { None, Start, Stop };

  // startMs: when the run started (a segment carried over from a run before
  // it then has its 2000 ms from the start).
  LevelTrigger(int triggerLevel, std::int64_t startMs)
      : triggerLevel_(triggerLevel), lastAboveMs_(startMs) {}

  // The run level at nowMs (truncated to whole dB before comparing) and
  // whether a segment runs now.
  Action update(double runLevelDb, std::int64_t nowMs, bool segmentRunning);

 private:
  int triggerLevel_;
  std::int64_t lastAboveMs_;
};

}  // namespace tolk
