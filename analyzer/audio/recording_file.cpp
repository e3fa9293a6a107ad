#include "analyzer/audio/recording_file.h"

#include <limits>
#include <utility>

namespace tolk {

Result<RecordingFile> RecordingFile::start(const std::filesystem::path& target,
                                           std::uint16_t channels, std::uint32_t sampleRateHz,
                                           std::uint16_t bitsPerSample) {
  ExtensibleWaveHeader header;
  header.channels = channels;
  header.sampleRateHz = sampleRateHz;
  header.bitsPerSample = bitsPerSample;
  header.validBitsPerSample = 0;
  header.sizesPending = true;
  auto writer = AtomicFileWriter::create(target);
  if (!writer.ok()) return writer.error();
  if (!writer.value().write(header.bytes()) || !writer.value().flush()) {
    return Error{file_messages::kCannotOpenFile, ErrorKind::CannotOpen};
  }
  return RecordingFile(std::move(writer.value()), header);
}

bool RecordingFile::append(std::span<const std::uint8_t> samples) {
  if (!writer_.write(samples)) return false;
  recordedBytes_ += samples.size();
  // The sizes follow every block, so a run killed before it could finish
  // leaves a file whose header covers what it holds.
  return writeSizes() && writer_.flush();
}

bool RecordingFile::writeSizes() {
  // The engine stops a recording long before the 32-bit sizes would overflow.
  header_.dataBytes = std::uint32_t(
      std::min<std::uint64_t>(recordedBytes_, std::numeric_limits<std::uint32_t>::max() - 60));
  header_.sizesPending = false;
  return writer_.overwriteStart(header_.bytes());
}

std::optional<Error> RecordingFile::finish() {
  if (!writeSizes()) return Error{file_messages::kCannotOpenFile, ErrorKind::CannotOpen};
  return writer_.finish();
}

}  // namespace tolk
