/*
 * Writes the segments a user marks during a live run into one recording file, and caps the file at
 * a byte limit. save opens the file on its first call and marks a pending start, and stopSave
 * marks a pending stop. Each buffer passed to bufferCompleted, runPaused or runEnded, with its
 * start time, is cut at those marks by offsetAt, and the part between them goes through write.
 * runEnded and the destructor finish the file; after runEnded, a later save calls
 * RecordingFile::start again for the same target.
 */
#include "analyzer/recording/recorder.h"

#include <algorithm>
#include <utility>

namespace tolk {

namespace {

// Offsets inside audio data are multiples of 12 bytes: whole frames of 16-
// and 24-bit mono and stereo alike.
constexpr std::int64_t kOffsetStep = 12;

}  // namespace

// An empty target turns recording off for good, so every later call does nothing.
Recorder::Recorder(RecordMode mode, std::filesystem::path target, const SoundFormat& format,
                   std::int64_t bufferBytes, std::uint64_t limitBytes)
    : mode_(target.empty() ? RecordMode::Off : mode),
      target_(std::move(target)),
      format_(format),
      bufferBytes_(bufferBytes),
      limitBytes_(limitBytes) {}

Recorder::~Recorder() {
  // Any error from finishing here is dropped; runEnded is the call that reports it.
  finishFile();
}

std::optional<Error> Recorder::save(std::int64_t nowMs) {
  // A press while a segment is already running is ignored.
  if (mode_ == RecordMode::Off || segmentActive_) return std::nullopt;
  if (!file_) {
    auto file = RecordingFile::start(target_, format_.channels, format_.sampleRateHz,
                                     format_.bitsPerSample);
    if (!file.ok()) {
      // A file that cannot be started turns recording off, so later presses do nothing.
      mode_ = RecordMode::Off;
      return file.error();
    }
    file_.emplace(std::move(file.value()));
    fileMade_ = true;
  }
  segmentActive_ = true;
  // The start is placed in the next buffer that arrives, at saveTimeMs_.
  startPending_ = true;
  stopPending_ = false;
  saveTimeMs_ = nowMs;
  return std::nullopt;
}

void Recorder::stopSave(std::int64_t nowMs) {
  // A stop without a running segment, or a second stop before the next buffer arrives, is ignored.
  if (!segmentActive_ || stopPending_) return;
  // A start still waiting for its buffer stays: the segment then holds just
  // the bytes between the two presses.
  stopPending_ = true;
  stopTimeMs_ = nowMs;
}

std::int64_t Recorder::offsetAt(std::int64_t msIntoBuffer, std::size_t bufferSize) const {
  const std::int64_t bytesPerSecond = std::int64_t(format_.sampleRateHz) * format_.bytesPerFrame();
  // At 16000 bytes a second, 250 ms gives 4000 bytes, cut to 3996. A press before the buffer's
  // start gives a negative offset, which is clamped to 0.
  std::int64_t offset = msIntoBuffer * bytesPerSecond / 1000;
  offset -= offset % kOffsetStep;
  return std::clamp<std::int64_t>(offset, 0, std::int64_t(bufferSize));
}

std::optional<Error> Recorder::write(std::span<const std::uint8_t> bytes) {
  const std::uint64_t room = limitBytes_ > bytesWritten_ ? limitBytes_ - bytesWritten_ : 0;
  std::size_t count = bytes.size();
  // The count is cut to whole frames that fit. With 1001 bytes of room and 4-byte frames, 1000 are
  // written; once the limit is reached, buffers are dropped silently.
  if (count > room) count = std::size_t(room) - std::size_t(room) % format_.bytesPerFrame();
  if (count == 0) return std::nullopt;
  // Callers only reach here with file_ engaged. A failed append ends the segment and turns
  // recording off.
  if (!file_->append(bytes.first(count))) {
    segmentActive_ = false;
    mode_ = RecordMode::Off;
    return Error{file_messages::kErrorWritingFile, ErrorKind::WriteFailed};
  }
  bytesWritten_ += count;
  return std::nullopt;
}

std::optional<Error> Recorder::writeSegmentPart(std::span<const std::uint8_t> buffer,
                                                std::int64_t bufferStartMs) {
  // Only the first buffer after a press starts part-way in. For a buffer starting at 1000 ms, a
  // save at 1250 and a stop at 1500 give from 3996 and to 7992.
  const std::int64_t from =
      startPending_ ? offsetAt(saveTimeMs_ - bufferStartMs, buffer.size()) : 0;
  const std::int64_t to = stopPending_ ? offsetAt(stopTimeMs_ - bufferStartMs, buffer.size())
                                       : std::int64_t(buffer.size());
  startPending_ = false;
  if (stopPending_) {
    stopPending_ = false;
    segmentActive_ = false;
  }
  // A stop at or before the start inside one buffer writes nothing, though it still ends the
  // segment.
  if (to <= from) return std::nullopt;
  return write(buffer.subspan(std::size_t(from), std::size_t(to - from)));
}

std::optional<Error> Recorder::bufferCompleted(std::span<const std::uint8_t> buffer,
                                               std::int64_t bufferStartMs) {
  if (!segmentActive_ || !file_) return std::nullopt;
  return writeSegmentPart(buffer, bufferStartMs);
}

std::optional<Error> Recorder::runEnded(std::span<const std::uint8_t> filled,
                                        std::int64_t bufferStartMs) {
  std::optional<Error> error;
  if (segmentActive_ && file_) {
    // Without a stop asked, the segment runs up to the end of what was filled.
    error = writeSegmentPart(filled, bufferStartMs);
    segmentActive_ = false;
  }
  startPending_ = stopPending_ = false;
  // A write error takes priority; a finish error is reported only when there was none.
  if (auto finished = finishFile(); finished && !error) error = finished;
  return error;
}

std::optional<Error> Recorder::runPaused(std::span<const std::uint8_t> filled,
                                         std::int64_t bufferStartMs) {
  if (!segmentActive_ || !file_) return std::nullopt;
  // A pause writes what was filled but keeps the segment open, unless a stop was pending.
  return writeSegmentPart(filled, bufferStartMs);
}

bool Recorder::limitReached() const {
  // True once the next full buffer would not fit. With a limit of 1000000, 950000 bytes written
  // and 64000-byte buffers, it is true.
  return bytesWritten_ + std::uint64_t(bufferBytes_) > limitBytes_;
}

std::optional<Error> Recorder::finishFile() {
  if (!file_) return std::nullopt;
  std::optional<Error> error = file_->finish();
  // Resetting file_ makes the next save start a new file.
  file_.reset();
  return error;
}

}  // namespace tolk
