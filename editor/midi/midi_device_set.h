#pragma once

#include <memory>
#include <string>
#include <utility>

#include "editor/midi/clock.h"
#include "editor/midi/midi_input.h"
#include "editor/midi/midi_output.h"
#include "editor/midi/midi_system.h"

namespace fseq {

// What the upload window is handed: the input and output devices of one MIDI
// system, the clock its paced sequences wait on, and why there are no devices
// when the machine's MIDI system could not be opened.
class MidiDeviceSet {
 public:
  MidiDeviceSet(MidiSystem& system, Clock& clock, std::string problem = {})
      : input_(system), output_(system), clock_(clock), problem_(std::move(problem)) {}

  TMidiInput& input() { return input_; }
  TMidiOutput& output() { return output_; }
  Clock& clock() { return clock_; }
  const std::string& problem() const { return problem_; }

 private:
  TMidiInput input_;
  TMidiOutput output_;
  Clock& clock_;
  std::string problem_;
};

// The machine's MIDI system (openDefaultMidiSystem) on the system clock; where
// no MIDI system can be opened, no devices and the reason why.
class MachineMidi {
 public:
  explicit MachineMidi(const std::string& clientName);
  MachineMidi(const MachineMidi&) = delete;
  MachineMidi& operator=(const MachineMidi&) = delete;

  MidiDeviceSet& devices() { return *devices_; }

 private:
  std::unique_ptr<MidiSystem> system_;
  SystemClock clock_;
  std::unique_ptr<MidiDeviceSet> devices_;  // closed before the system goes
};

}  // namespace fseq
