#pragma once

#include <jack/jack.h>

#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

#include "test_support/jack_test_server.h"

namespace fseq {

// A JACK client for tests that records what reaches its audio input port
// "in", sample by sample from the moment it runs, into a buffer made up front.
class JackAudioRecorder {
 public:
  // Throws std::runtime_error when the server does not take the client.
  JackAudioRecorder(test_support::JackTestServer& server, const std::string& clientName,
                    std::size_t capacitySamples);
  ~JackAudioRecorder();
  JackAudioRecorder(const JackAudioRecorder&) = delete;
  JackAudioRecorder& operator=(const JackAudioRecorder&) = delete;

  // Everything recorded so far.
  std::vector<float> recorded() const;

 private:
  static int process(jack_nframes_t frames, void* self);

  jack_client_t* client_ = nullptr;
  jack_port_t* in_ = nullptr;
  std::vector<float> samples_;
  std::atomic<std::size_t> count_{0};
};

}  // namespace fseq
