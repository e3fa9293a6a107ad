/*
 * Stands in for a sound device: open counts its calls and accepts whatever rate is asked, and pull
 * drives the started source's fill in blocks. Count 600 with blocks of 256 gives fills of 256, 256
 * and 88.
 */
#include "editor/audition/null_sound_output.h"

#include <algorithm>
#include <span>

namespace fseq {

int NullSoundOutput::open(const std::string&, int preferredRate) {
  ++openCount_;
  return preferredRate;
}

std::vector<float> NullSoundOutput::pull(std::size_t count, std::size_t blockSize) {
  std::vector<float> samples;
  if (source_ == nullptr) return samples;
  samples.resize(count);
  for (std::size_t at = 0; at < count; at += blockSize)
    source_->fill(std::span<float>(samples).subspan(at, std::min(blockSize, count - at)));
  return samples;
}

}  // namespace fseq
