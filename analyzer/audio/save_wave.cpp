/*
 * Writes wave files through AtomicFileWriter: the bytes go to a temporary file that finish() puts
 * in place. saveAnalysedWave picks a plain PCM header at 48000 Hz or less. Above that it keeps the
 * held extensible header, with the rate scaled and the data cut to whole frames. saveCapturedWave
 * copies a finished capture byte for byte, and writeWaveFile writes a given header and samples. A
 * failed write or read gives "Cannot Open File"; errors from creating the writer are passed on as
 * they are.
 */
#include "analyzer/audio/save_wave.h"

#include <fstream>
#include <vector>

#include "analyzer/base/atomic_file_writer.h"

namespace tolk {

namespace {

// Inclusive: a held rate of exactly 48000 Hz still gets the plain header.
constexpr std::uint32_t kHighestPlainHeaderRateHz = 48000;

Error cannotWrite() {
  return {file_messages::kCannotOpenFile, ErrorKind::CannotOpen};
}

// The header goes first, then the samples. Writing stops at the first failed write, and finish()
// is never reached.
std::optional<Error> writeWhole(const std::filesystem::path& target,
                                std::span<const std::uint8_t> header,
                                std::span<const std::uint8_t> samples) {
  auto writer = AtomicFileWriter::create(target);
  if (!writer.ok()) return writer.error();
  if (!writer.value().write(header) || !writer.value().write(samples)) return cannotWrite();
  return writer.value().finish();
}

}  // namespace

std::optional<Error> saveAnalysedWave(const std::filesystem::path& target,
                                      const ExtensibleWaveHeader& held,
                                      std::span<const std::uint8_t> samples,
                                      int freqScaleMultiplier) {
  if (held.sampleRateHz <= kHighestPlainHeaderRateHz) {
    PlainWaveHeader header;
    header.channels = held.channels;
    header.sampleRateHz = held.sampleRateHz;
    header.bitsPerSample = held.bitsPerSample;
    header.dataBytes = std::uint32_t(samples.size());
    return writeWhole(target, header.bytes(), samples);
  }
  ExtensibleWaveHeader header = held;
  // The byte rate in the written header follows the scaled rate: 96000 Hz with a multiplier of 2
  // gives 192000 Hz and a byte rate of 192000 * 6.
  header.sampleRateHz = held.sampleRateHz * std::uint32_t(freqScaleMultiplier);
  // Bytes per frame: channels times whole bytes per sample, for example 2 * (24 / 8) = 6.
  const std::size_t frameBytes = std::size_t(held.channels) * (held.bitsPerSample / 8u);
  std::size_t dataBytes = samples.size();
  // Trims to whole frames only for frame sizes 1 to 6, which also keeps a zero frame size out of
  // the modulo. Example: 100 bytes with 6-byte frames keep 96.
  if (frameBytes >= 1 && frameBytes <= 6) dataBytes -= dataBytes % frameBytes;
  header.dataBytes = std::uint32_t(dataBytes);
  return writeWhole(target, header.bytes(), samples.first(dataBytes));
}

// Reads the whole capture into memory and then writes it out in one piece. A source that cannot be
// opened gives the same "Cannot Open File" as a failed write.
std::optional<Error> saveCapturedWave(const std::filesystem::path& capturedWave,
                                      const std::filesystem::path& target) {
  std::ifstream in(capturedWave, std::ios::binary);
  if (!in) return cannotWrite();
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                        std::istreambuf_iterator<char>()};
  if (in.bad()) return cannotWrite();
  auto writer = AtomicFileWriter::create(target);
  if (!writer.ok()) return writer.error();
  if (!writer.value().write(bytes)) return cannotWrite();
  return writer.value().finish();
}

// The header's dataBytes is written as given and is not checked against samples.size().
std::optional<Error> writeWaveFile(const std::filesystem::path& target,
                                   const ExtensibleWaveHeader& header,
                                   std::span<const std::uint8_t> samples) {
  const auto bytes = header.bytes();
  return writeWhole(target, bytes, samples);
}

}  // namespace tolk
