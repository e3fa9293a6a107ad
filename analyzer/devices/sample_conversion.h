#pragma once

#include <cstddef>
#include <cstdint>

namespace tolk {

// Conversions between the float samples of sound servers (full scale +-1.0)
// and the packed little-endian 16- or 24-bit samples of Tolk's buffers. Float
// to integer scales by 32768 (16 bits) or 8388608 (24 bits), rounds half away
// from zero and clips to the integer range (NaN gives 0); integer to float
// divides by the same figure, so a value goes there and back unchanged. No
// allocation: they run on the audio thread.
void floatToPcm(const float* in, std::size_t samples, int bitsPerSample, std::uint8_t* out);
void pcmToFloat(const std::uint8_t* in, std::size_t samples, int bitsPerSample, float* out);

}  // namespace tolk
