/*
 * Holds a stretch of a wave file as one buffer laid out as a whole extensible wave file: the
 * header, then the sample bytes. loadSoundSegment turns begin and end times into frame-aligned
 * byte offsets within the file's data. It then builds the header for that length, sizes the block
 * and reads the samples in straight after the header. The accessors skip the header and count
 * whole frames.
 */
#include "analyzer/analysis/sound_segment.h"

#include <algorithm>
#include <new>

#include "analyzer/analysis/analysis_messages.h"
#include "analyzer/audio/wave_headers.h"
#include "analyzer/audio/wave_source.h"

namespace tolk {

const std::uint8_t* SoundSegment::samples() const {
  return block.data() + ExtensibleWaveHeader::kBytes;
}

std::size_t SoundSegment::sampleBytes() const {
  return block.size() - ExtensibleWaveHeader::kBytes;
}

// With 1000 frames and blocks of 256, a start of 900 gives 744, so the block still ends at frame
// 1000.
const std::uint8_t* SoundSegment::blockAt(std::size_t startFrame, int blockFrames) const {
  const std::size_t lastStart = frames() - std::size_t(blockFrames);
  return samples() + std::min(startFrame, lastStart) * std::size_t(frameBytes());
}

Result<SoundSegment> loadSoundSegment(const WaveHeaderResult& header, int sampleRateHz,
                                      double beginMs, std::optional<double> endMs) {
  const WaveFileInfo& info = header.info;
  SoundSegment segment;
  segment.channels = info.channels;
  segment.sampleRateHz = sampleRateHz;
  segment.format = info.bitsPerSample == 24 ? SampleFormat::Pcm24 : SampleFormat::Pcm16;
  segment.beginMs = beginMs;
  const auto frameBytes = std::uint64_t(segment.frameBytes());
  // Times become bytes at the analysis rate: 48000 Hz stereo 16-bit has 4-byte frames, 192 bytes
  // per ms.
  const double bytesPerMs = double(sampleRateHz) * double(frameBytes) / 1000;
  // A trailing partial frame is dropped so that offsets stay on whole frames.
  const std::uint64_t dataBytes = info.dataBytes - info.dataBytes % frameBytes;

  const Error improper{analysis_messages::kImproperBeginOrEnd, ErrorKind::Refused};
  const double end = endMs.value_or(double(dataBytes) / bytesPerMs);
  if (beginMs < 0 || end < 0 || end < beginMs) return improper;
  auto beginBytes = std::uint64_t(beginMs * bytesPerMs);
  const double endPosition = end * bytesPerMs;
  auto endBytes = endPosition >= double(dataBytes) ? dataBytes : std::uint64_t(endPosition);
  // Cut to whole frames: a begin of 10.3 ms at 192 bytes per ms is 1977.6, then 1977, then 1976.
  beginBytes -= beginBytes % frameBytes;
  endBytes -= endBytes % frameBytes;
  // The end is already limited to the data, so a begin past the data leaves the end below it. A
  // begin equal to the end passes and gives a segment with no samples.
  if (beginBytes > dataBytes || endBytes < beginBytes) return improper;

  const std::uint64_t bytes = endBytes - beginBytes;
  ExtensibleWaveHeader wave;
  wave.channels = info.channels;
  wave.sampleRateHz = std::uint32_t(sampleRateHz);
  wave.bitsPerSample = info.bitsPerSample;
  wave.validBitsPerSample = info.bitsPerSample;
  wave.dataBytes = std::uint32_t(bytes);
  // Running out of memory here gives a NoMemory error rather than an exception.
  try {
    segment.block.resize(ExtensibleWaveHeader::kBytes + bytes);
  } catch (const std::bad_alloc&) {
    return Error{analysis_messages::kNotEnoughMemory, ErrorKind::NoMemory};
  }
  const auto headerBytes = wave.bytes();
  std::copy(headerBytes.begin(), headerBytes.end(), segment.block.begin());

  const std::span<std::uint8_t> samples(segment.block.data() + ExtensibleWaveHeader::kBytes, bytes);
  // Read from where the segment begins in the file's data, straight into the block after its
  // header.
  if (auto error = readFileBytes(header.soundFile, info.dataOffset + beginBytes, samples)) {
    return *error;
  }
  return segment;
}

}  // namespace tolk
