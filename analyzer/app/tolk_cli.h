#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "analyzer/app/analyze_command.h"

namespace tolk {

// The analyzer's command-line tool: "info" and "analyze" on wave files.
// Returns the exit status: 0 on success, 1 when the program refuses the file
// or the operation (one line "tolk-cli: FILE: message" on err), 2 on wrong
// usage. 8-bit and float files are converted in scratchFolder. startGui is
// called before the labels of an image are drawn; without an image the tool
// needs no GUI application and loads no font.
int runTolkCli(const std::vector<std::string>& args, const std::filesystem::path& scratchFolder,
               const GuiStarter& startGui, std::ostream& out, std::ostream& err);

}  // namespace tolk
