#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tolk {

// "tolk-cli devices": the sound system Tolk would use and why, then its
// input and output devices with their numbers, one a line.
void runDevicesCommand(const std::vector<std::string>& args, std::ostream& out);

}  // namespace tolk
