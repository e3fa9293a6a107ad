#include "analyzer/devices/rtaudio_stream.h"

#include <algorithm>
#include <cstring>

namespace tolk {

namespace {

using SteadyTime = std::chrono::steady_clock;

// Without an error callback RtAudio throws errors of its audio thread on that
// thread, which ends the program; with one it stops the stream, which the
// watcher notices like any other stall.
void ignoreStreamErrors(RtAudioError::Type, const std::string&) {}

RtAudioFormat rtFormat(const StreamRequest& request) {
  if (request.floatSamples) return RTAUDIO_FLOAT32;
  return request.format.bitsPerSample == 24 ? RTAUDIO_SINT24 : RTAUDIO_SINT16;
}

DeviceError cannotOpen(const std::string& detail) {
  return {device_messages::kCannotOpenAudioDevice, detail};
}

// How long a stream that was given up is left alone before it is closed.
// RtAudio's JACK client that gave up deactivates itself from its own audio
// thread; a close from here at the same time mixes both requests' replies on
// the client's one server connection, and both wait for good.
constexpr auto kGivenUpSettle = std::chrono::seconds(2);

// The id under which `audio` lists the device named `name` now; clients of a
// JACK server come and go, so the id of the first opening may have moved.
unsigned deviceIdNamed(RtAudio& audio, const std::string& name, unsigned lastId) {
  const auto named = [&](unsigned id) {
    try {
      return audio.getDeviceInfo(id).name == name;
    } catch (const RtAudioError&) {
      return false;
    }
  };
  if (name.empty() || named(lastId)) return lastId;
  const unsigned count = audio.getDeviceCount();
  for (unsigned id = 0; id < count; ++id)
    if (named(id)) return id;
  throw RtAudioError("the device " + name + " is gone", RtAudioError::INVALID_USE);
}

}  // namespace

RtAudioStream::RtAudioStream(StreamRequest request, StreamProcessor& processor,
                             DeviceEventQueue& events)
    : request_(std::move(request)),
      processor_(processor),
      events_(events),
      outputFrameBytes_(
          request_.input
              ? 0
              : std::size_t(request_.format.channels) *
                    (request_.floatSamples ? sizeof(float) : request_.format.bitsPerSample / 8u)) {
  watcher_ = std::thread([this] { watch(); });
}

RtAudioStream::~RtAudioStream() {
  {
    const std::lock_guard lock(watcherMutex_);
    quit_ = true;
  }
  watcherWake_.notify_all();
  watcher_.join();
  close();
}

void RtAudioStream::setListener(DeviceEventListener* listener) {
  const std::lock_guard lock(watcherMutex_);
  listener_ = listener;
}

DeviceStatus RtAudioStream::open() {
  const std::lock_guard lock(control_);
  try {
    openLocked();
  } catch (const RtAudioError& error) {
    return cannotOpen(error.getMessage());
  }
  return deviceOk();
}

void RtAudioStream::openLocked() {
  const bool again = liveNumber_.load() > 0;
  auto connection = std::make_unique<Connection>();
  connection->owner = this;
  connection->number = liveNumber_.load() + 1;
  connection->audio = std::make_unique<RtAudio>(request_.api);
  RtAudio& audio = *connection->audio;
  audio.showWarnings(false);
  RtAudio::StreamParameters parameters;
  parameters.deviceId =
      again ? deviceIdNamed(audio, request_.deviceName, request_.deviceId) : request_.deviceId;
  parameters.nChannels = request_.format.channels;
  RtAudio::StreamOptions options;
  // PulseAudio adds 100 ms or more of latency unless the number of buffers
  // is set; ALSA takes it as its number of periods; JACK uses the server's.
  options.numberOfBuffers = 4;
  options.streamName = request_.clientName;
  if (request_.alsaDefault) options.flags |= RTAUDIO_ALSA_USE_DEFAULT;
  unsigned bufferFrames = request_.format.sampleRateHz > 48000 ? 1024 : 512;
  audio.openStream(request_.input ? nullptr : &parameters, request_.input ? &parameters : nullptr,
                   rtFormat(request_), request_.format.sampleRateHz, &bufferFrames,
                   &RtAudioStream::callback, connection.get(), &options, &ignoreStreamErrors);
  // A stall is a dozen periods without a callback, and never less than half a second.
  const auto periodMs = 1000 * std::int64_t(bufferFrames) / request_.format.sampleRateHz;
  stallLimit_ = std::chrono::milliseconds(std::max<std::int64_t>(500, 12 * periodMs));
  request_.deviceId = parameters.deviceId;
  live_ = std::move(connection);
  liveNumber_.store(live_->number);
}

DeviceStatus RtAudioStream::start() {
  const std::lock_guard lock(control_);
  try {
    if (!live_) openLocked();
    live_->audio->startStream();
  } catch (const RtAudioError& error) {
    return cannotOpen("the device would not start: " + error.getMessage());
  }
  running_ = true;
  lastProgress_ = framesProcessed_.load();
  progressSeen_ = SteadyTime::now();
  return deviceOk();
}

void RtAudioStream::stop() {
  const std::lock_guard lock(control_);
  running_ = false;
  try {
    if (live_ && live_->audio->isStreamRunning()) live_->audio->abortStream();
  } catch (const RtAudioError&) {
    // A stream that cannot be stopped has already stopped delivering.
  }
}

void RtAudioStream::close() {
  {
    // A stream that stopped delivering may be closing itself: RtAudio's JACK
    // backend does so on a thread of its own when the server goes away.
    const std::lock_guard lock(control_);
    if (live_ && running_ && SteadyTime::now() - progressSeen_ > stallLimit_ / 2) giveUpLocked();
  }
  stop();
  const std::lock_guard lock(control_);
  live_.reset();  // RtAudio closes the stream it destroys
  closeGivenUpLocked(true);
}

int RtAudioStream::callback(void* output, void* input, unsigned frames, double, RtAudioStreamStatus,
                            void* connection) {
  const auto& from = *static_cast<const Connection*>(connection);
  RtAudioStream& stream = *from.owner;
  stream.callbacksInside_.fetch_add(1);
  if (from.number == stream.liveNumber_.load()) {
    stream.processor_.process(output, input, frames);
    stream.framesProcessed_.fetch_add(frames, std::memory_order_release);
  } else if (output != nullptr) {
    std::memset(output, 0, frames * stream.outputFrameBytes_);  // silence, not stale samples
  }
  stream.callbacksInside_.fetch_sub(1);
  return 0;
}

void RtAudioStream::watch() {
  std::uint64_t eventsSeen = 0;
  std::unique_lock wait(watcherMutex_);
  while (!watcherWake_.wait_for(wait, std::chrono::milliseconds(20), [this] { return quit_; })) {
    const std::uint64_t queued = events_.queuedCount();
    if (queued != eventsSeen) {
      eventsSeen = queued;
      if (listener_ != nullptr) listener_->deviceEventsWaiting();
    }
    const std::lock_guard lock(control_);
    closeGivenUpLocked(false);
    if (!running_) continue;
    const std::uint64_t progress = framesProcessed_.load(std::memory_order_acquire);
    const auto now = SteadyTime::now();
    if (progress != lastProgress_) {
      lastProgress_ = progress;
      progressSeen_ = now;
    } else if (now - progressSeen_ > stallLimit_) {
      reviveLocked();
      progressSeen_ = SteadyTime::now();
    }
  }
}

void RtAudioStream::giveUpLocked() {
  // The stream is not touched now (see kGivenUpSettle): it only stops
  // counting, and a callback of it still inside finishes before anything
  // else happens, so the processor never runs on two threads at once.
  live_->givenUp = SteadyTime::now();
  givenUp_.push_back(std::move(live_));
  liveNumber_.fetch_add(1);
  while (callbacksInside_.load() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void RtAudioStream::reviveLocked() {
  giveUpLocked();
  try {
    openLocked();
    live_->audio->startStream();
  } catch (const RtAudioError& error) {
    running_ = false;
    live_.reset();
    DeviceEvent closed;
    closed.kind = DeviceEvent::Kind::DeviceClosed;
    closed.frames = processor_.position();
    closed.message =
        "the sound device stopped delivering and could not be opened again: " + error.getMessage();
    events_.post(std::move(closed));
  }
}

void RtAudioStream::closeGivenUpLocked(bool waitForThem) {
  std::erase_if(givenUp_, [&](const std::unique_ptr<Connection>& connection) {
    const auto settled = connection->givenUp + kGivenUpSettle;
    if (SteadyTime::now() < settled) {
      if (!waitForThem) return false;
      std::this_thread::sleep_until(settled);
    }
    return true;  // RtAudio closes the stream it destroys
  });
}

}  // namespace tolk
