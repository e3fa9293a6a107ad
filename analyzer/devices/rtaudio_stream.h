#pragma once

#include <RtAudio.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "analyzer/devices/device_error.h"
#include "analyzer/devices/device_events.h"
#include "analyzer/devices/sound_format.h"

namespace tolk {

// What a stream hands its samples to, on the audio thread: copy, nothing else.
class StreamProcessor {
 public:
  virtual ~StreamProcessor() = default;
  // `input` holds and `output` takes `frames` interleaved frames, as float
  // when the stream carries float samples, else in the stream's own format.
  virtual void process(void* output, const void* input, unsigned frames) = 0;
  // Frames written (input) or played (output) so far, for a DeviceClosed event.
  virtual std::int64_t position() const = 0;
};

struct StreamRequest {
  RtAudio::Api api = RtAudio::UNSPECIFIED;
  unsigned deviceId = 0;
  std::string deviceName;  // found again by name when the stream is replaced
  bool input = true;
  SoundFormat format;
  // The server's samples are floats and the processor converts them; otherwise
  // RtAudio delivers the format's integers.
  bool floatSamples = false;
  // ALSA's "default" device, which shares the card with other programs.
  bool alsaDefault = false;
  std::string clientName;  // the JACK client's name
};

// One RtAudio stream, input or output, with a watcher thread of its own. The
// watcher wakes the owner's listener when events are queued, and it keeps a
// run alive: a stream that stops delivering while it should run (RtAudio's
// JACK stream gives up for good when the server changes its period, as
// PipeWire's JACK does when another program asks for a shorter latency) is
// replaced by a new one opened with the server's new settings; when that
// fails the owner gets DeviceClosed with the reason.
class RtAudioStream {
 public:
  RtAudioStream(StreamRequest request, StreamProcessor& processor, DeviceEventQueue& events);
  ~RtAudioStream();
  RtAudioStream(const RtAudioStream&) = delete;
  RtAudioStream& operator=(const RtAudioStream&) = delete;

  DeviceStatus open();
  DeviceStatus start();
  void stop();
  // Stops and closes the stream; the frames the processor has seen stay counted.
  void close();
  // Once this returns, the old listener is not called any more.
  void setListener(DeviceEventListener* listener);

 private:
  // An RtAudio object with the stream it opened. Its callback carries the
  // connection's number, so a connection that was given up delivers nothing.
  struct Connection {
    RtAudioStream* owner = nullptr;
    int number = 0;
    std::unique_ptr<RtAudio> audio;
    std::chrono::steady_clock::time_point givenUp;
  };

  static int callback(void* output, void* input, unsigned frames, double, RtAudioStreamStatus,
                      void* connection);
  void openLocked();
  void watch();
  void giveUpLocked();
  void reviveLocked();
  void closeGivenUpLocked(bool waitForThem);

  StreamRequest request_;
  StreamProcessor& processor_;
  DeviceEventQueue& events_;
  std::size_t outputFrameBytes_;  // 0 for input
  std::mutex control_;
  std::unique_ptr<Connection> live_;
  std::vector<std::unique_ptr<Connection>> givenUp_;
  std::atomic<int> liveNumber_{0};
  std::atomic<int> callbacksInside_{0};
  bool running_ = false;
  std::chrono::milliseconds stallLimit_{500};
  std::uint64_t lastProgress_ = 0;
  std::chrono::steady_clock::time_point progressSeen_;
  std::atomic<std::uint64_t> framesProcessed_{0};
  std::mutex watcherMutex_;  // held by the watcher while it looks and wakes
  DeviceEventListener* listener_ = nullptr;
  std::condition_variable watcherWake_;
  bool quit_ = false;
  std::thread watcher_;
};

}  // namespace tolk
