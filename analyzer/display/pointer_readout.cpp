/*
 * Turns a pointer position over a Scroll image into the column, channel and row under it, plus the
 * time, frequency and level texts of the readout panel. pointerReadout first maps the pointer into
 * one half of a Dual image and checks that it lies inside the spectrum band. Time then comes from
 * the column offset, and frequency from a RowFrequencies scale built over the band's rows. Levels
 * are read through the context's ColumnLevels and fall back to levelMin wherever there is no data.
 */
#include "analyzer/display/pointer_readout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "analyzer/base/rounding.h"
#include "analyzer/display/spectrum_band.h"
#include "analyzer/text/number_text.h"

namespace tolk {

namespace {

std::string wholeText(double value, std::size_t width) {
  return leftAligned(fixedDecimals(value, 0), width);
}

std::string integerText(long long value, std::size_t width) {
  return leftAligned(std::to_string(value), width);
}

// The frequency scale of the band: row 0 is the low limit, the top row the
// high one (shown Hz, that is analysis Hz times the multiplier).
class RowFrequencies {
 public:
  // Log and third-octave scales need positive limits and at least two rows. Otherwise the log
  // fields stay 0 and at() gives 1 Hz for every row.
  RowFrequencies(const AxesContext& c, int rows)
      : scale_(c.freqScale),
        rows_(rows),
        low_(double(c.lowBandLimit) * c.multiplier),
        high_(double(c.highBandLimit) * c.multiplier) {
    if (scale_ != FrequencyScale::Linear && low_ > 0 && high_ > 0 && rows > 1) {
      logLow_ = std::log10(low_);
      logStep_ = (std::log10(high_) - logLow_) / (rows - 1);
    }
  }

  bool logarithmic() const { return scale_ != FrequencyScale::Linear; }

  double at(int row) const {
    // Linear rows divide by rows rather than rows - 1, so the top row sits one step below the high
    // limit. With 474 rows over 0 ... 4740 Hz, row 100 is 1000 Hz and row 473 is 4730 Hz.
    if (!logarithmic()) return low_ + (high_ - low_) * row / rows_;
    return std::pow(10.0, logLow_ + row * logStep_);
  }

