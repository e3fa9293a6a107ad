#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "analyzer/app/cli_errors.h"
#include "analyzer/display/color_scale.h"
#include "analyzer/export/image_export.h"
#include "analyzer/session/analysis_session.h"

namespace tolk {

struct SliceRequest {
  double endMs = 0;  // counted from the start of the analysed segment
  std::filesystem::path file;
};

// Everything "tolk-cli analyze" was asked for.
struct AnalyzeOptions {
  SessionRequest session;
  PaletteChoice palette = PaletteChoice::CB;
  std::optional<std::filesystem::path> image;
  ImageExportSettings imageSettings;
  std::optional<std::filesystem::path> mapLog;
  std::vector<SliceRequest> sliceLogs;
  bool timings = false;  // the time of each stage to the error stream
};

// Applies the option of "analyze" at args[at] (moving `at` past its value);
// false when it is not one of them. Throws UsageError for a missing value or
// one the option does not take.
bool applyAnalyzeOption(AnalyzeOptions& options, const std::vector<std::string>& args,
                        std::size_t& at);

// Parses the file name and options after "analyze"; throws UsageError.
AnalyzeOptions parseAnalyzeOptions(const std::vector<std::string>& args);

}  // namespace tolk
