#pragma once

#include <span>
#include <stdexcept>
#include <string>

namespace fseq {

// What a sound output plays: called on the device's thread for each block of
// mono samples; must neither wait nor allocate.
class SoundSource {
 public:
  virtual ~SoundSource() = default;
  virtual void fill(std::span<float> out) noexcept = 0;
};

// A device, a device name or a sample rate that cannot be had; the message
// says which and why.
class AudioError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A sound output device of the editor: opened at a rate, then it pulls mono
// samples from a source until stopped.
class SoundOutput {
 public:
  virtual ~SoundOutput() = default;

  // Opens the device given by index or name ("" for the default) at the rate
  // nearest preferredRate that it takes; returns that rate. Throws AudioError.
  virtual int open(const std::string& device, int preferredRate) = 0;

  // Starts pulling from source, which must outlive the run. Throws AudioError.
  virtual void start(SoundSource& source) = 0;

  // Stops pulling and closes the device; nothing when it is not open.
  virtual void close() = 0;

  // The device's name, once open.
  virtual std::string deviceName() const = 0;
};

}  // namespace fseq
