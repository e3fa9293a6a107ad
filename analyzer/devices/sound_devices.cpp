/*
 * Chooses the device a request names and checks it, turning each failure into a "Cannot Open Audio
 * Device" error whose detail says what is wrong. The checks run in a fixed order: format, buffer
 * size, empty list, lookup, channels, rate. The first one that fails is the only one reported.
 */
#include "analyzer/devices/sound_devices.h"

#include <algorithm>

namespace tolk {

namespace {

DeviceError cannotOpen(std::string detail) {
  return {device_messages::kCannotOpenAudioDevice, std::move(detail)};
}

std::string rateList(const std::vector<std::uint32_t>& rates) {
  std::string text;
  // No separator goes before the first rate, and " Hz" is added once at the end: {44100, 48000}
  // becomes "44100, 48000 Hz".
  for (const std::uint32_t rate : rates) text += (text.empty() ? "" : ", ") + std::to_string(rate);
  return text + " Hz";
}

}  // namespace

DeviceResult<SoundDeviceInfo> deviceForRequest(const std::vector<SoundDeviceInfo>& devices,
                                               int index, const SoundFormat& format,
                                               std::int64_t frames, const std::string& direction) {
  if (const auto problem = formatProblem(format)) return cannotOpen(*problem);
  if (frames < 1) return cannotOpen("the " + direction + " buffers must hold at least one frame");
  if (devices.empty()) return cannotOpen("there is no " + direction + " device");
  // With kDefaultDevice, the first device flagged isDefault is taken. Otherwise the device whose
  // index field matches is taken, not the one at that position in the vector.
  auto device = std::find_if(devices.begin(), devices.end(), [&](const SoundDeviceInfo& d) {
    return index == kDefaultDevice ? d.isDefault : d.index == index;
  });
  // When no device is flagged default, a default request falls back to the first device listed.
  if (device == devices.end() && index == kDefaultDevice) device = devices.begin();
  // The emptiness check above keeps devices.size() - 1 from wrapping around. The message assumes
  // the indices run 0 to size - 1.
  if (device == devices.end())
    return cannotOpen("there is no " + direction + " device " + std::to_string(index) + " (the " +
                      direction + " devices are numbered 0 to " +
                      std::to_string(devices.size() - 1) + ")");
  if (device->channels < format.channels)
    return cannotOpen(device->name + " has " + std::to_string(device->channels) +
                      " channel(s), not " + std::to_string(format.channels));
  const auto& rates = device->sampleRatesHz;
  // An empty rate list means the device takes any rate, so only a non-empty list can reject one.
  if (!rates.empty() && std::find(rates.begin(), rates.end(), format.sampleRateHz) == rates.end())
    return cannotOpen(device->name + " does not take " + std::to_string(format.sampleRateHz) +
                      " Hz; it takes " + rateList(rates));
  return *device;
}

DeviceError notEnoughMemory(const std::string& what) {
  return {device_messages::kNotEnoughMemory, "no memory for " + what};
}

}  // namespace tolk
