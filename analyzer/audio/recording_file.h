#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

#include "analyzer/audio/wave_headers.h"
#include "analyzer/base/atomic_file_writer.h"
#include "analyzer/base/error.h"

namespace tolk {

// The wave file a recording writes while the capture runs: created with a
// provisional header (sizes 0, valid bits 0), the captured blocks appended as
// they come, each followed by the sizes so far. Until the capture stops the
// file is "NAME.part" next to the chosen name; a run that dies leaves it
// there, complete up to its last block.
class RecordingFile {
 public:
  static Result<RecordingFile> start(const std::filesystem::path& target, std::uint16_t channels,
                                     std::uint32_t sampleRateHz, std::uint16_t bitsPerSample);

  // Each block and the header's sizes are flushed at once, so a recording
  // cut short by a crash keeps what it had. False when the block could not
  // be written.
  bool append(std::span<const std::uint8_t> samples);
  std::uint64_t recordedBytes() const { return recordedBytes_; }

  // Writes the final sizes (count + 60 at offset 4, count at offset 64) and
  // puts the file in place.
  std::optional<Error> finish();

 private:
  bool writeSizes();

  RecordingFile(AtomicFileWriter writer, ExtensibleWaveHeader header)
      : writer_(std::move(writer)), header_(header) {}

  AtomicFileWriter writer_;
  ExtensibleWaveHeader header_;
  std::uint64_t recordedBytes_ = 0;
};

}  // namespace tolk
