#pragma once

#include <RtAudio.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "editor/audition/sound_output.h"

namespace fseq {

// Sound output over RtAudio: PulseAudio (which PipeWire serves), else JACK,
// else ALSA, the first whose device opens; FSEQ_AUDIO_API=pulse|jack|alsa
// forces one. The stream is mono 32-bit float; the device's callback renders
// straight into its buffer.
class RtAudioOutput : public SoundOutput {
 public:
  // clientName: the name the program shows in the sound server.
  explicit RtAudioOutput(std::string clientName);
  ~RtAudioOutput() override;

  int open(const std::string& device, int preferredRate) override;
  void start(SoundSource& source) override;
  void close() override;
  std::string deviceName() const override { return deviceName_; }

 private:
  static int callback(void* output, void* input, unsigned int frames, double streamTime,
                      RtAudioStreamStatus status, void* self);
  bool tryOpen(RtAudio::Api api, const std::string& device, int preferredRate, int& rate,
               std::string& failure);

  std::string clientName_;
  std::unique_ptr<RtAudio> audio_;
  std::string deviceName_;
  int sampleRate_ = 0;
  SoundSource* source_ = nullptr;
  std::int64_t leadInLeft_ = 0;  // device thread only while running
};

}  // namespace fseq
