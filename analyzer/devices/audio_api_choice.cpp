/*
 * Picks the sound system: a non-empty TOLK_AUDIO_API value must match one of the three names
 * exactly, and otherwise the injected probes are asked in order, PulseAudio, then JACK, then ALSA.
 * The probes are functions, so tests can run the choice without any server. chooseAudioApiHere()
 * supplies the environment value and the real probes.
 */
#include "analyzer/devices/audio_api_choice.h"

#include <cstdlib>

#include "analyzer/devices/sound_servers.h"

namespace tolk {

namespace {
constexpr const char* kVariable = "TOLK_AUDIO_API";
}

std::string audioApiName(AudioApi api) {
  switch (api) {
    case AudioApi::Pulse:
      return "pulse";
    case AudioApi::Jack:
      return "jack";
    case AudioApi::Alsa:
      return "alsa";
  }
  return {};
}

DeviceResult<AudioApiChoice> chooseAudioApi(const std::optional<std::string>& forced,
                                            const std::function<bool()>& pulseServerRunning,
                                            const std::function<bool()>& jackServerRunning) {
  // An empty value counts as unset and leads to probing.
  if (forced && !forced->empty()) {
    // Exact, case-sensitive comparison with the listed names; the first match wins, and no probe
    // is called.
    for (const AudioApi api : {AudioApi::Pulse, AudioApi::Jack, AudioApi::Alsa}) {
      if (*forced == audioApiName(api))
        return AudioApiChoice{api, std::string(kVariable) + "=" + *forced + " asks for it"};
    }
    return DeviceError{
        device_messages::kCannotOpenAudioDevice,
        std::string(kVariable) + " must be pulse, jack or alsa, not '" + *forced + "'"};
  }
  if (pulseServerRunning()) return AudioApiChoice{AudioApi::Pulse, "a PulseAudio server runs"};
  // Reached only when the PulseAudio probe said no, so JACK is never asked when PulseAudio runs.
  if (jackServerRunning())
    return AudioApiChoice{AudioApi::Jack, "no PulseAudio server runs, a JACK server does"};
  return AudioApiChoice{AudioApi::Alsa,
                        "no PulseAudio or JACK server runs; ALSA opens the sound card directly "
                        "and takes it away from every other program while Tolk uses it"};
}

DeviceResult<AudioApiChoice> chooseAudioApiHere() {
  // A null pointer for an unset variable becomes nullopt, which is treated like the empty string.
  const char* forced = std::getenv(kVariable);
  return chooseAudioApi(forced != nullptr ? std::optional<std::string>(forced) : std::nullopt,
                        pulseServerRunning, jackServerRunning);
}

}  // namespace tolk
