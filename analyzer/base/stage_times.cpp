/*
 * Gives each analysis stage its printed label and reads the calling thread's processor clock.
 */
#include "analyzer/base/stage_times.h"

#include <time.h>

namespace tolk {

const char* StageTimes::name(Stage stage) {
  switch (stage) {
    case Stage::Reading:
      return "reading";
    case Stage::Scaling:
      return "scaling";
    case Stage::Transform:
      return "window-fft";
    case Stage::Levels:
      return "power-levels";
    case Stage::LogText:
      return "log-text";
    case Stage::ImagePixels:
      return "image-pixels";
    case Stage::Composition:
      return "composition";
    case Stage::Writing:
      return "writing";
  }
  // Reached only for a value outside the enumerators.
  return "?";
}

std::chrono::nanoseconds StageTimer::threadTime() {
  timespec now{};
  // A thread CPU-time clock, so time the thread spends blocked is left out.
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

}  // namespace tolk
