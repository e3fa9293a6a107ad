#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "analyzer/base/stage_times.h"
#include "analyzer/dsp/analysis_window.h"
#include "analyzer/dsp/magnitude_spectrum.h"
#include "analyzer/dsp/row_levels.h"
#include "analyzer/dsp/sample_scaling.h"
#include "analyzer/dsp/spectrum_averager.h"

namespace tolk {

// What one analysis run fixes for all its columns.
struct ColumnSettings {
  int fftSize = 4096;
  int sampleRateHz = 48000;
  int channels = 1;
  float windowMs = 85.3f;     // 1000 / frequency resolution in Hz
  int resolutionTenths = 10;  // resolution in tenths of a bin width, 10 ... 100
  double msPerColumn = 10;
  double averagingTimeMs = 0;
  AveragingRule averagingRule = AveragingRule::EveryBin;
  RowLayout rows;
  // The sound pressure level calibration gain, when a calibration is in force.
  std::optional<double> splGain;
  // 2048 frequency-response factors for this material (mono or stereo
  // table), applied only at 48000 Hz; empty or all zero means none.
  std::span<const float> responseTable;
  // Whether each column carries the power density of every bin (a data log
  // asks for them; the display needs only the rows).
  bool binPowerDensities = false;
  // Whether each column carries the level codes of its rows; a run none of
  // whose consumers reads them leaves them out (rowLevels stays empty).
  bool rowLevels = true;
  // When set, the time of each stage is added there.
  StageTimes* stageTimes = nullptr;
};

// One block of interleaved PCM frames: fftSize frames of `channels` samples.
struct ColumnInput {
  const std::uint8_t* frames = nullptr;
  SampleFormat format = SampleFormat::Pcm16;
  double gainAttenuationDb = 0;  // read for every column: the gain may move during a run
};

// What one channel of one column gives its consumers.
struct ChannelColumn {
  int peakMax = 0;
  int peakMin = 0;
  float totalLevelDb = 0;
  std::vector<std::int16_t> rowLevels;
  // N * avg[k]^2 / rate for every bin k, the power densities the levels are
  // made of; empty unless the settings ask for them.
  std::vector<double> binPowerDensity;
};

// One analysed column: its number in the run (0 for the first) and each channel.
struct Column {
  int index = 0;
  std::vector<ChannelColumn> channels;
};

// What the part of the chain that needs no earlier column gives for one
// channel of one column.
struct ChannelSpectrum {
  int peakMax = 0;
  int peakMin = 0;
  float totalLevelDb = 0;
  // fftSize samples; the first fftSize / 2 become the magnitude spectrum
  // times the bin gains, the rest is scratch.
  std::vector<float> block;
};

// The first part of the chain, which each column goes through on its own:
// sample scaling with the input gain, peak envelope, calibration gain, total
// level, windowed magnitude spectrum, frequency-response correction (48000 Hz
// only) and resolution gain. Holds the scratch of one transform, so each
// thread that computes columns has one of its own.
class SpectrumStage {
 public:
  // Gives nothing when the analysis window cannot be built.
  static std::optional<SpectrumStage> create(const ColumnSettings& settings,
                                             ForwardRealTransform transform = forwardRealFft);

  // A spectrum sized for this stage's blocks.
  ChannelSpectrum emptySpectrum() const;
  void compute(const ColumnInput& input, int channel, ChannelSpectrum& out);

 private:
  SpectrumStage(const ColumnSettings& settings, AnalysisWindow window,
                ForwardRealTransform transform);

  ColumnSettings settings_;
  AnalysisWindow window_;
  ForwardRealTransform transform_;
  std::vector<float> binGain_;  // response correction times resolution gain, per bin
};

// The chain every engine runs for each display column and channel: the
// spectrum stage above, then averaging over time and the level codes of the
// rows. Logarithms are taken only for the row (or band) levels; a data log
// reads the per-bin power densities of the column when the settings ask for
// them. The averaging of a column needs the one before, so columns finish in
// order; their spectra may be computed ahead (see finish()).
class ColumnPipeline {
 public:
  // Gives nothing when the analysis window cannot be built (the run ends).
  static std::optional<ColumnPipeline> create(const ColumnSettings& settings,
                                              ForwardRealTransform transform = forwardRealFft);

  // Runs every channel of the block and counts the column.
  const Column& process(const ColumnInput& input);
  // Finishes the next column from the spectra of its channels, made by a
  // SpectrumStage of the same settings, and counts it.
  const Column& finish(std::span<const ChannelSpectrum> spectra);

  int columnsProcessed() const { return columnsProcessed_; }
  // The live engine re-measures the averaging weight while it runs.
  SpectrumAverager& averager() { return averager_; }

 private:
  ColumnPipeline(const ColumnSettings& settings, SpectrumStage stage);
  void finishChannel(const ChannelSpectrum& spectrum, int channel);

  ColumnSettings settings_;
  SpectrumStage stage_;
  SpectrumAverager averager_;
  RowLevels rows_;
  std::vector<ChannelSpectrum> spectra_;
  std::vector<std::vector<double>> average_;
  Column column_;
  int columnsProcessed_ = 0;
};

}  // namespace tolk
