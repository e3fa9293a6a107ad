#include "analyzer/analysis/analyze_file.h"

namespace tolk {

std::optional<AnalysisTraces> runAnalyzeFile(const SoundSegment& sound, const AnalysisGrid& grid,
                                             const ColumnSettings& settings,
                                             double gainAttenuationDb, int levelMin,
                                             std::span<ColumnSink* const> sinks,
                                             const YieldCallback& yield) {
  auto runner = ColumnRunner::create(settings, {sinks.begin(), sinks.end()});
  if (!runner) return std::nullopt;

  AnalysisTraces traces;
  const auto columns = std::size_t(grid.columnCount);
  traces.totalLevelDb.assign(sound.channels, std::vector<float>(columns, float(levelMin)));
  traces.peakMax.assign(sound.channels, std::vector<int>(columns, 0));
  traces.peakMin.assign(sound.channels, std::vector<int>(columns, 0));

  ColumnInput input;
  input.format = sound.format;
  input.gainAttenuationDb = gainAttenuationDb;
  for (int c = 0; c < grid.columnCount && !traces.stopped; ++c) {
    if (yield) traces.stopped = yield();
    input.frames = sound.blockAt(grid.columnStartFrame(c), settings.fftSize);
    const Column& column = runner->run(input);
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
