#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "editor/model/dump_layout.h"
#include "editor/model/freq_pair.h"
#include "editor/model/fseq_frame.h"

namespace fseq {

// The dump bytes one frame's frequencies were read from.
struct FrameFrequencyBytes {
  DumpFreqBytes pitch;
  std::array<DumpFreqBytes, kFormantCount> voiced;
  std::array<DumpFreqBytes, kFormantCount> unvoiced;
};

// What a document read from a dump keeps of it, so that what is left
// unchanged is written back exactly as it came: a dump has four frequency
// steps for each fine step of a pair and values below the lowest pair, which
// the frames cannot hold, and header bytes that the editor does not interpret.
struct LoadedDump {
  std::int32_t frameCount = 0;  // the frame count the header gave
  std::array<std::uint8_t, kHeaderBlockSize> headerBlock{};
  std::vector<FrameFrequencyBytes> frames;  // the frames the file held, frame 1 first
};

}  // namespace fseq
