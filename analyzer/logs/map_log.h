#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "analyzer/analysis/column_runner.h"
#include "analyzer/base/atomic_file_writer.h"
#include "analyzer/base/stage_times.h"
#include "analyzer/logs/log_source.h"
#include "analyzer/logs/whole_decibels.h"

namespace tolk {

// What the header of a map log says about the analysis.
struct MapLogHeader {
  LogSource source;
  int sampleStartMs = 0;
  double msPerColumn = 10;
};

// The map log: a header, the line of point frequencies, then one line of
// levels (dB/Hz) per analysed column of one channel. Every value is followed
// by ", " and every line ends with CR LF. It receives the columns as a sink
// of the analysis and replaces its file when finished.
class MapLogWriter : public ColumnSink {
 public:
  // With stageTimes, the time its text and its file writes take is added there.
  static Result<MapLogWriter> create(const std::filesystem::path& file, const MapLogHeader& header,
                                     int channel, StageTimes* stageTimes = nullptr);

  void column(const Column& column) override;
  bool readsRows() const override { return false; }
  bool readsBinPowerDensities() const override { return true; }
  std::optional<Error> finish();

 private:
  MapLogWriter(AtomicFileWriter file, const MapLogHeader& header, int channel,
               StageTimes* stageTimes);
  void formatLine(const Column& column);
  void writePending();

  AtomicFileWriter file_;
  MapLogHeader header_;
  LogPoints points_;
  int channel_;
  StageTimes* stageTimes_;
  WholeDecibels decibels_;
  // Lines wait here and go to the file in blocks of about a megabyte.
  std::vector<char> pending_;
  std::size_t pendingBytes_ = 0;
};

}  // namespace tolk
