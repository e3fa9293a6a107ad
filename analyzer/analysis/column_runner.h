#pragma once

#include <optional>
#include <span>
#include <vector>

#include "analyzer/dsp/column_pipeline.h"

namespace tolk {

// Receives every column of a run as a value: what it draws, logs or shows
// comes from the column alone.
class ColumnSink {
 public:
  virtual ~ColumnSink() = default;
  virtual void column(const Column& column) = 0;
  // Whether the sink reads the row levels; a run none of whose sinks does
  // may leave them out.
  virtual bool readsRows() const { return true; }
  // Whether it reads the bin power densities, which the runner then has
  // every column carry.
  virtual bool readsBinPowerDensities() const { return false; }
};

// Runs the column pipeline for each block it is given, in order, and hands
// every column to its sinks in the order they were given. The file analysis
// and the time slice feed it from a segment in memory; a live engine feeds it
// block by block as its clock allows.
class ColumnRunner {
 public:
  // Gives nothing when the pipeline cannot be built (the run ends). The
  // columns carry the bin power densities when the settings or a sink ask
  // for them.
  static std::optional<ColumnRunner> create(const ColumnSettings& settings,
                                            std::vector<ColumnSink*> sinks = {});

  const Column& run(const ColumnInput& input);
  // Runs the next column from the spectra of its channels, computed ahead
  // by a SpectrumStage of the same settings.
  const Column& run(std::span<const ChannelSpectrum> spectra);

  // The live engine re-measures the averaging weight while it runs.
  SpectrumAverager& averager() { return pipeline_.averager(); }

 private:
  ColumnRunner(ColumnPipeline pipeline, std::vector<ColumnSink*> sinks)
      : pipeline_(std::move(pipeline)), sinks_(std::move(sinks)) {}

  ColumnPipeline pipeline_;
  std::vector<ColumnSink*> sinks_;
};

}  // namespace tolk
