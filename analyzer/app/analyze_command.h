#pragma once

#include <filesystem>
#include <functional>
#include <ostream>

#include "analyzer/app/analyze_options.h"

namespace tolk {

// Makes the Qt GUI application that drawing text needs; called once, before
// the first label is drawn, and only when an image is written.
using GuiStarter = std::function<void()>;

// Runs "tolk-cli analyze": analyses the file as the options say and writes
// the image and logs asked for, printing what it wrote. Throws FileFailure
// with the message the program shows when it refuses the file or an output.
// Timings, when asked for, go to err.
void runAnalyzeCommand(const AnalyzeOptions& options, const std::filesystem::path& scratchFolder,
                       const GuiStarter& startGui, std::ostream& out, std::ostream& err);

}  // namespace tolk
