#pragma once

#include "analyzer/devices/audio_api_choice.h"
#include "analyzer/devices/sound_devices.h"

namespace tolk {

// The sound devices of PulseAudio, JACK or ALSA through RtAudio. Input and
// output are separate streams (PulseAudio has no duplex). Samples travel as
// the device's own 16- or 24-bit integers where it has them, else as floats
// converted in the audio callback (JACK's samples are always floats).
class RtAudioSoundSystem final : public SoundSystem {
 public:
  explicit RtAudioSoundSystem(AudioApi api);

  std::string api() const override { return audioApiName(api_); }
  std::vector<SoundDeviceInfo> inputDevices() override;
  std::vector<SoundDeviceInfo> outputDevices() override;
  DeviceResult<std::unique_ptr<InputDevice>> openInput(int index, const SoundFormat& format,
                                                       std::int64_t framesPerBuffer) override;
  DeviceResult<std::unique_ptr<OutputDevice>> openOutput(int index, const SoundFormat& format,
                                                         std::int64_t blockFrames) override;

 private:
  AudioApi api_;
};

}  // namespace tolk
