#pragma once

#include <cstdint>
#include <span>

namespace tolk {

// Where the newest block of fftSize frames lies in the two device buffers.
// The clock says how far the device should have written into the filling
// buffer (less the 120 ms input allowance); what the device has published
// as written limits that, so a late device makes the engine wait instead of
// reading memory it has not written yet.
struct FrameLocation {
  enum class Kind {
    NotYet,       // no block of fftSize frames is there yet
    FillingFull,  // the filling buffer is full but its message has not come: wait for it
    Block,        // the block is `older` followed by `filling`
  };
  Kind kind = Kind::NotYet;
  // Frames taken from the end part of the other (older) buffer and from the
  // filling buffer: [olderFirst, olderFirst + olderCount) then [fillingFirst,
  // fillingFirst + fillingCount). Oldest samples first.
  std::int64_t olderFirst = 0;
  std::int64_t olderCount = 0;
  std::int64_t fillingFirst = 0;
  std::int64_t fillingCount = 0;
};

inline constexpr std::int64_t kInputAllowanceMs = 120;

// msSinceBufferStart: the clock since the filling buffer began; written: the
// frames the device has published into the filling buffer (may exceed the
// buffer when its message is still on its way); olderAvailable: whether the
// other buffer holds the sound just before the filling one (false for the
// first buffer of a run).
FrameLocation locateFrame(std::int64_t msSinceBufferStart, std::int64_t written,
                          std::int64_t framesPerBuffer, int fftSize, std::uint32_t sampleRateHz,
                          bool olderAvailable);

// Copies the located block into `out` (fftSize frames), oldest first.
void assembleFrame(const FrameLocation& location, std::span<const std::uint8_t> older,
                   std::span<const std::uint8_t> filling, std::size_t bytesPerFrame,
                   std::span<std::uint8_t> out);

}  // namespace tolk