 private:
  FrequencyScale scale_;
  int rows_;
  double low_;
  double high_;
  double logLow_ = 0;
  double logStep_ = 0;
};

std::string timeText(double ms, double msPerColumn, int timeMultiplier) {
  // The uncertainty is half a column in real time. 10 ms per column gives 5, but 0.5 ms rounds to
  // 0 and 250 ms gives 125, and both of those fall back to the bare time.
  const int halfStep = roundToInt(msPerColumn / (2.0 * timeMultiplier));
  if (halfStep < 1 || halfStep > 99) return wholeText(ms, 4);
  return wholeText(ms, 4) + " +/- " + integerText(halfStep, 2) + " ";
}

struct ShownFrequency {
  double hz = 0;
  std::string text;
};

ShownFrequency frequencyUnderPointer(const PointerContext& context, const RowFrequencies& rows,
                                     int row) {
  double f = rows.at(row);
  // The uncertainty is half the resolution in shown Hz. On log scales it is at least a quarter of
  // the step from the row below; for row 0 that is at(-1), which the formula still gives.
  double u = context.axes.multiplier * double(context.freqResolutionHz) / 2;
  if (rows.logarithmic()) u = std::max(u, (f - rows.at(row - 1)) / 4);
  const int roundedU = roundToInt(u);
  // With u above 99, a frequency at or above u is rounded down to a multiple of the rounded u.
  // With u = 150, 1000 Hz shows as 900, while 100 Hz stays 100.
  if (u > 99 && f >= u) f = std::floor(f / roundedU) * roundedU;
  const double shown = std::fabs(f + context.cursorFreqOffsetHz);
  const std::string value = integerText(roundToInt(shown), 4);
  if (context.axes.freqScale == FrequencyScale::ThirdOctave) return {shown, value};
  // Under 10 Hz the uncertainty keeps one decimal, for example +/- 5.0.
  if (roundedU < 10) return {shown, value + " +/- " + leftAligned(fixedDecimals(u, 1), 3) + " "};
  return {shown, value + " +/- " + integerText(roundedU, 2) + " "};
}

double levelUnderPointer(const PointerContext& context, int column, int channel, int row) {
  const std::optional<int> code =
      context.levels ? context.levels->levelCode(column, channel, row) : std::nullopt;
  // A code of 0 means no energy; codes are quarter decibels.
  if (!code || *code == 0) return context.levelMin;
  // A code of 240 reads 60 dB, while 40 (10 dB) is raised to a levelMin of 20.
  return std::max(double(context.levelMin), *code / 4.0);
}

double totalLevelAt(const PointerContext& context, int column, int channel) {
  const std::optional<double> total =
      context.levels ? context.levels->totalLevelDb(column, channel) : std::nullopt;
  return total.value_or(context.levelMin);
}

}  // namespace

PointerContext pointerContextOf(const FileAnalysis& analysis, const AxesContext& axes) {
  PointerContext context;
  context.axes = axes;
  context.freqResolutionHz = analysis.resolution.freqResolutionHz;
  context.levelMin = analysis.levelMin;
  context.stereo = analysis.stereo();
  context.channelSelect = analysis.channelSelect;
  return context;
}

std::optional<PointerReadout> pointerReadout(const PointerContext& context, QPoint pointer,
                                             const WindowFlags& flags) {
  const AxesContext& c = context.axes;
  const SpectrumBand band = spectrumBand(c, 1);
  const bool dual = c.dual && context.stereo;
  // In Dual mode the right half's x is shifted back by half the right edge. Both halves therefore
  // share the margin test and the column numbers: x 540 of 760 reads like x 160.
  const int right = c.imageWidth > 0 ? c.imageWidth : c.layout.imageRight;
  const int halfWidth = dual ? right / 2 : right;
  const int half = dual && pointer.x() >= halfWidth ? 1 : 0;
  const int x = pointer.x() - half * halfWidth;
  if (x < c.layout.imageLeft || x >= halfWidth) return std::nullopt;
  if (pointer.y() < band.top || pointer.y() >= band.bottom || band.height < 1) return std::nullopt;

  PointerReadout readout;
  const int offset = x - c.layout.imageLeft;
  readout.column = context.firstVisibleColumn + offset;
  // Row 0 is the band's bottom pixel row, since y grows downward.
  readout.row = band.bottom - 1 - pointer.y();
  if (dual) {
    readout.channel = half;
  } else if (context.stereo && context.channelSelect == ChannelSelect::Right) {
    readout.channel = 1;
  }

  const int timeMultiplier = c.timeExpanded ? std::max(1, c.multiplier) : 1;
  const RowFrequencies rows(c, band.height);
  if (flags.measureFrom) {
    const int pressRow = band.bottom - 1 - flags.measureFrom->y();
    // Spans are the pointer minus the press point, so moving left or down from the press gives
    // negative values.
    readout.timeMs = double(pointer.x() - flags.measureFrom->x()) * c.msPerColumn / timeMultiplier;
    readout.frequencyHz = rows.at(readout.row) - rows.at(pressRow);
    readout.texts.time = wholeText(readout.timeMs, 4);
    readout.texts.frequency = integerText(roundToInt(readout.frequencyHz), 4);
  } else {
    readout.timeMs = (offset * c.msPerColumn + c.displayStartMs) / timeMultiplier;
    readout.texts.time = timeText(readout.timeMs, c.msPerColumn, timeMultiplier);
    const ShownFrequency frequency = frequencyUnderPointer(context, rows, readout.row);
    readout.frequencyHz = frequency.hz;
    readout.texts.frequency = frequency.text;
  }
  if (flags.capturing || flags.playing) readout.texts.time.clear();

  const double level = levelUnderPointer(context, readout.column, readout.channel, readout.row);
  // Without calibration the level is shown 90 dB lower, so 60 dB reads -30.
  readout.levelDb = flags.splCalibrated ? level : level - 90;
  readout.texts.level = wholeText(readout.levelDb, 4);
  readout.totalLevelDb = totalLevelAt(context, readout.column, readout.channel);
  if (flags.splCalibrated) readout.texts.totalLevel = wholeText(readout.totalLevelDb, 2);
  return readout;
}

}  // namespace tolk
