/*
 * Packs float samples into little-endian 16- or 24-bit integers and unpacks them again, sample by
 * sample, with no state kept between calls.
 */
#include "analyzer/devices/sample_conversion.h"

#include <cmath>

namespace tolk {

void floatToPcm(const float* in, std::size_t samples, int bitsPerSample, std::uint8_t* out) {
  // Two bytes a sample at 16 bits and three at 24.
  const std::size_t bytes = std::size_t(bitsPerSample / 8);
  const double scale = bitsPerSample == 24 ? 8388608.0 : 32768.0;
  for (std::size_t i = 0; i < samples; ++i) {
    const double scaled = double(in[i]) * scale;
    std::int32_t value = 0;
    // NaN fails every comparison, so it reaches the isnan test and stays 0; the upper clip at
    // scale - 1 keeps 1.0 at 16 bits (32768) from rounding past 32767, while -1.0 reaches -32768
    // exactly.
    if (scaled >= scale - 1)
      value = std::int32_t(scale - 1);
    else if (scaled <= -scale)
      value = std::int32_t(-scale);
    else if (!std::isnan(scaled))
      value = std::int32_t(std::lround(scaled));
    const auto bits = std::uint32_t(value);
    // Lowest byte first; at 24 bits the top byte of the two's-complement value is dropped.
    for (std::size_t b = 0; b < bytes; ++b) *out++ = std::uint8_t(bits >> (8 * b));
  }
}

void pcmToFloat(const std::uint8_t* in, std::size_t samples, int bitsPerSample, float* out) {
  for (std::size_t i = 0; i < samples; ++i) {
    std::int32_t value = 0;
    if (bitsPerSample == 24) {
      // The sample into the top three bytes, then back down keeping the sign.
      value = std::int32_t(std::uint32_t(in[0]) << 8 | std::uint32_t(in[1]) << 16 |
                           std::uint32_t(in[2]) << 24) >>
              8;
      // Dividing by the full 2^23 makes -8388608 exactly -1.0, and the same figure as floatToPcm
      // makes the round trip exact.
      out[i] = float(value / 8388608.0);
      in += 3;
    } else {
      // The int16_t cast restores the sign, so 0xE000 becomes -8192.
      value = std::int16_t(std::uint16_t(in[0] | in[1] << 8));
      out[i] = float(value / 32768.0);
      in += 2;
    }
  }
}

}  // namespace tolk
