/*
 * Builds the text of a slice log from the spectrum on screen and writes it to a file. sliceLogText
 * starts with the header from headerText, then adds rows by frequency scale: linearRows writes one
 * per FFT point of the band, logRows one per new rounded frequency, and thirdOctaveRows one per
 * new third-octave band. Every row takes its level from the quarter-dB codes of the scope plot,
 * looked up by point index. writeSliceLog passes the finished text through an AtomicFileWriter and
 * returns either the create error or the result of finish.
 */
#include "analyzer/logs/slice_log.h"

#include <algorithm>
#include <cmath>

#include "analyzer/base/atomic_file_writer.h"
#include "analyzer/base/rounding.h"
#include "analyzer/text/number_text.h"

namespace tolk {

namespace {

// Codes are quarter decibels, so code 50 prints as 12.5 and code -6 as -1.5.
std::string levelText(std::int16_t code) {
  return leftAligned(fixedDecimals(code / 4.0, 1), 2);
}

std::string headerText(const SliceLogContent& c) {
  const LogSource& source = c.source;
  std::string text = logOpeningLines(source.soundFilePath, source.sampleRateHz);
  switch (c.scale) {
    case FrequencyScale::Linear:
      // The resolution is computed in float as rate over FFT size, for example 44100 / 1024 =
      // 43.07 Hz, printed with two decimals.
      text += leftAligned(
                  fixedDecimals(double(float(source.sampleRateHz) / float(source.fftSize)), 2), 2) +
              " Hz Frequency Resolution\r\n";
      break;
    case FrequencyScale::Log:
      text += "Log Frequency Scale\r\n";
      break;
    case FrequencyScale::ThirdOctave:
      text += "1/3 Octave Frequency Scale\r\n";
      break;
  }
  text += std::to_string(c.totalLevelDb) + " dB Total SPL\r\n";
  text += std::to_string(c.eventTimeMs) + " msec Event Time\r\n";
  text += source.splCalibrated ? "Calibrated" : "Relative";
  text += " Spectrum Level in Decibels/Hz\r\n\r\n";
  // The linear layout has three columns (point number, bin centre, level), while both logarithmic
  // layouts have two.
  text += c.scale == FrequencyScale::Linear ? "Num   Hz       dB\r\n" : "Hz        dB\r\n";
  text += "\r\n";
  return text;
}

void linearRows(const SliceLogContent& c, std::string& text) {
  const LogSource& source = c.source;
  const LogPoints points = logPoints(source);
  const int plotPoints = int(c.scopeLevels.size());
  // Number of the FFT bin at the low band limit, added to every Num value. For example, 1000 Hz
  // with FFT 1024 at 44100 Hz gives 1000 * 1024 / 44100 = 23.2, truncated to 23.
  const int offset =
      truncToInt(double(source.lowBandLimitHz) * source.fftSize / source.sampleRateHz);
  const double band = source.highBandLimitHz - source.lowBandLimitHz;
  for (int i = points.first; i < points.end; ++i) {
    const float w = points.widthHz;
    // Maps the frequency of point i proportionally across the band onto the plot points. With 200
    // plot points and a band of 0 to 6000 Hz, 3000 Hz lands on 100. Values past the end are capped
    // here, and values below 0 are raised at the lookup below.
    const int j =
        std::min(plotPoints - 1,
                 roundToInt(plotPoints * (double(float(i) * w) - source.lowBandLimitHz) / band));
    text += leftAligned(std::to_string(i + offset), 6);
    // The Hz column shows the bin centre, i * w + w / 2, not the bin's lower edge.
    text += leftAligned(fixedDecimals(double(float(i) * w + w / 2), 2), 9);
    text += levelText(c.scopeLevels[std::max(0, j)]) + "\r\n";
  }
}

// The frequency of scope point i on the logarithmic scales.
double pointFrequency(const SliceLogContent& c, int i) {
  // Plot points are evenly spaced in log10 from the low limit to the high limit. With 20 and 20000
  // Hz and three points, the step is 1.5 and the points are 20, 632.5 and 20000 Hz.
  const double low = std::log10(double(c.source.lowBandLimitHz));
  const double step =
      (std::log10(double(c.source.highBandLimitHz)) - low) / (double(c.scopeLevels.size()) - 1);
  return std::pow(10.0, low + i * step);
}

void logRows(const SliceLogContent& c, std::string& text) {
  // Low frequencies crowd together, so neighbouring points often round to the same whole Hz. Only
  // the first of each run is written, with its own level. Starting at 0 also skips any point that
  // rounds to 0 Hz.
  int lastWritten = 0;
  for (int i = 0; i < int(c.scopeLevels.size()); ++i) {
    const int f = roundToInt(pointFrequency(c, i));
    if (f == lastWritten) continue;
    lastWritten = f;
    text += leftAligned(std::to_string(f), 10) + levelText(c.scopeLevels[i]) + "\r\n";
  }
}

void thirdOctaveRows(const SliceLogContent& c, std::string& text) {
  int lastBand = 0;
  for (int i = 0; i < int(c.scopeLevels.size()); ++i) {
    // Band index is 3 * log2(f) truncated. For 1000 Hz, 3 * 9.966 = 29.9 gives 29, whose nominal
    // frequency 2^(29/3) is 812.7 and is printed as 813. Each band is written once, with the level
    // of its first point.
    const int band = truncToInt(3 * std::log2(pointFrequency(c, i)));
    if (band == lastBand) continue;
    lastBand = band;
    const double f = std::pow(2.0, band / 3.0);
    // Truncation can put a band's nominal frequency below its first point, so bands not above the
    // low limit are left out.
    if (f > c.source.lowBandLimitHz)
      text += leftAligned(fixedDecimals(f, 0), 10) + levelText(c.scopeLevels[i]) + "\r\n";
  }
}

}  // namespace

std::string sliceLogText(const SliceLogContent& content) {
  std::string text = headerText(content);
  // With no plot points only the header is written; the row functions would otherwise index the
  // last point or divide by size - 1.
  if (content.scopeLevels.empty()) return text;
  switch (content.scale) {
    case FrequencyScale::Linear:
      linearRows(content, text);
      break;
    case FrequencyScale::Log:
      logRows(content, text);
      break;
    case FrequencyScale::ThirdOctave:
      thirdOctaveRows(content, text);
      break;
  }
  return text;
}

std::optional<Error> writeSliceLog(const std::filesystem::path& file,
                                   const SliceLogContent& content) {
  // A failure to create the temporary file is returned before any text is built.
  auto writer = AtomicFileWriter::create(file);
  if (!writer.ok()) return writer.error();
  writer.value().write(sliceLogText(content));
  // finish puts the written copy in the file's place and reports any error.
  return writer.value().finish();
}

}  // namespace tolk
