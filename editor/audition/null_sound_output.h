#pragma once

#include <cstddef>
#include <vector>

#include "editor/audition/sound_output.h"

namespace fseq {

// A sound output for tests: opens at any rate, and the test plays the device
// by pulling samples from the source, block by block.
class NullSoundOutput : public SoundOutput {
 public:
  int open(const std::string& device, int preferredRate) override;
  void start(SoundSource& source) override { source_ = &source; }
  void close() override { source_ = nullptr; }
  std::string deviceName() const override { return "null"; }

  bool running() const { return source_ != nullptr; }
  int openCount() const { return openCount_; }

  // Takes count samples from the running source in blocks of blockSize;
  // nothing when it is not running.
  std::vector<float> pull(std::size_t count, std::size_t blockSize = 256);

 private:
  SoundSource* source_ = nullptr;
  int openCount_ = 0;
};

}  // namespace fseq
