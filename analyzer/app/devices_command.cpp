/*
 * Lists the sound devices. It chooses the audio API for this platform, opens an RtAudio sound
 * system with it, and prints the API with the reason it was chosen. It then prints each input and
 * each output device, one a line.
 */
#include "analyzer/app/devices_command.h"

#include "analyzer/app/cli_errors.h"
#include "analyzer/devices/audio_api_choice.h"
#include "analyzer/devices/rtaudio_sound_system.h"

namespace tolk {

namespace {

// An empty list is printed as "any rate"; {44100, 48000} gives "44100, 48000 Hz".
std::string rates(const std::vector<std::uint32_t>& ratesHz) {
  if (ratesHz.empty()) return "any rate";
  std::string text;
  for (const std::uint32_t rate : ratesHz)
    text += (text.empty() ? "" : ", ") + std::to_string(rate);
  return text + " Hz";
}

void list(const std::string& direction, const std::vector<SoundDeviceInfo>& devices,
          std::ostream& out) {
  // A direction with no devices still gets a line, so both directions always appear.
  if (devices.empty()) out << direction << ": none\n";
  for (const SoundDeviceInfo& device : devices) {
    out << direction << ' ' << device.index << ": " << device.name << " (" << device.api << "), "
        << device.channels << (device.channels == 1 ? " channel, " : " channels, ")
        << rates(device.sampleRatesHz) << (device.isDefault ? ", default" : "") << '\n';
  }
}

}  // namespace

void runDevicesCommand(const std::vector<std::string>& args, std::ostream& out) {
  if (!args.empty()) throw UsageError("devices takes no arguments");
  const auto choice = chooseAudioApiHere();
  // If no API can be chosen, the failure is reported with "devices" as the thing refused.
  if (!choice.ok()) throw FileFailure("devices", choice.error().text());
  RtAudioSoundSystem system(choice.value().api);
  out << "sound system: " << system.api() << " (" << choice.value().reason << ")\n";
  list("input", system.inputDevices(), out);
  list("output", system.outputDevices(), out);
}

}  // namespace tolk
