#pragma once

#include <array>

#include "analyzer/analysis/image_layout.h"

namespace tolk {

// The total level of one frame from its channels' levels (dB): the shown
// channel's, or for stereo shown as Dual the level of the mean of the two
// channels' amplitudes.
double frameLevelDb(int channels, ChannelSelect select, double leftDb, double rightDb);

// The run's level: the mean of the last 20 frame levels. The history starts
// with zeros, so the level rises over the first 20 frames of a run.
class RunLevel {
 public:
  static constexpr int kFrames = 20;

  // Stores the level of frame `frameNumber` (its slot is the number modulo 20).
  void add(long frameNumber, double levelDb);
  double levelDb() const;

 private:
  std::array<double, kFrames> history_{};
};

}  // namespace tolk
