#include "analyzer/dsp/sample_scaling.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace tolk {

int bytesPerSample(SampleFormat format) {
  return format == SampleFormat::Pcm16 ? 2 : 3;
}

double inputGain(double gainAttenuationDb) {
  return std::pow(10.0, -gainAttenuationDb / 20.0);
}

// AVX2 where the processor has it, for its wider integer conversions.
[[gnu::target_clones("avx2", "default")]] void scaleSamples(const std::uint8_t* firstSample,
                                                            std::size_t frameBytes,
                                                            SampleFormat format, double gain,
                                                            std::span<float> out) {
  const std::uint8_t* in = firstSample;
  if (format == SampleFormat::Pcm16) {
    // Plain loads of the little-endian samples let the compiler vectorise the loop.
    static_assert(std::endian::native == std::endian::little);
    const std::size_t count = out.size();
    // Clipping written as selections, which the compiler turns into vector
    // minimum and maximum; the same values as std::min and std::max.
    const auto scale = [gain](std::int16_t value) {
      double scaled = value * gain;
      scaled = scaled < -32767.0 ? -32767.0 : scaled;
      scaled = scaled > 32767.0 ? 32767.0 : scaled;
      return float(scaled);
    };
    if (frameBytes == sizeof(std::int16_t)) {
      // Mono: a fixed stride the compiler turns into vector loads. At unit
      // gain the product is the sample itself, and clipping stays in integers.
      if (gain == 1.0) {
        // Copied a piece at a time into aligned samples the loop can load as vectors.
        constexpr std::size_t kPiece = 1024;
        std::int16_t piece[kPiece];
        for (std::size_t first = 0; first < count; first += kPiece) {
          const std::size_t size = std::min(kPiece, count - first);
          std::memcpy(piece, in + first * sizeof piece[0], size * sizeof piece[0]);
          float* to = out.data() + first;
          for (std::size_t i = 0; i < size; ++i) {
            const int value = piece[i];
            to[i] = float(value + int(value == -32768));  // -32768 clips to -32767
          }
        }
        return;
      }
      for (std::size_t i = 0; i < count; ++i) {
        std::int16_t value;
        std::memcpy(&value, in + i * sizeof value, sizeof value);
        out[i] = scale(value);
      }
      return;
    }
    for (std::size_t i = 0; i < count; ++i) {
      std::int16_t value;
      std::memcpy(&value, in + i * frameBytes, sizeof value);
      out[i] = scale(value);
    }
  } else {
    // The 24-bit value times 256 / 65536: the 16-bit scale with 8 more bits.
    const double scale = gain / 256.0;
    for (float& sample : out) {
      // The three bytes go to the top of an int so the shift keeps the sign.
      const auto value = std::int32_t(std::uint32_t(in[0] << 8 | in[1] << 16 | in[2] << 24)) >> 8;
      sample = float(value * scale);
      in += frameBytes;
    }
  }
}

}  // namespace tolk
