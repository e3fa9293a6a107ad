/*
 * Builds the signals of simulated input devices: a sine computed from the frame number, or a wave
 * file read whole into memory and played from its first frame. Each signal is a callable taking a
 * channel, a frame and a rate, and it returns a sample where full scale is ±1.
 */
#include "analyzer/devices/simulated_signal.h"

#include <cmath>
#include <fstream>
#include <memory>

#include "analyzer/audio/wave_source.h"

namespace tolk {

namespace {

DeviceError cannotOpen(const std::filesystem::path& file, const std::string& why) {
  // The detail names the file before the reason.
  return {device_messages::kCannotOpenAudioDevice, file.string() + ": " + why};
}

struct WaveSamples {
  int channels = 1;
  int bits = 16;
  std::vector<std::uint8_t> bytes;

  double at(int channel, std::int64_t frame) const {
    const std::size_t bytesPerSample = std::size_t(bits / 8);
    const std::size_t pos =
        (std::size_t(frame) * std::size_t(channels) + std::size_t(channel)) * bytesPerSample;
    // Frames before the start or past the end of the data read as 0.0, so a file plays once and
    // then falls silent.
    if (frame < 0 || pos + bytesPerSample > bytes.size()) return 0.0;
    if (bits == 24) {
      const auto value =
          std::int32_t(std::uint32_t(bytes[pos]) << 8 | std::uint32_t(bytes[pos + 1]) << 16 |
                       std::uint32_t(bytes[pos + 2]) << 24) >>
          8;
      return value / 8388608.0;
    }
    return std::int16_t(std::uint16_t(bytes[pos] | bytes[pos + 1] << 8)) / 32768.0;
  }
};

}  // namespace

SimulatedInput toneInput(double frequencyHz, double amplitude) {
  SimulatedInput input;
  input.signal = [frequencyHz, amplitude](int, std::int64_t frame, std::uint32_t rateHz) {
    // The phase comes from frame / rate; 1000 Hz at 48000 Hz peaks at frame 12.
    return amplitude * std::sin(2 * M_PI * frequencyHz * double(frame) / rateHz);
  };
  return input;
}

DeviceResult<SimulatedInput> waveFileInput(const std::filesystem::path& file) {
  const WaveHeaderRead header = readWaveFileHeader(file);
  if (!std::holds_alternative<WaveFileInfo>(header)) return cannotOpen(file, "not a wave file");
  const WaveFileInfo& info = std::get<WaveFileInfo>(header);
  // Both the plain and the extensible PCM tags are accepted.
  const bool pcm = info.formatTag == kWaveFormatPcm || info.formatTag == kWaveFormatExtensible;
  if (!pcm || (info.bitsPerSample != 16 && info.bitsPerSample != 24) || info.channels < 1 ||
      info.channels > 2)
    return cannotOpen(file, "not 16- or 24-bit PCM of one or two channels");
  // Shared so that every copy of the signal callable uses the one sample buffer.
  auto samples = std::make_shared<WaveSamples>();
  samples->channels = info.channels;
  samples->bits = info.bitsPerSample;
  samples->bytes.resize(info.dataBytes);
  std::ifstream in(file, std::ios::binary);
  in.seekg(info.dataOffset);
  // A short read fails here and gives an error instead of a signal.
  if (!in.read(reinterpret_cast<char*>(samples->bytes.data()), std::streamsize(info.dataBytes)))
    return cannotOpen(file, "the samples cannot be read");
  SimulatedInput input;
  input.channels = info.channels;
  // The file's own rate is the only rate offered.
  input.sampleRatesHz = {info.sampleRateHz};
  // The rate argument is ignored; the frame indexes the file directly.
  input.signal = [samples](int channel, std::int64_t frame, std::uint32_t) {
    return samples->at(channel, frame);
  };
  return input;
}

}  // namespace tolk
