#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>

namespace tolk {

// The stages of a file analysis whose time can be told apart.
enum class Stage {
  Reading,      // the sound read into memory
  Scaling,      // samples scaled, peak envelope, total level
  Transform,    // window, FFT, magnitudes and their bin gains
  Levels,       // averaging, row level codes, bin power densities
  LogText,      // the map log's lines
  ImagePixels,  // the image's columns
  Composition,  // the entire image resampled and its axes drawn
  Writing,      // files encoded and written
};
inline constexpr int kStageCount = 8;

// Processor time spent in each stage, added up over every thread that works
// on it, so with helper threads the sum can exceed the time the analysis took. Safe
// to add to from several threads.
class StageTimes {
 public:
  void add(Stage stage, std::chrono::nanoseconds time) {
    nanos_[std::size_t(stage)].fetch_add(time.count(), std::memory_order_relaxed);
  }
  std::chrono::nanoseconds total(Stage stage) const {
    return std::chrono::nanoseconds(nanos_[std::size_t(stage)].load(std::memory_order_relaxed));
  }
  // The name of the stage in what tolk-cli prints: lower case, no blanks.
  static const char* name(Stage stage);

 private:
  std::array<std::atomic<std::int64_t>, kStageCount> nanos_{};
};

// Adds the processor time its thread spends from its making to its end to
// one stage, so time the thread waits for the processor or the disk is not
// counted; does nothing (reads no clock) without StageTimes.
class StageTimer {
 public:
  StageTimer(StageTimes* times, Stage stage) : times_(times), stage_(stage) {
    if (times_) start_ = threadTime();
  }
  ~StageTimer() {
    if (times_) times_->add(stage_, threadTime() - start_);
  }
  StageTimer(const StageTimer&) = delete;
  StageTimer& operator=(const StageTimer&) = delete;

  // The processor time of the calling thread so far.
  static std::chrono::nanoseconds threadTime();

 private:
  StageTimes* times_;
  Stage stage_;
  std::chrono::nanoseconds start_{};
};

}  // namespace tolk
