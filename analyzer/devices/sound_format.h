#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace tolk {

// The format a sound device is opened with; the samples in its buffers are
// little-endian signed integers of 16 or 24 bits, channels interleaved left
// first, exactly as in the data chunk of a wave file.
struct SoundFormat {
  std::uint32_t sampleRateHz = 48000;
  std::uint16_t channels = 1;
  std::uint16_t bitsPerSample = 16;

  std::size_t bytesPerSample() const { return bitsPerSample / 8u; }
  std::size_t bytesPerFrame() const { return bytesPerSample() * channels; }
  bool operator==(const SoundFormat&) const = default;
};

// Why the program cannot use the format at all (whatever the device), or
// nothing: one or two channels of 16 or 24 bits, 1000 ... 192000 Hz.
std::optional<std::string> formatProblem(const SoundFormat& format);

}  // namespace tolk
