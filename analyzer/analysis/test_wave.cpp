/*
 * Test helpers. writeTestWave builds a whole wave file in memory, header then interleaved
 * little-endian 16-bit samples, and writes it at once. testTone supplies a sample function for it,
 * and the two layouts give fixed window geometry.
 */
#include "analyzer/analysis/test_wave.h"

#include <cmath>
#include <fstream>
#include <stdexcept>

#include "analyzer/audio/wave_headers.h"

namespace tolk::testing {

void writeTestWave(const std::filesystem::path& file, int channels, int sampleRateHz,
                   std::size_t frames, const std::function<double(int, std::size_t)>& value) {
  ExtensibleWaveHeader header;
  header.channels = std::uint16_t(channels);
  header.sampleRateHz = std::uint32_t(sampleRateHz);
  // Two bytes per sample and channel, the count the loop below appends.
  header.dataBytes = std::uint32_t(frames * channels * 2);
  const auto head = header.bytes();
  std::vector<char> bytes(head.begin(), head.end());
  for (std::size_t i = 0; i < frames; ++i) {
    for (int c = 0; c < channels; ++c) {
      const auto v = std::int16_t(std::lround(value(c, i)));
      bytes.push_back(char(v & 0xFF));
      bytes.push_back(char((v >> 8) & 0xFF));
    }
  }
  std::ofstream out(file, std::ios::binary);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  // Checked once after the write, so failing to open or to write both throw.
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

std::function<double(int, std::size_t)> testTone(double amplitude, double frequencyHz,
                                                 int sampleRateHz) {
  // The channel argument is ignored, so every channel carries the same tone.
  return [=](int, std::size_t i) {
    return amplitude * std::cos(2 * M_PI * frequencyHz * double(i) / sampleRateHz);
  };
}

ImageLayout smallLayout() {
  ImageLayout layout;
  layout.imageLeft = 60;
  layout.imageRight = 760;
  layout.imageHeight = 520;
  layout.timeAxisHeight = 20;
  layout.stripHeight = 62;
  layout.scopePoints = 270;
  return layout;
}

ImageLayout thousandColumnLayout() {
  ImageLayout layout;
  layout.imageLeft = 60;
  // 1060 - 60 gives the 1000 columns and 420 - 20 the 400 spectrum rows the header describes.
  layout.imageRight = 1060;
  layout.imageHeight = 420;
  layout.timeAxisHeight = 20;
  layout.stripHeight = 50;
  layout.scopePoints = 300;
  return layout;
}

}  // namespace tolk::testing
