/*
 * Opens the machine's default MIDI system for MachineMidi. If that throws MidiError, it keeps the
 * message and puts an empty system in its place, so the device set is always built on some system.
 */
#include "editor/midi/midi_device_set.h"

#include "editor/midi/midi_error.h"
#include "editor/midi/rtmidi_system.h"

namespace fseq {

namespace {

// Stands in for a machine where no MIDI system can be opened: no devices.
class NoMidiSystem final : public MidiSystem {
 public:
  // The empty name lists give both devices a count of zero, and any attempt to open a port throws
  // with the port's name.
  std::vector<std::string> inputNames() override { return {}; }
  std::vector<std::string> outputNames() override { return {}; }
  std::unique_ptr<MidiInPort> openInput(const std::string& name, MidiReceiver) override {
    throw MidiError(name + ": no MIDI system");
  }
  std::unique_ptr<MidiOutPort> openOutput(const std::string& name) override {
    throw MidiError(name + ": no MIDI system");
  }
};

}  // namespace

MachineMidi::MachineMidi(const std::string& clientName) {
  std::string problem;
  try {
    system_ = openDefaultMidiSystem(clientName);
  } catch (const MidiError& failure) {
    problem = failure.what();
    system_ = std::make_unique<NoMidiSystem>();
  }
  // Built last, because it holds references to *system_ and clock_.
  devices_ = std::make_unique<MidiDeviceSet>(*system_, clock_, std::move(problem));
}

}  // namespace fseq
