#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "analyzer/app/analyze_options.h"
#include "analyzer/scan/scan_settings.h"

namespace tolk {

// Everything "tolk-cli scan-input" was asked for.
struct ScanInputOptions {
  std::optional<std::string> device;  // an index or a unique part of a name
  std::optional<double> seconds;      // none: until interrupted
  std::uint32_t sampleRateHz = 48000;
  std::uint16_t channels = 1;
  std::uint16_t bits = 16;
  std::optional<std::filesystem::path> record;
  std::optional<int> triggerLevel;  // internal level scale, 30 ... 120
  ScanView view = ScanView::Scroll2;
  // The analysis options of "analyze", the map log and the image of the
  // stretch the capture ring kept.
  AnalyzeOptions analysis;
};

// Parses the options after "scan-input"; throws UsageError.
ScanInputOptions parseScanInputOptions(const std::vector<std::string>& args);

}  // namespace tolk
