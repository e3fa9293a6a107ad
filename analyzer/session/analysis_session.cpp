/*
 * Builds a session in two steps, laying out the window from the requested size and then preparing
 * the file analysis for that window's image layout. The session keeps the request, geometry and
 * prepared analysis, and every later call reads them without changing them. Both logs take their
 * source facts from logSource and are refused for a time-expanded rate. run picks how many rows to
 * compute from what its sinks read, and axes gathers the layout, font metrics and time origin for
 * drawing.
 */
#include "analyzer/session/analysis_session.h"

#include <algorithm>
#include <utility>

#include "analyzer/analysis/analysis_messages.h"
#include "analyzer/base/rounding.h"
#include "analyzer/logs/slice_log.h"

namespace tolk {

namespace {

// The log scales need two rows to span the band, even when none is computed.
constexpr int kFewestRows = 2;

// lexically_normal only folds "." and ".." in the text, so a relative "a/../b.wav" becomes the
// working directory plus "b.wav", with no symlinks resolved.
std::string fullPath(const std::filesystem::path& file) {
  return std::filesystem::absolute(file).lexically_normal().string();
}

}  // namespace

// The constructor is private, so this is the only way to get a session; a failed preparation hands
// back its error and no session exists.
Result<AnalysisSession> AnalysisSession::open(const SessionRequest& request) {
  const WindowGeometry geometry = layoutWindow(request.windowWidth, request.windowHeight);
  auto prepared = prepareFileAnalysis(request.analysis, geometry.imageLayout());
  if (!prepared.ok()) return prepared.error();
  return AnalysisSession(request, geometry, std::move(prepared.value()));
}

AnalysisSession::AnalysisSession(const SessionRequest& request, WindowGeometry geometry,
                                 FileAnalysis analysis)
    : request_(request), geometry_(geometry), analysis_(std::move(analysis)) {}

LogSource AnalysisSession::logSource() const {
  LogSource source;
  source.soundFilePath = fullPath(request_.analysis.file);
  source.sampleRateHz = analysis_.rate.sampleRateHz;
  source.fftSize = analysis_.resolution.fftSize;
  source.lowBandLimitHz = analysis_.lowBandLimit;
  source.highBandLimitHz = analysis_.highBandLimit;
  return source;
}

Result<MapLogWriter> AnalysisSession::openMapLog(const std::filesystem::path& file) const {
  // Checked before the writer is created, so a refused map log creates no file.
  if (analysis_.rate.ultrasound()) {
    return Error{analysis_messages::kLogNotAvailable, ErrorKind::Refused};
  }
  MapLogHeader header;
  header.source = logSource();
  header.sampleStartMs = int(analysis_.sound.beginMs);
  header.msPerColumn = analysis_.grid.msPerColumn;
  return MapLogWriter::create(file, header, analysis_.shownChannel(), request_.stageTimes);
}

Result<SliceLogSummary> AnalysisSession::writeSliceLog(const std::filesystem::path& file,
                                                       double endMs) const {
  if (analysis_.rate.ultrasound()) {
    return Error{analysis_messages::kLogNotAvailable, ErrorKind::Refused};
  }
  // The slice is laid out with the plot's point count, and only the shown channel's levels and
  // total are written.
  auto spectrum = computeTimeSlice(analysis_, endMs, analysis_.layout.scopePoints);
  if (!spectrum.ok()) return spectrum.error();
  const int channel = analysis_.shownChannel();
  SliceLogContent content;
  content.source = logSource();
  content.scale = analysis_.freqScale;
  content.totalLevelDb = roundToInt(spectrum.value().totalLevelDb[channel]);
  content.eventTimeMs = int(spectrum.value().eventMs);
  content.scopeLevels = spectrum.value().pointLevels[channel];
  // Qualified so the free function is called, not this member of the same name; an error is
  // returned only when one is present.
  if (auto error = tolk::writeSliceLog(file, content)) return *error;
  return SliceLogSummary{spectrum.value().columns, content.eventTimeMs};
}

Result<AnalysisTraces> AnalysisSession::run(std::span<ColumnSink* const> sinks,
                                            const YieldCallback& yield) const {
  const bool rowsRead =
      std::any_of(sinks.begin(), sinks.end(), [](const ColumnSink* s) { return s->readsRows(); });
  // For example, a grid of 400 rows whose sinks all skip the rows computes just 2.
  const int rows = rowsRead ? analysis_.grid.rowCount : kFewestRows;
  ColumnSettings settings = analysis_.columnSettings(rows, analysis_.averagingTimeMs);
  settings.rowLevels = rowsRead;
  settings.stageTimes = request_.stageTimes;
  auto traces = runAnalyzeFile(analysis_.sound, analysis_.grid, settings,
                               analysis_.gainAttenuationDb, analysis_.levelMin, sinks, yield);
  // A run that gives no traces is reported as running out of memory.
  if (!traces) return Error{analysis_messages::kNotEnoughMemory, ErrorKind::NoMemory};
  return std::move(*traces);
}

AxesContext AnalysisSession::axes() const {
  const FileAnalysis& a = analysis_;
  AxesContext axes;
  axes.layout = a.layout;
  axes.ch = geometry_.ch;
  axes.cw = geometry_.cw;
  axes.fontHeight = geometry_.fontHeight;
  axes.displayMode = a.displayMode;
  axes.freqScale = a.freqScale;
  axes.msPerColumn = a.grid.msPerColumn;
  // With timeOriginZero the axis starts at 0; otherwise it starts at the segment's start time.
  axes.displayStartMs = request_.timeOriginZero ? 0 : a.sound.beginMs;
  axes.multiplier = a.rate.multiplier;
  axes.timeExpanded = a.rate.ultrasound();
  axes.lowBandLimit = a.lowBandLimit;
  axes.highBandLimit = a.highBandLimit;
  axes.dual = a.dual();
  return axes;
}

}  // namespace tolk
