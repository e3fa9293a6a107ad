#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include "analyzer/devices/device_error.h"

namespace tolk {

// The sound a simulated input device captures: the sample of a channel at a
// frame (counted from the start of the run) at a rate, full scale +-1.0.
using SimulatedSignal =
    std::function<double(int channel, std::int64_t frame, std::uint32_t rateHz)>;

// What the simulated input offers: its signal, channels and rates.
struct SimulatedInput {
  SimulatedSignal signal;
  int channels = 2;
  std::vector<std::uint32_t> sampleRatesHz{8000, 11025, 16000, 22050, 32000, 44100, 48000, 96000};
};

// A sine tone of the frequency and amplitude (full scale 1.0) on every channel,
// starting at phase 0.
SimulatedInput toneInput(double frequencyHz, double amplitude);

// The samples of a 16- or 24-bit wave file, once, then silence; the device
// takes only the file's rate and channels. "Cannot Open Audio Device" with the
// reason when the file cannot be read.
DeviceResult<SimulatedInput> waveFileInput(const std::filesystem::path& file);

}  // namespace tolk
