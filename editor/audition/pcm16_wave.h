#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

// Mono 16-bit PCM wave files of rendered sound.
namespace fseq {

// A sample of −1 … 1 as a 16-bit value: scaled by 32767, rounded with ties
// to even; anything beyond full scale is clipped.
std::int16_t toPcm16(float sample);

// The bytes of a canonical 44-byte-header wave file.
std::vector<std::uint8_t> pcm16MonoWave(std::span<const float> samples, int sampleRate);

// Writes the file through a temporary file renamed over it; throws FileError.
void writePcm16MonoWave(const std::filesystem::path& file, std::span<const float> samples,
                        int sampleRate);

}  // namespace fseq
