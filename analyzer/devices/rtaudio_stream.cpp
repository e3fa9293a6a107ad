#include "analyzer/devices/rtaudio_stream.h"

#include <algorithm>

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

}  // namespace

RtAudioStream::RtAudioStream(StreamRequest request, StreamProcessor& processor,
                             DeviceEventQueue& events)
    : request_(std::move(request)), processor_(processor), events_(events), audio_(request_.api) {
  audio_.showWarnings(false);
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
  RtAudio::StreamParameters parameters;
  parameters.deviceId = request_.deviceId;
  parameters.nChannels = request_.format.channels;
  RtAudio::StreamOptions options;
  // PulseAudio adds 100 ms or more of latency unless the number of buffers
  // is set; ALSA takes it as its number of periods; JACK uses the server's.
  options.numberOfBuffers = 4;
  options.streamName = request_.clientName;
  if (request_.alsaDefault) options.flags |= RTAUDIO_ALSA_USE_DEFAULT;
  unsigned bufferFrames = request_.format.sampleRateHz > 48000 ? 1024 : 512;
  audio_.openStream(request_.input ? nullptr : &parameters, request_.input ? &parameters : nullptr,
                    rtFormat(request_), request_.format.sampleRateHz, &bufferFrames,
                    &RtAudioStream::callback, this, &options, &ignoreStreamErrors);
  // A stall is a dozen periods without a callback, and never less than half a second.
  const auto periodMs = 1000 * std::int64_t(bufferFrames) / request_.format.sampleRateHz;
  stallLimit_ = std::chrono::milliseconds(std::max<std::int64_t>(500, 12 * periodMs));
}

DeviceStatus RtAudioStream::start() {
  const std::lock_guard lock(control_);
  try {
    if (!audio_.isStreamOpen()) openLocked();
    audio_.startStream();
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
    if (audio_.isStreamRunning()) audio_.abortStream();
  } catch (const RtAudioError&) {
    // A stream that cannot be stopped has already stopped delivering.
  }
}

void RtAudioStream::close() {
  stop();
  const std::lock_guard lock(control_);
  if (audio_.isStreamOpen()) audio_.closeStream();
}

int RtAudioStream::callback(void* output, void* input, unsigned frames, double, RtAudioStreamStatus,
                            void* self) {
  auto& stream = *static_cast<RtAudioStream*>(self);
  stream.processor_.process(output, input, frames);
  stream.framesProcessed_.fetch_add(frames, std::memory_order_release);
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

void RtAudioStream::reviveLocked() {
  try {
    if (audio_.isStreamRunning()) audio_.abortStream();
    if (audio_.isStreamOpen()) audio_.closeStream();
    openLocked();
    audio_.startStream();
    reopens_.fetch_add(1);
  } catch (const RtAudioError& error) {
    running_ = false;
    if (audio_.isStreamOpen()) audio_.closeStream();
    DeviceEvent closed;
    closed.kind = DeviceEvent::Kind::DeviceClosed;
    closed.frames = processor_.position();
    closed.message =
        "the sound device stopped delivering and could not be opened again: " + error.getMessage();
    events_.post(std::move(closed));
  }
}

}  // namespace tolk
