#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "analyzer/base/error.h"
#include "analyzer/devices/sound_format.h"

namespace tolk {

// The stretch of a run to keep as "temp.wav", in milliseconds from the
// start of the device.
struct CaptureSpan {
  double startMs = 0;
  double endMs = 0;
};

// The last 60 seconds of a live run's sound, filled buffer by buffer as the
// device completes them: byte b of the run (counted from the start of the
// device) lies at position b modulo the ring's size. Allocated once, at the
// start of the run.
class CaptureRing {
 public:
  static constexpr int kSeconds = 60;

  // "Not enough memory" when the ring cannot be had.
  static Result<CaptureRing> create(const SoundFormat& format);

  std::int64_t ringBytes() const { return std::int64_t(bytes_.size()); }
  // Bytes of the run that have entered the ring so far.
  std::int64_t bytesCaptured() const { return captured_; }
  bool closed() const { return closed_; }

  // The next stretch of the run's sound: a complete buffer, or at the end of
  // the run the part the device filled, which closes the ring.
  void add(std::span<const std::uint8_t> bytes);
  void close() { closed_ = true; }

  // The bytes "temp.wav" gets for the span: end and length cut down to
  // multiples of 12 bytes, at most the ring's size, and never a byte this run
  // did not fill. Empty when nothing is left.
  struct Stretch {
    std::int64_t firstByte = 0;  // of the run
    std::int64_t length = 0;
  };
  Stretch stretchFor(const CaptureSpan& span) const;

  // Writes the stretch as a wave file (through a temporary file renamed
  // into place). Refused when the stretch is empty.
  std::optional<Error> writeWave(const std::filesystem::path& target, const Stretch& stretch) const;

 private:
  explicit CaptureRing(const SoundFormat& format, std::vector<std::uint8_t> bytes)
      : format_(format), bytes_(std::move(bytes)) {}

  SoundFormat format_;
  std::vector<std::uint8_t> bytes_;
  std::int64_t captured_ = 0;
  bool closed_ = false;
};

}  // namespace tolk
