#pragma once

#include <filesystem>
#include <ostream>

namespace tolk {

// Writes a PNG of each of the seven parameter dialogs into `folder` (created
// when missing), named after its template ("dialog167.png" ...), the file
// dialogs opened on a 30 s 44100 Hz stereo file, all with the default
// settings. Needs a running QApplication. Returns 0, or 1 with a message on
// `err` when a file cannot be written.
int writeParameterDialogScreenshots(const std::filesystem::path& folder, std::ostream& err);

}  // namespace tolk
