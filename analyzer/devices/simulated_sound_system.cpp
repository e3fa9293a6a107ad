/*
 * Runs a sound system whose two devices follow a ManualClock instead of hardware. On each clock
 * advance, a device works out how many frames are owed since it started. The input device samples
 * its signal for those frames and stores them as PCM in its capture buffers. The output device
 * consumes that many frames of its playback block and posts PlaybackDone once the block reports
 * finished. Both share ClockedDevice, which subscribes to the clock on start, unsubscribes on
 * stop, close and destruction, and tells the listener only when the queued event count has
 * changed.
 */
#include "analyzer/devices/simulated_sound_system.h"

#include <array>
#include <new>

#include "analyzer/devices/sample_conversion.h"

namespace tolk {

namespace {

// The null output lists these rates. The list is not empty, so deviceForRequest refuses any other
// output rate.
constexpr std::uint32_t kAnyRate[] = {8000, 11025, 16000, 22050, 32000, 44100, 48000, 96000};

// Frames a device running since startMs owes at nowMs.
std::int64_t framesDue(std::int64_t startMs, std::int64_t nowMs, std::uint32_t rateHz) {
  // Integer division truncates, so only whole frames are owed: 25 ms at 44100 Hz gives 25 * 44100
  // / 1000 = 1102 (1102.5 cut down). The count is taken from the start time on every call, not
  // added up per call, so rounding errors never build up.
  return (nowMs - startMs) * std::int64_t(rateHz) / 1000;
}

// What both simulated devices share: the clock subscription and the events.
class ClockedDevice : protected ClockListener {
 protected:
  // Only a reference is kept, so the clock must outlive the device.
  explicit ClockedDevice(ManualClock& clock) : clock_(clock) {}
  // Unsubscribing here keeps the clock from calling a listener that has been destroyed.
  ~ClockedDevice() override { clock_.unsubscribe(this); }

  // The start time is read before subscribing, so the first clockAdvanced counts frames from this
  // moment.
  void run() {
    startMs_ = clock_.nowMs();
    clock_.subscribe(this);
  }
  void halt() { clock_.unsubscribe(this); }
  // The listener is told only when the queue's count differs from the one seen at the previous
  // announcement. A batch of events therefore gives one notice, and no new events give none. The
  // count is recorded even without a listener.
  void announce() {
    const std::uint64_t queued = events_.queuedCount();
    if (queued != announced_ && listener_ != nullptr) listener_->deviceEventsWaiting();
    announced_ = queued;
  }
  // Halting first means no later clock advance can queue events behind DeviceClosed. closed_ is
  // handed to postClosedOnce along with the queue.
  void postClosed(std::int64_t frames) {
    halt();
    postClosedOnce(closed_, events_, frames);
    announce();
  }

  ManualClock& clock_;
  DeviceEventQueue events_;
  DeviceEventListener* listener_ = nullptr;
  std::int64_t startMs_ = 0;
  std::uint64_t announced_ = 0;
  bool closed_ = false;
};

class SimulatedInputDevice final : public InputDevice, private ClockedDevice {
 public:
  SimulatedInputDevice(ManualClock& clock, SimulatedSignal signal, const SoundFormat& format,
                       std::int64_t framesPerBuffer)
      : ClockedDevice(clock),
        signal_(std::move(signal)),
        format_(format),
        buffers_(format.bytesPerFrame(), framesPerBuffer, events_) {}

  const SoundFormat& format() const override { return format_; }
  CaptureBuffers& buffers() override { return buffers_; }
  bool poll(DeviceEvent& event) override { return events_.poll(event); }
  void setListener(DeviceEventListener* listener) override { listener_ = listener; }

  // The buffers and captured_ are reset before run() records startMs_, so the signal's frame
  // numbers and the owed count both start again from 0.
  DeviceStatus start() override {
    buffers_.restart();
    captured_ = 0;
    run();
    return deviceOk();
  }
  void stop() override { halt(); }
  void close() override { postClosed(buffers_.framesWritten()); }

 private:
  void clockAdvanced(std::int64_t nowMs) override {
    const std::int64_t due = framesDue(startMs_, nowMs, format_.sampleRateHz);
    // Each pass fills at most 512 samples, which is 256 stereo frames. With 1102 stereo frames
    // owed, the passes are 256, 256, 256, 256 and 78.
    while (captured_ < due) {
      // The signal goes through the same float conversion as a sound server's samples.
      std::array<float, 512> chunk{};
      const std::int64_t frames =
          std::min<std::int64_t>(due - captured_, std::int64_t(chunk.size() / format_.channels));
      for (std::int64_t f = 0; f < frames; ++f)
        for (int c = 0; c < format_.channels; ++c)
          chunk[std::size_t(f * format_.channels + c)] =
              float(signal_(c, captured_ + f, format_.sampleRateHz));
      // The float samples are converted to PCM at the format's bit depth inside write.
      write(chunk.data(), frames);
      captured_ += frames;
    }
    // One announcement after all passes covers every event that storing queued.
    announce();
  }

