/*
 * Builds the opening lines shared by the logs and turns a band in hertz into a range of FFT
 * points.
 */
#include "analyzer/logs/log_source.h"

#include "analyzer/base/rounding.h"

namespace tolk {

std::string logOpeningLines(const std::string& soundFilePath, int sampleRateHz) {
  return "Veltrix 15 Data\r\n" + soundFilePath + "\r\n" + std::to_string(sampleRateHz) +
         " Hz Sampling Rate\r\n";
}

// The end is exclusive. For example, 44100 Hz with 4096 points gives 10.77 Hz per point, and 8000
// Hz maps to round(743.04) = 743.
LogPoints logPoints(const LogSource& source) {
  const float rate = float(source.sampleRateHz);
  const float size = float(source.fftSize);
  LogPoints points;
  points.widthHz = rate / size;
  points.first = roundToInt(float(source.lowBandLimitHz) * size / rate);
  points.end = roundToInt(float(source.highBandLimitHz) * size / rate);
  return points;
}

}  // namespace tolk
