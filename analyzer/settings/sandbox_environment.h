#pragma once

#include <filesystem>

#include "analyzer/settings/settings_locations.h"

namespace tolk {

// A program environment whose folders all lie in `dir`: the program's folder
// "program", the configuration home "config" and a private runtime folder
// "runtime", the first and last made here. A test runs the program in it
// without touching the user's files.
ProgramEnvironment sandboxEnvironment(const std::filesystem::path& dir);

}  // namespace tolk
