/*
 * Works out, from the clock and the device's published write count, where the newest block of
 * fftSize frames lies across the filling buffer and the buffer before it, then copies that block
 * out. locateFrame works only in frames; assembleFrame applies its result to the two byte buffers,
 * older part first.
 */
#include "analyzer/scan/frame_locator.h"

#include <algorithm>
#include <cstring>

namespace tolk {

FrameLocation locateFrame(std::int64_t msSinceBufferStart, std::int64_t written,
                          std::int64_t framesPerBuffer, int fftSize, std::uint32_t sampleRateHz,
                          bool olderAvailable) {
  FrameLocation location;
  // Checked before any read: a full filling buffer belongs to the owner only
  // once its message has been handled.
  if (written >= framesPerBuffer) {
    location.kind = FrameLocation::Kind::FillingFull;
    return location;
  }
  // For example, at 8000 Hz and 1000 ms the clock gives (1000 - 120) * 8 = 7040 frames. With 20000
  // written, d = 6528 and the block is frames 6528 to 7039 of the filling buffer.
  const std::int64_t byClock =
      (msSinceBufferStart - kInputAllowanceMs) * std::int64_t(sampleRateHz) / 1000;
  const std::int64_t available = std::min(byClock, written);
  const std::int64_t d = available - fftSize;
  if (d >= 0) {
    location.kind = FrameLocation::Kind::Block;
    location.fillingFirst = d;
    location.fillingCount = fftSize;
    return location;
  }
  // Without the older buffer, or when the start would fall before that buffer's first frame,
  // NotYet is returned.
  if (!olderAvailable || d <= -framesPerBuffer) return location;
  location.kind = FrameLocation::Kind::Block;
  // d below -fftSize means available is negative: the clock is still inside the allowance. For
  // example, 100 ms gives -160, so the block is older frames 31328 to 31839.
  if (d < -fftSize) {
    // The whole block lies in the older buffer, ending at its frame
    // framesPerBuffer + available.
    location.olderFirst = framesPerBuffer + available - fftSize;
    location.olderCount = fftSize;
    return location;
  }
  // For example, 160 ms gives available 320 and d = -192: the last 192 frames of the older buffer,
  // then the first 320 of the filling buffer.
  location.olderFirst = framesPerBuffer + d;
  location.olderCount = -d;
  location.fillingFirst = 0;
  location.fillingCount = fftSize + d;
  return location;
}

void assembleFrame(const FrameLocation& location, std::span<const std::uint8_t> older,
                   std::span<const std::uint8_t> filling, std::size_t bytesPerFrame,
                   std::span<std::uint8_t> out) {
  const std::size_t olderBytes = std::size_t(location.olderCount) * bytesPerFrame;
  const std::size_t fillingBytes = std::size_t(location.fillingCount) * bytesPerFrame;
  if (olderBytes > 0) {
    // Frame positions become byte offsets by multiplying by bytesPerFrame.
    const auto part = older.subspan(std::size_t(location.olderFirst) * bytesPerFrame, olderBytes);
    std::memcpy(out.data(), part.data(), olderBytes);
  }
  if (fillingBytes > 0) {
    const auto part =
        filling.subspan(std::size_t(location.fillingFirst) * bytesPerFrame, fillingBytes);
    std::memcpy(out.data() + olderBytes, part.data(), fillingBytes);
  }
}

}  // namespace tolk