  void write(const float* samples, std::int64_t frames) {
    // Each callback call converts count frames into the target span, then moves samples past them.
    // Consecutive calls therefore continue the chunk in order.
    buffers_.store(frames, [&](std::span<std::uint8_t> target, std::int64_t count) {
      floatToPcm(samples, std::size_t(count) * format_.channels, format_.bitsPerSample,
                 target.data());
      samples += count * format_.channels;
    });
  }

  SimulatedSignal signal_;
  SoundFormat format_;
  CaptureBuffers buffers_;
  std::int64_t captured_ = 0;  // frames of the signal that have arrived, kept or dropped
};

class NullOutputDevice final : public OutputDevice, private ClockedDevice {
 public:
  NullOutputDevice(ManualClock& clock, const SoundFormat& format, std::int64_t blockFrames)
      : ClockedDevice(clock), format_(format), block_(format.bytesPerFrame(), blockFrames) {}

  const SoundFormat& format() const override { return format_; }
  PlaybackBlock& block() override { return block_; }
  bool poll(DeviceEvent& event) override { return events_.poll(event); }
  void setListener(DeviceEventListener* listener) override { listener_ = listener; }

  // Clearing donePosted_ lets each run post its own PlaybackDone.
  DeviceStatus start(std::uint32_t loopCount) override {
    block_.restart(loopCount);
    donePosted_ = false;
    run();
    return deviceOk();
  }
  void stop() override { halt(); }
  void close() override { postClosed(block_.framesPlayed()); }

 private:
  void clockAdvanced(std::int64_t nowMs) override {
    // owed is the frames due since the start minus those already played. A step too small to make
    // a whole frame due leaves owed at 0 or below, and nothing is consumed.
    std::int64_t owed = framesDue(startMs_, nowMs, format_.sampleRateHz) - block_.framesPlayed();
    while (owed > 0) {
      // readable can return fewer frames than owed, so the loop takes what it gets and asks again.
      // An empty span means nothing more is playable, and breaking prevents an endless loop.
      const std::span<const std::uint8_t> source = block_.readable(owed);
      if (source.empty()) break;
      const auto frames = std::int64_t(source.size() / format_.bytesPerFrame());
      block_.consume(frames);
      owed -= frames;
    }
    // The block stays finished on every later advance. donePosted_ makes PlaybackDone go out once
    // per run, carrying the frames played.
    if (!donePosted_ && block_.finished()) {
      donePosted_ = true;
      DeviceEvent done;
      done.kind = DeviceEvent::Kind::PlaybackDone;
      done.frames = block_.framesPlayed();
      events_.pushFromAudioThread(done);
    }
    announce();
  }

  SoundFormat format_;
  PlaybackBlock block_;
  bool donePosted_ = false;
};

}  // namespace

SimulatedSoundSystem::SimulatedSoundSystem(ManualClock& clock, SimulatedInput input)
    : clock_(clock), input_(std::move(input)) {}

std::vector<SoundDeviceInfo> SimulatedSoundSystem::inputDevices() {
  // The device list always holds one input: index 0, marked default, with the channels and rates
  // of the SimulatedInput.
  return {{0, "Simulated input", api(), input_.channels, input_.sampleRatesHz, true}};
}

std::vector<SoundDeviceInfo> SimulatedSoundSystem::outputDevices() {
  // The output always offers two channels and the fixed rate list.
  return {{0, "Null output", api(), 2, {std::begin(kAnyRate), std::end(kAnyRate)}, true}};
}

DeviceResult<std::unique_ptr<InputDevice>> SimulatedSoundSystem::openInput(
    int index, const SoundFormat& format, std::int64_t framesPerBuffer) {
  // deviceForRequest checks the format, buffer size, index, channels and rate, and its error is
  // passed through unchanged.
  const auto chosen = deviceForRequest(inputDevices(), index, format, framesPerBuffer, "input");
  if (!chosen.ok()) return chosen.error();
  // Buffers for a huge framesPerBuffer can fail with bad_alloc or length_error. Both become "Not
  // enough memory" instead of escaping.
  try {
    return std::unique_ptr<InputDevice>(
        std::make_unique<SimulatedInputDevice>(clock_, input_.signal, format, framesPerBuffer));
  } catch (const std::bad_alloc&) {
    return notEnoughMemory("the input buffers");
  } catch (const std::length_error&) {
    return notEnoughMemory("the input buffers");
  }
}

DeviceResult<std::unique_ptr<OutputDevice>> SimulatedSoundSystem::openOutput(
    int index, const SoundFormat& format, std::int64_t blockFrames) {
  const auto chosen = deviceForRequest(outputDevices(), index, format, blockFrames, "output");
  if (!chosen.ok()) return chosen.error();
  try {
    return std::unique_ptr<OutputDevice>(
        std::make_unique<NullOutputDevice>(clock_, format, blockFrames));
  } catch (const std::bad_alloc&) {
    return notEnoughMemory("the playback buffer");
  } catch (const std::length_error&) {
    return notEnoughMemory("the playback buffer");
  }
}

}  // namespace tolk
