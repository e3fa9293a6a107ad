#include "analyzer/logs/map_log.h"

#include <cassert>
#include <charconv>

#include "analyzer/base/rounding.h"
#include "analyzer/text/number_text.h"

namespace tolk {

namespace {

constexpr int kUncalibratedOffsetDb = 90;

void appendInt(std::string& line, int value) {
  char text[16];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  line.append(text, end);
}

std::string headerText(const MapLogHeader& header, const LogPoints& points) {
  const LogSource& source = header.source;
  std::string text = logOpeningLines(source.soundFilePath, source.sampleRateHz);
  text += std::to_string(source.fftSize) + " Point FFT\r\n";
  text += "FFT Points " + std::to_string(points.first) + " to " + std::to_string(points.end) +
          " Recorded\r\n";
  text += std::to_string(header.sampleStartMs) + " msec Sample Start\r\n";
  text += leftAligned(fixedDecimals(header.msPerColumn, 2), 4) + " msec Time Step\r\n";
  text += "Comma Delimited Values\r\n";
  text += source.splCalibrated ? "Calibrated" : "Relative";
  text += " Spectrum Level in Decibels/Hz vs. Time and Frequency\r\n\r\n";
  text += "Freq, ";
  for (int k = points.first; k < points.end; ++k) {
    const float centre = float(k) * points.widthHz + points.widthHz / 2;
    text += fixedDecimals(centre, 1) + " Hz, ";
  }
  text += "\r\n";
  return text;
}

}  // namespace

Result<MapLogWriter> MapLogWriter::create(const std::filesystem::path& file,
                                          const MapLogHeader& header, int channel,
                                          StageTimes* stageTimes) {
  auto writer = AtomicFileWriter::create(file);
  if (!writer.ok()) return writer.error();
  return MapLogWriter(std::move(writer.value()), header, channel, stageTimes);
}

MapLogWriter::MapLogWriter(AtomicFileWriter file, const MapLogHeader& header, int channel,
                           StageTimes* stageTimes)
    : file_(std::move(file)),
      header_(header),
      points_(logPoints(header.source)),
      channel_(channel),
      stageTimes_(stageTimes) {
  file_.write(headerText(header_, points_));
}

void MapLogWriter::column(const Column& column) {
  formatLine(column);
  const StageTimer timer(stageTimes_, Stage::Writing);
  file_.write(line_);
}

void MapLogWriter::formatLine(const Column& column) {
  const StageTimer timer(stageTimes_, Stage::LogText);
  const int offset = header_.source.splCalibrated ? 0 : kUncalibratedOffsetDb;
  line_.assign("Time ");
  appendInt(line_, roundToInt(header_.sampleStartMs + column.index * header_.msPerColumn));
  line_ += " msec, ";
  const std::vector<double>& density = column.channels[channel_].binPowerDensity;
  assert(!density.empty() && "the runner gives the densities to a sink that reads them");
  const int lastBin = int(density.size()) - 1;
  for (int k = points_.first; k < points_.end; ++k) {
    const double power = density[std::min(k, lastBin)];
    appendInt(line_, decibels_.level(power) - offset);
    line_ += ", ";
  }
  line_ += "\r\n";
}

std::optional<Error> MapLogWriter::finish() {
  const StageTimer timer(stageTimes_, Stage::Writing);
  return file_.finish();
}

}  // namespace tolk
