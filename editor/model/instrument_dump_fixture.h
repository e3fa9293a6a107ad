#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Test fixture: an Fseq dump shaped like those the FS1R itself sends, which
// the editor's own encoding cannot produce.
namespace fseq::fixtures {

// Offsets of the fixture's marked frequencies.
inline constexpr std::size_t kFirstFrame = 41;
inline constexpr std::size_t kOffGridPitch = kFirstFrame;           // frame 1 pitch: 60 3B
inline constexpr std::size_t kBelowLowestPitch = kFirstFrame + 50;  // frame 2 pitch: 14 05

// A dump of frameCount frames (128 … 512) with the byte count field 10 19,
// non-zero reserved bytes at 17 … 24, 37 and 38, settings inside their
// controls' ranges, frequencies on every step of the dump's 14-bit scale (most
// of them between two pairs, some below the lowest pair, some near the top of
// the scale), and a correct checksum and F7.
std::vector<std::uint8_t> instrumentDump(int frameCount);

}  // namespace fseq::fixtures
