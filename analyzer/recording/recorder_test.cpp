#include "analyzer/recording/recorder.h"

#include <gtest/gtest.h>

#include "analyzer/recording/recording_test_files.h"
#include "test_support/temp_dir.h"

namespace tolk {
namespace {

constexpr std::size_t kHeader = 68;
// 48000 Hz, 16-bit mono: 96000 bytes a second, 4-second buffers.
const SoundFormat kMono48k{48000, 1, 16};
constexpr std::int64_t kBufferBytes = 384000;

class RecorderTest : public ::testing::Test {
 protected:
  std::filesystem::path target() const { return dir_ / "take.wav"; }
  // Buffer n of the run, numbered by its byte position in the run, and the
  // clock time it began at (buffers are 4000 ms apart from 0).
  static std::vector<std::uint8_t> buffer(int n) {
    return numberedBytes(kBufferBytes, std::uint32_t(n * kBufferBytes));
  }
  static std::int64_t startOf(int n) { return 4000LL * n; }
  // The data the file holds, after checking its header counts exactly that.
  std::vector<std::uint8_t> recordedData() const {
    const auto bytes = fileBytes(target());
    EXPECT_GE(bytes.size(), kHeader);
    if (bytes.size() < kHeader) return {};
    const std::uint32_t dataBytes = le32(bytes, 64);
    EXPECT_EQ(dataBytes, bytes.size() - kHeader);
    EXPECT_EQ(le32(bytes, 4), dataBytes + 60);
    return {bytes.begin() + kHeader, bytes.end()};
  }
  static std::vector<std::uint8_t> runBytes(std::int64_t from, std::int64_t to) {
    const auto all = numberedBytes(std::size_t(to) + 4, 0);
    return {all.begin() + from, all.begin() + to};
  }

