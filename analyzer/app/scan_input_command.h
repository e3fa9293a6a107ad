#pragma once

#include <filesystem>
#include <functional>
#include <ostream>

#include "analyzer/app/analyze_command.h"
#include "analyzer/app/scan_input_options.h"
#include "analyzer/devices/clock.h"
#include "analyzer/devices/sound_devices.h"

namespace tolk {

// Runs "tolk-cli scan-input": captures the input device's sound through the
// Scan Input engine for the seconds asked (or until `interrupted` says so),
// records what "Recording Enable" would record, writes the stretch the
// capture ring kept as "temp.wav" in the scratch folder and analyses it into
// the map log and image asked for, as "tolk-cli analyze" does. Every output
// is written also when the run is interrupted. Throws FileFailure when the
// device cannot be opened or an output cannot be written. Stage timings,
// when asked for, go to err.
void runScanInputCommand(const ScanInputOptions& options, SoundSystem& sounds, Clock& clock,
                         const std::filesystem::path& scratchFolder, const GuiStarter& startGui,
                         const std::function<bool()>& interrupted, std::ostream& out,
                         std::ostream& err);

// The input device an option names: its index, or a part of its name that
// only one device has. Throws FileFailure when none or several match.
int inputDeviceNamed(const std::string& name, const std::vector<SoundDeviceInfo>& devices);

}  // namespace tolk
