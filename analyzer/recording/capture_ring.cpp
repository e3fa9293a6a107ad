/*
 * Keeps the newest minute of a live run in one zeroed buffer sized from the sound format, and
 * writes a chosen stretch of it as a wave file. add copies each device buffer to position
 * captured_ modulo the ring's size and wraps at the end; close makes later adds do nothing.
 * stretchFor turns a span in milliseconds into run byte offsets cut to multiples of 12 and limited
 * to bytes the ring still holds. writeWave takes that stretch and writes a header and then one or
 * two slices of the ring.
 */
#include "analyzer/recording/capture_ring.h"

#include <algorithm>
#include <new>

#include "analyzer/audio/wave_headers.h"
#include "analyzer/base/atomic_file_writer.h"
#include "analyzer/devices/device_error.h"

namespace tolk {

namespace {

constexpr std::int64_t kOffsetStep = 12;

// Cuts toward zero to a multiple of 12, so 32008 becomes 32004; a negative value stays negative
// because C++ % keeps the sign, and stretchFor clamps it afterwards.
std::int64_t downToStep(std::int64_t bytes) {
  return bytes - bytes % kOffsetStep;
}

}  // namespace

Result<CaptureRing> CaptureRing::create(const SoundFormat& format) {
  // With 2-byte frames at 8000 Hz this is 60 × 8000 × 2 = 960000 bytes.
  const std::size_t size = std::size_t(kSeconds) * format.sampleRateHz * format.bytesPerFrame();
  try {
    // Building the zeroed vector is the allocation that can throw std::bad_alloc, which becomes a
    // NoMemory error.
    return CaptureRing(format, std::vector<std::uint8_t>(size, 0));
  } catch (const std::bad_alloc&) {
    return Error{device_messages::kNotEnoughMemory, ErrorKind::NoMemory};
  }
}

void CaptureRing::add(std::span<const std::uint8_t> bytes) {
  if (closed_ || bytes_.empty()) return;
  const auto size = std::int64_t(bytes_.size());
  // Only the newest ringBytes of a long block can stay.
  if (std::int64_t(bytes.size()) > size) {
    // The dropped prefix still counts as captured, so positions stay relative to the run: with a
    // 1000000-byte block and a 960000-byte ring, captured_ grows by 40000 and only the last 960000
    // bytes are copied.
    captured_ += std::int64_t(bytes.size()) - size;
    bytes = bytes.last(std::size_t(size));
  }
  std::size_t done = 0;
  // At most two passes: up to the ring's end, then on from position 0.
  while (done < bytes.size()) {
    const std::int64_t at = captured_ % size;
    const std::size_t count = std::min<std::size_t>(bytes.size() - done, std::size_t(size - at));
    std::copy_n(bytes.begin() + std::ptrdiff_t(done), count, bytes_.begin() + at);
    done += count;
    captured_ += std::int64_t(count);
  }
}

CaptureRing::Stretch CaptureRing::stretchFor(const CaptureSpan& span) const {
  // For 8000 Hz and 2-byte frames this is 16 bytes per millisecond.
  const double bytesPerMs = double(format_.sampleRateHz) * format_.bytesPerFrame() / 1000;
  const double endByte = span.endMs * bytesPerMs;
  // The length comes from the two times before any rounding. Span {1000.03, 2000.5} gives
  // 16007.52, truncated to 16007 and cut to 15996; the end 32008 is cut to 32004, so the first
  // byte is 16008.
  std::int64_t length = downToStep(std::int64_t(endByte - span.startMs * bytesPerMs));
  std::int64_t end = downToStep(std::int64_t(endByte));
  // Nothing beyond what the device filled, nothing the ring no longer holds.
  end = std::min(end, downToStep(captured_));
  // oldest is the first run byte the ring still holds. After 90 s at 16000 bytes a second, it is
  // 1440000 − 960000 = 480000, so a span over the whole run keeps its last 60 s.
  const std::int64_t oldest = std::max<std::int64_t>(0, captured_ - ringBytes());
  length = std::clamp<std::int64_t>(length, 0, std::max<std::int64_t>(0, end - oldest));
  length = downToStep(std::min(length, ringBytes()));
  // Nothing captured, or a span ending at or before the run's start, gives the empty stretch.
  if (length <= 0 || end <= 0) return {};
  return {end - length, length};
}

std::optional<Error> CaptureRing::writeWave(const std::filesystem::path& target,
                                            const Stretch& stretch) const {
  if (stretch.length <= 0) return Error{"No sound captured", ErrorKind::Refused};
  ExtensibleWaveHeader header;
  header.channels = format_.channels;
  header.sampleRateHz = format_.sampleRateHz;
  header.bitsPerSample = format_.bitsPerSample;
  header.validBitsPerSample = format_.bitsPerSample;
  // The stretch length is never above the ring's size, which is what gets stored in the 32-bit
  // size field.
  header.dataBytes = std::uint32_t(stretch.length);
  auto writer = AtomicFileWriter::create(target);
  if (!writer.ok()) return writer.error();
  const auto size = std::int64_t(bytes_.size());
  // A stretch crossing the ring's end is written in two parts. Take firstByte 864000 and length
  // 192000 in a 960000-byte ring: 96000 bytes come from position 864000, and the other 96000 come
  // from position 0.
  const std::int64_t from = stretch.firstByte % size;
  const std::int64_t firstPart = std::min(stretch.length, size - from);
  const std::span<const std::uint8_t> ring(bytes_);
  bool written = writer.value().write(header.bytes()) &&
                 writer.value().write(ring.subspan(std::size_t(from), std::size_t(firstPart)));
  if (written && firstPart < stretch.length)
    written = writer.value().write(ring.first(std::size_t(stretch.length - firstPart)));
  // A failed write returns the error without calling finish.
  if (!written) return Error{file_messages::kErrorWritingFile, ErrorKind::WriteFailed};
  // finish's own result, error or nothing, becomes the method's result.
  return writer.value().finish();
}

}  // namespace tolk
