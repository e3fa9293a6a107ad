/*
 * Lists the sound devices of one RtAudio API and opens them as Tolk's input and output devices.
 * Each listing builds its own numbering, skipping devices that lack channels in the asked
 * direction or are Tolk's own JACK clients, so an index is a position in that list and not an
 * RtAudio id. Opening re-lists, checks the request against the list, builds the device (which
 * allocates its buffers) and then opens its RtAudioStream. The stream calls each device's process
 * on the audio thread: input frames go into the capture buffers, output frames come from the
 * looping playback block. Events reach the owner through the device's event queue.
 */
#include "analyzer/devices/rtaudio_sound_system.h"

#include <RtAudio.h>
#include <alsa/asoundlib.h>

#include <algorithm>
#include <cstring>
#include <new>

#include "analyzer/devices/rtaudio_stream.h"
#include "analyzer/devices/sample_conversion.h"

namespace tolk {

namespace {

// Any value outside the three listed APIs falls through to UNSPECIFIED.
RtAudio::Api rtApi(AudioApi api) {
  switch (api) {
    case AudioApi::Pulse:
      return RtAudio::LINUX_PULSE;
    case AudioApi::Jack:
      return RtAudio::UNIX_JACK;
    case AudioApi::Alsa:
      return RtAudio::LINUX_ALSA;
  }
  return RtAudio::UNSPECIFIED;
}

// ALSA's library prints its complaints (no card, no such device) on stderr;
// the user learns of failures from our messages instead.
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

// The JACK clients of Tolk's own streams, which would otherwise show up as
// devices of the other direction while a stream is open.
constexpr const char* kInputClient = "tolk-input";
constexpr const char* kOutputClient = "tolk-output";

// A prefix match, so any client whose name begins with either of Tolk's client names is hidden as
// well.
bool ownClient(const std::string& name) {
  return name.starts_with(kInputClient) || name.starts_with(kOutputClient);
}

// A listed device as the user sees it, plus the RtAudio id and native sample formats needed later
// to build its stream request.
struct ListedDevice {
  SoundDeviceInfo info;
  unsigned rtId = 0;
  RtAudioFormat nativeFormats = 0;
};

// Numbers devices by their place among those kept: if RtAudio ids 0, 1 and 2 exist and id 0 has no
// input channels, ids 1 and 2 become input devices 0 and 1.
std::vector<ListedDevice> listDevices(AudioApi api, bool input) {
  RtAudio audio(rtApi(api));
  audio.showWarnings(false);
  std::vector<ListedDevice> devices;
  const unsigned count = audio.getDeviceCount();
  for (unsigned id = 0; id < count; ++id) {
    RtAudio::DeviceInfo rt;
    try {
      rt = audio.getDeviceInfo(id);
    } catch (const RtAudioError&) {
      continue;  // gone between counting and asking
    }
    const unsigned channels = input ? rt.inputChannels : rt.outputChannels;
    // Unprobed devices, devices with no channels in this direction, and Tolk's own JACK streams
    // are never listed.
    if (!rt.probed || channels == 0 || (api == AudioApi::Jack && ownClient(rt.name))) continue;
    ListedDevice device;
    device.info.index = int(devices.size());
    device.info.name = rt.name;
    device.info.api = audioApiName(api);
    device.info.channels = int(channels);
    device.info.sampleRatesHz.assign(rt.sampleRates.begin(), rt.sampleRates.end());
    device.info.isDefault = input ? rt.isDefaultInput : rt.isDefaultOutput;
    device.rtId = id;
    device.nativeFormats = rt.nativeFormats;
    devices.push_back(std::move(device));
  }
  // Every list has a default: the system's, or the first device.
  const bool anyDefault = std::any_of(devices.begin(), devices.end(),
                                      [](const ListedDevice& d) { return d.info.isDefault; });
  if (!anyDefault && !devices.empty()) devices.front().info.isDefault = true;
  return devices;
}

std::vector<SoundDeviceInfo> infos(const std::vector<ListedDevice>& devices) {
  std::vector<SoundDeviceInfo> result;
  for (const auto& device : devices) result.push_back(device.info);
  return result;
}

// The request for a checked device: the integers it has natively, else floats.
StreamRequest streamRequest(AudioApi api, const std::vector<ListedDevice>& devices,
                            const SoundDeviceInfo& chosen, int asked, const SoundFormat& format,
                            bool input) {
  // The chosen index is a position in this same list, since the infos it was chosen from were
  // built from it in order.
  const ListedDevice& device = devices[std::size_t(chosen.index)];
  StreamRequest request;
  request.api = rtApi(api);
  request.deviceId = device.rtId;
  request.deviceName = device.info.name;
  request.input = input;
  request.format = format;
  // Floats are asked for only when the device lacks the integer format: a 24-bit request on a
  // device offering only SINT16 and FLOAT32 sets floatSamples.
  const RtAudioFormat wanted = format.bitsPerSample == 24 ? RTAUDIO_SINT24 : RTAUDIO_SINT16;
  request.floatSamples = (device.nativeFormats & wanted) == 0;
  // Only ALSA marks a default request; the asked index, not the resolved one, tells whether the
  // default was wanted.
  request.alsaDefault = api == AudioApi::Alsa && asked == kDefaultDevice;
  request.clientName = input ? kInputClient : kOutputClient;
  return request;
}

// The event queue is declared before the buffers and the stream because both are built holding a
// reference to it, and members are built in declaration order.
class RtAudioInputDevice final : public InputDevice, private StreamProcessor {
 public:
  RtAudioInputDevice(const StreamRequest& request, std::int64_t framesPerBuffer)
      : format_(request.format),
        floatSamples_(request.floatSamples),
        buffers_(request.format.bytesPerFrame(), framesPerBuffer, events_),
        stream_(request, *this, events_) {}
  // Closing here posts no DeviceClosed event; only close() does.
  ~RtAudioInputDevice() override { stream_.close(); }

