/*
 * Starts a point log through an AtomicFileWriter. An existing log's bytes are copied into the new
 * file, followed by CR LF; otherwise a new header with column titles is written. Each addPoint
 * then appends one line of time, frequency and level, each left-aligned to 14 characters.
 */
#include "analyzer/logs/point_log.h"

#include <fstream>
#include <iterator>

#include "analyzer/logs/log_source.h"
#include "analyzer/text/number_text.h"

namespace tolk {

Result<PointLogWriter> PointLogWriter::open(const std::filesystem::path& file,
                                            const std::string& soundFilePath, int sampleRateHz,
                                            int fftSize) {
  std::string existing;
  const bool exists = std::filesystem::exists(file);
  if (exists) {
    std::ifstream in(file, std::ios::binary);
    // An existing log that cannot be read stops the call before any temporary file is made.
    if (!in) return Error{file_messages::kCannotOpenFile, ErrorKind::CannotOpen};
    existing.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  auto writer = AtomicFileWriter::create(file);
  if (!writer.ok()) return writer.error();
  if (exists) {
    // The old text is kept whole, and CR LF separates it from the points that follow.
    writer.value().write(existing + "\r\n");
  } else {
    writer.value().write(logOpeningLines(soundFilePath, sampleRateHz) + std::to_string(fftSize) +
                         " Point FFT\r\n\r\nTime (msec),  Freq (Hz),    Level (dB)\r\n\r\n");
  }
  return PointLogWriter(std::move(writer.value()));
}

void PointLogWriter::addPoint(int timeMs, int frequencyHz, double levelDb) {
  // The level is written with no decimals, so each line holds three whole numbers.
  file_.write(leftAligned(std::to_string(timeMs), 14) +
              leftAligned(std::to_string(frequencyHz), 14) +
              leftAligned(fixedDecimals(levelDb, 0), 14) + "\r\n");
}

}  // namespace tolk
