#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "analyzer/settings/settings_locations.h"
#include "analyzer/shell/ui_services.h"

namespace tolk {

inline constexpr const char* kTolkUsage =
    "usage: tolk [--screenshots DIR] [WAVE FILE | MODE LOW-HZ HIGH-HZ SECONDS [WAVE FILE]]";

// The arguments of tolk: an optional screenshot folder, then the command line.
struct TolkArguments {
  std::optional<std::filesystem::path> screenshots;
  std::vector<std::string> commandLine;
  std::string error;  // wrong usage when not empty
};

TolkArguments parseTolkArguments(const std::vector<std::string>& args);

// Starts Tolk in a running QApplication: the scratch folder and the settings
// file, the main window placed where it was (when that is on a screen) or on
// the screen's middle, the command line started. With a screenshot folder
// the started function runs to its end, the window and every dialog are
// written there as PNG files and the window closes through its closing path
// (which writes the settings file); otherwise the event loop runs until the
// window closes. Returns the exit status.
int runTolk(const TolkArguments& arguments, const ProgramEnvironment& environment,
            const std::filesystem::path& startFolder, UiServices& ui, std::ostream& err);

}  // namespace tolk
