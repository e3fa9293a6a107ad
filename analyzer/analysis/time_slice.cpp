/*
 * Computes the averaged spectrum at one moment of an analysed segment. timeSliceSpan turns the
 * moment and averaging time into aligned byte offsets and a column count, refusing a span whose
 * last FFT block would leave the segment. computeTimeSlice runs a ColumnRunner over those columns,
 * averaging over the whole span, and keeps the last column's levels.
 */
#include "analyzer/analysis/time_slice.h"

#include <algorithm>

#include "analyzer/analysis/analysis_messages.h"
#include "analyzer/analysis/column_runner.h"
#include "analyzer/base/rounding.h"

namespace tolk {

namespace {

// 12 is a multiple of 2, 3, 4 and 6, the frame sizes of mono and stereo 16- and 24-bit samples, so
// aligned offsets fall on frame boundaries.
constexpr std::size_t kAlignmentBytes = 12;

std::size_t alignDown(double bytes) {
  if (bytes <= 0) return 0;
  // Rounded to the nearest byte, then down: 1500 ms at 96000 bytes a second is 144000, already
  // aligned; 100 would become 96.
  const auto whole = std::size_t(roundToInt(bytes));
  return whole - whole % kAlignmentBytes;
}

}  // namespace

Result<TimeSliceSpan> timeSliceSpan(const FileAnalysis& analysis, double endMs) {
  const SoundSegment& sound = analysis.sound;
  const double bytesPerSecond = double(sound.sampleRateHz) * sound.frameBytes();
  TimeSliceSpan span;
  span.endByte = alignDown(endMs * bytesPerSecond / 1000);
  const double averagingBytes = bytesPerSecond * analysis.averagingTimeMs / 1000;
  span.startByte = alignDown(double(span.endByte) - averagingBytes);
  if (span.startByte == span.endByte) {
    // With no averaging the span falls back to the second before the moment, or to the segment's
    // start when less precedes it.
    span.startByte = span.endByte > bytesPerSecond ? span.endByte - std::size_t(bytesPerSecond) : 0;
  }
  // For example, mono 48000 Hz 16-bit is 96000 bytes a second; 96000 bytes at 10 ms per column
  // make 100 columns, never fewer than 1.
  span.columns = std::max(1, roundToInt(double(span.endByte - span.startByte) * 1000 /
                                        (bytesPerSecond * analysis.grid.msPerColumn)));
  const std::size_t blockBytes = std::size_t(analysis.resolution.fftSize) * sound.frameBytes();
  // endMs is tested directly because alignDown turns a negative position into 0.
  if (endMs < 0 || span.endByte + blockBytes >= sound.sampleBytes() ||
      sound.sampleBytes() < blockBytes) {
    return Error{analysis_messages::kSliceBeyondSegment, ErrorKind::Refused};
  }
  return span;
}

Result<TimeSliceSpectrum> computeTimeSlice(const FileAnalysis& analysis, double endMs, int points) {
  if (analysis.dual()) return Error{analysis_messages::kSliceNotForDual, ErrorKind::Refused};
  auto span = timeSliceSpan(analysis, endMs);
  if (!span.ok()) return span.error();
  const TimeSliceSpan& s = span.value();
  const SoundSegment& sound = analysis.sound;

  // The averaging spans exactly the slice's columns, so the result is their
  // plain mean whatever the averaging time (a second of columns without one).
  const double spanMs = s.columns * analysis.grid.msPerColumn;
  auto runner = ColumnRunner::create(analysis.columnSettings(points, spanMs));
  if (!runner) return Error{analysis_messages::kNotEnoughMemory, ErrorKind::NoMemory};

  const std::size_t firstFrame = s.startByte / std::size_t(sound.frameBytes());
  ColumnInput input;
  input.format = sound.format;
  input.gainAttenuationDb = analysis.gainAttenuationDb;
  TimeSliceSpectrum slice;
  for (int k = 0; k < s.columns; ++k) {
    input.frames =
        sound.blockAt(firstFrame + analysis.grid.columnStartFrame(k), analysis.resolution.fftSize);
    // Each pass clears and refills the slice, so only the last column's output remains; with
    // averaging across the span, that output stands for every column.
    const Column& column = runner->run(input);
    slice.pointLevels.clear();
    slice.totalLevelDb.clear();
    for (const ChannelColumn& channel : column.channels) {
      slice.pointLevels.push_back(channel.rowLevels);
      slice.totalLevelDb.push_back(channel.totalLevelDb);
    }
  }
  slice.columns = s.columns;
  // Moved from segment time to file time by the segment's begin.
  slice.eventMs = sound.beginMs + endMs;
  return slice;
}

}  // namespace tolk