  DeviceStatus open() { return stream_.open(); }

  const SoundFormat& format() const override { return format_; }
  CaptureBuffers& buffers() override { return buffers_; }
  bool poll(DeviceEvent& event) override { return events_.poll(event); }
  void setListener(DeviceEventListener* listener) override { stream_.setListener(listener); }

  DeviceStatus start() override {
    // The buffers restart before the stream does, so the first callback writes into fresh buffers.
    buffers_.restart();
    return stream_.start();
  }
  void stop() override { stream_.stop(); }
  void close() override {
    stream_.close();
    // The event carries the frames written so far, and however often close() runs it is posted
    // once.
    postClosedOnce(closed_, events_, buffers_.framesWritten());
  }

 private:
  // The storing lambda may receive the frames in more than one piece; each call moves the input
  // pointer on by its frames in the input's own size, e.g. 4 bytes per mono frame when floats
  // arrive, against 2 for 16-bit integers.
  void process(void*, const void* input, unsigned frames) override {
    const auto* in = static_cast<const std::uint8_t*>(input);
    const std::size_t inBytesPerFrame =
        floatSamples_ ? sizeof(float) * format_.channels : format_.bytesPerFrame();
    buffers_.store(frames, [&](std::span<std::uint8_t> target, std::int64_t count) {
      if (floatSamples_)
        floatToPcm(reinterpret_cast<const float*>(in), std::size_t(count) * format_.channels,
                   format_.bitsPerSample, target.data());
      else
        std::memcpy(target.data(), in, target.size());
      in += std::size_t(count) * inBytesPerFrame;
    });
  }
  std::int64_t position() const override { return buffers_.framesWritten(); }

  SoundFormat format_;
  bool floatSamples_;
  DeviceEventQueue events_;
  CaptureBuffers buffers_;
  bool closed_ = false;
  RtAudioStream stream_;
};

class RtAudioOutputDevice final : public OutputDevice, private StreamProcessor {
 public:
  // Same member order as the input device: the stream holds the event queue it was built with.
  RtAudioOutputDevice(const StreamRequest& request, std::int64_t blockFrames)
      : format_(request.format),
        floatSamples_(request.floatSamples),
        block_(request.format.bytesPerFrame(), blockFrames),
        stream_(request, *this, events_) {}
  ~RtAudioOutputDevice() override { stream_.close(); }

  DeviceStatus open() { return stream_.open(); }

  const SoundFormat& format() const override { return format_; }
  PlaybackBlock& block() override { return block_; }
  bool poll(DeviceEvent& event) override { return events_.poll(event); }
  void setListener(DeviceEventListener* listener) override { stream_.setListener(listener); }

  DeviceStatus start(std::uint32_t loopCount) override {
    block_.restart(loopCount);
    // Clearing the flag before starting lets each run post its own PlaybackDone.
    donePosted_ = false;
    return stream_.start();
  }
  void stop() override { stream_.stop(); }
  void close() override {
    stream_.close();
    postClosedOnce(closed_, events_, block_.framesPlayed());
  }

