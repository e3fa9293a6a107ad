#pragma once

#include <filesystem>
#include <span>

#include "analyzer/analysis/analyze_file.h"
#include "analyzer/analysis/file_analysis.h"
#include "analyzer/analysis/time_slice.h"
#include "analyzer/base/error.h"
#include "analyzer/base/stage_times.h"
#include "analyzer/display/axes.h"
#include "analyzer/display/window_geometry.h"
#include "analyzer/logs/log_source.h"
#include "analyzer/logs/map_log.h"

namespace tolk {

// What the user asks of a file analysis, window and all.
struct SessionRequest {
  FileAnalysisRequest analysis;
  int windowWidth = 800;  // client size of the window the analysis is laid out for
  int windowHeight = 600;
  bool timeOriginZero = false;  // the time axis of an image starts at 0
  // When set, the run and the map log add the time of each stage there.
  StageTimes* stageTimes = nullptr;
};

// What a written slice log covers.
struct SliceLogSummary {
  int columns = 0;      // averaged before the moment
  int eventTimeMs = 0;  // the moment, counted from the start of the file
};

// One analysed file as "Analyze File" holds it: the window laid out, the file
// checked and loaded, the grid chosen; then the logs opened with the facts
// of their source, the columns run into whatever shows or logs them, time
// slices taken and the axes of an image given. tolk-cli drives it, and so
// does the main window. Needs no GUI application (no font is loaded).
class AnalysisSession {
 public:
  static Result<AnalysisSession> open(const SessionRequest& request);

  const FileAnalysis& analysis() const { return analysis_; }
  const WindowGeometry& geometry() const { return geometry_; }

  // What every log of this analysis says about its source.
  LogSource logSource() const;
  // A map log of the shown channel (the left one of a Dual view). Refused
  // for a time-expanded (ultrasound) analysis.
  Result<MapLogWriter> openMapLog(const std::filesystem::path& file) const;
  // Writes the slice log of the spectrum ending endMs into the segment, laid
  // out for the spectrum plot of the Scope 1 display.
  Result<SliceLogSummary> writeSliceLog(const std::filesystem::path& file, double endMs) const;

  // Runs every column of the grid into the sinks. With no sink that reads
  // the rows, no row levels are computed.
  Result<AnalysisTraces> run(std::span<ColumnSink* const> sinks,
                             const YieldCallback& yield = {}) const;

  // The axes of the analysed image.
  AxesContext axes() const;

 private:
  AnalysisSession(const SessionRequest& request, WindowGeometry geometry, FileAnalysis analysis);

  SessionRequest request_;
  WindowGeometry geometry_;
  FileAnalysis analysis_;
};

}  // namespace tolk
