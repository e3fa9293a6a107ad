/*
 * Records whatever reaches a JACK test client's input port "in" into a buffer sized up front. The
 * constructor opens the client, registers the port, installs the process callback and activates;
 * process runs on JACK's thread and appends each period after the samples so far, dropping what no
 * longer fits. recorded() copies the prefix published through the atomic count.
 */
#include "editor/audition/jack_audio_recorder.h"

#include <algorithm>
#include <stdexcept>

namespace fseq {

JackAudioRecorder::JackAudioRecorder(test_support::JackTestServer& server,
                                     const std::string& clientName, std::size_t capacitySamples)
    : samples_(capacitySamples) {
  client_ = server.openClient(clientName);
  in_ = jack_port_register(client_, "in", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
  // The process callback is installed before jack_activate, as JACK requires.
  jack_set_process_callback(client_, &JackAudioRecorder::process, this);
  if (in_ == nullptr || jack_activate(client_) != 0) {
    jack_client_close(client_);
    throw std::runtime_error("cannot set up the JACK audio test client");
  }
}

JackAudioRecorder::~JackAudioRecorder() {
  jack_deactivate(client_);
  jack_client_close(client_);
}

std::vector<float> JackAudioRecorder::recorded() const {
  const std::size_t count = count_.load(std::memory_order_acquire);
  return {samples_.begin(), samples_.begin() + static_cast<long>(count)};
}

int JackAudioRecorder::process(jack_nframes_t frames, void* self) {
  auto& recorder = *static_cast<JackAudioRecorder*>(self);
  const auto* input = static_cast<const float*>(jack_port_get_buffer(recorder.in_, frames));
  const std::size_t count = recorder.count_.load(std::memory_order_relaxed);
  // Once the buffer is full, taken is 0 and further periods are dropped.
  const std::size_t taken = std::min<std::size_t>(frames, recorder.samples_.size() - count);
  std::copy_n(input, taken, recorder.samples_.begin() + static_cast<long>(count));
  // The release store pairs with the acquire load in recorded(), so every sample below the count
  // is visible there; only this callback writes the count, so a relaxed load suffices above.
  recorder.count_.store(count + taken, std::memory_order_release);
  return 0;
}

}  // namespace fseq
