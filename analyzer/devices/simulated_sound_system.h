#pragma once

#include "analyzer/devices/manual_clock.h"
#include "analyzer/devices/simulated_signal.h"
#include "analyzer/devices/sound_devices.h"

namespace tolk {

// A sound system of two devices that run on a ManualClock: input 0
// "Simulated input", which captures its signal as the clock moves (advancing
// the clock by t ms writes t * rate / 1000 frames into the capture buffers and
// posts BufferFull as a sound card would), and output 0 "Null output", which
// consumes its block at the clock's pace and posts PlaybackDone. Events are
// announced to the listener on the thread that moves the clock.
class SimulatedSoundSystem final : public SoundSystem {
 public:
  SimulatedSoundSystem(ManualClock& clock, SimulatedInput input);

  std::string api() const override { return "simulated"; }
  std::vector<SoundDeviceInfo> inputDevices() override;
  std::vector<SoundDeviceInfo> outputDevices() override;
  DeviceResult<std::unique_ptr<InputDevice>> openInput(int index, const SoundFormat& format,
                                                       std::int64_t framesPerBuffer) override;
  DeviceResult<std::unique_ptr<OutputDevice>> openOutput(int index, const SoundFormat& format,
                                                         std::int64_t blockFrames) override;

 private:
  ManualClock& clock_;
  SimulatedInput input_;
};

}  // namespace tolk