  test_support::TempDir dir_;
};

TEST_F(RecorderTest, SaveOneAndAHalfSecondsIntoABufferWritesFromByte144000) {
  Recorder recorder(RecordMode::On, target(), kMono48k, kBufferBytes);
  EXPECT_TRUE(recorder.saveEnabled());
  ASSERT_FALSE(recorder.save(startOf(0) + 1500));
  EXPECT_TRUE(recorder.recordingShown());
  EXPECT_FALSE(recorder.saveEnabled());
  EXPECT_TRUE(recorder.stopSaveEnabled());
  ASSERT_FALSE(recorder.bufferCompleted(buffer(0), startOf(0)));
  ASSERT_FALSE(recorder.runEnded({}, startOf(1)));
  EXPECT_EQ(recordedData(), runBytes(144000, kBufferBytes));
}

TEST_F(RecorderTest, SegmentsKeepTheBytesBetweenThePresses) {
  struct Case {
    const char* name;
    std::int64_t saveMs, stopMs;  // from the start of the run
    std::int64_t from, to;        // bytes of the run the file keeps
  };
  const Case cases[] = {
      // Both presses in one buffer: only what lies between them.
      {"same buffer", 1000, 2500, 96000, 240000},
      // Across a buffer boundary.
      {"next buffer", 3000, 4500, 288000, 432000},
      // Two buffers later: the whole buffer between goes in.
      {"buffers apart", 2000, 9000, 192000, 864000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      Recorder recorder(RecordMode::On, target(), kMono48k, kBufferBytes);
      int n = 0;
      for (; startOf(n + 1) <= c.stopMs; ++n) {
        if (c.saveMs >= startOf(n) && c.saveMs < startOf(n + 1)) recorder.save(c.saveMs);
        ASSERT_FALSE(recorder.bufferCompleted(buffer(n), startOf(n)));
      }
      if (c.saveMs >= startOf(n)) recorder.save(c.saveMs);
      recorder.stopSave(c.stopMs);
      EXPECT_FALSE(recorder.recordingShown());
      ASSERT_FALSE(recorder.bufferCompleted(buffer(n), startOf(n)));
      EXPECT_FALSE(recorder.segmentActive());
      EXPECT_TRUE(recorder.saveEnabled()) << "armed again";
      ASSERT_FALSE(recorder.runEnded({}, startOf(n + 1)));
    }
    EXPECT_EQ(recordedData(), runBytes(c.from, c.to));
  }
}

TEST_F(RecorderTest, TwoSegmentsEndUpBackToBackAndStoppingTheRunKeepsWhatWasFilled) {
  Recorder recorder(RecordMode::On, target(), kMono48k, kBufferBytes);
  recorder.save(startOf(0) + 3000);
  recorder.bufferCompleted(buffer(0), startOf(0));
  recorder.stopSave(startOf(1) + 500);
  recorder.bufferCompleted(buffer(1), startOf(1));
  recorder.bufferCompleted(buffer(2), startOf(2));
  recorder.save(startOf(3) + 1000);
  recorder.bufferCompleted(buffer(3), startOf(3));
  // The run stops 2.5 s into buffer 4, which the device had filled that far.
  const auto filled = buffer(4);
  ASSERT_FALSE(recorder.runEnded(std::span(filled).first(240000), startOf(4)));
  EXPECT_TRUE(recorder.fileMade());
  std::vector<std::uint8_t> expected = runBytes(288000, 432000);
  const auto second = runBytes(3 * kBufferBytes + 96000, 4 * kBufferBytes + 240000);
  expected.insert(expected.end(), second.begin(), second.end());
  EXPECT_EQ(recordedData(), expected);
  EXPECT_EQ(recorder.bytesWritten(), expected.size());
}

TEST_F(RecorderTest, ARunThatNeverSavesMakesNoFileAndOffIgnoresThePresses) {
  for (const RecordMode mode : {RecordMode::On, RecordMode::Off}) {
    Recorder recorder(mode, target(), kMono48k, kBufferBytes);
    if (mode == RecordMode::Off) {
      EXPECT_FALSE(recorder.saveEnabled());
      recorder.save(100);
    }
    recorder.bufferCompleted(buffer(0), startOf(0));
    EXPECT_FALSE(recorder.runEnded(buffer(1), startOf(1)));
    EXPECT_FALSE(recorder.fileMade());
    EXPECT_FALSE(std::filesystem::exists(target()));
  }
}

TEST_F(RecorderTest, AFileThatCannotBeCreatedTurnsRecordingOffWithAMessage) {
  Recorder recorder(RecordMode::On, dir_ / "missing" / "take.wav", kMono48k, kBufferBytes);
  const auto error = recorder.save(10);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->message, "Cannot Open File");
  EXPECT_EQ(recorder.mode(), RecordMode::Off);
  EXPECT_FALSE(recorder.segmentActive());
  EXPECT_FALSE(recorder.bufferCompleted(buffer(0), startOf(0)));
}

TEST_F(RecorderTest, TheSizeLimitStopsTheRunBeforeTheFileWouldPassIt) {
  constexpr std::uint64_t kLimit = 1000008;
  Recorder recorder(RecordMode::On, target(), kMono48k, kBufferBytes, kLimit);
  recorder.save(0);
  recorder.bufferCompleted(buffer(0), startOf(0));
  EXPECT_FALSE(recorder.limitReached());
  recorder.bufferCompleted(buffer(1), startOf(1));
  EXPECT_TRUE(recorder.limitReached()) << "another buffer would pass the limit";
  // The stop comes with the next buffer nearly full: only what fits is kept.
  ASSERT_FALSE(recorder.runEnded(buffer(2), startOf(2)));
  EXPECT_EQ(recordedData(), runBytes(0, kLimit));
}

TEST_F(RecorderTest, WholeBuffersAreWrittenWholeWhateverTheirSize) {
  // At 8000 Hz, 16-bit mono a buffer is 64000 bytes, not a multiple of 12.
  Recorder recorder(RecordMode::On, target(), {8000, 1, 16}, 64000);
  recorder.save(0);
  const auto first = numberedBytes(64000, 0);
  const auto second = numberedBytes(64000, 64000);
  recorder.bufferCompleted(first, 0);
  recorder.bufferCompleted(second, 4000);
  ASSERT_FALSE(recorder.runEnded({}, 8000));
  EXPECT_EQ(recordedData(), runBytes(0, 128000));
}

TEST_F(RecorderTest, ARecorderDestroyedMidSegmentLeavesAFinishedFile) {
  {
    Recorder recorder(RecordMode::Trigger, target(), kMono48k, kBufferBytes);
    EXPECT_FALSE(recorder.saveEnabled()) << "the trigger presses it";
    recorder.save(startOf(0));
    recorder.bufferCompleted(buffer(0), startOf(0));
  }
  EXPECT_EQ(recordedData(), runBytes(0, kBufferBytes));
}

}  // namespace
}  // namespace tolk
