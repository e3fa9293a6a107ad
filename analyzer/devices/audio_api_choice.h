#pragma once

#include <functional>
#include <optional>
#include <string>

#include "analyzer/devices/device_error.h"

namespace tolk {

enum class AudioApi { Pulse, Jack, Alsa };

// "pulse", "jack", "alsa": the names TOLK_AUDIO_API takes and the listings show.
std::string audioApiName(AudioApi api);

struct AudioApiChoice {
  AudioApi api = AudioApi::Alsa;
  std::string reason;  // a sentence for the user: why this system
};

// The sound system a user expects: the one TOLK_AUDIO_API names
// ("pulse", "jack" or "alsa") when it is set; otherwise PulseAudio (which
// PipeWire also serves) where a server runs, else JACK where a server runs,
// else ALSA, which opens the sound card directly and so comes last. The probes
// are asked only as far as needed. A value of TOLK_AUDIO_API that names none
// of them is an error.
DeviceResult<AudioApiChoice> chooseAudioApi(const std::optional<std::string>& forced,
                                            const std::function<bool()>& pulseServerRunning,
                                            const std::function<bool()>& jackServerRunning);

// The choice for this machine now, from the environment and the servers found.
DeviceResult<AudioApiChoice> chooseAudioApiHere();

}  // namespace tolk
