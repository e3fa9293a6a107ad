/*
 * Makes openDefaultMidiSystem fail by naming an API it refuses. Checks that MachineMidi falls back
 * to no devices, keeps the refusal as its problem, and still throws when asked to open a port.
 */
#include "editor/midi/midi_device_set.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "editor/midi/midi_error.h"

namespace fseq {
namespace {

TEST(MachineMidi, WithoutAUsableMidiSystemHasNoDevicesAndSaysWhy) {
  ::setenv("FSEQ_MIDI_API", "winmm", 1);
  // The variable is removed right after construction, because the environment is shared by the
  // whole test process.
  MachineMidi midi("Vostrel_Fseq_Editor");
  ::unsetenv("FSEQ_MIDI_API");
  MidiDeviceSet& devices = midi.devices();
  EXPECT_EQ(devices.input().Count(), 0);
  EXPECT_EQ(devices.output().Count(), 0);
  EXPECT_EQ(devices.problem(), "FSEQ_MIDI_API must be \"alsa\" or \"jack\", not \"winmm\"");
  EXPECT_THROW(devices.output().Open(0), MidiError);
}

}  // namespace
}  // namespace fseq
