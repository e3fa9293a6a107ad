/*
 * Combines channel levels into one frame level and keeps a 20-slot history whose mean is the run
 * level the trigger reads.
 */
#include "analyzer/scan/run_level.h"

#include <cmath>
#include <numeric>

namespace tolk {

double frameLevelDb(int channels, ChannelSelect select, double leftDb, double rightDb) {
  if (channels < 2 || select == ChannelSelect::Left) return leftDb;
  if (select == ChannelSelect::Right) return rightDb;
  // For example, 0 dB and -20 dB are amplitudes 1 and 0.1; their mean of 0.55 gives about -5.2 dB.
  return 20 * std::log10((std::pow(10.0, leftDb / 20) + std::pow(10.0, rightDb / 20)) / 2);
}

void RunLevel::add(long frameNumber, double levelDb) {
  history_[std::size_t(frameNumber % kFrames)] = levelDb;
}

double RunLevel::levelDb() const {
  return std::accumulate(history_.begin(), history_.end(), 0.0) / kFrames;
}

}  // namespace tolk
