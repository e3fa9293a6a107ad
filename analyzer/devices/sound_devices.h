#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "analyzer/devices/capture_buffers.h"
#include "analyzer/devices/device_error.h"
#include "analyzer/devices/device_events.h"
#include "analyzer/devices/playback_block.h"
#include "analyzer/devices/sound_format.h"

namespace tolk {

// One input or one output device of a sound system. Inputs and outputs are
// numbered separately from 0, in the order the system lists them.
struct SoundDeviceInfo {
  int index = 0;
  std::string name;
  std::string api;  // "pulse", "jack", "alsa", or "simulated" in tests
  int channels = 0;
  std::vector<std::uint32_t> sampleRatesHz;  // empty when the system takes any rate
  bool isDefault = false;
};

// What input and output devices have in common: the format, the events, and
// the end of their life.
class SoundDevice {
 public:
  virtual ~SoundDevice() = default;
  virtual const SoundFormat& format() const = 0;
  // Owner thread: the oldest waiting event, or false.
  virtual bool poll(DeviceEvent& event) = 0;
  // Told whenever events are queued; nullptr for none (the owner polls).
  // Once this returns, the old listener is not called any more.
  virtual void setListener(DeviceEventListener* listener) = 0;
  // Stops the device if it runs. Its buffers keep what was written.
  virtual void stop() = 0;
  // Stops it and lets the device go; one DeviceClosed event follows, after
  // every event of the run, however often it is called. The buffers stay
  // readable until the object goes.
  virtual void close() = 0;
};

// An input device, opened with its two capture buffers.
class InputDevice : public SoundDevice {
 public:
  virtual CaptureBuffers& buffers() = 0;
  // Empties the buffers and starts capturing into buffer A.
  virtual DeviceStatus start() = 0;
};

// An output device, opened with the block it plays.
class OutputDevice : public SoundDevice {
 public:
  virtual PlaybackBlock& block() = 0;
  // Plays the block loopCount times from its start; PlaybackDone follows.
  virtual DeviceStatus start(std::uint32_t loopCount) = 0;
};

// The device the system calls its default, for openInput and openOutput.
inline constexpr int kDefaultDevice = -1;

// A sound system with its devices: RtAudio over PulseAudio, JACK or ALSA, or
// the simulated devices of the tests.
class SoundSystem {
 public:
  virtual ~SoundSystem() = default;
  virtual std::string api() const = 0;
  virtual std::vector<SoundDeviceInfo> inputDevices() = 0;
  virtual std::vector<SoundDeviceInfo> outputDevices() = 0;
  // Opens device `index` (or kDefaultDevice) with buffers of framesPerBuffer
  // frames each; "Cannot Open Audio Device" or "Not enough memory" otherwise.
  virtual DeviceResult<std::unique_ptr<InputDevice>> openInput(int index, const SoundFormat& format,
                                                               std::int64_t framesPerBuffer) = 0;
  // Opens device `index` (or kDefaultDevice) with a block of blockFrames frames.
  virtual DeviceResult<std::unique_ptr<OutputDevice>> openOutput(int index,
                                                                 const SoundFormat& format,
                                                                 std::int64_t blockFrames) = 0;
};

// The device a request names, checked against the format and the size of
// its buffers (frames per buffer or in the block, at least 1): the device
// itself, or "Cannot Open Audio Device" with what is wrong (no such device,
// too few channels, a rate it does not take, a format the program does not
// record, empty buffers). `direction` is "input" or "output", for the messages.
DeviceResult<SoundDeviceInfo> deviceForRequest(const std::vector<SoundDeviceInfo>& devices,
                                               int index, const SoundFormat& format,
                                               std::int64_t frames, const std::string& direction);

// The DeviceError of a failed allocation.
DeviceError notEnoughMemory(const std::string& what);

}  // namespace tolk
