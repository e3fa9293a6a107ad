#include "editor/model/instrument_dump_fixture.h"

#include <string_view>

namespace fseq::fixtures {

namespace {

constexpr int kLowestPairValue = 41 * 128;  // the dump value of the pair (0, 0)
constexpr int kTopValue = 0x3FFF;
constexpr int kFrequencies = 17;  // pitch, F1 … F8, UF1 … UF8

// The 14-bit value of frequency s (0 pitch, 1 … 8 voiced, 9 … 16 unvoiced) of
// frame k (from 0): the last unvoiced formant is switched off (below the
// lowest pair); the others walk over the scale in steps that are not
// multiples of four, so neighbouring frames land between different pairs.
int frequencyValue(int k, int s) {
  if (k == 0 && s == 0) return 0x60 * 128 + 0x3B;
  if (k == 1 && s == 0) return 0x14 * 128 + 0x05;
  if (s == kFrequencies - 1) return (k * 41 + 3) % kLowestPairValue;
  const int span = kTopValue - kLowestPairValue + 1;
  return kLowestPairValue + (k * 37 + s * 911) % span;
}

void putValue(std::vector<std::uint8_t>& bytes, std::size_t high, std::size_t low, int value) {
  bytes[high] = static_cast<std::uint8_t>(value / 128);
  bytes[low] = static_cast<std::uint8_t>(value % 128);
}

}  // namespace

std::vector<std::uint8_t> instrumentDump(int frameCount) {
  const int last = frameCount - 1;
  std::vector<std::uint8_t> bytes = {
      0xF0, 0x43, 0x00, 0x5E, 0x10, 0x19, 0x60, 0x00, 0x00,  // start, byte count, address
  };
  for (char c : std::string_view("ShoutAah")) bytes.push_back(static_cast<std::uint8_t>(c));
  bytes.insert(bytes.end(), {0x00, 0x01, 0x20, 0x00, 0x7F, 0x00, 0x00, 0x0A});  // reserved
  bytes.insert(bytes.end(), {0x00, 0x00, static_cast<std::uint8_t>(last / 128),
                             static_cast<std::uint8_t>(last % 128)});  // loop 0 … last frame
  bytes.insert(bytes.end(), {0, 0x40, 3, 0, 60, 63, 0});               // mode … start delay
  bytes.push_back(static_cast<std::uint8_t>(frameCount / 128 - 1));
  bytes.insert(bytes.end(), {0x01, 0x7F});  // reserved
  bytes.insert(bytes.end(), {static_cast<std::uint8_t>(frameCount / 128),
                             static_cast<std::uint8_t>(frameCount % 128)});  // last valid frame

  for (int k = 0; k < frameCount; ++k) {
    const std::size_t frame = bytes.size();
    bytes.resize(frame + 50);
    putValue(bytes, frame, frame + 1, frequencyValue(k, 0));
    for (std::size_t j = 0; j < 8; ++j) {
      const int s = static_cast<int>(j);
      putValue(bytes, frame + 2 + j, frame + 10 + j, frequencyValue(k, 1 + s));
      bytes[frame + 18 + j] = static_cast<std::uint8_t>((k * 3 + s * 11) % 128);
      putValue(bytes, frame + 26 + j, frame + 34 + j, frequencyValue(k, 9 + s));
      bytes[frame + 42 + j] = static_cast<std::uint8_t>((k * 5 + s * 7 + 64) % 128);
    }
  }

  unsigned sum = 0;
  for (std::size_t i = 4; i < bytes.size(); ++i) sum += bytes[i];
  bytes.push_back(static_cast<std::uint8_t>((128 - sum % 128) % 128));
  bytes.push_back(0xF7);
  return bytes;
}

}  // namespace fseq::fixtures