 private:
  void process(void* output, const void*, unsigned frames) override {
    auto* out = static_cast<std::uint8_t*>(output);
    const std::size_t outBytesPerFrame =
        floatSamples_ ? sizeof(float) * format_.channels : format_.bytesPerFrame();
    std::int64_t left = frames;
    // The block yields frames only up to its end, so a callback that crosses a loop needs a second
    // pass: with 24000 frames, 23900 played and 256 asked, it takes 100 then 156 from the start.
    while (left > 0) {
      const std::span<const std::uint8_t> source = block_.readable(left);
      if (source.empty()) break;
      // The count comes from the block's own frame size, whatever the stream's sample type.
      const std::int64_t count = std::int64_t(source.size() / format_.bytesPerFrame());
      if (floatSamples_)
        pcmToFloat(source.data(), std::size_t(count) * format_.channels, format_.bitsPerSample,
                   reinterpret_cast<float*>(out));
      else
        std::memcpy(out, source.data(), source.size());
      block_.consume(count);
      out += std::size_t(count) * outBytesPerFrame;
      left -= count;
    }
    // After the last loop the device plays silence.
    std::memset(out, 0, std::size_t(left) * outBytesPerFrame);
    // Posted from the audio thread without a lock and once per start; if the queue is full the
    // event is lost.
    if (!donePosted_ && block_.finished()) {
      donePosted_ = true;
      DeviceEvent done;
      done.kind = DeviceEvent::Kind::PlaybackDone;
      done.frames = block_.framesPlayed();
      events_.pushFromAudioThread(done);
    }
  }
  std::int64_t position() const override { return block_.framesPlayed(); }

  SoundFormat format_;
  bool floatSamples_;
  DeviceEventQueue events_;
  PlaybackBlock block_;
  bool donePosted_ = false;
  bool closed_ = false;
  RtAudioStream stream_;
};

// Building the device allocates its buffers, so a failed allocation or an impossible size both
// come back as a lack of memory naming `what`; a stream that fails to open returns its error and
// the device is destroyed.
template <class Device>
DeviceResult<std::unique_ptr<Device>> openDevice(const StreamRequest& request, std::int64_t frames,
                                                 const char* what) {
  std::unique_ptr<Device> device;
  try {
    device = std::make_unique<Device>(request, frames);
  } catch (const std::bad_alloc&) {
    return notEnoughMemory(what);
  } catch (const std::length_error&) {
    return notEnoughMemory(what);
  }
  const DeviceStatus opened = device->open();
  if (!opened.ok()) return opened.error();
  return device;
}

}  // namespace

RtAudioSoundSystem::RtAudioSoundSystem(AudioApi api) : api_(api) {
  // The handler is set for the ALSA library as a whole, not just for this object.
  if (api == AudioApi::Alsa) snd_lib_error_set_handler(quietAlsa);
}

std::vector<SoundDeviceInfo> RtAudioSoundSystem::inputDevices() {
  return infos(listDevices(api_, true));
}

std::vector<SoundDeviceInfo> RtAudioSoundSystem::outputDevices() {
  return infos(listDevices(api_, false));
}

DeviceResult<std::unique_ptr<InputDevice>> RtAudioSoundSystem::openInput(
    int index, const SoundFormat& format, std::int64_t framesPerBuffer) {
  // The list is taken afresh, so the index and the request are checked against the devices present
  // now.
  const auto devices = listDevices(api_, true);
  const auto chosen = deviceForRequest(infos(devices), index, format, framesPerBuffer, "input");
  if (!chosen.ok()) return chosen.error();
  auto device = openDevice<RtAudioInputDevice>(
      streamRequest(api_, devices, chosen.value(), index, format, true), framesPerBuffer,
      "the input buffers");
  if (!device.ok()) return device.error();
  return std::unique_ptr<InputDevice>(std::move(device.value()));
}

DeviceResult<std::unique_ptr<OutputDevice>> RtAudioSoundSystem::openOutput(
    int index, const SoundFormat& format, std::int64_t blockFrames) {
  const auto devices = listDevices(api_, false);
  const auto chosen = deviceForRequest(infos(devices), index, format, blockFrames, "output");
  if (!chosen.ok()) return chosen.error();
  auto device = openDevice<RtAudioOutputDevice>(
      streamRequest(api_, devices, chosen.value(), index, format, false), blockFrames,
      "the playback buffer");
  if (!device.ok()) return device.error();
  return std::unique_ptr<OutputDevice>(std::move(device.value()));
}

}  // namespace tolk
