/*
 * Sizes a live run's device buffers from its format; for example, 48000 Hz 16-bit mono gives 4 s,
 * 192000 frames and 384000 bytes.
 */
#include "analyzer/scan/scan_buffers.h"

namespace tolk {

int secondsPerBuffer(std::uint32_t sampleRateHz) {
  return sampleRateHz <= 48000 ? 4 : 2;
}

std::int64_t framesPerBuffer(const SoundFormat& format) {
  return std::int64_t(secondsPerBuffer(format.sampleRateHz)) * format.sampleRateHz;
}

std::int64_t bytesPerBuffer(const SoundFormat& format) {
  return framesPerBuffer(format) * std::int64_t(format.bytesPerFrame());
}

}  // namespace tolk
