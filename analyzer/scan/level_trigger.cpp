/*
 * Turns each frame's run level into a start or a stop of the triggered segment, timing the stop
 * from the last moment the level was above the trigger level.
 */
#include "analyzer/scan/level_trigger.h"

#include "analyzer/base/rounding.h"

namespace tolk {

LevelTrigger::Action LevelTrigger::update(double runLevelDb, std::int64_t nowMs,
                                          bool segmentRunning) {
  if (truncToInt(runLevelDb) > triggerLevel_) {
    lastAboveMs_ = nowMs;
    return segmentRunning ? Action::None : Action::Start;
  }
  if (segmentRunning && nowMs - lastAboveMs_ > kHoldMs) return Action::Stop;
  return Action::None;
}

}  // namespace tolk
