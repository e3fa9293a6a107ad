/*
 * Builds a mono 16-bit PCM wave file in memory: a 44-byte header of the RIFF, fmt and data chunks,
 * then every sample converted by toPcm16, all little-endian. The file writer hands the bytes to
 * writeFileAtomically.
 */
#include "editor/audition/pcm16_wave.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "editor/model/file_io.h"
#include "editor/model/rounding.h"

namespace fseq {

namespace {

// Least significant byte first; count 2 keeps only the low 16 bits.
void putLe(std::vector<std::uint8_t>& bytes, std::uint32_t value, int count) {
  for (int i = 0; i < count; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Takes the four characters of a chunk name and drops the literal's terminator.
void putText(std::vector<std::uint8_t>& bytes, const char (&text)[5]) {
  bytes.insert(bytes.end(), text, text + 4);
}

}  // namespace

std::int16_t toPcm16(float sample) {
  // NaN is not ordered, so clamp and rounding would give nothing meaningful; it becomes 0.
  if (std::isnan(sample)) return 0;
  const double clipped = std::clamp(static_cast<double>(sample), -1.0, 1.0);
  // Scaling by 32767 keeps the range symmetric: −1 gives −32767 and −32768 is never produced; 0.5
  // gives 16383.5, which rounds to the even 16384.
  return static_cast<std::int16_t>(roundHalfEven(clipped * 32767));
}

std::vector<std::uint8_t> pcm16MonoWave(std::span<const float> samples, int sampleRate) {
  constexpr std::uint32_t kBytesPerSample = 2;
  // The RIFF size field must hold the data and the 36 bytes of header after it.
  if (samples.size() > (std::numeric_limits<std::uint32_t>::max() - 36) / kBytesPerSample)
    throw std::length_error("too long for a wave file");
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * kBytesPerSample);
  std::vector<std::uint8_t> bytes;
  bytes.reserve(44 + dataBytes);
  putText(bytes, "RIFF");
  putLe(bytes, 36 + dataBytes, 4);
  putText(bytes, "WAVE");
  putText(bytes, "fmt ");
  putLe(bytes, 16, 4);  // format block size
  putLe(bytes, 1, 2);   // PCM
  putLe(bytes, 1, 2);   // mono
  putLe(bytes, static_cast<std::uint32_t>(sampleRate), 4);
  // Byte rate is rate × 2 bytes for one channel: 48000 Hz gives 96000.
  putLe(bytes, static_cast<std::uint32_t>(sampleRate) * kBytesPerSample, 4);
  putLe(bytes, kBytesPerSample, 2);
  putLe(bytes, 16, 2);  // bits per sample
  putText(bytes, "data");
  putLe(bytes, dataBytes, 4);
  // The cast to uint16 keeps the two's complement bits: −16384 is 0xC000, written 00 C0.
  for (const float sample : samples) putLe(bytes, static_cast<std::uint16_t>(toPcm16(sample)), 2);
  return bytes;
}

void writePcm16MonoWave(const std::filesystem::path& file, std::span<const float> samples,
                        int sampleRate) {
  writeFileAtomically(file, pcm16MonoWave(samples, sampleRate));
}

}  // namespace fseq
