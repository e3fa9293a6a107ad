#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

#include "analyzer/audio/recording_file.h"
#include "analyzer/base/error.h"
#include "analyzer/devices/sound_format.h"

namespace tolk {

// "Recording Enable": Off, On (the user presses "S&AVE" and "S&TOP SAVE"),
// Trigger (the run's level presses them).
enum class RecordMode { Off, On, Trigger };

// The largest recording: the run stops before the file would pass it.
inline constexpr std::uint64_t kRecordingLimitBytes = 2147483600;

// The recording of one live run: segments of the captured sound, chosen with
// "S&AVE" and "S&TOP SAVE" (or the trigger), written back to back into one
// wave file. The file is created at the first "S&AVE" and finished when the
// run ends, whatever ends it; destroying the recorder finishes it too.
//
// The presses are remembered with their clock times; the bytes are written
// when the buffer they fall into is complete, from the press's offset in it
// (byte offsets stay on multiples of 12, so they fall on whole frames of
// every format). A segment whose "S&TOP SAVE" falls into the buffer of its
// "S&AVE" keeps only the bytes between the two presses.
class Recorder {
 public:
  Recorder(RecordMode mode, std::filesystem::path target, const SoundFormat& format,
           std::int64_t bufferBytes, std::uint64_t limitBytes = kRecordingLimitBytes);
  ~Recorder();
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  RecordMode mode() const { return mode_; }
  const std::filesystem::path& target() const { return target_; }
  const SoundFormat& format() const { return format_; }

  // What the window's buttons show: "S&AVE" is pressable while the recording
  // is armed (On only; in Trigger mode the level presses it), "S&TOP SAVE"
  // while a segment runs that no stop was asked for yet; "Recording Wave
  // File" is shown between the two presses.
  bool saveEnabled() const { return mode_ == RecordMode::On && !segmentActive_; }
  bool stopSaveEnabled() const {
    return mode_ == RecordMode::On && segmentActive_ && !stopPending_;
  }
  bool recordingShown() const { return segmentActive_ && !stopPending_; }
  bool segmentActive() const { return segmentActive_; }

  // "S&AVE" at nowMs. Creates the file at the first press of the run; when
  // it cannot be created, recording turns Off for the run and the error says
  // why. Ignored while a segment runs or recording is Off.
  std::optional<Error> save(std::int64_t nowMs);
  // "S&TOP SAVE" at nowMs; ignored unless a segment runs without a stop asked.
  void stopSave(std::int64_t nowMs);

  // A complete device buffer that began at bufferStartMs. A write failure
  // turns recording Off and is returned.
  std::optional<Error> bufferCompleted(std::span<const std::uint8_t> buffer,
                                       std::int64_t bufferStartMs);
  // The run ends at nowMs: a running segment takes what the device had
  // written of the buffer that began at bufferStartMs (`filled`), up to a
  // stop asked before; then the file is finished and put in place.
  std::optional<Error> runEnded(std::span<const std::uint8_t> filled, std::int64_t bufferStartMs);

  // The run stops only to start again at once (a resize): a running segment
  // takes what the device had written, as at the end of a run, but goes on
  // into the next run's buffers and the file stays open.
  std::optional<Error> runPaused(std::span<const std::uint8_t> filled, std::int64_t bufferStartMs);

  std::uint64_t bytesWritten() const { return bytesWritten_; }
  // True once another full buffer could pass the size limit: the run stops.
  bool limitReached() const;
  // Whether a file was made (and, after runEnded, put in place).
  bool fileMade() const { return fileMade_; }

 private:
  std::int64_t offsetAt(std::int64_t msIntoBuffer, std::size_t bufferSize) const;
  std::optional<Error> write(std::span<const std::uint8_t> bytes);
  std::optional<Error> writeSegmentPart(std::span<const std::uint8_t> buffer,
                                        std::int64_t bufferStartMs);
  std::optional<Error> finishFile();

  RecordMode mode_;
  std::filesystem::path target_;
  SoundFormat format_;
  std::int64_t bufferBytes_;
  std::uint64_t limitBytes_;
  std::optional<RecordingFile> file_;
  bool fileMade_ = false;
  bool segmentActive_ = false;
  bool startPending_ = false;
  bool stopPending_ = false;
  std::int64_t saveTimeMs_ = 0;
  std::int64_t stopTimeMs_ = 0;
  std::uint64_t bytesWritten_ = 0;
};

}  // namespace tolk
