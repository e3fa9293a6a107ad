/*
 * Writes the map log. The header goes into an AtomicFileWriter when the writer is built. Each
 * column is formatted straight into the `pending_` buffer, which goes to the file once it holds at
 * least a megabyte; finish sends the rest and completes the file. Levels come from WholeDecibels,
 * less 90 dB when the source is not calibrated, and their text comes from a table made once. With
 * StageTimes given, formatting counts as LogText and file writes as Writing.
 */
#include "analyzer/logs/map_log.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "analyzer/base/rounding.h"
#include "analyzer/text/number_text.h"

namespace tolk {

namespace {

// Subtracted from every uncalibrated level. In the tests, a power of 1e9 comes out as 0.
constexpr int kUncalibratedOffsetDb = 90;

// `pending_` holds this much plus one worst-case line. Since a line starts only while fewer than
// kBlockBytes are pending, it always fits.
constexpr std::size_t kBlockBytes = std::size_t(1) << 20;
// "Time ", the time, " msec, " and CR LF around the values.
constexpr std::size_t kLineFrameBytes = 32;
// A value and its ", ": a sign, ten digits and two characters.
constexpr std::size_t kMostFieldBytes = 13;

// The text of each level a map log usually holds, ", " included, made once,
// so a value costs one fixed-size copy. Levels beyond the table are
// formatted as they come.
class LevelFields {
 public:
  // Makes 1999 entries. For example, -45 becomes "-45, " with size 5.
  LevelFields() {
    for (int value = kLowest; value <= kHighest; ++value) {
      Field& field = fields_[std::size_t(value - kLowest)];
      char* end = std::to_chars(field.text, field.text + sizeof field.text, value).ptr;
      *end++ = ',';
      *end++ = ' ';
      field.size = std::uint8_t(end - field.text);
    }
  }

  // Writes the value and its ", " at `out`, which has room for
  // kMostFieldBytes (a copy may write up to 8 bytes); gives the end.
  char* put(char* out, int value) const {
    // Values outside ±999, such as 1010 or -1090, are formatted directly.
    if (value < kLowest || value > kHighest) {
      out = std::to_chars(out, out + kMostFieldBytes, value).ptr;
      *out++ = ',';
      *out++ = ' ';
      return out;
    }
    const Field& field = fields_[std::size_t(value - kLowest)];
    // All 8 bytes are copied, whatever the size. Bytes past field.size fall beyond the returned
    // end, where the next write covers them or pendingBytes_ leaves them out.
    std::memcpy(out, field.text, sizeof field.text);
    return out + field.size;
  }

 private:
  static constexpr int kLowest = -999;
  static constexpr int kHighest = 999;
  struct Field {
    char text[8] = {};  // "-999, " at most
    std::uint8_t size = 0;
  };
  // The index is value - kLowest: -999 is entry 0 and 999 is entry 1998.
  std::array<Field, kHighest - kLowest + 1> fields_;
};

// A function-local static, built once on first use and shared by every writer.
const LevelFields& levelFields() {
  static const LevelFields fields;
  return fields;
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
    // Each point is labelled with the centre of its band. Point 0 at 10.77 Hz per point is 5.38,
    // written "5.4 Hz".
    const float centre = float(k) * points.widthHz + points.widthHz / 2;
    text += fixedDecimals(centre, 1) + " Hz, ";
  }
  text += "\r\n";
  return text;
}

}  // namespace

// If the temporary file cannot be created, its error is returned and no writer exists.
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
      stageTimes_(stageTimes),
      pending_(kBlockBytes + kLineFrameBytes +
               std::size_t(std::max(0, points_.end - points_.first)) * kMostFieldBytes) {
  // Written at construction, so the header comes before every column line.
  file_.write(headerText(header_, points_));
}

void MapLogWriter::column(const Column& column) {
  formatLine(column);
  // Flushing after the line keeps pendingBytes_ below kBlockBytes when the next line starts.
  if (pendingBytes_ >= kBlockBytes) writePending();
}

void MapLogWriter::writePending() {
  // File time is counted apart from the LogText time spent formatting.
  const StageTimer timer(stageTimes_, Stage::Writing);
  file_.write(std::string_view(pending_.data(), pendingBytes_));
  pendingBytes_ = 0;
}

void MapLogWriter::formatLine(const Column& column) {
  const StageTimer timer(stageTimes_, Stage::LogText);
  const int offset = header_.source.splCalibrated ? 0 : kUncalibratedOffsetDb;
  const LevelFields& fields = levelFields();
  char* out = pending_.data() + pendingBytes_;
  const auto put = [&out](std::string_view text) {
    out = std::copy(text.begin(), text.end(), out);
  };
  put("Time ");
  // The time is round(start + index × msPerColumn). For example, a start of 30, steps of 10 ms and
  // column 3 give 60.
  out = std::to_chars(out, out + kMostFieldBytes,
                      roundToInt(header_.sampleStartMs + column.index * header_.msPerColumn))
            .ptr;
  put(" msec, ");
  const std::vector<double>& density = column.channels[channel_].binPowerDensity;
  assert(!density.empty() && "the runner gives the densities to a sink that reads them");
  const int lastBin = int(density.size()) - 1;
  for (int k = points_.first; k < points_.end; ++k) {
    // Points past the last bin reuse the last bin's density.
    const double power = density[std::min(k, lastBin)];
    out = fields.put(out, decibels_.level(power) - offset);
  }
  put("\r\n");
  // The new end of the text becomes the pending length, ready for the next line or the flush.
  pendingBytes_ = std::size_t(out - pending_.data());
}

std::optional<Error> MapLogWriter::finish() {
  // Sends whatever is pending, even after an exact block, before the file is completed.
  writePending();
  const StageTimer timer(stageTimes_, Stage::Writing);
  return file_.finish();
}

}  // namespace tolk
