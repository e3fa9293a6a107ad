/*
 * Converts 8-bit unsigned or 32-bit float wave data into mod.wav in the scratch folder, with an
 * extensible header. A Conversion record gives the source sample width, the target bits and a
 * per-sample function. convert() reads the source header with readWaveFileHeader and works out the
 * final size. It then writes the header followed by the data in 64 KiB steps, so the source data
 * is never held whole. Read failures and sizes too big for the format give "Cannot Read Wave
 * File"; errors from creating the writer are passed on as they are.
 */
#include "analyzer/audio/wave_conversion.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <vector>

#include "analyzer/audio/wave_headers.h"
#include "analyzer/audio/wave_messages.h"
#include "analyzer/audio/wave_source.h"
#include "analyzer/base/atomic_file_writer.h"
#include "analyzer/base/rounding.h"

namespace tolk {

namespace {

// Source bytes converted per step; the data chunk is streamed, never held whole.
constexpr std::size_t kChunkBytes = 1 << 16;

// Samples are counted across all channels, so the per-sample functions work the same for mono and
// stereo.
struct Conversion {
  std::uint16_t sourceBytesPerSample;
  std::uint16_t targetBits;
  // Converts `count` source samples into target bytes.
  void (*convert)(const std::uint8_t* in, std::size_t count, std::uint8_t* out);
};

// Example: byte 0 gives -32768 and byte 255 gives 32512. The result is written little-endian, low
// byte first.
void eightToSixteen(const std::uint8_t* in, std::size_t count, std::uint8_t* out) {
  for (std::size_t i = 0; i < count; ++i) {
    const auto sample = std::int16_t((int(in[i]) - 128) * 256);
    out[2 * i] = std::uint8_t(sample & 0xFF);
    out[2 * i + 1] = std::uint8_t((sample >> 8) & 0xFF);
  }
}

// The float's bits are built from little-endian bytes. The static_assert makes sure memcpy reads
// them as an IEEE single. The clamp's lower bound, -kMax - 1, is -8388608, which -1.0 reaches
// exactly, while 1.0 is clipped to 8388607.
void floatToTwentyFour(const std::uint8_t* in, std::size_t count, std::uint8_t* out) {
  constexpr int kMax = (1 << 23) - 1;
  for (std::size_t i = 0; i < count; ++i) {
    static_assert(std::numeric_limits<float>::is_iec559);
    std::uint32_t bits = std::uint32_t(in[4 * i]) | (std::uint32_t(in[4 * i + 1]) << 8) |
                         (std::uint32_t(in[4 * i + 2]) << 16) |
                         (std::uint32_t(in[4 * i + 3]) << 24);
    float x;
    std::memcpy(&x, &bits, sizeof x);
    const int sample = std::clamp(truncToInt(double(x) * 8388608.0), -kMax - 1, kMax);
    // Writes the low three bytes of the two's-complement value, low byte first, so a negative
    // sample keeps its sign in the top byte.
    out[3 * i] = std::uint8_t(sample & 0xFF);
    out[3 * i + 1] = std::uint8_t((sample >> 8) & 0xFF);
    out[3 * i + 2] = std::uint8_t((sample >> 16) & 0xFF);
  }
}

Result<std::filesystem::path> convert(const std::filesystem::path& source,
                                      const std::filesystem::path& scratchFolder,
                                      const Conversion& conversion) {
  const Error cannotRead{wave_messages::kCannotReadWave, ErrorKind::CannotOpen};
  const WaveHeaderRead header = readWaveFileHeader(source);
  const auto* info = std::get_if<WaveFileInfo>(&header);
  if (!info) return cannotRead;

  // Trailing bytes that do not make a whole sample are dropped. For example, 4001 float data bytes
  // give 1000 samples.
  const std::uint64_t samples = info->dataBytes / conversion.sourceBytesPerSample;
  const std::uint64_t targetBytesPerSample = conversion.targetBits / 8u;
  const std::uint64_t targetDataBytes = samples * targetBytesPerSample;
  // The RIFF size field holds data + 60 (a 68-byte header minus the first 8 bytes), so that sum
  // must fit in 32 bits.
  if (targetDataBytes + 60 > std::numeric_limits<std::uint32_t>::max()) return cannotRead;

  ExtensibleWaveHeader target;
  target.channels = info->channels;
  target.sampleRateHz = info->sampleRateHz;
  target.bitsPerSample = conversion.targetBits;
  target.validBitsPerSample = conversion.targetBits;
  target.dataBytes = std::uint32_t(targetDataBytes);

  std::ifstream in(source, std::ios::binary);
  // Seeks to the data offset found by the header scan.
  if (!in.seekg(info->dataOffset)) return cannotRead;
  const std::filesystem::path modWav = scratchFolder / kConvertedWaveName;
  auto writer = AtomicFileWriter::create(modWav);
  if (!writer.ok()) return writer.error();
  // The sizes are known before any data is written, so the header is written once and never
  // rewritten.
  if (!writer.value().write(target.bytes())) return cannotRead;

  // For floats, 65536 / 4 = 16384 samples per step: a 65536-byte input buffer and a 49152-byte
  // output buffer.
  const std::size_t chunkSamples = kChunkBytes / conversion.sourceBytesPerSample;
  std::vector<std::uint8_t> inBytes(chunkSamples * conversion.sourceBytesPerSample);
  std::vector<std::uint8_t> outBytes(chunkSamples * targetBytesPerSample);
  for (std::uint64_t done = 0; done < samples;) {
    // Only the last step can be shorter.
    const std::size_t count = std::size_t(std::min<std::uint64_t>(chunkSamples, samples - done));
    const std::size_t bytes = count * conversion.sourceBytesPerSample;
    // A data chunk that claims more bytes than the file holds ends in a short read, which fails
    // the whole conversion.
    if (!in.read(reinterpret_cast<char*>(inBytes.data()), std::streamsize(bytes))) {
      return cannotRead;
    }
    conversion.convert(inBytes.data(), count, outBytes.data());
    if (!writer.value().write({outBytes.data(), std::size_t(count * targetBytesPerSample)})) {
      return cannotRead;
    }
    done += count;
  }
  // finish() puts mod.wav in place. Any error it reports is returned as it is.
  if (auto error = writer.value().finish()) return *error;
  return modWav;
}

}  // namespace

Result<std::filesystem::path> convertEightBitWave(const std::filesystem::path& source,
                                                  const std::filesystem::path& scratchFolder) {
  return convert(source, scratchFolder, Conversion{1, 16, eightToSixteen});
}

Result<std::filesystem::path> convertFloatWave(const std::filesystem::path& source,
                                               const std::filesystem::path& scratchFolder) {
  return convert(source, scratchFolder, Conversion{4, 24, floatToTwentyFour});
}

}  // namespace tolk
