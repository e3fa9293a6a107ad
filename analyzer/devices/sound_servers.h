#pragma once

namespace tolk {

// Whether a PulseAudio server (or PipeWire's) answers this user, without
// starting one.
bool pulseServerRunning();

// Whether a JACK server answers (the one JACK_DEFAULT_SERVER names, else the
// default one), without starting one.
bool jackServerRunning();

}  // namespace tolk
