/*
 * Builds the column pipeline for a run and hands each column it finishes to every sink in order;
 * one run overload processes a whole block, the other only finishes spectra computed ahead.
 */
#include "analyzer/analysis/column_runner.h"

#include <utility>

namespace tolk {

std::optional<ColumnRunner> ColumnRunner::create(const ColumnSettings& settings,
                                                 std::vector<ColumnSink*> sinks) {
  ColumnSettings wanted = settings;
  for (const ColumnSink* sink : sinks) {
    // Only ever turns the flag on: a sink that reads no densities cannot clear a request from the
    // settings.
    wanted.binPowerDensities = wanted.binPowerDensities || sink->readsBinPowerDensities();
  }
  auto pipeline = ColumnPipeline::create(wanted);
  if (!pipeline) return std::nullopt;
  return ColumnRunner(std::move(*pipeline), std::move(sinks));
}

const Column& ColumnRunner::run(const ColumnInput& input) {
  const Column& column = pipeline_.process(input);
  for (ColumnSink* sink : sinks_) sink->column(column);
  return column;
}

const Column& ColumnRunner::run(std::span<const ChannelSpectrum> spectra) {
  const Column& column = pipeline_.finish(spectra);
  for (ColumnSink* sink : sinks_) sink->column(column);
  return column;
}

}  // namespace tolk
