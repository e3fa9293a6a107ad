#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "analyzer/audio/read_wave_header.h"
#include "analyzer/dsp/sample_scaling.h"

namespace tolk {

// Leaves the elements a vector grows by uninitialised: the bytes of a
// segment are read from the file straight away, and zeroing tens of
// megabytes first would cost a pass over them.
template <class T>
struct UninitializedAllocator : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = UninitializedAllocator<U>;
  };
  template <class U>
  void construct(U* place) noexcept {
    ::new (static_cast<void*>(place)) U;
  }
  template <class U, class... Args>
  void construct(U* place, Args&&... args) {
    ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
  }
};

// The analysed stretch of a wave file held in memory: one block that starts
// with the 68-byte extensible wave header and continues with the sample
// bytes exactly as in the file. Playback, Save Wave and re-analysis work on it.
struct SoundSegment {
  std::vector<std::uint8_t, UninitializedAllocator<std::uint8_t>> block;
  int channels = 1;
  int sampleRateHz = 0;  // the rate the samples are analysed at
  SampleFormat format = SampleFormat::Pcm16;
  double beginMs = 0;  // where the segment starts in the file's (analysis) time

  int frameBytes() const { return channels * bytesPerSample(format); }
  const std::uint8_t* samples() const;
  std::size_t sampleBytes() const;
  std::size_t frames() const { return sampleBytes() / frameBytes(); }
  // The first byte of the block of blockFrames frames from startFrame, moved
  // back so that it ends within the segment.
  const std::uint8_t* blockAt(std::size_t startFrame, int blockFrames) const;
};

// Loads beginMs ... endMs (no end: to the end of the data) of the file that
// `header` describes, the times counted at sampleRateHz (the analysis rate).
// Offsets are cut down to whole frames; an end beyond the data is limited to
// it. A negative time, an end before the begin or a begin beyond the data
// gives "Improper Begin or End"; a file that cannot be read "Cannot Open File".
Result<SoundSegment> loadSoundSegment(const WaveHeaderResult& header, int sampleRateHz,
                                      double beginMs, std::optional<double> endMs);

}  // namespace tolk
