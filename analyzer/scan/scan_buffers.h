#pragma once

#include <cstdint>

#include "analyzer/devices/sound_format.h"

namespace tolk {

// The two device buffers of a live run are long, so their messages are
// rare: 4 seconds each at 48000 Hz and below, 2 seconds above.
int secondsPerBuffer(std::uint32_t sampleRateHz);
std::int64_t framesPerBuffer(const SoundFormat& format);
std::int64_t bytesPerBuffer(const SoundFormat& format);

}  // namespace tolk
