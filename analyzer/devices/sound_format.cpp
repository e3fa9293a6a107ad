/*
 * Checks a format against what the program records at all, whatever the device. Channels are
 * checked first, then sample bits, then rate. The first failure gives the message, and nullopt
 * means every check passed.
 */
#include "analyzer/devices/sound_format.h"

namespace tolk {

std::optional<std::string> formatProblem(const SoundFormat& format) {
  if (format.channels != 1 && format.channels != 2)
    return "Tolk records one or two channels, not " + std::to_string(format.channels);
  if (format.bitsPerSample != 16 && format.bitsPerSample != 24)
    return "Tolk records 16- or 24-bit samples, not " + std::to_string(format.bitsPerSample) +
           "-bit ones";
  // Both bounds are inclusive: 1000 and 192000 Hz pass, and 384000 fails with the message the
  // tests expect.
  if (format.sampleRateHz < 1000 || format.sampleRateHz > 192000)
    return "the sampling rate " + std::to_string(format.sampleRateHz) +
           " Hz is outside 1000 ... 192000 Hz";
  return std::nullopt;
}

}  // namespace tolk
