/*
 * Runs a loaded segment through the columns of its grid: helper threads compute each column's
 * spectra ahead from the block at its start frame, and this thread finishes them in order through
 * the runner, which feeds the sinks, then copies each channel's total level and peak envelope into
 * the traces.
 */
#include "analyzer/analysis/analyze_file.h"

#include "analyzer/analysis/spectra_ahead.h"

namespace tolk {

std::optional<AnalysisTraces> runAnalyzeFile(const SoundSegment& sound, const AnalysisGrid& grid,
                                             const ColumnSettings& settings,
                                             double gainAttenuationDb, int levelMin,
                                             std::span<ColumnSink* const> sinks,
                                             const YieldCallback& yield) {
  auto runner = ColumnRunner::create(settings, {sinks.begin(), sinks.end()});
  if (!runner) return std::nullopt;
  // The spectra need no earlier column, so helper threads compute them
  // ahead; averaging and the sinks take the columns in order here.
  const auto inputOf = [&](int c) {
    ColumnInput input;
    input.format = sound.format;
    input.gainAttenuationDb = gainAttenuationDb;
    input.frames = sound.blockAt(grid.columnStartFrame(c), settings.fftSize);
    return input;
  };
  const auto spectra = SpectraAhead::create(settings, grid.columnCount, inputOf,
                                            SpectraAhead::helpersForThisMachine());
  if (!spectra) return std::nullopt;

  AnalysisTraces traces;
  const auto columns = std::size_t(grid.columnCount);
  // Pre-filled so that after a stop every column not reached keeps levelMin and zero peaks.
  traces.totalLevelDb.assign(sound.channels, std::vector<float>(columns, float(levelMin)));
  traces.peakMax.assign(sound.channels, std::vector<int>(columns, 0));
  traces.peakMin.assign(sound.channels, std::vector<int>(columns, 0));

  for (int c = 0; c < grid.columnCount && !traces.stopped; ++c) {
    // A stop asked for here still lets this column run and be counted; the loop test then ends the
    // run, so a callback returning true on its fifth call leaves columnsDone at 5.
    if (yield) traces.stopped = yield();
    const Column& column = runner->run(spectra->get(c));
    for (int channel = 0; channel < sound.channels; ++channel) {
      traces.totalLevelDb[channel][c] = column.channels[channel].totalLevelDb;
      traces.peakMax[channel][c] = column.channels[channel].peakMax;
      traces.peakMin[channel][c] = column.channels[channel].peakMin;
    }
    traces.columnsDone = c + 1;
  }
  return traces;
}

}  // namespace tolk
