#pragma once

#include <filesystem>
#include <ostream>

namespace tolk {

class MainWindow;

// Writes main.png (the main window as it is), a PNG of each analysis
// parameter dialog and dialog146.png (Frequency Markers, with the window's
// markers) into `folder`. Returns 0, or 1 with a message on `err`.
int writeWindowScreenshots(MainWindow& window, const std::filesystem::path& folder,
                           std::ostream& err);

}  // namespace tolk
