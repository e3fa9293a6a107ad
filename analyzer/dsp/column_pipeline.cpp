/*
 * Turns each block of interleaved PCM frames into one column per channel. SpectrumStage handles
 * the part that needs no earlier column and leaves gained magnitudes in the first half of each
 * channel's block. ColumnPipeline merges those magnitudes into a per-channel running average
 * through the averager, then derives the row level codes and the bin power densities from that
 * average. process runs both parts on its own spectra_, while finish accepts spectra made
 * elsewhere. Columns must still be finished one after another, because each average builds on the
 * one before.
 */
#include "analyzer/dsp/column_pipeline.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "analyzer/base/rounding.h"
#include "analyzer/dsp/peak_envelope.h"
#include "analyzer/dsp/total_level.h"

namespace tolk {

namespace {

constexpr int kResponseTableSize = 2048;
constexpr int kCalibratedRateHz = 48000;
// Peak limits of the first and the second channel's waveform strip.
constexpr int kPeakLimits[2] = {32750, 32760};

// The resolution gain makes up for the energy a window shorter than the
// block loses: p * 10^-0.27 with p the resolution in tenths of a bin width.
double resolutionGain(int resolutionTenths) {
  // The gain grows in proportion to p. Example: resolutionTenths 10 gives 10^((10 - 2.7) / 10) =
  // 10^0.73, about 5.37, and 20 gives twice that.
  return std::pow(10.0, (10.0 * std::log10(double(resolutionTenths)) - 2.7) / 10.0);
}

std::vector<float> binGains(const ColumnSettings& settings) {
  const int bins = settings.fftSize / 2;
  const auto gain = float(resolutionGain(settings.resolutionTenths));
  std::vector<float> gains(bins, gain);
  const auto table = settings.responseTable;
  // A table counts as measured only when it has at least 2048 entries and at least one of them is
  // nonzero. A shorter table is never read, which keeps the lookup below within range.
  const bool measured = int(table.size()) >= kResponseTableSize &&
                        std::any_of(table.begin(), table.end(), [](float f) { return f != 0; });
  if (settings.sampleRateHz == kCalibratedRateHz && measured) {
    for (int k = 0; k < bins; ++k) {
      // Spreads the fftSize / 2 bins over the 2048 entries. With fftSize 4096, bin 300 reads entry
      // 300; with 8192, bins 600 and 601 both read entry 300.
      const int entry = truncToInt(double(k) * kResponseTableSize * 2 / settings.fftSize);
      gains[k] = table[entry] * gain;
    }
  }
  return gains;
}

}  // namespace

std::optional<SpectrumStage> SpectrumStage::create(const ColumnSettings& settings,
                                                   ForwardRealTransform transform) {
  auto window = buildAnalysisWindow(settings.fftSize, settings.sampleRateHz, settings.windowMs);
  // Only one or two channels are accepted, since kPeakLimits has two entries and compute indexes
  // it by channel.
  if (!window || settings.channels < 1 || settings.channels > 2) return std::nullopt;
  return SpectrumStage(settings, std::move(*window), std::move(transform));
}

SpectrumStage::SpectrumStage(const ColumnSettings& settings, AnalysisWindow window,
                             ForwardRealTransform transform)
    : settings_(settings),
      window_(std::move(window)),
      transform_(std::move(transform)),
      binGain_(binGains(settings)) {}

ChannelSpectrum SpectrumStage::emptySpectrum() const {
  ChannelSpectrum spectrum;
  spectrum.block.resize(std::size_t(settings_.fftSize));
  return spectrum;
}

void SpectrumStage::compute(const ColumnInput& input, int channel, ChannelSpectrum& out) {
  std::vector<float>& block = out.block;
  {
    // The inner braces end the Scaling timer before the Transform timer is created, so the two
    // stages are timed apart.
    const StageTimer timer(settings_.stageTimes, Stage::Scaling);
    const int sampleBytes = bytesPerSample(input.format);
    // Reading starts at this channel's first sample and steps a whole frame (sample bytes times
    // channels) each time, so each channel of a stereo block is scaled on its own.
    scaleSamples(input.frames + channel * sampleBytes,
                 std::size_t(sampleBytes) * settings_.channels, input.format,
                 inputGain(input.gainAttenuationDb), block);

    // Peaks are taken before the calibration gain is applied, so splGain raises the levels and the
    // total but never the peaks.
    const PeakEnvelope peak = peakEnvelope(block, window_.windowLength(), settings_.sampleRateHz,
                                           settings_.msPerColumn, kPeakLimits[channel]);
    out.peakMax = peak.maxValue;
    out.peakMin = peak.minValue;

    if (settings_.splGain) {
      const auto gain = float(*settings_.splGain);
      for (float& s : block) s *= gain;
    }
    // The total level is measured on the calibrated block before any windowing.
    out.totalLevelDb = totalLevelDb(block);
  }
  const StageTimer timer(settings_.stageTimes, Stage::Transform);
  magnitudeSpectrum(window_, block, WindowMode::Apply, transform_);
  // binGain_ holds fftSize / 2 entries, so only the magnitude half of the block is scaled and the
  // scratch half is left untouched.
  for (std::size_t k = 0; k < binGain_.size(); ++k) block[k] *= binGain_[k];
}

std::optional<ColumnPipeline> ColumnPipeline::create(const ColumnSettings& settings,
                                                     ForwardRealTransform transform) {
  auto stage = SpectrumStage::create(settings, std::move(transform));
  if (!stage) return std::nullopt;
  return ColumnPipeline(settings, std::move(*stage));
}

ColumnPipeline::ColumnPipeline(const ColumnSettings& settings, SpectrumStage stage)
    : settings_(settings),
      stage_(std::move(stage)),
      averager_(settings.msPerColumn, settings.averagingTimeMs, settings.averagingRule),
      rows_(settings.rows, settings.fftSize, settings.sampleRateHz),
      spectra_(settings.channels, stage_.emptySpectrum()),
      average_(settings.channels, std::vector<double>(settings.fftSize / 2, 0.0)),
      column_{0, std::vector<ChannelColumn>(settings.channels)} {
  for (ChannelColumn& channel : column_.channels) {
    // Outputs are sized once here. When a flag is off its vector stays empty; finishChannel then
    // fills no densities, because that loop runs over the vector's size.
    if (settings.rowLevels) channel.rowLevels.resize(rows_.rowCount());
    if (settings.binPowerDensities) channel.binPowerDensity.resize(settings.fftSize / 2);
  }
}

const Column& ColumnPipeline::process(const ColumnInput& input) {
  for (int channel = 0; channel < settings_.channels; ++channel) {
    stage_.compute(input, channel, spectra_[channel]);
  }
  return finish(spectra_);
}

const Column& ColumnPipeline::finish(std::span<const ChannelSpectrum> spectra) {
  const StageTimer timer(settings_.stageTimes, Stage::Levels);
  // The column number is read before the count rises, so the first column is 0.
  column_.index = columnsProcessed_;
  for (int channel = 0; channel < settings_.channels; ++channel) {
    finishChannel(spectra[channel], channel);
  }
  // The count rises only after every channel has been finished, so all channels of one column pass
  // the same column number to the averager.
  ++columnsProcessed_;
  return column_;
}

void ColumnPipeline::finishChannel(const ChannelSpectrum& spectrum, int channel) {
  ChannelColumn& result = column_.channels[channel];
  result.peakMax = spectrum.peakMax;
  result.peakMin = spectrum.peakMin;
  result.totalLevelDb = spectrum.totalLevelDb;
  const std::span<const float> magnitudes(spectrum.block.data(),
                                          std::size_t(settings_.fftSize / 2));
  std::vector<double>& average = average_[channel];
  // Updates this channel's running average in place from the new magnitudes, together with the
  // column number. The row levels and densities below read only this average.
  averager_.add(magnitudes, average, columnsProcessed_);
  if (settings_.rowLevels) rows_.levels(average, result.rowLevels);
  for (std::size_t k = 0; k < result.binPowerDensity.size(); ++k) {
    // Example: with fftSize 4096 at 48000 Hz, an averaged magnitude of 1 gives a density of 4096 /
    // 48000, about 0.085.
    result.binPowerDensity[k] =
        double(settings_.fftSize) * average[k] * average[k] / settings_.sampleRateHz;
  }
}

}  // namespace tolk
